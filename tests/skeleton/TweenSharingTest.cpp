// Bones keyed at the same times share one key-frame walk and ease per step.
// Whatever is shared, every bone must end each step exactly where its tween
// stepping alone would put it: bones keyed together, a bone with its own
// timing between them, and one keyed together with them but out of step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/object/AnimationData.h"
#include "Libs/TavAnimation/object/ArmatureData.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/MovementData.h"
#include "SkeletonTestSupport.h"

namespace {

const char* const kBones[] = {"a", "b", "own", "late"};

// Bone "own" has its own key times; the others share theirs. The movement
// eases as a whole and frame 2 eases in, so the shared value is a curve.
std::string rigXml() {
    std::string xml = "<skeleton name=\"s\" frameRate=\"30\" version=\"2.0\"><armatures><armature name=\"r\">";
    for (const char* bone : kBones) {
        xml += std::string("<bone name=\"") + bone + "\" x=\"0\" y=\"0\" kX=\"0\" kY=\"0\" cX=\"1\" cY=\"1\" " +
               "alpha=\"100\" red=\"100\" green=\"100\" blue=\"100\" z=\"0\"><display name=\"p\"/></bone>";
    }
    xml += "</armature></armatures><animations><animation name=\"r\">";
    xml += "<movement name=\"m\" dr=\"40\" to=\"0\" drTW=\"40\" lp=\"1\" twE=\"1\">";
    int index = 0;
    for (const char* bone : kBones) {
        const bool own = std::string(bone) == "own";
        xml += std::string("<timeline name=\"") + bone + "\">";
        for (int f = 0; f < 4; ++f) {
            const int turn = (f % 2 ? 1 : -1) * (5 + 3 * index);
            const char* length = !own ? "10" : f == 0 ? "7" : f == 1 ? "13" : "10";
            xml += "<frame x=\"" + std::to_string(f * (index + 1)) + "\" y=\"1\" kX=\"" + std::to_string(turn) +
                   "\" kY=\"" + std::to_string(turn) + "\" cX=\"" + (f % 2 ? "1.25" : "1") + "\" cY=\"1\" " +
                   "alpha=\"" + std::to_string(100 - 20 * f) + "\" red=\"100\" green=\"100\" blue=\"100\" z=\"0\" " +
                   "dr=\"" + length + "\" twE=\"" + (f == 2 ? "-1" : "0") + "\"/>";
        }
        xml += "</timeline>";
        ++index;
    }
    xml += "</movement></animation></animations></skeleton>";
    return xml;
}

void expectSamePose(const Node& expected, const Node& actual, const std::string& what) {
    EXPECT_EQ(expected.x, actual.x) << what;
    EXPECT_EQ(expected.y, actual.y) << what;
    EXPECT_EQ(expected.skewX, actual.skewX) << what;
    EXPECT_EQ(expected.skewY, actual.skewY) << what;
    EXPECT_EQ(expected.scaleX, actual.scaleX) << what;
    EXPECT_EQ(expected.scaleY, actual.scaleY) << what;
    EXPECT_EQ(expected.alpha, actual.alpha) << what;
    EXPECT_EQ(expected.red, actual.red) << what;
}

TEST(TweenSharingTest, EveryBoneMatchesItsTweenSteppedAlone) {
    std::unique_ptr<SkeletonData> data = skeleton_test::parse(rigXml());
    ASSERT_NE(data, nullptr);
    ArmatureData* description = data->getArmatureData("r");
    ASSERT_NE(description, nullptr);
    Armature armature;
    armature.animation->setAnimationData(data->getAnimationData("r"));
    for (const std::string& name : description->getBoneNames()) {
        auto* bone = new Bone();
        bone->originNode.copy(description->getBoneData(name)->node);
        bone->setBoneData(description->getBoneData(name));
        bone->name = name;
        armature.addBone(bone, "");
    }
    Animation* animation = armature.getAnimation();
    animation->gotoAndPlay("m");
    MovementData* movement = data->getAnimationData("r")->getMovementData("m");
    ASSERT_NE(movement, nullptr);

    struct Reference {
        Bone* bone;
        std::unique_ptr<Node> pose;  // where the tween writes: stays put as the list grows
        std::unique_ptr<Tween> tween;
    };
    std::vector<Reference> references;
    for (const char* name : kBones) {
        Reference r{armature.getBone(name), std::make_unique<Node>(), nullptr};
        ASSERT_NE(r.bone, nullptr) << name;
        r.tween = std::make_unique<Tween>(nullptr, r.pose.get());
        r.tween->gotoAndPlay(movement->getMovementBoneData(name), movement->duration, true,
                             float(movement->tweenEasing));
        references.push_back(std::move(r));
    }
    // "late" is keyed with "a" and "b" but a third of a pass ahead of them.
    for (Reference& r : references) {
        if (r.bone->name != "late") continue;
        r.bone->tween->advanceTime(0.3f, Animation::kLooping);
        r.tween->advanceTime(0.3f, Animation::kLooping);
    }

    for (int step = 0; step < 400; ++step) {
        const int stateBefore = animation->getLoopState();
        armature.advanceTime(1.0f / 60);
        const int state = animation->getLoopState();
        // The progress the animation handed its tweens in this step.
        const float progress = state != stateBefore ? 0 : animation->getCurrentTime() / animation->getTotalTime();
        for (Reference& r : references) {
            r.tween->advanceTime(progress, state);
            expectSamePose(*r.pose, r.bone->tweenNode, r.bone->name + " at step " + std::to_string(step));
        }
        if (HasFailure()) break;
    }
}

}  // namespace
