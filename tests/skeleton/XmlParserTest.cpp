// Reading skeleton XML: every level's attributes, their defaults, parent
// composition, shared hidden timelines and malformed documents.
#include <gtest/gtest.h>

#include <cmath>

#include "Libs/TavAnimation/object/XMLDataParser.h"
#include "SkeletonTestSupport.h"
#include "io/FileUtils.h"
#include "support/EngineGuard.h"

using skeleton_test::fixture;
using skeleton_test::LogCapture;
using skeleton_test::parse;

namespace {

// Feeds skeleton XML to the parser, mostly short documents written in the tests plus one fixture
// file, and checks the data that comes back. A test builds its text, inline or with oneBone, calls
// parse, in some cases with a ratio, and asserts the result before walking from armature to bone
// or from animation to movement, timeline and frame. The expected values pin the conversions:
// frame counts to seconds, degrees to radians, percentages to colour units, and frame poses to
// differences from the bone's default pose. MovementBoneData::HIDE_DATA is one object common to
// the skeletons, so it is compared by address and has to stay empty.
constexpr float kPi = 3.14159265358979323846f;

// A gtest ASSERT needs a function returning void, so a failed read is recorded with EXPECT and
// whatever bytes there are go back to the caller. The ASSERT on the parsed skeleton is then what
// stops the test.
std::string fixtureText() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(stage::FileUtils::getInstance()->getFileData(fixture("demo_skeleton.xml"), "r", bytes));
    return std::string(bytes.begin(), bytes.end());
}

// A skeleton with one armature "x" whose single bone "b" carries `boneAttributes`,
// and one movement "m" of that bone with the given key frames.
std::string oneBone(const std::string& boneAttributes, const std::string& frames = "",
                    const std::string& movementAttributes = "dr=\"2\"") {
    // The arguments are pasted in unchanged: boneAttributes and movementAttributes are attribute
    // text, while frames holds whole <f .../> elements. Passing movementAttributes replaces the
    // default dr="2" instead of adding to it. Version 2.0 keeps the version check quiet, and a
    // rate of 24 makes 6 frames a quarter of a second.
    return "<skeleton name=\"s\" frameRate=\"24\" version=\"2.0\"><armatures><a name=\"x\"><b name=\"b\" " +
           boneAttributes + "><d name=\"img\"/></b></a></armatures><animations><a name=\"x\"><m name=\"m\" " +
           movementAttributes + "><t name=\"b\">" + frames + "</t></m></a></animations></skeleton>";
}

// Works on documents from oneBone, because the names "x", "m" and "b" are fixed and the lookups on
// the way are not checked for null. An index past the last key frame gives nullptr. The skeleton
// has to outlive the use of the returned frame.
FrameData* frameOf(SkeletonData* skeleton, int index) {
    MovementBoneData* timeline = skeleton->getAnimationData("x")->getMovementData("m")->getMovementBoneData("b");
    return index < static_cast<int>(timeline->frameList.size()) ? timeline->frameList[index] : nullptr;
}

}  // namespace

TEST(SkeletonXml, FixtureLoadsArmaturesAnimationsAndAtlas) {
    auto skeleton = parse(fixtureText());
    ASSERT_TRUE(skeleton);
    EXPECT_EQ("demo", skeleton->name);
    EXPECT_EQ(24, skeleton->frameRate);
    EXPECT_EQ((std::vector<std::string>{"arm", "flag"}), skeleton->armatureDataList.names);
    EXPECT_EQ((std::vector<std::string>{"arm", "flag"}), skeleton->animationDataList.names);
    EXPECT_EQ(6, skeleton->displayDataList.size());
    EXPECT_EQ(6u, skeleton->subTextures.size());

    ArmatureData* arm = skeleton->getArmatureData("arm");
    EXPECT_EQ((std::vector<std::string>{"lower", "upper"}), arm->getBoneNames());  // z 0 before z 1
    BoneData* lower = arm->getBoneData("lower");
    // Its parent is not among its own displays, so it is read as a top-level bone.
    EXPECT_EQ("", lower->getParent());
    EXPECT_EQ((std::vector<std::string>{"arm_lower", "arm_lower_fist"}), lower->displayNames);
    EXPECT_EQ((std::vector<std::string>{"pole", "cloth", "tip"}), skeleton->getArmatureData("flag")->getBoneNames());

    AnimationData* armAnimation = skeleton->getAnimationData("arm");
    EXPECT_EQ((std::vector<std::string>{"wave", "rest"}), armAnimation->getMovementList());
    MovementData* wave = armAnimation->getMovementData("wave");
    // Times are stored in seconds, so the expected values are frame counts divided by the frame
    // rate of 24.
    EXPECT_FLOAT_EQ(4.0f / 24, wave->duration);
    EXPECT_FLOAT_EQ(2.0f / 24, wave->durationTo);
    EXPECT_FLOAT_EQ(8.0f / 24, wave->durationTween);
    EXPECT_TRUE(wave->loop);
    EXPECT_EQ(3u, wave->movementFrameList.size());  // two upper frames, one lower frame

    MovementData* rest = armAnimation->getMovementData("rest");
    EXPECT_EQ(0, rest->duration);  // a length of one frame
    // Compared by address: a hidden bone holds the common HIDE_DATA object, not an empty timeline
    // of its own.
    EXPECT_EQ(MovementBoneData::HIDE_DATA, rest->getMovementBoneData("lower"));
    EXPECT_NE(MovementBoneData::HIDE_DATA, rest->getMovementBoneData("upper"));
    EXPECT_EQ(-1, skeleton->getAnimationData("flag")->getMovementData("flutter")->tweenEasing);
}

TEST(SkeletonXml, TransformAttributesScaleFlipAndConvert) {
    // The last argument is the ratio. It multiplies positions and pivots, so x 10 becomes 5 and pY
    // 6 becomes 3, while scale, size, z and colour keep out of it.
    auto skeleton = parse(
        oneBone("x=\"10\" y=\"20\" kX=\"90\" kY=\"45\" cX=\"1.5\" cY=\"0.5\" pX=\"4\" pY=\"6\" z=\"3\" alpha=\"100\" "
                "red=\"40\" green=\"33\" blue=\"0\" width=\"64\" height=\"32\""),
        0.5f);
    ASSERT_TRUE(skeleton);
    const Node& node = skeleton->getArmatureData("x")->getBoneData("b")->node;
    EXPECT_FLOAT_EQ(5, node.x);
    EXPECT_FLOAT_EQ(-10, node.y);  // the file's y grows downward
    // Degrees become radians, and the sign flips for the y skew alone: kX 90 gives pi/2, kY 45
    // gives -pi/4.
    EXPECT_FLOAT_EQ(kPi / 2, node.skewX);
    EXPECT_FLOAT_EQ(-kPi / 4, node.skewY);
    EXPECT_FLOAT_EQ(1.5f, node.scaleX);  // scales are not multiplied by the ratio
    EXPECT_FLOAT_EQ(0.5f, node.scaleY);
    EXPECT_FLOAT_EQ(2, node.pivotX);
    EXPECT_FLOAT_EQ(3, node.pivotY);  // not negated
    EXPECT_EQ(3, node.z);
    EXPECT_EQ(250, node.alpha);  // 100 % is 250
    // Each per cent is worth 2.5 units, so 40 gives 100 and 33 gives 82.5, which loses its
    // fraction.
    EXPECT_EQ(100, node.red);
    EXPECT_EQ(82, node.green);  // 82.5 truncated
    EXPECT_EQ(0, node.blue);
    EXPECT_EQ(64, node.width);  // not scaled
    EXPECT_EQ(32, node.height);
}

TEST(SkeletonXml, MissingAttributesReadAsDefaults) {
    // The version and frame rate are present so that the version check and the time conversion
    // stay out of the way. Everything else that can be left out is: the skeleton's name, the
    // bone's displays, and the attributes of the movement and the frame.
    auto skeleton = parse(
        "<skeleton version=\"2.0\" frameRate=\"24\"><armatures><a name=\"x\"><b name=\"b\"/></a>"
        "</armatures><animations><a name=\"x\"><m name=\"m\"><t name=\"b\"><f/></t></m></a>"
        "</animations></skeleton>");
    ASSERT_TRUE(skeleton);
    BoneData* bone = skeleton->getArmatureData("x")->getBoneData("b");
    EXPECT_TRUE(bone->displayNames.empty());
    // A missing scale reads as 0, not 1. Tests that care about scale therefore write cX="1" cY="1"
    // on both bones and frames.
    EXPECT_EQ(0, bone->node.scaleX);
    EXPECT_EQ(0, bone->node.alpha);
    MovementData* movement = skeleton->getAnimationData("x")->getMovementData("m");
    EXPECT_EQ(0, movement->duration);
    EXPECT_FALSE(movement->loop);
    MovementBoneData* timeline = movement->getMovementBoneData("b");
    // The timeline's own scale falls back to 1, unlike the scale of a node.
    EXPECT_EQ(1, timeline->scale);
    FrameData* frame = timeline->frameList.at(0);
    EXPECT_EQ(0, frame->displayIndex);
    EXPECT_EQ(0, frame->tweenEasing);
    EXPECT_EQ(0, frame->tweenRotate);
    EXPECT_TRUE(frame->visible);
    EXPECT_EQ(0, frame->duration);
    EXPECT_EQ("", frame->movement);

    Node node;
    // A value other than 0 beforehand shows that parseNode writes the default, instead of leaving
    // the field as it was.
    node.width = 5;
    XMLDataParser::parseNode(pugi::xml_node(), &node);  // a null element reads as all defaults
    EXPECT_EQ(0, node.width);
}

TEST(SkeletonXml, VersionCheckLogsButStillLoads) {
    struct Case {
        const char* version;
        bool accepted;
    };
    // The version is matched as text, not as a number: "2" is refused although it equals 2.0, and
    // so is a missing attribute.
    const Case cases[] = {{"version=\"1.4\"", true},
                          {"version=\"2.0\"", true},
                          {"version=\"2.1\"", false},
                          {"version=\"2\"", false},
                          {"", false}};
    for (const Case& c : cases) {
        // Made afresh for each case, so a message from an earlier version cannot satisfy the count
        // of a later one.
        LogCapture log;
        // The expected number of assertions has to be declared before parse runs: none for an
        // accepted version, one for a refused one.
        apptest::ExpectAssertions versionCheck(c.accepted ? 0 : 1);
        // The element closes itself, so this also shows that a skeleton without armatures,
        // animations or atlas still loads.
        auto skeleton = parse(std::string("<skeleton name=\"v\" frameRate=\"24\" ") + c.version + "/>");
        ASSERT_TRUE(skeleton) << c.version;
        EXPECT_EQ("v", skeleton->name);
        EXPECT_EQ(!c.accepted, (log.count("Nonsupport data version!") > 0)) << c.version;
    }
}

TEST(SkeletonXml, MovementAttributesBecomeSeconds) {
    struct Case {
        const char* attributes;
        float duration, durationTo, durationTween;
        bool loop;
        int tweenEasing;
    };
    // At 24 frames a second, dr="2" is 2/24 = 1/12 s, to="12" is 0.5 s and drTW="48" is 2 s. A dr
    // of 1 or less gives a duration of 0, since a single frame has no length to play. Looping
    // needs exactly lp="1"; a 2 does not count. The last row has no dr at all, as its text
    // replaces oneBone's default.
    const Case cases[] = {
        {"dr=\"1\"", 0, 0, 0, false, 0},
        {"dr=\"2\"", 1.0f / 12, 0, 0, false, 0},
        {"dr=\"0\" to=\"12\" drTW=\"48\"", 0, 0.5f, 2, false, 0},
        {"dr=\"-5\" lp=\"1\" twE=\"3\"", 0, 0, 0, true, 3},
        {"lp=\"2\" twE=\"-2\"", 0, 0, 0, false, -2},
    };
    for (const Case& c : cases) {
        auto skeleton = parse(oneBone("cX=\"1\" cY=\"1\"", "", c.attributes));
        ASSERT_TRUE(skeleton);
        MovementData* movement = skeleton->getAnimationData("x")->getMovementData("m");
        EXPECT_FLOAT_EQ(c.duration, movement->duration) << c.attributes;
        EXPECT_FLOAT_EQ(c.durationTo, movement->durationTo) << c.attributes;
        EXPECT_FLOAT_EQ(c.durationTween, movement->durationTween) << c.attributes;
        EXPECT_EQ(c.loop, movement->loop) << c.attributes;
        EXPECT_EQ(c.tweenEasing, movement->tweenEasing) << c.attributes;
    }
}

TEST(SkeletonXml, KeyFrameAttributes) {
    auto skeleton = parse(oneBone("x=\"10\" y=\"-20\" cX=\"1\" cY=\"1\" z=\"2\" alpha=\"100\" red=\"100\"",
                                  "<f x=\"12\" y=\"-23\" cX=\"1.5\" cY=\"1\" z=\"5\" alpha=\"40\" red=\"100\" dr=\"6\" "
                                  "twE=\"0.7\" twR=\"2\" dI=\"-1\" mov=\"jump\" evt=\"hit\" sd=\"boom\" sdE=\"pop\"/>"
                                  "<f twE=\"-1.5\" dr=\"1.5\"/><f twE=\"10000\"/>"));
    ASSERT_TRUE(skeleton);
    FrameData* frame = frameOf(skeleton.get(), 0);
    // 6 / 24. The rule that turns a one-frame movement into 0 does not apply to key frames.
    EXPECT_FLOAT_EQ(0.25f, frame->duration);
    EXPECT_EQ(0, frame->tweenEasing);  // 0.7 truncated toward zero
    EXPECT_EQ(2, frame->tweenRotate);
    EXPECT_EQ(-1, frame->displayIndex);
    EXPECT_EQ("jump", frame->movement);
    EXPECT_EQ("hit", frame->event);
    EXPECT_EQ("boom", frame->sound);
    EXPECT_EQ("pop", frame->soundEffect);
    // Stored relative to the bone's default pose.
    EXPECT_FLOAT_EQ(2, frame->node.x);
    // The sign flips before the subtraction: the frame's -23 becomes 23, the bone's -20 becomes
    // 20, and 3 remains.
    EXPECT_FLOAT_EQ(3, frame->node.y);
    // Scale is kept as a difference as well, 1.5 - 1, and not as a quotient.
    EXPECT_FLOAT_EQ(0.5f, frame->node.scaleX);
    EXPECT_EQ(3, frame->node.z);
    // 40 % is 100 units and the bone's 100 % is 250, so the stored value is -150. Colour fields of
    // a frame can thus be negative.
    EXPECT_EQ(100 - 250, frame->node.alpha);
    EXPECT_EQ(0, frame->node.red);
    EXPECT_EQ(-1, frameOf(skeleton.get(), 1)->tweenEasing);  // -1.5 truncated toward zero
    // A key frame's dr may be fractional: 1.5 frames are kept and not cut to 1.
    EXPECT_FLOAT_EQ(1.5f / 24, frameOf(skeleton.get(), 1)->duration);
    // A large easing value comes through unchanged, without being limited to a smaller range.
    EXPECT_EQ(10000, frameOf(skeleton.get(), 2)->tweenEasing);
}

TEST(SkeletonXml, VisibleIsTrueOnlyForOneOrNothing) {
    struct Case {
        const char* attribute;
        bool visible;
    };
    // The value is compared as text. An absent or empty attribute means visible; beyond that just
    // the exact "1" does, so "true" and a 1 with a leading space both hide the frame.
    const Case cases[] = {{"", true},
                          {"visible=\"\"", true},
                          {"visible=\"1\"", true},
                          {"visible=\"0\"", false},
                          {"visible=\"true\"", false},
                          {"visible=\" 1\"", false}};
    for (const Case& c : cases) {
        auto skeleton = parse(oneBone("", std::string("<f ") + c.attribute + "/>"));
        ASSERT_TRUE(skeleton);
        EXPECT_EQ(c.visible, frameOf(skeleton.get(), 0)->visible) << c.attribute;
    }
}

TEST(SkeletonXml, DisplaysAndSubTextures) {
    auto skeleton = parse(
        "<skeleton version=\"2.0\" frameRate=\"24\"><armatures><a name=\"x\"><b name=\"b\">"
        "<d name=\"one\" isArmature=\"true\" pX=\"1\" pY=\"0\"/><d name=\"two\"/></b>"
        "<b name=\"c\"><d name=\"one\" isArmature=\"0\" pX=\"0\" pY=\"1\"/></b></a></armatures>"
        "<TextureAtlas><s name=\"one\" x=\"10\" y=\"20\" width=\"30\" height=\"50\" pX=\"8\" pY=\"10\"/>"
        "<s name=\"one\" width=\"999\"/></TextureAtlas></skeleton>",
        0.5f);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), skeleton->getArmatureData("x")->getBoneData("b")->displayNames);
    // A display named twice is read again: the last reading stands.
    DisplayData* one = skeleton->getDisplayData("one");
    ASSERT_TRUE(one);
    // The values are those written under bone "c", which is read after "b": isArmature goes from
    // "true" to "0", and the two pivot flags change places.
    EXPECT_FALSE(one->isArmature);
    EXPECT_EQ(0, one->pivotXFlag);
    EXPECT_EQ(1, one->pivotYFlag);
    EXPECT_EQ(2, skeleton->displayDataList.size());  // a name already listed is not added again

    // The opposite of the rule for displays. Had the second entry won, the width would be 999 *
    // 0.5 = 499.5 and not 15.
    const SubTexture& texture = skeleton->subTextures.at("one");  // the first entry of a name stays
    EXPECT_EQ("one", texture.name);
    EXPECT_FLOAT_EQ(5, texture.x);
    EXPECT_FLOAT_EQ(10, texture.y);
    EXPECT_FLOAT_EQ(15, texture.width);
    EXPECT_FLOAT_EQ(25, texture.height);
    EXPECT_FLOAT_EQ(4, texture.pivot.x);
    // The y pivot is measured from the opposite edge of the scaled height, 25 - 5, while the x
    // pivot is merely scaled, 8 * 0.5 = 4.
    EXPECT_FLOAT_EQ(20, texture.pivot.y);  // 50 * 0.5 - 10 * 0.5
}

TEST(SkeletonXml, UnmentionedBonesShareTheHiddenTimelineAndStrangersAreSkipped) {
    auto skeleton = parse(
        "<skeleton version=\"2.0\" frameRate=\"10\"><armatures><a name=\"x\"><b name=\"p\"/><b name=\"q\"/></a>"
        "</armatures><animations><a name=\"x\"><m name=\"m\" dr=\"4\"><t name=\"p\"><f dr=\"1\" mov=\"a\"/>"
        "<f dr=\"3\"/></t><t name=\"stranger\"><f dr=\"2\" mov=\"b\" evt=\"e\" sd=\"s\"/></t></m></a>"
        "<a name=\"nobody\"><m name=\"lost\"/></a></animations></skeleton>");
    ASSERT_TRUE(skeleton);
    MovementData* movement = skeleton->getAnimationData("x")->getMovementData("m");
    // The movement has no <t> for "q", so the bone gets the common hidden timeline.
    EXPECT_EQ(MovementBoneData::HIDE_DATA, movement->getMovementBoneData("q"));
    // A timeline whose name matches no bone of the armature is dropped, so looking it up gives
    // null and not HIDE_DATA.
    EXPECT_EQ(nullptr, movement->getMovementBoneData("stranger"));
    // A hidden bone is still listed under its own name, even though the object behind it is
    // common.
    EXPECT_EQ((std::vector<std::string>{"p", "q"}), movement->movementBoneDataList.names);
    // Every grandchild is a movement-level frame, the stranger's included.
    ASSERT_EQ(3u, movement->movementFrameList.size());
    EXPECT_EQ("a", movement->movementFrameList[0]->movement);
    // The list follows document order: the two frames of "p", then the stranger's. This is the
    // second of them, 3 / 10 s.
    EXPECT_FLOAT_EQ(0.3f, movement->movementFrameList[1]->duration);
    EXPECT_EQ("b", movement->movementFrameList[2]->movement);
    EXPECT_EQ("e", movement->movementFrameList[2]->event);
    EXPECT_EQ("s", movement->movementFrameList[2]->sound);
    EXPECT_EQ(nullptr, skeleton->getAnimationData("nobody"));  // animates no armature of the file
}

TEST(SkeletonXml, RepeatedNamesAreReadAgainWithoutTouchingTheSharedTimeline) {
    // The second "m" gives frames to "q", which the first "m" left on HIDE_DATA. If the parser
    // filled the timeline it found under that name, the frame would land in the common object and
    // show up for every hidden bone.
    auto skeleton = parse(
        "<skeleton version=\"2.0\" frameRate=\"10\"><armatures>"
        "<a name=\"x\"><b name=\"p\" z=\"1\"><d name=\"i\"/></b><b name=\"q\"/></a>"
        "<a name=\"x\"><b name=\"p\" z=\"7\"><d name=\"j\"/></b></a></armatures>"
        "<animations><a name=\"x\"><m name=\"m\" dr=\"2\"><t name=\"p\"><f dr=\"2\"/></t></m>"
        "<m name=\"m\" dr=\"3\"><t name=\"q\"><f x=\"5\" dr=\"3\"/></t></m></a></animations></skeleton>");
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(1, skeleton->armatureDataList.size());
    BoneData* p = skeleton->getArmatureData("x")->getBoneData("p");
    // The second reading overwrites the pose, 1 becoming 7, but adds to the display list.
    EXPECT_EQ(7, p->node.z);
    EXPECT_EQ((std::vector<std::string>{"i", "j"}), p->displayNames);  // appended on the second reading
    MovementData* movement = skeleton->getAnimationData("x")->getMovementData("m");
    // 3 / 10 from the second reading; the first would have given 0.2.
    EXPECT_FLOAT_EQ(0.3f, movement->duration);
    MovementBoneData* q = movement->getMovementBoneData("q");
    // The hidden entry has been replaced by a timeline that belongs to "q". The test stops here
    // otherwise, since the checks below would look into the common object.
    ASSERT_NE(MovementBoneData::HIDE_DATA, q);
    ASSERT_EQ(1u, q->frameList.size());
    EXPECT_FLOAT_EQ(5, q->frameList[0]->node.x);
    // Checked last, after both readings have had their chance to write to it.
    EXPECT_TRUE(MovementBoneData::HIDE_DATA->frameList.empty());
}

TEST(SkeletonXml, ABoneWhoseDisplayBearsTheParentsNameIsParentRelative) {
    // The parent is found among the bone's own children: here a display named
    // after the parent bone carries the parent's pose.
    auto skeleton = parse(
        "<skeleton version=\"2.0\" frameRate=\"10\"><armatures><a name=\"x\">"
        "<b name=\"root\" x=\"100\" cX=\"1\" cY=\"1\"/>"
        "<b name=\"child\" parent=\"root\" x=\"110\" y=\"-5\" cX=\"1\" cY=\"1\">"
        "<d name=\"root\" x=\"100\" cX=\"1\" cY=\"1\"/></b>"
        "<b name=\"turned\" parent=\"hinge\" y=\"-10\" cX=\"1\" cY=\"1\">"
        "<d name=\"hinge\" kX=\"90\" kY=\"90\" cX=\"1\" cY=\"1\"/></b></a></armatures>"
        "<animations><a name=\"x\"><m name=\"m\" dr=\"4\">"
        "<t name=\"root\"><f x=\"100\" cX=\"1\" cY=\"1\" dr=\"2\"/><f x=\"200\" cX=\"1\" cY=\"1\" dr=\"2\"/></t>"
        "<t name=\"child\"><f x=\"110\" y=\"-5\" cX=\"1\" cY=\"1\" dr=\"1\"/>"
        "<f x=\"160\" y=\"-5\" cX=\"1\" cY=\"1\" dr=\"1\"/><f x=\"210\" y=\"-5\" cX=\"1\" cY=\"1\" dr=\"2\"/></t>"
        "</m></a></animations></skeleton>");
    ASSERT_TRUE(skeleton);
    ArmatureData* armature = skeleton->getArmatureData("x");
    BoneData* child = armature->getBoneData("child");
    EXPECT_EQ("root", child->getParent());
    // 110 - 100, the child's x less that of the display named "root". The comparisons allow a
    // small error because the pose passes through trigonometry.
    EXPECT_NEAR(10, child->node.x, 1e-4);
    // The file's y of -5 turns into 5, and the parent adds nothing in y.
    EXPECT_NEAR(5, child->node.y, 1e-4);
    EXPECT_NEAR(1, child->node.scaleX, 1e-6);

    BoneData* turned = armature->getBoneData("turned");
    EXPECT_EQ("hinge", turned->getParent());
    EXPECT_NEAR(-10, turned->node.x, 1e-4);  // (0, 10) seen from a parent turned a quarter
    EXPECT_NEAR(0, turned->node.y, 1e-4);
    // A quarter turn back: skewX = -skewY up to whole turns (pi/2 - atan2 gives 3pi/2).
    EXPECT_NEAR(0, std::remainder(turned->node.skewX + kPi / 2, 2 * kPi), 1e-5);
    EXPECT_NEAR(kPi / 2, turned->node.skewY, 1e-5);

    // Each child frame is measured against the parent's pose at that moment
    // (100 at frame 0, halfway to 200 at frame 1, 200 at frame 2), then made
    // relative to the child's default pose: the child never moves on its parent.
    MovementBoneData* timeline = skeleton->getAnimationData("x")->getMovementData("m")->getMovementBoneData("child");
    // In x the child is at 110, 160 and 210 while the parent is at 100, 150 and 200. The gap is 10
    // each time, and taking away the default of 10 leaves 0. The size is asserted first because
    // the loop indexes three frames.
    ASSERT_EQ(3u, timeline->frameList.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(0, timeline->frameList[i]->node.x, 1e-3) << i;
        EXPECT_NEAR(0, timeline->frameList[i]->node.y, 1e-3) << i;
    }
}

TEST(SkeletonXml, MalformedDocuments) {
    LogCapture log;
    EXPECT_EQ(nullptr, parse(""));
    EXPECT_EQ(nullptr, parse("<skeleton"));
    EXPECT_EQ(nullptr, parse("<skeleton></skeletons>"));
    // The length claims 10 bytes, so it is the null pointer itself that has to be noticed before
    // anything is read.
    EXPECT_EQ(nullptr, XMLDataParser::parseSkeletonDocument(nullptr, 10, 1));

    // Declared after the failed parses, which are not part of its count. It stays in force to the
    // end of the test, so the later document carries version 2.0 to keep the total at one.
    apptest::ExpectAssertions noVersion(1);
    auto other = parse("<other name=\"x\" frameRate=\"24\"/>");  // no "skeleton": an empty one
    EXPECT_EQ(noVersion.fired(), 1);
    ASSERT_TRUE(other);
    // The name and frame rate sit on an element that is not "skeleton", so neither is picked up.
    EXPECT_EQ("", other->name);
    EXPECT_EQ(0, other->frameRate);
    EXPECT_EQ(0, other->armatureDataList.size());

    // Text among the elements reads as a node without attributes.
    auto text = parse(
        "<skeleton version=\"2.0\" frameRate=\"24\"><armatures>stray<a name=\"a\"/></armatures>"
        "</skeleton>");
    ASSERT_TRUE(text);
    // The stray text takes an armature entry of its own under the empty name, ahead of "a".
    EXPECT_EQ((std::vector<std::string>{"", "a"}), text->armatureDataList.names);
}

TEST(SkeletonXml, HostileNumbersStayDefined) {
    LogCapture log;
    // No frame rate: every time reads as 0 (with a warning) instead of dividing by 0.
    auto noRate = parse(oneBone("", "<f dr=\"5\"/>", "dr=\"10\" to=\"3\""), 1);
    ASSERT_TRUE(noRate);
    std::string zeroRate = oneBone("", "<f dr=\"5\"/>", "dr=\"10\" to=\"3\"");
    // 14 is the length of frameRate="24" as oneBone writes it, so the two have to change together.
    // If the text were not found, replace would throw.
    zeroRate.replace(zeroRate.find("frameRate=\"24\""), 14, "frameRate=\"0\"");
    auto zero = parse(zeroRate);
    ASSERT_TRUE(zero);
    EXPECT_EQ(0, zero->getAnimationData("x")->getMovementData("m")->duration);
    EXPECT_EQ(0, zero->getAnimationData("x")->getMovementData("m")->durationTo);
    EXPECT_EQ(0, frameOf(zero.get(), 0)->duration);
    EXPECT_TRUE((log.count("frameRate") > 0));

    // The frame's z less the bone's is 2147483647 + 2147483648, which no int can hold, and the
    // alphas pass the range as soon as they are multiplied by 2.5. The results are expected to
    // stop at INT_MAX instead of wrapping. The durations of the three frames add up to more than
    // an int holds; for those it is enough that the document loads.
    auto huge = parse(oneBone("z=\"-2147483648\" alpha=\"-2000000000\"",
                              "<f z=\"2147483647\" alpha=\"2000000000\" twE=\"1e30\" dr=\"99999999999\"/>"
                              "<f dr=\"2147483647\"/><f dr=\"2147483647\"/>"));
    ASSERT_TRUE(huge);
    FrameData* frame = frameOf(huge.get(), 0);
    EXPECT_EQ(INT_MAX, frame->node.z);
    EXPECT_EQ(INT_MAX, frame->node.alpha);
    // Converting 1e30 straight to int is undefined in C++, so the value has to be limited before
    // the conversion.
    EXPECT_EQ(INT_MAX, frame->tweenEasing);
}
