#include "Libs/TavAnimation/animation/Animation.h"

#include <cmath>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/AnimationListener.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/object/AnimationData.h"
#include "Libs/TavAnimation/object/MovementData.h"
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
    bound = movement->rect;
    isPlaying = true;
    currentTime = 0;
    movementChanged = true;
    completeSent = false;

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

void Animation::stop() { isPlaying = false; }

void Animation::advanceTime(float seconds) {
    if (!isPlaying) return;
    if (!(loop > 0 || currentTime < totalTime || totalTime == 0)) return;

    float progress;
    if (totalTime > 0) {
        currentTime += timeScale * seconds;
        progress = currentTime / totalTime;
    } else {
        currentTime = totalTime = 1;
        progress = 1;
    }

    bool complete = false;
    if (loopState == kLooping) {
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

    if (armature) stepTweens(progress);

    if ((loopState == kPlayOnce || loopState == kLooping) && movementData && !movementData->movementFrameList.empty()) {
        walkMovementFrames(loop > 0 ? progress - float(loop) : progress);
    }

    // A looping single pose reaches its end on every step; it has still only
    // finished once.
    if (complete && !completeSent) {
        completeSent = true;
        // Last thing done: the listener may replace the movement or release the node.
        if (listener) listener->onAnimationEvent(AnimationListener::kEventComplete, movementID);
    }
}

void Animation::stepTweens(float progress) {
    // Bones keyed together share their timing: the first of them walks its key
    // frames and eases, the others take its eased progress while none of them
    // reaches a new frame. The result is the same as each stepping alone.
    const bool noTween = armature->noTween;
    int kept = 0;
    for (Bone* bone : armature->bones) {
        Tween* tween = bone->tween;
        if (tween->stopped || !tween->movementBoneData || tween->movementBoneData->frameList.empty()) continue;
        const SharedStep* hit = nullptr;
        for (int i = 0; i < kept; ++i) {
            if (tween->hasTiming(sharedSteps[i].timing)) {
                hit = &sharedSteps[i];
                break;
            }
        }
        float eased;
        if (hit) {
            eased = hit->eased;
        } else {
            const TweenTiming before = tween->timing();
            if (!tween->stepProgress(progress, loopState, eased)) continue;
            if (!tween->pendingChange() && tween->hasTiming(before)) {
                // Once all entries are taken, each new one replaces the next in turn.
                int at = kept;
                if (kept < kSharedSteps) {
                    ++kept;
                } else {
                    at = nextShared;
                    nextShared = (nextShared + 1) % kSharedSteps;
                }
                SharedStep& slot = sharedSteps[at];
                slot.timing = before;
                slot.eased = eased;
            }
        }
        tween->applyProgress(eased, noTween);
    }
}

void Animation::walkMovementFrames(float progress) {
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
