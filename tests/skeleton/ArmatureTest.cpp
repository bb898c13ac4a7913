// Armatures and bones: pose composition down the hierarchy, the bone tree and
// its bookkeeping, depth order, displays and their texture coordinates, quad
// colour, flips and touch tests.

#include <cmath>
#include <functional>

#include "ArmatureTestSupport.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/TransformUtils.h"
#include "render/QuadBatch.h"
#include "support/EngineGuard.h"

namespace {

using skeltest::SkeletonTest;

constexpr float kHalfPi = 1.5707963f;

struct Pose {
    float x, y, rotation, scale;  // rotation counter-clockwise, radians
};

Bone* makeBone(const std::string& name, const Pose& pose) {
    Bone* bone = BaseFactory::shared()->createBone(nullptr);
    bone->name = name;
    bone->originNode.x = pose.x;
    bone->originNode.y = pose.y;
    bone->originNode.skewX = -pose.rotation;
    bone->originNode.skewY = pose.rotation;
    bone->originNode.scaleX = bone->originNode.scaleY = pose.scale;
    return bone;
}

std::vector<std::string> topNames(const Armature& armature) {
    std::vector<std::string> names;
    for (const Bone* bone : armature.topBones) names.push_back(bone->name);
    return names;
}

TEST(BoneComposition, ChildPosesGoThroughTheParentsTransform) {
    const struct {
        const char* what;
        std::vector<Pose> chain;  // root first
        float tweenX;             // added to the last bone's tween pose
        float x, y, skewY, a;     // expected for the last bone
    } cases[] = {
        {"translated parent", {{10, 20, 0, 1}, {5, 0, 0, 1}}, 0, 15, 20, 0, 1},
        {"tween pose adds before the parent", {{10, 20, 0, 1}, {5, 0, 0, 1}}, 2, 17, 20, 0, 1},
        {"rotated parent turns position and skew", {{10, 20, kHalfPi, 1}, {5, 0, 0, 1}}, 0, 10, 25, kHalfPi, 0},
        {"scale moves the position only", {{0, 0, 0, 2}, {5, 3, 0, 1}}, 0, 10, 6, 0, 1},
        {"grandchild uses the updated parent",
         {{10, 0, kHalfPi, 1}, {5, 0, 0, 1}, {5, 0, 0, 1}},
         0,
         10,
         10,
         kHalfPi,
         0},
    };
    for (const auto& c : cases) {
        Armature armature;
        std::string parentName;
        Bone* last = nullptr;
        for (size_t i = 0; i < c.chain.size(); ++i) {
            last = makeBone("b" + std::to_string(i), c.chain[i]);
            armature.addBone(last, parentName);
            parentName = last->name;
        }
        last->tweenNode.x = c.tweenX;
        armature.update();
        EXPECT_NEAR(last->globalNode.x, c.x, 1e-4) << c.what;
        EXPECT_NEAR(last->globalNode.y, c.y, 1e-4) << c.what;
        EXPECT_NEAR(last->globalNode.skewY, c.skewY, 1e-5) << c.what;
        EXPECT_NEAR(last->transform.a, c.a, 1e-5) << c.what;
        EXPECT_EQ(armature.topBones.size(), 1u) << c.what;
        EXPECT_EQ(armature.bones.size(), c.chain.size()) << c.what;
    }
}

// The armature's flat walk against each top-level bone's recursive update,
// and every matrix against a fresh one from its pose, over steps that turn, skew, only move, re-parent and hide bones.
TEST(BoneComposition, FlatWalkMatchesTheRecursiveUpdate) {
    Armature flat, recursive;
    for (Armature* armature : {&flat, &recursive}) {
        armature->addBone(makeBone("root", {10, 20, 0.3f, 1.5f}), "");
        armature->addBone(makeBone("arm", {5, 0, -0.2f, 1}), "root");
        armature->addBone(makeBone("hand", {4, 1, 0.1f, 0.5f}), "arm");
        armature->addBone(makeBone("leg", {-3, -6, 0.4f, 1}), "root");
        armature->getBone("leg")->originNode.skewX = 0.9f;  // skewed, not a plain turn
    }
    const std::function<void(Armature&)> steps[] = {
        [](Armature&) {},
        [](Armature& a) { a.getBone("root")->tweenNode.skewY = 0.25f; },
        [](Armature& a) { a.getBone("root")->tweenNode.x = 7; },  // moves only: matrices reused
        [](Armature& a) { a.getBone("hand")->addChild(a.getBone("leg")); },
        [](Armature& a) { a.getBone("arm")->tweenNode.scaleX = 0.5f; },
        [](Armature& a) { a.getBone("leg")->displayShown = false; },  // childless and hidden: skipped
        [](Armature& a) { a.getBone("root")->tweenNode.skewX = -0.5f; },
    };
    int step = 0;
    for (const auto& change : steps) {
        change(flat);
        change(recursive);
        flat.update();
        for (Bone* top : recursive.topBones) top->update();
        for (const Bone* expected : recursive.bones) {
            const Bone* got = flat.getBone(expected->name);
            const std::string where = "step " + std::to_string(step) + " bone " + expected->name;
            EXPECT_EQ(got->globalNode.x, expected->globalNode.x) << where;
            EXPECT_EQ(got->globalNode.y, expected->globalNode.y) << where;
            EXPECT_EQ(got->globalNode.skewX, expected->globalNode.skewX) << where;
            EXPECT_EQ(got->globalNode.skewY, expected->globalNode.skewY) << where;
            const stage::AffineTransform& m = got->transform;
            const stage::AffineTransform& e = expected->transform;
            EXPECT_TRUE(m.a == e.a && m.b == e.b && m.c == e.c && m.d == e.d && m.tx == e.tx && m.ty == e.ty) << where;
            // A reused matrix is the one its pose gives.
            stage::AffineTransform fresh;
            TransformUtils::nodeToMatrix(got->globalNode, fresh);
            EXPECT_TRUE(m.a == fresh.a && m.b == fresh.b && m.c == fresh.c && m.d == fresh.d && m.tx == fresh.tx &&
                        m.ty == fresh.ty)
                << where;
        }
        ++step;
    }
}

TEST(BoneTree, AddChildRefusesAncestorsAndKeepsTheArmatureListsInStep) {
    Armature armature;
    Bone* root = makeBone("root", {0, 0, 0, 1});
    Bone* mid = makeBone("mid", {0, 0, 0, 1});
    Bone* leaf = makeBone("leaf", {0, 0, 0, 1});
    Bone* other = makeBone("other", {0, 0, 0, 1});
    armature.addBone(root, "");
    armature.addBone(mid, "root");
    armature.addBone(leaf, "mid");
    armature.addBone(other, "no such bone");  // top level
    EXPECT_EQ(topNames(armature), (std::vector<std::string>{"root", "other"}));
    EXPECT_EQ(armature.bones.size(), 4u);
    EXPECT_EQ(leaf->getArmature(), &armature);

    const struct {
        const Bone* self;
        const Bone* other;
        bool recursive;
        bool expected;
    } contains[] = {
        {mid, leaf, false, true},    // mid is leaf's parent
        {root, leaf, false, false},  // not directly
        {leaf, root, true, true},    // root is an ancestor of leaf
        {leaf, leaf, true, true},    // a bone contains itself
        {root, leaf, true, false},   // the recursive form looks upward
        {root, nullptr, true, false},
    };
    for (const auto& c : contains) {
        EXPECT_EQ(c.self->contains(c.other, c.recursive), c.expected) << c.self->name << " " << c.recursive;
    }

    skeltest::LogCapture log;
    apptest::ExpectAssertions refused(2);
    leaf->addChild(root);  // root is an ancestor
    leaf->addChild(leaf);
    EXPECT_EQ(log.count("An Bone cannot be added as a child to itself"), 2);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_TRUE(leaf->children.empty());

    // Re-parenting moves the bone (and keeps it out of the top-level list).
    other->addChild(leaf);
    EXPECT_EQ(leaf->getParent(), other);
    EXPECT_TRUE(mid->children.empty());
    EXPECT_EQ(armature.bones.size(), 4u);

    // Taking "other" out takes its subtree with it; the test then owns both.
    EXPECT_EQ(armature.getBone(""), nullptr);
    armature.removeBoneByName("other");
    EXPECT_EQ(armature.getBone("other"), nullptr);
    EXPECT_EQ(armature.getBone("leaf"), nullptr);
    EXPECT_EQ(leaf->getArmature(), nullptr);
    EXPECT_EQ(topNames(armature), (std::vector<std::string>{"root"}));
    armature.removeBone(nullptr);
    delete other;  // and leaf with it
}

TEST(BoneTree, TopLevelBonesSortByTheirCurrentDepth) {
    Armature armature;
    Bone* first = makeBone("first", {0, 0, 0, 1});
    Bone* second = makeBone("second", {0, 0, 0, 1});
    first->originNode.z = 5;
    second->originNode.z = 3;
    armature.addBone(first, "");
    armature.addBone(second, "");
    armature.update();
    EXPECT_EQ(topNames(armature), (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(armature.bonesDirty);

    // A key frame moving the first bone to depth 2 (relative -3) marks the
    // order dirty; the next update re-sorts.
    first->tweenNode.z = -3;
    armature.update();
    EXPECT_EQ(topNames(armature), (std::vector<std::string>{"second", "first"})) << "not dirty: not re-sorted";
    armature.bonesDirty = true;
    armature.update();
    EXPECT_EQ(topNames(armature), (std::vector<std::string>{"first", "second"}));
}

// Bones drawn through a node of the made-up rig (its atlas: "red" and "green", 32 x 32).
class BoneDrawTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        loadRig();
        node = makeNode("rig");
        ASSERT_NE(node, nullptr);
        armature = node->getArmature();
        node->play("pose");
        node->update(0.1f);
        body = node->getBone("body");
        head = node->getBone("head");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(head, nullptr);
    }
    void TearDown() override {
        if (node) node->release();
        SkeletonTest::TearDown();
    }
    // Quads the armature emits in one draw.
    size_t drawCount() {
        const size_t before = node->getQuadBatch()->getQuadCount();
        armature->draw(node);
        return node->getQuadBatch()->getQuadCount() - before;
    }
    // A bone of the rig with its own description (owned by the test).
    Bone* addBone(const std::string& name, std::vector<std::string> displays, const std::string& parent = "") {
        data.push_back(std::make_unique<BoneData>());
        data.back()->displayNames = std::move(displays);
        data.back()->node.scaleX = data.back()->node.scaleY = 1;
        data.back()->node.alpha = data.back()->node.red = data.back()->node.green = data.back()->node.blue = 250;
        Bone* bone = BaseFactory::shared()->createBone(data.back().get());
        bone->name = name;
        armature->addBone(bone, parent);
        return bone;
    }

    TavAnimation* node = nullptr;
    Armature* armature = nullptr;
    Bone* body = nullptr;
    Bone* head = nullptr;
    std::vector<std::unique_ptr<BoneData>> data;
};

TEST_F(BoneDrawTest, QuadSitsAtTheBoneWithItsRegionAndPivot) {
    EXPECT_EQ(drawCount(), 2u);
    // Pivots at the images' lower-left corners: each quad spans 32 x 32 up and
    // right of its bone; the head stands 40 above the body.
    EXPECT_EQ(body->quad.bl.x, 0);
    EXPECT_EQ(body->quad.bl.y, 0);
    EXPECT_EQ(body->quad.tr.x, 32);
    EXPECT_EQ(body->quad.tr.y, 32);
    EXPECT_EQ(head->quad.bl.y, 40);
    EXPECT_EQ(head->quad.tr.y, 72);
    EXPECT_EQ(head->getCenterPoint(), stage::Point(16, 56));
    // Drawing order: the head (z 3) before the body (z 5).
    EXPECT_EQ(topNames(*armature), (std::vector<std::string>{"head", "body"}));
}

TEST_F(BoneDrawTest, FlipsMirrorTheQuadsCrosswise) {
    const struct {
        bool flipX, flipY;
        stage::Point topRight;
    } cases[] = {
        {false, false, {32, 72}},
        {true, false, {32, -72}},  // flipX mirrors top to bottom
        {false, true, {-32, 72}},  // flipY mirrors left to right
        {true, true, {-32, -72}},
    };
    for (const auto& c : cases) {
        node->setFlipX(c.flipX);
        node->setFlipY(c.flipY);
        EXPECT_EQ(node->isFlipX(), c.flipX);
        drawCount();
        EXPECT_EQ(stage::Point(head->quad.tr.x, head->quad.tr.y), c.topRight) << c.flipX << c.flipY;
    }
}

TEST_F(BoneDrawTest, ColourIsPremultipliedByTheBoneAndNodeAlpha) {
    const struct {
        const char* what;
        float opacity, colorR;
        int tweenAlpha;
        stage::Color4B expected;
    } cases[] = {
        {"file colour 250 under a white node", 1, 1, 0, {245, 245, 245, 250}},
        {"half node opacity", 0.5f, 1, 0, {122, 122, 122, 125}},
        {"red halved by the node colour", 1, 0.5f, 0, {122, 245, 245, 250}},
        {"alpha past a byte is clamped", 1, 1, 150, {250, 250, 250, 255}},
        {"negative alpha draws nothing visible", 1, 1, -400, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        armature->opacity = c.opacity;
        armature->colorR = c.colorR;
        body->tweenNode.alpha = c.tweenAlpha;
        armature->update();
        drawCount();
        const stage::Color4B got = body->quad.bl.color;
        EXPECT_EQ(got, c.expected) << c.what << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " "
                                   << int(got.a);
        EXPECT_EQ(body->quad.tr.color, got) << c.what;
    }
}

TEST_F(BoneDrawTest, DisplayIndexShowsHidesAndClamps) {
    Bone* bone = addBone("three", {"red", "green", "red"});
    bone->changeDisplay(7);
    EXPECT_EQ(bone->displayIndex, 2);
    EXPECT_TRUE(bone->displayShown);

    armature->bonesDirty = false;
    bone->changeDisplay(-1);
    EXPECT_FALSE(bone->displayShown);
    EXPECT_EQ(bone->displayIndex, 2);
    EXPECT_FALSE(armature->bonesDirty);
    bone->changeDisplay(1);
    EXPECT_TRUE(bone->displayShown);
    EXPECT_TRUE(armature->bonesDirty) << "a display appearing re-sorts";
    EXPECT_EQ(bone->texture.x, 32) << "green region";
}

TEST_F(BoneDrawTest, HiddenParentStillDrawsItsChildren) {
    Bone* parent = addBone("parent", {"red"});
    Bone* child = addBone("child", {"green"}, "parent");
    parent->changeDisplay(0);
    child->changeDisplay(0);
    armature->update();
    EXPECT_EQ(drawCount(), 4u);
    parent->changeDisplay(-1);
    armature->update();
    EXPECT_EQ(drawCount(), 3u);
    parent->setVisible(false);
    EXPECT_EQ(drawCount(), 3u) << "invisibility does not reach the children either";
    child->setVisibleFromData(false);
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(drawCount(), 2u);
}

TEST_F(BoneDrawTest, TextureCoordinatesFollowTheRegionAndItsRotation) {
    auto* regions = new TextureRegionMng();
    regions->size = stage::Size(128, 64);
    SubTexture flat;
    flat.setValue(stage::Rect(16, 8, 32, 16), {}, stage::Size(32, 16), false);
    SubTexture turned;
    turned.setValue(stage::Rect(64, 0, 20, 40), {}, stage::Size(20, 40), true);
    regions->regions["flat"] = flat;
    regions->regions["turned"] = turned;
    delete armature->textureRegionMng;
    armature->textureRegionMng = regions;
    Bone* bone = addBone("probe", {"flat", "turned", "missing"});

    struct Uv {
        float u, v;
    };
    const struct {
        int display;
        Uv tl, bl, tr, br;
    } cases[] = {
        {0, {0.125f, 0.125f}, {0.125f, 0.375f}, {0.375f, 0.125f}, {0.375f, 0.375f}},
        {1, {0.8125f, 0}, {0.5f, 0}, {0.8125f, 0.3125f}, {0.5f, 0.3125f}},
        {2, {0, 0}, {0, 0}, {0, 0}, {0, 0}},  // no region: the default, all zero
    };
    for (const auto& c : cases) {
        bone->changeDisplay(c.display);
        const stage::Quad& q = bone->quad;
        EXPECT_FLOAT_EQ(q.tl.u, c.tl.u) << c.display;
        EXPECT_FLOAT_EQ(q.tl.v, c.tl.v) << c.display;
        EXPECT_FLOAT_EQ(q.bl.u, c.bl.u) << c.display;
        EXPECT_FLOAT_EQ(q.bl.v, c.bl.v) << c.display;
        EXPECT_FLOAT_EQ(q.tr.u, c.tr.u) << c.display;
        EXPECT_FLOAT_EQ(q.tr.v, c.tr.v) << c.display;
        EXPECT_FLOAT_EQ(q.br.u, c.br.u) << c.display;
        EXPECT_FLOAT_EQ(q.br.v, c.br.v) << c.display;
    }
    // The missing region draws as a zero-size quad at the bone's position.
    armature->update();
    drawCount();
    EXPECT_EQ(bone->quad.bl.x, bone->quad.tr.x);
    EXPECT_EQ(bone->quad.bl.y, bone->quad.tr.y);

    // An atlas without a size gives coordinates 0, not NaN.
    regions->size = stage::Size(0, 0);
    bone->changeDisplay(0);
    EXPECT_EQ(bone->quad.tr.u, 0);
    EXPECT_EQ(bone->quad.tr.v, 0);
}

TEST_F(BoneDrawTest, TouchTestsUseTheLastDrawnQuadUnscaled) {
    Bone* fresh = addBone("fresh", {"red"});
    EXPECT_FALSE(fresh->isTouch(0, 0)) << "never drawn: the zero quad";

    drawCount();
    node->setPosition(100, 100);
    node->setScale(2);
    const struct {
        stage::Point point;
        bool any, head;
    } cases[] = {
        {{116, 116}, true, false},   // inside the body
        {{116, 156}, true, true},    // inside the head
        {{150, 120}, false, false},  // only inside the body scaled by 2
        {{90, 116}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(node->isTouch(c.point), c.any) << c.point.x << "," << c.point.y;
        EXPECT_EQ(node->isTouchBone("head", c.point), c.head) << c.point.x << "," << c.point.y;
    }
    EXPECT_FALSE(node->isTouchBone("no such bone", {116, 156}));

    skeltest::LogCapture log;
    node->setBoneVisible("head", false);
    EXPECT_EQ(log.count("setBoneVisible"), 0);
    EXPECT_FALSE(node->isTouchBone("head", {116, 156})) << "hidden bones are not touched";
    EXPECT_TRUE(node->isTouch({116, 156})) << "the node test takes every bone";
    node->setBoneVisible("head", true);
    EXPECT_EQ(log.count("setBoneVisible 1"), 1);
}

// A format-3 atlas names no atlas size: the metadata's size, else the
// texture's own pixel size, has to stand in, or every coordinate is 0.
class AtlasSizeTest : public SkeletonTest {};

TEST_F(AtlasSizeTest, AFormatThreeAtlasTakesItsSizeFromTheTexture) {
    struct {
        const char* texture;
        float headLeftU, headRightU;
        int logged;
    } cases[] = {
        {"480_800/rig.png", 0.5f, 1.0f, 0},  // 64 x 32 texture; green is the right half
        {"480_800/missing.png", 0, 0, 1},    // no size anywhere: coordinates 0, one log line
    };
    for (const auto& c : cases) {
        BaseFactory::purgeShared();
        ASSERT_TRUE(BaseFactory::shared()->addArmaturesFromFile(skeltest::fixtureRoot() + "common/rig.xml", c.texture,
                                                                "480_800/rig3.plist", 1.0f));
        skeltest::LogCapture log;
        // The format-3 atlas's frames are read by the branch that says it is untried.
        apptest::ExpectAssertions untried(2);
        TavAnimation* node = makeNode("rig");
        ASSERT_NE(node, nullptr);
        node->play("pose");
        node->update(0.1f);
        const Bone* head = node->getBone("head");
        ASSERT_NE(head, nullptr);
        EXPECT_FLOAT_EQ(head->quad.tl.u, c.headLeftU) << c.texture;
        EXPECT_FLOAT_EQ(head->quad.tr.u, c.headRightU) << c.texture;
        EXPECT_FLOAT_EQ(head->quad.bl.v, c.headRightU) << c.texture;  // the full height
        EXPECT_EQ(log.count("no atlas size"), c.logged) << c.texture;
        node->release();
    }
}

}  // namespace
