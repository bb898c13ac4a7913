// The generated figure in assets/ as the gallery loads it: through the
// animation configuration table, the factory and the movement catalogue.
// Catches a generator that files a child before its parent (it would load as
// a top-level bone), names a picture the atlas lacks, or drops a movement.

#include <set>

#include "Animation/Config.h"
#include "Animation/FlashAnimationMgr.h"
#include "ArmatureTestSupport.h"
#include "Globals.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/object/AnimationData.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/MovementData.h"
#include "Libs/TavAnimation/object/SkeletonData.h"

namespace {

class HeroAssetTest : public skeltest::SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        files->setResourceRoot(TOBBLE_ASSET_DIR);
        config = new Config();
        config->readAllConfig();
        ASSERT_TRUE(catalogue.loadData());
        ASSERT_TRUE(catalogue.loadFromConfigById("config/heroMoves.csv"));
    }
    void TearDown() override {
        delete config;
        config = nullptr;
        SkeletonTest::TearDown();
    }
    FlashAnimationMgr catalogue;
};

int depthOf(const Bone* bone) {
    int depth = 0;
    for (; bone->getParent(); bone = bone->getParent()) ++depth;
    return depth;
}

TEST_F(HeroAssetTest, TheFigureLoadsWithItsTreeItsPicturesAndItsMovements) {
    TavAnimation* hero = catalogue.createAnimationById("hero");
    ASSERT_NE(hero, nullptr);
    hero->retain();
    const Armature* armature = hero->getArmature();
    const std::vector<Bone*> bones = armature->getBones();
    EXPECT_GE(bones.size(), 20u);
    EXPECT_LE(bones.size(), 30u);

    std::set<std::string> names;
    int deepest = 0;
    for (const Bone* bone : bones) {
        names.insert(bone->name);
        deepest = std::max(deepest, depthOf(bone));
    }
    EXPECT_GE(deepest, 3) << "three levels below the root at least";
    EXPECT_EQ(armature->topBones.size(), 2u) << "only the shadow and the root stand alone";

    // Every picture a bone shows is in the atlas, at a size the atlas gives.
    const TextureRegionMng* regions = armature->textureRegionMng;
    ASSERT_NE(regions, nullptr);
    EXPECT_GT(regions->size.width, 0);
    for (const Bone* bone : bones) {
        for (const std::string& display : bone->boneData->displayNames) {
            if (names.count(display)) continue;  // the parent's name, not a picture
            EXPECT_GT(regions->getTextureRegion(display).width, 0) << bone->name << ": " << display;
        }
    }

    const AnimationData* animation = BaseFactory::shared()->getSkeletonData("hero")->getAnimationData("hero");
    ASSERT_NE(animation, nullptr);
    const struct {
        const char* name;
        bool loop;
    } movements[] = {{"idle", true}, {"walk", true}, {"wave", false}, {"jump", false}};
    for (const auto& m : movements) {
        const MovementData* movement = animation->getMovementData(m.name);
        ASSERT_NE(movement, nullptr) << m.name;
        EXPECT_EQ(movement->loop, m.loop) << m.name;
    }
    EXPECT_EQ(catalogue.getAnimationById("hero", "once"), (std::vector<std::string>{"wave", "jump"}));
    hero->release();
}

}  // namespace
