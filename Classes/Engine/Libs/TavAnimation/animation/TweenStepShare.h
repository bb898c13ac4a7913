#pragma once

#include "Libs/TavAnimation/animation/Tween.h"

// One step's eased progress shared by the tweens of an armature keyed at the
// same times: the first of them walks its key frames and eases, the others
// take its result while none of them reaches a new frame. The result is the
// same as each stepping alone. Reset before each step; main thread only.
class TweenStepShare {
public:
    // Forgets the results of the previous step.
    void reset() { kept = 0; }

    // Tween::stepProgress for `tween`, or the result of a tween with the same
    // timing stepped earlier in this step. False: nothing to apply (stopped,
    // no timeline). `hint` is the caller's memory, per tween, of the entry
    // that served it last: tried first, and updated.
    bool step(Tween& tween, float progress, int loopState, float& eased, unsigned char& hint) {
        if (tween.stopped || !tween.movementBoneData || tween.movementBoneData->frameList.empty()) return false;
        if (hint < kept && tween.hasTiming(entries[hint].timing)) {
            eased = entries[hint].eased;
            return true;
        }
        for (int i = 0; i < kept; ++i) {
            if (tween.hasTiming(entries[i].timing)) {
                hint = static_cast<unsigned char>(i);
                eased = entries[i].eased;
                return true;
            }
        }
        const TweenTiming before = tween.timing();
        if (!tween.stepProgress(progress, loopState, eased)) return false;
        if (!tween.pendingChange() && tween.hasTiming(before)) {
            // Once all entries are taken, each new one replaces the next in turn.
            int at = kept;
            if (kept < kEntries) {
                ++kept;
            } else {
                at = nextEntry;
                nextEntry = (nextEntry + 1) % kEntries;
            }
            Tween::copyTiming(entries[at].timing, reinterpret_cast<const unsigned char*>(&before),
                              reinterpret_cast<const unsigned char*>(&before) + offsetof(TweenTiming, scale));
            entries[at].eased = eased;
            hint = static_cast<unsigned char>(at);
        }
        return true;
    }
    bool step(Tween& tween, float progress, int loopState, float& eased) {
        unsigned char hint = 0;
        return step(tween, progress, loopState, eased, hint);
    }

private:
    static constexpr int kEntries = 4;
    struct Entry {
        TweenTiming timing;
        float eased;
    };
    Entry entries[kEntries];
    int kept = 0;
    int nextEntry = 0;
};
