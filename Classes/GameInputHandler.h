#pragma once

#include <vector>

#include "base/Geometry.h"
#include "run/TouchDelegate.h"

class TavAnimation;

// Lets the player tap the game client's touchable animation nodes (`cowList`
// of the global `game`): a tap on one starts a spark burst there and hides the
// node. Gets the touches that no screen claimed, through GameInput. Holds no
// state. Main thread only.
class GameInputHandler {
public:
    // The burst a tapped node leaves, and the layer of the stack it goes on.
    static constexpr const char* kTouchBurst = "particles/starfirewood.plist";
    static constexpr int kBurstLayerIndex = 1;

    GameInputHandler() = default;
    virtual ~GameInputHandler() = default;
    GameInputHandler(const GameInputHandler&) = delete;
    GameInputHandler& operator=(const GameInputHandler&) = delete;

    // Takes the first touch of the list: logs "point.x = <x>, point.y = <y>"
    // (debug), then for the first node of game->cowList that is visible and
    // touched there, starts kTouchBurst at the point on layer 1 (through
    // effectMgr) and hides the node. Nothing more for an empty list, without
    // `game`, or when no node is touched.
    virtual void touchesBegan(const stage::TouchList& touches);
    // Do nothing.
    virtual void touchesMoved(const stage::TouchList&) {}
    virtual void touchesEnded(const stage::TouchList&) {}

    // The first node of `nodes` that is visible and whose bones hold `point`
    // (TavAnimation::isTouch), or null. Null entries are skipped.
    static TavAnimation* findTouched(const std::vector<TavAnimation*>& nodes, const stage::Point& point);
};
