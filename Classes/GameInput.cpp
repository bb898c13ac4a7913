/*
 * Receives touch batches as a layer and hands them to a replaceable handler, which is made on
 * first entry and deleted with the layer.
 */
#include "GameInput.h"

#include "GameInputHandler.h"

GameInput* GameInput::create() {
    auto* input = new GameInput();
    if (input->init()) {
        input->autorelease();
        return input;
    }
    delete input;
    return nullptr;
}

GameInput::~GameInput() { delete handler; }

bool GameInput::init() {
    if (!stage::Layer::init()) return false;
    setTouchMode(TouchMode::kAllAtOnce);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void GameInput::onEnter() {
    // One handler for the layer's life: a new one on every entry would leak the last.
    if (!handler) handler = new GameInputHandler();
    // Comes after the handler is made, because entering registers the layer for touches and the
    // first batch needs a receiver.
    stage::Layer::onEnter();
}

void GameInput::onTouchesBegan(const stage::TouchList& touches) {
    if (handler) handler->touchesBegan(touches);
}

void GameInput::onTouchesMoved(const stage::TouchList& touches) {
    if (handler) handler->touchesMoved(touches);
}

void GameInput::onTouchesEnded(const stage::TouchList& touches) {
    if (handler) handler->touchesEnded(touches);
}

void GameInput::setHandler(GameInputHandler* newHandler) {
    // Without this test, passing the current handler again would delete it and keep a dangling
    // pointer. Null is accepted: batches are then dropped until the next entry makes a new
    // handler.
    if (newHandler == handler) return;
    delete handler;
    handler = newHandler;
}
