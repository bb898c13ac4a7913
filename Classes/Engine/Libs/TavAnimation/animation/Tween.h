#pragma once

#include "Libs/TavAnimation/object/FrameData.h"
#include "Libs/TavAnimation/object/MovementBoneData.h"
#include "Libs/TavAnimation/object/Node.h"
#include "Libs/TavAnimation/utils/TweenEasing.h"

class Bone;

// Plays one bone timeline: steps through its key frames as the animation's
// progress advances, eases within each frame and writes the pose (relative to
// the bone's default pose) into the bone's tween node. Uses the bone's
// changeDisplay, setVisibleFromData and getArmature (its noTween and
// bonesDirty); a null bone is allowed and only the node is written.
class Tween {
public:
    Bone* bone;                          // the owning bone, may be null
    MovementBoneData* movementBoneData;  // timeline being played; null before the first play
    Node* node;                          // output pose, not owned
    Node fromNode;                       // pose at the start of the current interpolation
    Node offsetNode;                     // difference to the pose at its end
    FrameData* pendingFrame;             // key frame to apply at the end of this step
    float tweenEasing;                   // movement-wide override; 10000 means none
    float frameTweenEasing;              // current frame's easing; 10000 holds the pose
    bool stopped;
    float rawDuration;    // seconds: length of the timeline
    float totalDuration;  // seconds: end of the current key frame in the timeline
    float frameDuration;  // seconds: length of the current key frame
    int frameIndex;       // key frame after the current one
    int loopCount;        // completed passes while looping; -1 when not looping
    bool tweenActive;     // current and next frame both show a display

    // A stopped tween writing into `node` (not owned; must outlive the tween).
    Tween(Bone* bone, Node* node);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Starts a timeline: the node jumps to its first key frame. Null: nothing.
    // No key frames: the bone is hidden and the tween stops.
    void gotoAndPlay(MovementBoneData* timeline, float rawDuration, bool loop, float tweenEasing);
    // One step at the animation's progress in loop state 0..4 (see Animation).
    void advanceTime(float progress, int loopState);
    void stop() { stopped = true; }
    // fromNode = fromPose; offsetNode = toPose - fromPose (angles wrapped, turns added).
    void setOffset(const Node& fromPose, const Node& toPose, int tweenRotate);
    // Eased progress within the current key frame; advances through key frames
    // (0 without a timeline). A walk that gains no time over a whole pass ends.
    float updateFrameData(float progress, bool arrive, bool stopAtEnd);
    // Applies a reached frame: display index, depth, visibility from data.
    void arriveFrameData(FrameData* frame);
    // Copies a new depth (for a shown frame) and changes the bone's display.
    void updateBoneDisplayIndex(FrameData* frame);
    // tweenActive = both frames show a display.
    void checkNextFrame(FrameData* current, FrameData* next);

    // Progress p eased by e: 0 for the marker, p for 0, sine-shaped otherwise
    // (TweenEasing::ease).
    static float getEaseValue(float progress, float easing) { return TweenEasing::ease(progress, easing); }
};
