/*
 * Keeps a layer's entries in the touch and keypad dispatchers in step with its state. Entering,
 * exiting and the setters change fields, and the two update methods compare these with what is
 * registered and add or remove the layer. The registered flags record what the dispatchers hold,
 * and the destructor goes by them too.
 */
#include "scene/Layer.h"

#include "base/EngineContext.h"
#include "run/KeypadDispatcher.h"
#include "run/TouchDispatcher.h"

namespace stage {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Layer::~Layer() {
    // Normally gone since onExit; a layer must never be reachable dead.
    if (_touchRegistered) engine().touchDispatcher()->removeDelegate(this);
    if (_keypadRegistered) engine().keypadDispatcher()->removeDelegate(this);
}

// The size is taken from the view once, here; a later change of the window size does not reach the
// layer through this code.
bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(engine().view().winSize);
    return true;
}

// Only one-by-one mode passes on the swallow setting. The flag set at the end is what later tells
// updateTouchRegistration and the destructor to remove the layer.
void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = engine().touchDispatcher();
    if (_touchMode == TouchMode::kOneByOne) {
        dispatcher->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
    } else {
        dispatcher->addStandardDelegate(this, _touchPriority);
    }
    _touchRegistered = true;
}

// Removes and adds again instead of editing the entry, which is how a new mode, priority or
// swallow setting takes effect. A layer that is stopped or disabled is just removed.
void Layer::updateTouchRegistration() {
    if (_touchRegistered) {
        engine().touchDispatcher()->removeDelegate(this);
        _touchRegistered = false;
    }
    if (_running && _touchEnabled) registerWithTouchDispatcher();
}

// There are no settings to refresh here, so nothing happens unless the wanted state differs from
// the registered one.
void Layer::updateKeypadRegistration() {
    KeypadDispatcher* dispatcher = engine().keypadDispatcher();
    const bool want = _running && _keypadEnabled;
    if (want == _keypadRegistered) return;
    if (want) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
    _keypadRegistered = want;
}

void Layer::onEnter() {
    // Running first, so the registrations below see the layer as live.
    _running = true;
    updateTouchRegistration();
    updateKeypadRegistration();
    Node::onEnter();
}

// Running is cleared first so that both updates see a stopped layer and only remove it.
void Layer::onExit() {
    _running = false;
    updateTouchRegistration();
    updateKeypadRegistration();
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    updateTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == _touchMode) return;
    _touchMode = mode;
    // An unregistered layer just keeps the new value, which is read at its next registration.
    // Priority and swallowing work the same way.
    if (_touchRegistered) updateTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    if (priority == _touchPriority) return;
    _touchPriority = priority;
    if (_touchRegistered) updateTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == _swallowsTouches) return;
    _swallowsTouches = swallows;
    if (_touchRegistered) updateTouchRegistration();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == _keypadEnabled) return;
    _keypadEnabled = enabled;
    updateKeypadRegistration();
}

}  // namespace stage
