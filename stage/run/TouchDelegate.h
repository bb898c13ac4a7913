#pragma once

#include <vector>

namespace stage {

class Touch;

using TouchList = std::vector<Touch*>;

// Receives touches from the TouchDispatcher. A targeted receiver gets one touch
// at a time and claims it by returning true from onTouchBegan; an all-touches
// receiver gets every unswallowed touch of a frame as one list. Not retained by
// the dispatcher: unregister before destruction.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // Targeted: return true to claim the touch (its moves and end then come here).
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}

    // All-touches: the list is only valid during the call.
    virtual void onTouchesBegan(const TouchList& touches) {}
    virtual void onTouchesMoved(const TouchList& touches) {}
    virtual void onTouchesEnded(const TouchList& touches) {}
    virtual void onTouchesCancelled(const TouchList& touches) {}
};

}  // namespace stage
