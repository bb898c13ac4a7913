#include "LayerMgr.h"

#include "GUI/LayerStack.h"
#include "Globals.h"
#include "Layer.h"
#include "base/Log.h"

namespace {

// The toolkit and the effects reach the app's stack, the global one.
stage::Node* appLayer(int index) { return layerMgr ? layerMgr->getLayerByIndex(index) : nullptr; }

}  // namespace

LayerMgr::LayerMgr() : layers(new std::vector<Layer*>()) { LayerStack::setLookup(appLayer); }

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
