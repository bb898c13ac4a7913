/*
 * Creation in two steps: a layer whose init() fails is deleted.
 */
#include "Layer.h"

Layer* Layer::create(int index) {
    auto* layer = new Layer(index);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
