#pragma once

#include <string>
#include <vector>

#include "Libs/TavAnimation/animation/TweenStepShare.h"
#include "base/Geometry.h"

class AnimationData;
class AnimationListener;
class Armature;
class MovementData;

// Plays the movements of one armature: gotoAndPlay arms every bone's tween,
// advanceTime runs a clock through an entering phase and then a play-once or
// looping phase, drives the tweens, walks the movement-level frames (which may
// start another movement) and tells the listener once when a play-once
// movement ends. Owned by its armature; main thread only.
class Animation {
public:
    // Loop states, also handed to Tween::advanceTime.
    static constexpr int kSinglePose = 0;  // the movement's duration is 0
    static constexpr int kEnterOnce = 1;   // entering a play-once movement
    static constexpr int kEnterLoop = 2;   // entering a looping movement
    static constexpr int kPlayOnce = 3;    // playing once
    static constexpr int kLooping = 4;     // looping

    // Bound to `armature` (not owned); idle, no movement.
    explicit Animation(Armature* armature);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    AnimationData* getAnimationData() const { return animationData; }
    // Stops, then uses `data` (the skeleton's, not owned); null is ignored.
    void setAnimationData(AnimationData* data);

    // Starts a movement. A negative durationTo, durationTween or loop takes the
    // movement's own value (the first movement ever started enters in 0 s).
    // loop 0 plays once, a positive value loops. An unknown movement logs the
    // assertion "no amation" and changes nothing.
    void gotoAndPlay(const std::string& movementId, float durationTo = -1, float durationTween = -1, int loop = -1);
    // Resumes the clock; with no movement yet, starts the first one.
    void play();
    // Freezes the clock; the pose stays.
    void stop();
    // One step of `seconds` (scaled by the time scale).
    void advanceTime(float seconds);
    // advanceTime for the armature's own frame: when nothing in the step after
    // the tweens depends on them (no movement-level frames to walk, no
    // completion to report), the tweens are left to the caller, who steps them
    // as it composes the bones (Armature::advanceTime): true, with the
    // progress to step them at in the current loop state.
    bool advanceLeavingTweens(float seconds, float& tweenProgress);

    float getCurrentTime() const { return currentTime; }
    float getTotalTime() const { return totalTime; }
    float getTimeScale() const { return timeScale; }
    // Negative scales store 0.
    void setTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    std::string getMovementID() const { return movementID; }
    // The current movement's bounding rectangle (empty before the first play).
    stage::Rect getBound() const { return bound; }
    bool getIsPlaying() const { return isPlaying; }
    bool getIsPause() const { return !isPlaying; }
    // loop < 0 and the phase is over; never true once a movement has started.
    bool getIsComplete() const { return loop < 0 && currentTime >= totalTime; }
    // The movement names in file order; empty without animation data.
    std::vector<std::string> getMovementList() const;
    // Stores the listener (not owned); null removes it.
    void setAnimationListener(AnimationListener* newListener) { listener = newListener; }
    AnimationListener* getAnimationListener() const { return listener; }

    int getLoopState() const { return loopState; }
    // Loop argument; while looping, the number of completed passes.
    int getLoop() const { return loop; }
    float getDurationTween() const { return durationTween; }
    float getRawDuration() const { return rawDuration; }
    MovementData* getMovementData() const { return movementData; }

private:
    void walkMovementFrames(float progress);
    // Steps every bone's tween at `progress` in the current loop state.
    void stepTweens(float progress);

    // advanceTime; with leaveTweens, advanceLeavingTweens.
    bool advance(float seconds, bool leaveTweens, float& tweenProgress);

    TweenStepShare tweenShare;  // shares eased progress between bones keyed together
    int loopState = kSinglePose;
    float durationTween = 0;
    float rawDuration = 0;
    float movementFrameTime = 0;
    int movementFrameIndex = 0;
    int loop = 0;
    bool movementChanged = false;
    bool movementJumps = false;  // a movement-level frame of the current movement names a movement
    bool completeSent = false;   // the completion event of the current movement went out
    Armature* armature;
    MovementData* movementData = nullptr;
    AnimationData* animationData = nullptr;
    float currentTime = 0;
    float totalTime = 0;
    bool isPlaying = false;
    float timeScale = 1;
    std::string movementID;
    AnimationListener* listener = nullptr;
    stage::Rect bound;
};
