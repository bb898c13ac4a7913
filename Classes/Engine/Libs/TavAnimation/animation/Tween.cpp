#include "Libs/TavAnimation/animation/Tween.h"

#include <cmath>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/object/TransformUtils.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

Tween::Tween(Bone* bone_, Node* node_)
    : bone(bone_),
      movementBoneData(nullptr),
      node(node_),
      rawDuration(0),
      tweenEasing(0),
      totalDuration(0),
      frameDuration(0),
      frameTweenEasing(0),
      frameIndex(0),
      loopCount(0),
      stopped(true),
      tweenActive(true),
      pendingFrame(nullptr) {}

namespace {

// The entering phase's curve, remembered as the ease is (TweenEasing).
EaseMemo gEnterMemo;

// sin(progress * pi / 2), the entering phase's curve, through its own memo.
float enterCurve(float progress) {
    if (gEnterMemo.holds(progress, 0)) return gEnterMemo.value;
    return gEnterMemo.keep(progress, 0, std::sin(progress * kPi / 2));
}

}  // namespace

void Tween::gotoAndPlay(MovementBoneData* timeline, float rawDuration_, bool loop, float tweenEasing_) {
    if (!timeline) return;
    movementBoneData = timeline;
    if (timeline->frameList.empty()) {
        if (bone) bone->changeDisplay(-1);
        stopped = true;
        return;
    }
    node->skewX = std::fmod(node->skewX, 360.0f);
    node->skewY = std::fmod(node->skewY, 360.0f);
    stopped = false;
    pendingFrame = nullptr;
    loopCount = loop ? 0 : -1;
    totalDuration = 0;
    frameIndex = 0;
    rawDuration = rawDuration_;
    tweenEasing = tweenEasing_;

    FrameData* first = timeline->frameList.front();
    if (timeline->frameList.size() == 1) {
        frameTweenEasing = 1;
        rawDuration = 0;
    }
    // The bone jumps to the first key frame; there is no blend from the previous pose.
    node->copy(first->node);
    setOffset(*node, first->node, 0);
    updateBoneDisplayIndex(first);
}

void Tween::advanceTime(float progress, int loopState) {
    float eased;
    if (!stepProgress(progress, loopState, eased)) return;
    applyProgress(eased, bone && bone->getArmature() && bone->getArmature()->noTween);
}

bool Tween::stepProgress(float progress, int loopState, float& eased) {
    if (stopped || !movementBoneData || movementBoneData->frameList.empty()) return false;
    if (rawDuration == 0) {
        loopState = 0;
        if (progress == 0) progress = 1;
    }

    if (loopState == 4) {
        const float passes = progress / movementBoneData->scale + movementBoneData->delay;
        const int count = truncateToInt(passes);
        if (count != loopCount) {
            totalDuration = 0;
            frameIndex = 0;
            loopCount = count;
        }
        progress = updateFrameData(passes - count, true, false);
    } else if (loopState == 3) {
        progress = updateFrameData(progress, true, true);
    } else if (loopState == 1 || loopState == 2 || (loopState == 0 && progress != 1)) {
        progress = enterCurve(progress);
    } else if (loopState == 0) {
        pendingFrame = movementBoneData->frameList.front();
        stopped = true;
    }
    eased = progress;
    return true;
}

void Tween::setOffset(const Node& fromPose, const Node& toPose, int tweenRotate) {
    fromNode.copy(fromPose);
    TransformUtils::setOffSetNode(fromNode, toPose, offsetNode, tweenRotate);
}

float Tween::updateFrameData(float progress, bool arrive, bool stopAtEnd) {
    if (!movementBoneData || movementBoneData->frameList.empty()) return 0;
    const std::vector<FrameData*>& frames = movementBoneData->frameList;
    const int count = static_cast<int>(frames.size());
    const float t = rawDuration * progress;

    if (totalDuration <= t) {
        FrameData* current = nullptr;
        // A pass over every frame that does not move the end time on (frames of
        // no length, or a time past float precision) ends the walk.
        float passStart = totalDuration;
        int stepsInPass = 0;
        do {
            if (frameIndex < 0 || frameIndex >= count) frameIndex = 0;
            current = frames[frameIndex];
            frameDuration = current->duration;
            totalDuration += frameDuration;
            frameIndex += 1;
            if (frameIndex >= count) {
                frameIndex = 0;
                tweenActive = false;
            } else {
                tweenActive = true;
            }
            if (++stepsInPass >= count) {
                const float passLength = totalDuration - passStart;
                if (!(passLength > 0)) break;
                // Back at the same frame after a whole pass: skip the passes that
                // still fit before t instead of stepping through them frame by frame
                // (a timeline much longer than its frames would otherwise take ages).
                const float behind = t - totalDuration;
                if (behind > passLength) totalDuration += std::floor(behind / passLength) * passLength;
                passStart = totalDuration;
                stepsInPass = 0;
            }
        } while (t >= totalDuration);

        FrameData* next = frames[frameIndex];
        frameTweenEasing = next->displayIndex >= 0 ? static_cast<float>(current->tweenEasing) : kTweenNaN;
        setOffset(current->node, next->node, next->tweenRotate);
        if (arrive) pendingFrame = current;
        if (stopAtEnd && frameIndex == 0) {
            stopped = true;
            return 0;
        }
        checkNextFrame(current, next);
    }

    // A frame of no length is over as soon as it is reached.
    float p = frameDuration > 0 ? 1 - (totalDuration - t) / frameDuration : 1;
    if (!isNaN(frameTweenEasing)) {
        const float easing = isNaN(tweenEasing) ? frameTweenEasing : tweenEasing;
        if (easing != 0) p = getEaseValue(p, easing);
    }
    return getEaseValue(p, frameTweenEasing);
}

void Tween::arriveFrameData(FrameData* frame) {
    if (!frame) return;
    updateBoneDisplayIndex(frame);
    if (bone) bone->setVisibleFromData(frame->visible);
    // A frame's `movement` would start a movement in a child armature; bones have none.
}

void Tween::updateBoneDisplayIndex(FrameData* frame) {
    if (!frame) return;
    if (frame->displayIndex >= 0 && node->z != frame->node.z) {
        node->z = frame->node.z;
        if (bone && bone->getArmature()) bone->getArmature()->bonesDirty = true;
    }
    if (bone) bone->changeDisplay(frame->displayIndex);
}

void Tween::checkNextFrame(FrameData* current, FrameData* next) {
    tweenActive = current && next && current->displayIndex >= 0 && next->displayIndex >= 0;
}
