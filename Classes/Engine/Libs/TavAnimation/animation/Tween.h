#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Libs/TavAnimation/object/FrameData.h"
#include "Libs/TavAnimation/object/MovementBoneData.h"
#include "Libs/TavAnimation/object/Node.h"
#include "Libs/TavAnimation/object/TransformUtils.h"
#include "Libs/TavAnimation/utils/TweenEasing.h"

class Bone;

// Everything a step reads from a tween besides the progress and loop state,
// as raw bits: the tween's timing block (rawDuration .. loopCount, in its
// order) and the timeline's scale and delay. Two tweens with equal timings
// step alike as long as neither reaches a new key frame: their eased progress
// is the same.
struct TweenTiming {
    uint32_t block[7];
    uint32_t scale;
    uint32_t delay;
};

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
    // The timing block, in this order (TweenTiming copies it as bits).
    float rawDuration;       // seconds: length of the timeline
    float tweenEasing;       // movement-wide override; 10000 means none
    float totalDuration;     // seconds: end of the current key frame in the timeline
    float frameDuration;     // seconds: length of the current key frame
    float frameTweenEasing;  // current frame's easing; 10000 holds the pose
    int frameIndex;          // key frame after the current one
    int loopCount;           // completed passes while looping; -1 when not looping
    bool stopped;
    bool tweenActive;         // current and next frame both show a display
    FrameData* pendingFrame;  // key frame to apply at the end of this step
    Node fromNode;            // pose at the start of the current interpolation
    Node offsetNode;          // difference to the pose at its end

    // A stopped tween writing into `node` (not owned; must outlive the tween).
    Tween(Bone* bone, Node* node);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Starts a timeline: the node jumps to its first key frame. Null: nothing.
    // No key frames: the bone is hidden and the tween stops.
    void gotoAndPlay(MovementBoneData* timeline, float rawDuration, bool loop, float tweenEasing);
    // One step at the animation's progress in loop state 0..4 (see Animation).
    void advanceTime(float progress, int loopState);
    // The first half of advanceTime: moves through key frames and gives the
    // eased progress in `eased`. False: nothing to apply (stopped, no timeline).
    bool stepProgress(float progress, int loopState, float& eased);
    // The second half: writes the pose at eased progress into the node (0 while
    // the tween is inactive or `noTween`) and applies a reached key frame.
    // Inline: it runs for every bone in every frame.
    void applyProgress(float eased, bool noTween) {
        if (!isNaN(frameTweenEasing) || pendingFrame) {
            TransformUtils::setTweenNode(fromNode, offsetNode, *node, tweenActive && !noTween ? eased : 0);
        }
        if (pendingFrame) {
            arriveFrameData(pendingFrame);
            pendingFrame = nullptr;
        }
    }
    // Whether a step would reach a new key frame or stop; false means the
    // step changes no state here, only the pose.
    bool pendingChange() const { return pendingFrame != nullptr || stopped; }
    // The state a step reads (see TweenTiming); the tween must have a timeline.
    TweenTiming timing() const {
        TweenTiming t;
        copyTiming(t, timingBlock(), reinterpret_cast<const unsigned char*>(&movementBoneData->scale));
        return t;
    }
    // Whether timing() holds exactly these bits (a NaN matches only itself,
    // -0 does not match 0); the tween must have a timeline.
    bool hasTiming(const TweenTiming& other) const {
        // As the three overlapping pieces copyTiming writes: a few loads and
        // one branch, as this runs for every bone in every frame.
        typedef int Int4 __attribute__((vector_size(16)));
        typedef long long Bits2 __attribute__((vector_size(16)));
        const unsigned char* mine = timingBlock();
        const unsigned char* theirs = reinterpret_cast<const unsigned char*>(&other);
        const Int4 block =
            (piece<Int4>(mine) ^ piece<Int4>(theirs)) | (piece<Int4>(mine + 12) ^ piece<Int4>(theirs + 12));
        const Bits2 words = reinterpret_cast<Bits2>(block);
        const uint64_t timeline = piece<uint64_t>(reinterpret_cast<const unsigned char*>(&movementBoneData->scale)) ^
                                  piece<uint64_t>(theirs + offsetof(TweenTiming, scale));
        return (words[0] | words[1] | timeline) == 0;
    }
    // `to` = a timing made of the block at `block` and the scale and delay at
    // `scaleAndDelay`, written in the three pieces hasTiming reads.
    static void copyTiming(TweenTiming& to, const unsigned char* block, const unsigned char* scaleAndDelay) {
        unsigned char* out = reinterpret_cast<unsigned char*>(&to);
        typedef int Int4 __attribute__((vector_size(16)));
        const Int4 low = piece<Int4>(block), high = piece<Int4>(block + 12);
        const uint64_t last = piece<uint64_t>(scaleAndDelay);
        std::memcpy(out, &low, sizeof low);
        std::memcpy(out + 12, &high, sizeof high);
        std::memcpy(out + offsetof(TweenTiming, scale), &last, sizeof last);
    }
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

private:
    template <typename T>
    static T piece(const unsigned char* bytes) {
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    const unsigned char* timingBlock() const {
        return reinterpret_cast<const unsigned char*>(this) + offsetof(Tween, rawDuration);
    }
};

static_assert(offsetof(TweenTiming, delay) == offsetof(TweenTiming, scale) + 4 &&
                  offsetof(MovementBoneData, delay) == offsetof(MovementBoneData, scale) + 4,
              "scale and delay are adjacent, so one word holds both");
static_assert(offsetof(Tween, loopCount) - offsetof(Tween, rawDuration) == sizeof(TweenTiming::block) - 4,
              "the timing block is contiguous, in TweenTiming's order");
