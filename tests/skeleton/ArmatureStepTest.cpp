// An armature's frame steps each bone's tween as it composes the bone, in one
// walk. Every step must leave every bone as the animation's own step followed
// by the armature's composition would: across the entering, looping and
// play-once phases, key frames that hide bones and change their depth, a
// movement-level frame that starts another movement, and a listener that
// starts one when a movement ends.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/animation/AnimationListener.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/object/ArmatureData.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "SkeletonTestSupport.h"

namespace {

// root > arm > hand, root > leg. "walk" loops; "wave" plays once, eased as
// a whole, and hides the hand for a frame; "hop" names "wave" in its second
// frame. The leg is keyed at times of its own.
std::string rigXml() {
    std::string xml = "<skeleton name=\"s\" frameRate=\"30\" version=\"2.0\"><armatures><armature name=\"r\">";
    const char* const bones[][2] = {{"root", ""}, {"arm", "root"}, {"hand", "arm"}, {"leg", "root"}};
    for (int z = 0; z < 4; ++z) {
        const auto& bone = bones[z];
        xml += std::string("<bone name=\"") + bone[0] + "\" parent=\"" + bone[1] + "\" x=\"" + std::to_string(3 * z) +
               "\" y=\"-4\" kX=\"" + std::to_string(10 * z) + "\" kY=\"" + std::to_string(10 * z) +
               "\" cX=\"1\" cY=\"1\" alpha=\"250\" red=\"250\" green=\"250\" blue=\"250\" z=\"" + std::to_string(z) +
               "\"><display name=\"p\"/></bone>";
    }
    xml += "</armature></armatures><animations><animation name=\"r\">";
    const auto frame = [](int f, int bone, const char* length, const char* extra) {
        const int turn = (f % 2 ? 1 : -1) * (7 + 5 * bone);
        return "<frame x=\"" + std::to_string(f * (bone + 1)) + "\" y=\"" + std::to_string(-f) + "\" kX=\"" +
               std::to_string(turn) + "\" kY=\"" + std::to_string(bone == 3 ? turn + 9 : turn) + "\" cX=\"" +
               (f % 2 ? "1.25" : "1") + "\" cY=\"1\" alpha=\"" + std::to_string(250 - 40 * f) +
               "\" red=\"250\" green=\"250\" blue=\"250\" z=\"" + std::to_string(f == 2 ? 5 - bone : bone) +
               "\" dr=\"" + length + "\" twE=\"" + (f == 2 ? "-1" : "0") + "\" " + extra + "/>";
    };
    const char* const names[] = {"root", "arm", "hand", "leg"};
    const char* const movements[][2] = {{"walk", "lp=\"1\" twE=\"0\""}, {"wave", "lp=\"0\" twE=\"1\""}};
    for (const auto& movement : movements) {
        xml +=
            std::string("<movement name=\"") + movement[0] + "\" dr=\"40\" to=\"6\" drTW=\"40\" " + movement[1] + ">";
        for (int b = 0; b < 4; ++b) {
            xml += std::string("<timeline name=\"") + names[b] + "\">";
            for (int f = 0; f < 4; ++f) {
                const bool hides = std::string(movement[0]) == "wave" && b == 2 && f == 1;
                xml += frame(f, b, b == 3 ? (f == 0 ? "7" : f == 1 ? "13" : "10") : "10", hides ? "dI=\"-1\"" : "");
            }
            xml += "</timeline>";
        }
        xml += "</movement>";
    }
    xml += "<movement name=\"hop\" dr=\"20\" to=\"0\" drTW=\"20\" lp=\"1\" twE=\"0\"><timeline name=\"root\">" +
           frame(0, 0, "10", "") + frame(1, 0, "10", "mov=\"wave\"") + "</timeline></movement>";
    xml += "</animation></animations></skeleton>";
    return xml;
}

// Starts "walk" whenever a movement ends.
class Restart : public AnimationListener {
public:
    explicit Restart(Animation* animation) : animation(animation) {}
    void onAnimationEvent(int eventType, const std::string& movementId) override {
        events.push_back(movementId);
        animation->gotoAndPlay("walk");
    }
    Animation* animation;
    std::vector<std::string> events;
};

std::unique_ptr<Armature> build(SkeletonData* data) {
    ArmatureData* description = data->getArmatureData("r");
    auto armature = std::make_unique<Armature>();
    armature->animation->setAnimationData(data->getAnimationData("r"));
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

bool sameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

std::vector<std::string> topNames(const Armature& armature) {
    std::vector<std::string> names;
    for (const Bone* bone : armature.topBones) names.push_back(bone->name);
    return names;
}

TEST(ArmatureStep, OneWalkMatchesTheAnimationsStepThenTheComposition) {
    std::unique_ptr<SkeletonData> data = skeleton_test::parse(rigXml());
    ASSERT_NE(data, nullptr);
    std::unique_ptr<Armature> walked = build(data.get());
    std::unique_ptr<Armature> reference = build(data.get());
    ASSERT_EQ(walked->bones.size(), 4u);
    Restart walkedListener(walked->animation), referenceListener(reference->animation);
    walked->animation->setAnimationListener(&walkedListener);
    reference->animation->setAnimationListener(&referenceListener);

    // Each script entry: the step at which a movement starts on both.
    const struct {
        int step;
        const char* movement;
    } script[] = {{0, "walk"}, {130, "wave"}, {260, "hop"}, {420, "walk"}};
    size_t next = 0;
    for (int step = 0; step < 600; ++step) {
        if (next < std::size(script) && script[next].step == step) {
            walked->animation->gotoAndPlay(script[next].movement);
            reference->animation->gotoAndPlay(script[next].movement);
            ++next;
        }
        walked->advanceTime(1.0f / 60);
        reference->animation->advanceTime(1.0f / 60);
        reference->update();

        const std::string at = "step " + std::to_string(step);
        ASSERT_EQ(walked->animation->getMovementID(), reference->animation->getMovementID()) << at;
        ASSERT_EQ(topNames(*walked), topNames(*reference)) << at;
        for (const Bone* expected : reference->bones) {
            const Bone* got = walked->getBone(expected->name);
            const std::string where = at + " bone " + expected->name;
            ASSERT_TRUE(sameBytes(&got->tweenNode, &expected->tweenNode, sizeof(Node))) << where;
            ASSERT_TRUE(sameBytes(&got->globalNode, &expected->globalNode, sizeof(Node))) << where;
            ASSERT_TRUE(sameBytes(&got->transform, &expected->transform, sizeof got->transform)) << where;
            ASSERT_EQ(got->displayShown, expected->displayShown) << where;
            ASSERT_EQ(got->visibleFromData, expected->visibleFromData) << where;
            ASSERT_EQ(got->displayIndex, expected->displayIndex) << where;
        }
    }
    EXPECT_EQ(walkedListener.events, referenceListener.events);
    // The script went through what it is meant to: a completion, and the
    // movement-level jump from "hop" to "wave" (which then completed too).
    EXPECT_EQ(referenceListener.events, (std::vector<std::string>{"wave", "wave"}));
}

}  // namespace
