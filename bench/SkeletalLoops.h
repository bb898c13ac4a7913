#pragma once

// The skeletal benchmark's loops, shared by the native benchmark (bench_skeletal)
// and the WebAssembly harness (bench/harness): a 30-bone rig nine levels deep
// playing three looping movements in turn (one with skewed bones), and the
// plain 2x3 matrix composition over the same bones that is its floor.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/object/ArmatureData.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/SkeletonData.h"
#include "Libs/TavAnimation/object/XMLDataParser.h"

namespace skeletalloop {

inline constexpr int kBones = 30;
inline constexpr float kStep = 1.0f / 60;
inline constexpr int kFramesPerMovement = 150;
inline const char* const kMovements[] = {"walk", "wave", "twist"};

// Bones 0..8 are a chain (levels 1 to 9); the others hang off it at levels 2
// to 9, so the rig is nine levels deep.
inline int parentOf(int bone) { return bone == 0 ? -1 : bone < 9 ? bone - 1 : (bone * 5) % 8; }

inline std::string boneName(int bone) { return "b" + std::to_string(bone); }

// Most bones share their key frames' times, as poses keyed together do; every
// third bone has its own timing.
inline std::string duration(int bone, int frame) {
    if (bone % 3 != 2) return "10";
    return frame == 0 ? "8" : frame == 1 ? "12" : "10";
}

inline std::string rigXml() {
    std::string xml = "<skeleton name=\"bench\" frameRate=\"30\" version=\"2.0\"><armatures><armature name=\"rig\">";
    for (int b = 0; b < kBones; ++b) {
        xml += "<bone name=\"" + boneName(b) + "\" x=\"" + std::to_string(b % 5 * 4) + "\" y=\"" +
               std::to_string(-10 - b % 3) + "\" kX=\"5\" kY=\"5\" cX=\"1\" cY=\"1\" alpha=\"100\" red=\"100\" " +
               "green=\"100\" blue=\"100\" z=\"" + std::to_string(b) + "\"><display name=\"part\"/></bone>";
    }
    xml += "</armature></armatures><animations><animation name=\"rig\">";
    // walk: plain turns; wave: turns and scaling with easing; twist: skews
    // (kX differs from kY) so that bones need both angles.
    for (int m = 0; m < 3; ++m) {
        xml += std::string("<movement name=\"") + kMovements[m] + "\" dr=\"40\" to=\"4\" drTW=\"40\" lp=\"1\" twE=\"" +
               (m == 1 ? "1" : "0") + "\">";
        for (int b = 0; b < kBones; ++b) {
            xml += "<timeline name=\"" + boneName(b) + "\">";
            for (int f = 0; f < 4; ++f) {
                const int turn = (f % 2 ? 1 : -1) * (5 + b % 7 + m * 3);
                const int skew = m == 2 ? turn + 8 * (f % 2 ? 1 : -1) : turn;
                const std::string scale = m == 1 && f % 2 ? "1.2" : "1";
                xml += "<frame x=\"" + std::to_string(b % 5 * 4 + f) + "\" y=\"" + std::to_string(-10 - b % 3) +
                       "\" kX=\"" + std::to_string(turn) + "\" kY=\"" + std::to_string(skew) + "\" cX=\"" + scale +
                       "\" cY=\"" + scale + "\" alpha=\"100\" red=\"100\" green=\"100\" blue=\"100\" z=\"" +
                       std::to_string(b) + "\" dr=\"" + duration(b, f) + "\" twE=\"" + (f == 2 ? "-1" : "0") + "\"/>";
            }
            xml += "</timeline>";
        }
        xml += "</movement>";
    }
    xml += "</animation></animations></skeleton>";
    return xml;
}

inline SkeletonData* rigData() {
    static std::unique_ptr<SkeletonData> data = [] {
        const std::string xml = rigXml();
        std::unique_ptr<SkeletonData> parsed(XMLDataParser::parseSkeletonDocument(xml.data(), xml.size(), 1));
        ArmatureData* armature = parsed->getArmatureData("rig");
        for (int b = 0; b < kBones; ++b) {
            if (parentOf(b) >= 0) armature->getBoneData(boneName(b))->parent = boneName(parentOf(b));
        }
        armature->updateBoneList();  // parents first
        return parsed;
    }();
    return data.get();
}

// An armature of the rig, built as the factory builds one (no atlas).
inline Armature* makeArmature() {
    SkeletonData* data = rigData();
    ArmatureData* description = data->getArmatureData("rig");
    auto* armature = new Armature();
    armature->name = "rig";
    armature->animation->setAnimationData(data->getAnimationData("rig"));
    for (const std::string& name : description->getBoneNames()) {
        BoneData* boneData = description->getBoneData(name);
        auto* bone = new Bone();
        bone->originNode.copy(boneData->node);
        bone->setBoneData(boneData);
        bone->name = name;
        armature->addBone(bone, boneData->getParent());
    }
    armature->bonesDirty = true;
    armature->update();
    return armature;
}

// `count` armatures of the rig, out of step with each other as armatures on
// a screen are; step() advances them all one frame and gives the bones updated.
class RigLoop {
public:
    explicit RigLoop(int count) : count_(count) {
        for (int i = 0; i < count; ++i) {
            armatures_.push_back(makeArmature());
            armatures_.back()->getAnimation()->gotoAndPlay(kMovements[0], -1, -1, -1);
            for (int f = 0; f < i % 17; ++f) armatures_.back()->advanceTime(kStep);
        }
    }
    ~RigLoop() {
        for (Armature* armature : armatures_) delete armature;
    }
    RigLoop(const RigLoop&) = delete;
    RigLoop& operator=(const RigLoop&) = delete;

    double step() {
        if (++frame_ % kFramesPerMovement == 0) {
            const char* next = kMovements[(frame_ / kFramesPerMovement) % 3];
            for (Armature* armature : armatures_) armature->getAnimation()->gotoAndPlay(next, -1, -1, -1);
        }
        for (Armature* armature : armatures_) armature->advanceTime(kStep);
        return double(count_) * kBones;
    }
    const Armature* front() const { return armatures_.front(); }

private:
    int count_;
    int frame_ = 0;
    std::vector<Armature*> armatures_;
};

// The floor: each bone's local pose from a changing angle and scale, one
// sincos, then its 2x3 matrix times its parent's, parents first. Steps
// `count` armatures while `more()` holds, handing the matrices to `sink`
// after each step; gives the bone updates. The arrays are locals of one
// function, as a plain loop's would be.
struct PlainMatrix {
    float a, b, c, d, tx, ty;
};
template <typename More, typename Sink>
double runPlainMatrices(int count, More&& more, Sink&& sink) {
    using Matrix = PlainMatrix;
    std::vector<int> parents(kBones);
    for (int b = 0; b < kBones; ++b) parents[size_t(b)] = parentOf(b);
    std::vector<Matrix> world(size_t(count) * kBones);
    float time = 0;
    double updates = 0;
    while (more()) {
        time += kStep;
        for (int arm = 0; arm < count; ++arm) {
            Matrix* m = &world[size_t(arm) * kBones];
            for (int b = 0; b < kBones; ++b) {
                const float angle = std::sin(time + float(b)) * 0.3f;
                const float scale = 1 + 0.1f * float(b % 3);
                const float s = std::sin(angle), c = std::cos(angle);
                const Matrix local{scale * c, scale * s, -scale * s, scale * c, float(b % 5 * 4), -10.0f};
                const int p = parents[size_t(b)];
                if (p < 0) {
                    m[b] = local;
                } else {
                    const Matrix& q = m[p];
                    m[b] = {local.a * q.a + local.b * q.c,          local.a * q.b + local.b * q.d,
                            local.c * q.a + local.d * q.c,          local.c * q.b + local.d * q.d,
                            local.tx * q.a + local.ty * q.c + q.tx, local.tx * q.b + local.ty * q.d + q.ty};
                }
            }
        }
        sink(world.data());
        updates += double(count) * kBones;
    }
    return updates;
}

}  // namespace skeletalloop
