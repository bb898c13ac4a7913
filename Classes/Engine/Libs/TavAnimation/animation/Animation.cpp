/*
 * Turns elapsed seconds into a progress value for one movement and feeds it to the bones' tweens
 * and the movement-level frames. gotoAndPlay resets the clock and phase and arms the tweens; each
 * step then runs through advance, where loopState, currentTime and totalTime carry the phase from
 * one step to the next. loop has two jobs: the requested mode until looping begins, then the pass
 * count.
 */
#include "Libs/TavAnimation/animation/Animation.h"

#include <cmath>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/AnimationListener.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/object/AnimationData.h"
#include "Libs/TavAnimation/object/MovementData.h"
#include "Libs/TavAnimation/object/MovementFrameData.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "base/Log.h"

Animation::Animation(Armature* owner) : armature(owner) {}

Animation::~Animation() { stop(); }

void Animation::setAnimationData(AnimationData* data) {
    if (!data) return;
    stop();
    animationData = data;
}

void Animation::gotoAndPlay(const std::string& movementId, float durationTo, float durationTweenArg, int loopArg) {
    if (!animationData) return;
    MovementData* movement = animationData->getMovementData(movementId);
    if (!movement) {
        STAGE_ASSERT(false, "no amation");
        return;
    }
    movementData = movement;
    // Every key frame is also a movement-level frame, and few of them name a
    // movement: without one, walking them starts nothing.
    movementJumps = false;
    for (const MovementFrameData* frame : movement->movementFrameList) {
        if (frame && !frame->movement.empty()) {
            movementJumps = true;
            break;
        }
    }
    bound = movement->rect;
    isPlaying = true;
    currentTime = 0;
    movementChanged = true;
    completeSent = false;

    // Must be read before movementID is overwritten, or the first play would take the movement's
    // own durationTo.
    const bool hadMovement = !movementID.empty();
    movementID = movementId;

    float enter = 0;
    if (durationTo >= 0) {
        enter = durationTo;
    } else if (hadMovement) {
        enter = movement->durationTo;
    }
    totalTime = enter > 0 ? enter : 0;

    const float tweenTime = durationTweenArg >= 0 ? durationTweenArg : movement->durationTween;
    durationTween = tweenTime > 0 ? tweenTime : 0;

    if (loopArg < 0) loopArg = movement->loop ? 1 : 0;

    rawDuration = movement->duration;
    loop = loopArg;
    // A movement of duration 0 stays in this state, so its movement-level frames are not walked.
    loopState = kSinglePose;
    if (rawDuration != 0) {
        movementFrameTime = 0;
        movementFrameIndex = 0;
        loopState = loop != 0 ? kEnterLoop : kEnterOnce;
    }

    if (!armature) return;
    for (Bone* bone : armature->bones) {
        if (MovementBoneData* timeline = movement->getMovementBoneData(bone->name)) {
            bone->tween->gotoAndPlay(timeline, rawDuration, loop != 0, float(movement->tweenEasing));
        } else {
            // Otherwise a bone without a timeline here would keep the previous movement's tween
            // and display.
            bone->tween->stop();
            bone->displayShown = false;
        }
    }
    armature->bonesDirty = true;
}

void Animation::play() {
    if (!animationData) return;
    if (movementData) {
        if (getIsComplete()) {
            gotoAndPlay(movementID, -1, -1, -1);
        } else {
            isPlaying = true;
        }
        return;
    }
    const std::vector<std::string> names = animationData->getMovementList();
    if (!names.empty()) gotoAndPlay(names.front(), -1, -1, -1);
}

// Time, phase and frame position stay, so play() can resume mid-movement.
void Animation::stop() { isPlaying = false; }

void Animation::advanceTime(float seconds) {
    float ignored;
    advance(seconds, false, ignored);
}

bool Animation::advanceLeavingTweens(float seconds, float& tweenProgress) {
    return advance(seconds, true, tweenProgress);
}

bool Animation::advance(float seconds, bool leaveTweens, float& tweenProgress) {
    if (!isPlaying) return false;
    // Once a play-once movement reaches totalTime, later steps end here. A loop in its first pass
    // has loop 0 and gets through on currentTime < totalTime; totalTime 0 lets a phase of no
    // length have its one step.
    if (!(loop > 0 || currentTime < totalTime || totalTime == 0)) return false;

    float progress;
    if (totalTime > 0) {
        currentTime += timeScale * seconds;
        progress = currentTime / totalTime;
    } else {
        // Avoids dividing by zero and ends the phase at once. With both at 1, a finished play-once
        // movement no longer passes the check above.
        currentTime = totalTime = 1;
        progress = 1;
    }

    bool complete = false;
    if (loopState == kLooping) {
        // With durationTween 2 and currentTime 4.6, progress is 2.3: loop becomes 2, the frame
        // clock restarts for the new pass and the frames are walked at 0.3, while the tweens get
        // the full 2.3.
        const int passes = truncateToInt(progress);
        if (passes != loop) {
            loop = passes;
            movementFrameTime = 0;
        }
    } else if (progress >= 1) {
        switch (loopState) {
            case kEnterOnce:
            case kEnterLoop:
                loopState = loopState == kEnterOnce ? kPlayOnce : kLooping;
                // Time beyond the entering phase is dropped: with 0.2 s to enter and a step
                // reaching 0.25, the next phase starts at 0, not 0.05.
                currentTime = 0;
                totalTime = durationTween;
                progress = 0;
                break;
            default:  // single pose, playing once
                complete = true;
                progress = 1;
                break;
        }
    }

    // The tweens' step changes neither the phase nor the movement.
    const bool walks =
        (loopState == kPlayOnce || loopState == kLooping) && movementData && !movementData->movementFrameList.empty();
    // A looping single pose reaches its end on every step; it has still only
    // finished once.
    const bool reports = complete && !completeSent;
    if (leaveTweens && armature && !(walks && movementJumps) && !reports) {
        // A walk that can start no movement moves only its own clock, which
        // the tweens neither read nor change: it may go first.
        if (walks) walkMovementFrames(loop > 0 ? progress - float(loop) : progress);
        tweenProgress = progress;
        return true;
    }

    // Goes before the walk: a frame may call gotoAndPlay, which re-arms the tweens, and this
    // progress belongs to the old movement.
    if (armature) stepTweens(progress);

    if (walks) walkMovementFrames(loop > 0 ? progress - float(loop) : progress);

    if (reports) {
        // Set before the call: a replay from the listener clears it again, and after a release
        // there is no object left to write to.
        completeSent = true;
        // Last thing done: the listener may replace the movement or release the node.
        if (listener) listener->onAnimationEvent(AnimationListener::kEventComplete, movementID);
    }
    return false;
}

void Animation::stepTweens(float progress) {
    const bool noTween = armature->noTween;
    tweenShare.reset();
    for (Bone* bone : armature->bones) {
        Tween* tween = bone->tween;
        float eased;
        if (tweenShare.step(*tween, progress, loopState, eased)) tween->applyProgress(eased, noTween);
    }
}

void Animation::walkMovementFrames(float progress) {
    // A frame is visited once t reaches its start. With two frames of 10, rawDuration 20 and
    // progress 0.6, t is 12: both are visited, and movementFrameTime ends at 20.
    const float t = rawDuration * progress;
    // A round of frames that does not move the time on (durations 0, or netting
    // to 0 or less) would never reach t: the walk ends after such a round.
    size_t visits = 0;
    float timeAtRoundStart = movementFrameTime;
    while (movementData && movementFrameTime <= t) {
        const std::vector<MovementFrameData*>& frames = movementData->movementFrameList;
        if (frames.empty()) return;
        const int count = static_cast<int>(frames.size());
        if (movementFrameIndex < 0 || movementFrameIndex >= count) movementFrameIndex = 0;
        // Cleared so that it shows whether gotoAndPlay below really switched. An unknown name
        // leaves it false and the walk goes on; after a switch, t belongs to the old movement and
        // the walk must end.
        movementChanged = false;
        const MovementFrameData* frame = frames[size_t(movementFrameIndex)];
        movementFrameTime += frame->duration;
        movementFrameIndex = movementFrameIndex + 1 >= count ? 0 : movementFrameIndex + 1;
        if (!frame->movement.empty()) {
            const std::string next = frame->movement;
            gotoAndPlay(next, -1, -1, -1);
            if (movementChanged) return;
        }
        if (++visits >= frames.size()) {
            if (!(movementFrameTime > timeAtRoundStart)) return;
            visits = 0;
            timeAtRoundStart = movementFrameTime;
        }
    }
}

std::vector<std::string> Animation::getMovementList() const {
    return animationData ? animationData->getMovementList() : std::vector<std::string>();
}
