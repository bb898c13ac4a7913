/*
 * Creates an autoreleased root node, deleting it at once when init fails, and sets its anchor and
 * size only after the base init succeeds.
 */
#include "scene/Scene.h"

#include "base/EngineContext.h"

namespace stage {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(engine().view().winSize);
    return true;
}

}  // namespace stage
