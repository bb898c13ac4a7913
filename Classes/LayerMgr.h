#pragma once

#include <vector>

namespace stage {
class Node;
}

class Layer;

// The fixed stack of seven empty layers of the one scene, reached by index from
// everywhere: 1 input particles, 2 screens, the input layer and the fog, 3 and
// 4 effects, 5 toasts (0 and 6 are unused). Index = z-order in the scene, so a
// higher layer is drawn over a lower one. The layers are children of the scene,
// which owns them; the list only refers to them. Main thread only.
class LayerMgr {
public:
    static constexpr int kLayerCount = 7;

    // An empty stack. Installs LayerStack's lookup, through which the toolkit
    // and the effects reach the stack of the global `layerMgr`.
    LayerMgr();
    // Forgets the layers (they stay with the scene) and frees the list.
    ~LayerMgr();
    LayerMgr(const LayerMgr&) = delete;
    LayerMgr& operator=(const LayerMgr&) = delete;

    // Makes layers 0..6, each a child of `scene` with z-order = its index, and
    // appends them to the list. Nothing for a null scene.
    void addLayers(stage::Node* scene);
    // The layer at `index`, or null when index is outside 0..6 or the layers
    // are not made yet.
    Layer* getLayerByIndex(int index) const;

private:
    std::vector<Layer*>* layers;
};
