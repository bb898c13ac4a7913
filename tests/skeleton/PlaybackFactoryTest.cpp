// The factory: filing skeletons once, caching atlas dictionaries by full path,
// and finding armature and animation descriptions across skeletons.

#include "ArmatureTestSupport.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/object/SkeletonData.h"
#include "support/EngineGuard.h"

namespace {

class PlaybackFactoryTest : public skeltest::SkeletonTest {};

TEST_F(PlaybackFactoryTest, SkeletonsAndAtlasesAreLoadedOncePerNameAndPath) {
    BaseFactory* factory = BaseFactory::shared();
    EXPECT_EQ(BaseFactory::shared(), factory);
    loadRig();
    SkeletonData* first = factory->getSkeletonData("rig");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textureFile, "480_800/rig.png");
    EXPECT_EQ(first->plistFile, "480_800/rig.plist");
    ASSERT_EQ(factory->getPListDict().size(), 1u);
    EXPECT_EQ(factory->getPListDict().begin()->first, skeltest::fixtureRoot() + "480_800/rig.plist");

    // The same skeleton name again: the first stays, nothing is added.
    ASSERT_TRUE(factory->addArmaturesFromFile(skeltest::fixtureRoot() + "common/rig.xml", "other.png",
                                              "480_800/rig.plist", 2.0f));
    EXPECT_EQ(factory->getSkeletonData("rig"), first);
    EXPECT_EQ(first->textureFile, "480_800/rig.png");
    EXPECT_EQ(factory->getSkeletonCount(), 1u);
    EXPECT_EQ(factory->getPListDict().size(), 1u);

    // Two armatures read their regions from the one cached dictionary.
    Armature* a = factory->createArmature("grid", "rig", false);
    Armature* b = factory->createArmature("grid", "", false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->textureRegionMng, b->textureRegionMng);
    EXPECT_EQ(b->textureRegionMng->size, stage::Size(64, 32));
    EXPECT_EQ(b->bones.size(), 9u);
    EXPECT_EQ(factory->getPListDict().size(), 1u);
    delete a;
    delete b;

    skeltest::LogCapture log;
    EXPECT_FALSE(factory->addArmaturesFromFile("common/missing.xml", "x.png", "x.plist", 1));
    EXPECT_EQ(log.count("Cant parse file: common/missing.xml"), 1);
    EXPECT_EQ(factory->getSkeletonCount(), 1u);
}

TEST_F(PlaybackFactoryTest, CreateArmatureSearchesSkeletonsInNameOrder) {
    loadRig();
    // "atwin" files before "rig" and also describes an armature "rig" (one
    // bone, no animation of its own).
    ASSERT_TRUE(BaseFactory::shared()->addArmaturesFromFile(skeltest::fixtureRoot() + "common/twin.xml",
                                                            "480_800/rig.png", "480_800/rig.plist", 1));
    BaseFactory* factory = BaseFactory::shared();
    const struct {
        const char* armature;
        const char* skeleton;
        bool built;
        size_t bones;
        size_t movements;  // of the armature's animation
    } cases[] = {
        {"rig", "", true, 1, 5},     // atwin's armature, rig's animation of that name
        {"rig", "rig", true, 2, 5},  // the named skeleton
        {"grid", "atwin", false, 0, 0}, {"nobody", "", false, 0, 0}, {"rig", "unfiled", false, 0, 0},
    };
    for (const auto& c : cases) {
        Armature* armature = factory->createArmature(c.armature, c.skeleton, false);
        EXPECT_EQ(armature != nullptr, c.built) << c.armature << "/" << c.skeleton;
        if (!armature) continue;
        EXPECT_EQ(armature->getName(), c.armature);
        EXPECT_EQ(armature->bones.size(), c.bones) << c.armature << "/" << c.skeleton;
        EXPECT_EQ(armature->getAnimation()->getMovementList().size(), c.movements);
        EXPECT_EQ(armature->textureFile, "480_800/rig.png");
        EXPECT_EQ(factory->getCurrentSkeletonName(), c.skeleton);
        delete armature;
    }
    // The movement list asks the skeleton of the last armature built.
    EXPECT_EQ(factory->getMovementList("rig").size(), 5u);
    delete factory->createArmature("rig", "atwin", false);
    EXPECT_TRUE(factory->getMovementList("rig").empty());

    skeltest::LogCapture log;
    apptest::ExpectAssertions noArmature(1);
    EXPECT_EQ(TavAnimation::create("nobody"), nullptr);
    EXPECT_EQ(log.count("Can not get data armature"), 1);
}

}  // namespace
