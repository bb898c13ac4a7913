// The skeleton records: transform record, named lists, timeline values,
// drawing order of bones and the movement rectangles.
#include <gtest/gtest.h>

#include "Libs/TavAnimation/object/ArmatureData.h"
#include "Libs/TavAnimation/object/DataList.h"
#include "Libs/TavAnimation/object/MovementBoneData.h"
#include "Libs/TavAnimation/object/Node.h"
#include "Libs/TavAnimation/object/SkeletonData.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "SkeletonTestSupport.h"
#include "io/FileUtils.h"

using skeleton_test::fixture;
using skeleton_test::parse;

// The tests check the plain records a skeleton is made of, from single values up to the rectangles
// of whole movements. The small records are filled by hand, while the SkeletonData tests parse
// XML, from a fixture or written inline, and query the result. sortedNames links the two: it files
// bones in an ArmatureData under DataList's rule that the first item of a name wins, then lets
// updateBoneList sort them. Bones have to be filed before that call, because it orders what is
// already there.
TEST(SkeletonNode, StartsAllZeroAndSetsThirteenFieldsInOrder) {
    Node node;
    EXPECT_EQ(0, node.scaleX);
    EXPECT_EQ(0, node.alpha);
    EXPECT_EQ(0, node.width);
    // setValues takes no size. Width and height are set beforehand so that a version that cleared
    // them would be noticed.
    node.width = 7;
    node.height = 8;
    // Skew comes before scale, and the four colour values come last with alpha at the end. Colours
    // arrive as floats and are stored as integers without being limited to a colour range, so -3.7
    // becomes -3.
    node.setValues(1, 2, 3, 4, 5, 6, 7.5f, 8.5f, 9, 249.9f, -3.7f, 100, 250);
    EXPECT_EQ(1, node.x);
    EXPECT_EQ(2, node.y);
    EXPECT_EQ(3, node.skewX);
    EXPECT_EQ(4, node.skewY);
    EXPECT_EQ(5, node.scaleX);
    EXPECT_EQ(6, node.scaleY);
    EXPECT_EQ(7.5f, node.pivotX);
    EXPECT_EQ(8.5f, node.pivotY);
    EXPECT_EQ(9, node.z);
    EXPECT_EQ(249, node.red);  // truncated toward zero
    EXPECT_EQ(-3, node.green);
    EXPECT_EQ(100, node.blue);
    EXPECT_EQ(250, node.alpha);
    EXPECT_EQ(7, node.width);  // left as they were
    EXPECT_EQ(8, node.height);

    Node copy;
    copy.copy(node);
    // Scale is listed before skew here, so the expected values read 5, 6 and then 3, 4. Unlike
    // setValues, copy also takes width and height.
    const float floats[] = {copy.x,     copy.y,      copy.scaleX, copy.scaleY, copy.skewX,
                            copy.skewY, copy.pivotX, copy.pivotY, copy.width,  copy.height};
    const float wantFloats[] = {1, 2, 5, 6, 3, 4, 7.5f, 8.5f, 7, 8};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(wantFloats[i], floats[i]) << i;
    EXPECT_EQ(9, copy.z);
    EXPECT_EQ(250, copy.alpha);
    EXPECT_EQ(249, copy.red);
    EXPECT_EQ(-3, copy.green);
    EXPECT_EQ(100, copy.blue);

    Node huge;
    // Converting a float outside the int range is undefined in C++, so the limit has to be applied
    // before the cast.
    huge.setValues(0, 0, 0, 0, 0, 0, 0, 0, 0, 1e20f, -1e20f, 0, 0);  // clamped, not undefined
    EXPECT_EQ(INT_MAX, huge.red);
    EXPECT_EQ(INT_MIN, huge.green);
}

TEST(SkeletonNumberClamp, SumsAndDifferencesSaturateAtTheIntRange) {
    // Each row checks the sum and the difference of one pair. INT_MIN has no positive counterpart,
    // so a difference cannot be formed by adding the negated second value: -1 - INT_MIN just fits,
    // and 0 - INT_MIN is one too large and is held at INT_MAX.
    const struct {
        int a, b, sum, difference;
    } cases[] = {
        {5, -7, -2, 12},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {INT_MAX, -1, INT_MAX - 1, INT_MAX},
        {-1, INT_MIN, INT_MIN, INT_MAX},  // -1 - INT_MIN is exactly INT_MAX
        {0, INT_MIN, INT_MIN, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN, INT_MIN, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sum, addClamped(c.a, c.b)) << c.a << " + " << c.b;
        EXPECT_EQ(c.difference, subClamped(c.a, c.b)) << c.a << " - " << c.b;
    }
}

TEST(SkeletonDataList, FirstItemWinsButEveryNameIsCounted) {
    int first = 1, second = 2, third = 3;
    DataList<int*> list;
    list.addData(&first, "b");
    list.addData(&second, "a");
    // A repeated name adds an entry to the list of names but does not replace the item, so the
    // names are b, a, b and the third pointer cannot be reached.
    list.addData(&third, "b");
    EXPECT_EQ(3, list.size());
    EXPECT_EQ(&first, list.getData("b"));
    EXPECT_EQ(&second, list.getData("a"));
    EXPECT_EQ(nullptr, list.getData("B"));  // case-sensitive
    EXPECT_EQ("b", list.getNameAt(2));
    // Access by index goes through the name: position 2 holds "b", and "b" leads to the first
    // item.
    EXPECT_EQ(&first, list.getDataAt(2));
    // An index outside the list gives null, or an empty name from getNameAt, so loops over size
    // have to use the name count.
    EXPECT_EQ(nullptr, list.getDataAt(3));
    EXPECT_EQ(nullptr, list.getDataAt(-1));
    EXPECT_EQ("", list.getNameAt(3));
}

TEST(SkeletonMovementBoneData, ScaleFallsBackToOneAndDelayIsAlwaysZero) {
    struct Case {
        float scale, delay, wantScale;
    };
    const Case cases[] = {{0, 0.5f, 1}, {0, -3, 1}, {-2, 0.5f, 1}, {2.5f, 3, 2.5f}, {1, -4, 1}, {0.25f, 1, 0.25f}};
    for (const Case& c : cases) {
        MovementBoneData data;
        // Zero and negative scales become 1 and positive ones are kept, even below 1, such as
        // 0.25. The delay passed in is dropped whatever its value or sign.
        data.setValues(c.scale, c.delay);
        EXPECT_EQ(c.wantScale, data.scale) << c.scale << " " << c.delay;
        EXPECT_EQ(0, data.delay) << c.scale << " " << c.delay;
    }
    // HIDE_DATA is reached through one static pointer, so a frame added to it would show up
    // wherever it is used.
    EXPECT_TRUE(MovementBoneData::HIDE_DATA->frameList.empty());
}

namespace {

// One bone in file order. An empty parent makes it a top-level bone, and a parent name that no row
// defines is allowed.
struct BoneRow {
    const char* name;
    int z;
    const char* parent;
};

// Builds an armature from the rows and returns the bone names in the order updateBoneList leaves
// them.
std::vector<std::string> sortedNames(const std::vector<BoneRow>& bones) {
    ArmatureData armature;
    for (const BoneRow& row : bones) {
        BoneData* bone = armature.getBoneData(row.name);
        // A repeated name reuses the bone already filed, so the later row overwrites its z and
        // parent while the name is filed again. Rows a 3, b 2, a 1 leave one bone "a" with z 1,
        // listed twice and sorted before "b".
        if (!bone) bone = new BoneData();
        bone->node.z = row.z;
        bone->parent = row.parent;
        armature.boneDataList.addData(bone, row.name);
    }
    armature.updateBoneList();
    return armature.getBoneNames();
}

}  // namespace

TEST(SkeletonArmatureData, UpdateBoneListOrdersByDepthWeightedKeys) {
    struct Case {
        const char* what;
        std::vector<BoneRow> bones;
        std::vector<std::string> want;
    };
    // The sort key is the bone's own z plus a weight for its level: 1000 at the top, 3000 for a
    // child, 6000 for a grandchild. The parent's z does not count, so a child can come before its
    // parent: with p at z 4000 the keys are c 3000, p 5000, g 6000, q 6999. Equal keys keep file
    // order. A bone that is its own parent weighs as top level, 1000 against 1500 for "b".
    const Case cases[] = {
        {"equal z, no parents: file order", {{"c", 0, ""}, {"a", 0, ""}, {"b", 0, ""}}, {"c", "a", "b"}},
        {"lower z first", {{"a", 1, ""}, {"b", 0, ""}, {"c", -5, ""}}, {"c", "b", "a"}},
        {"top-level z 2500 after a child of z -1 (3500 against 2999)",
         {{"top", 2500, ""}, {"root", 0, ""}, {"child", -1, "root"}},
         {"root", "child", "top"}},
        {"grandchild weighs 6000",
         {{"g", 0, "c"}, {"c", 0, "p"}, {"p", 4000, ""}, {"q", 5999, ""}},
         {"c", "p", "g", "q"}},
        {"unknown parent counts as top level", {{"a", 10, "nobody"}, {"b", 5, ""}}, {"b", "a"}},
        {"parent loop ends the walk", {{"a", 0, "b"}, {"b", 0, "a"}, {"c", 2500, ""}}, {"a", "b", "c"}},
        {"self parent", {{"a", 0, "a"}, {"b", 500, ""}}, {"a", "b"}},
        {"repeated name sorted twice", {{"a", 3, ""}, {"b", 2, ""}, {"a", 1, ""}}, {"a", "a", "b"}},
        {"extreme z does not overflow", {{"a", INT_MAX, ""}, {"b", INT_MIN, ""}}, {"b", "a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, sortedNames(c.bones)) << c.what;
}

TEST(SkeletonData, MovementRectsBoundTheShownDisplays) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(stage::FileUtils::getInstance()->getFileData(fixture("demo_skeleton.xml"), "r", bytes));
    auto skeleton = parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(skeleton);
    struct Case {
        const char* animation;
        const char* movement;
        stage::Rect want;
    };
    // Rectangles are given as x, y, width and height. The wave reaches from x 10 to 60 and up to y
    // 22, while the rest pose, without the lower bone, ends at 50 and 20.
    const Case cases[] = {
        {"arm", "wave", {10, 0, 50, 22}},         // two upper frames and the lower bone
        {"arm", "rest", {10, 0, 40, 20}},         // lower is hidden: upper alone
        {"flag", "flutter", {0, -100, 56, 200}},  // the tip's hidden frame adds nothing
    };
    for (const Case& c : cases) {
        MovementData* movement = skeleton->getAnimationData(c.animation)->getMovementData(c.movement);
        ASSERT_TRUE(movement) << c.movement;
        // Nothing in the test asks for a rectangle to be computed, so it must be complete when
        // parse returns.
        EXPECT_EQ(c.want, movement->rect)
            << c.movement << ": " << movement->rect.origin.x << "," << movement->rect.origin.y << " "
            << movement->rect.size.width << "x" << movement->rect.size.height;
    }
}

TEST(SkeletonData, MovementRectSkipsBonesWithoutDisplaysAndIndicesPastTheEnd) {
    // The bone "bare" has no display at all, and "one" has a single display, so index 3 in the
    // movement "nothing" points past its end. Neither may add to the rectangle or stop the parse.
    auto skeleton = parse(R"(<skeleton name="s" frameRate="10" version="2.0">
      <armatures><a name="x">
        <b name="bare" x="5" y="-5" cX="1" cY="1"/>
        <b name="one" x="1" y="-1" cX="1" cY="1"><d name="img"/></b>
      </a></armatures>
      <animations><a name="x">
        <m name="nothing" dr="2"><t name="bare"><f x="5" y="-5" dr="2"/></t>
                                 <t name="one"><f x="1" y="-1" dI="3" dr="2"/></t></m>
        <m name="some" dr="2"><t name="one"><f x="1" y="-1" dI="0" dr="2"/></t></m>
      </a></animations>
      <TextureAtlas><s name="img" width="4" height="2"/></TextureAtlas>
    </skeleton>)");
    ASSERT_TRUE(skeleton);
    AnimationData* animation = skeleton->getAnimationData("x");
    EXPECT_EQ(stage::Rect(), animation->getMovementData("nothing")->rect);
    // The only shown display is 4 x 2 and sits at the frame's position 1, -1, which gives the
    // rectangle directly.
    EXPECT_EQ(stage::Rect(1, -1, 4, 2), animation->getMovementData("some")->rect);
    // The animation's own rectangle stays empty; those of its movements are not merged into it.
    EXPECT_EQ(stage::Rect(), animation->rect);
}

TEST(SkeletonData, GetSizeBoneLooksUpTheDisplaysSubTexture) {
    auto skeleton = parse(R"(<skeleton version="2.0" frameRate="24"><armatures><a name="x">
        <b name="b"><d name="known"/><d name="unknown"/></b></a></armatures>
        <TextureAtlas><s name="known" width="12" height="7"/></TextureAtlas></skeleton>)");
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(stage::Size(12, 7), skeleton->getSizeBone("x", "b", 0));
    // The order of these checks matters, because getSizeBone is not a pure read: asking for a
    // picture without a size entry adds one to subTextures. Parsing alone must not have done so.
    EXPECT_EQ(0u, skeleton->subTextures.count("unknown"));
    EXPECT_EQ(stage::Size(), skeleton->getSizeBone("x", "b", 1));
    EXPECT_EQ(1u, skeleton->subTextures.count("unknown"));  // an empty entry is filed
    // An index past the end, a negative index, an unknown bone and an unknown armature all give a
    // zero size, the same answer as for a picture without an entry, so callers cannot tell them
    // apart by the size.
    EXPECT_EQ(stage::Size(), skeleton->getSizeBone("x", "b", 2));
    EXPECT_EQ(stage::Size(), skeleton->getSizeBone("x", "b", -1));
    EXPECT_EQ(stage::Size(), skeleton->getSizeBone("x", "nobody", 0));
    EXPECT_EQ(stage::Size(), skeleton->getSizeBone("nothing", "b", 0));
}
