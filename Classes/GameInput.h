#pragma once

#include "scene/Layer.h"

class GameInputHandler;

// The full-screen multi-touch layer (the global `gameInput`, on layer 2 of the
// stack): an all-touches receiver at priority 0, so it gets every touch of a
// frame that no screen claimed, and hands each batch to its GameInputHandler.
// Registered with the touch dispatcher exactly while it is in the running
// scene. Owns its handler. Main thread only.
class GameInput : public stage::Layer {
public:
    static constexpr int kTouchPriority = 0;

    // A new, autoreleased layer (null on failure).
    static GameInput* create();
    // Deletes the handler.
    ~GameInput() override;
    // Full-screen layer, touches on, all at once, priority 0.
    bool init() override;

    // Makes the handler when there is none, then registers and enters. Leaving
    // the scene unregisters (stage::Layer); the handler stays for the next entry.
    void onEnter() override;

    // Forward the batch to the handler's touches-began / moved / ended.
    void onTouchesBegan(const stage::TouchList& touches) override;
    void onTouchesMoved(const stage::TouchList& touches) override;
    void onTouchesEnded(const stage::TouchList& touches) override;

    // The handler (owned), null until the first entry.
    GameInputHandler* getHandler() const { return handler; }
    // Takes `newHandler` over and deletes the one before.
    void setHandler(GameInputHandler* newHandler);

protected:
    GameInput() = default;

private:
    GameInputHandler* handler = nullptr;
};
