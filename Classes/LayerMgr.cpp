#include "LayerMgr.h"

#include "Layer.h"
#include "base/Log.h"

LayerMgr::LayerMgr() : layers(new std::vector<Layer*>()) {}

LayerMgr::~LayerMgr() {
    layers->clear();
    delete layers;
    layers = nullptr;
}

void LayerMgr::addLayers(stage::Node* scene) {
    if (!scene) {
        STAGE_ASSERT(false, "LayerMgr::addLayers: no scene");
        return;
    }
    for (int index = 0; index < kLayerCount; ++index) {
        Layer* layer = Layer::create(index);
        // A slot is kept even for a failed layer so that indexes stay in place.
        if (layer) scene->addChild(layer, index);
        layers->push_back(layer);
    }
}

Layer* LayerMgr::getLayerByIndex(int index) const {
    // The list is checked too: before addLayers it is empty.
    if (index < 0 || index >= kLayerCount || static_cast<size_t>(index) >= layers->size()) return nullptr;
    return (*layers)[static_cast<size_t>(index)];
}
