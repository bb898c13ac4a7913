// The animation catalogue: the configuration table and the skeleton sets it
// names, catalogue ids with their movement lists, random picks and the
// helpers that make and play nodes. Tables live in
// tests/fixtures/skeleton/common/config/.

#include "Animation/Config.h"
#include "Animation/FlashAnimationMgr.h"
#include "ArmatureTestSupport.h"
#include "Globals.h"
#include "Libs/TavAnimation/object/SkeletonData.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "support/EngineGuard.h"

namespace {

using Movements = std::vector<std::string>;

// The tests read configuration tables from fixture files, load the skeletons they name and make
// nodes from them. Config turns the animation table into rows, loadData files the skeletons of
// those rows in the shared BaseFactory, and loadFromConfigById groups movement names under
// catalogue ids. Nodes draw on these stores, so a skeleton must be filed by loadData or loadRig
// before a node can be made from it, and an id needs its catalogue table as well. The global
// config is set by the test that needs it and released in TearDown.
class CatalogueTest : public skeltest::SkeletonTest {
protected:
    // Deleting a null pointer does nothing, so tests that never set config pass through here too.
    // Resetting it to null keeps the next test from seeing a dangling pointer.
    void TearDown() override {
        delete config;
        config = nullptr;
        SkeletonTest::TearDown();
    }
    // The test framework builds a new fixture object for each test, so catalogue groups do not
    // carry over, unlike what is filed in the shared factory.
    FlashAnimationMgr mgr;
};

TEST_F(CatalogueTest, ConfigReadsTheAnimationTable) {
    Config reader;
    // Before the first read the table pointer is null, not an empty table, so callers have to
    // check it.
    EXPECT_EQ(reader.getConfigs(), nullptr);
    EXPECT_TRUE(reader.getAnimationConfig().empty());

    reader.readAllConfig();
    ASSERT_NE(reader.getConfigs(), nullptr);
    const Config::Table& rows = *reader.getConfigs();
    ASSERT_EQ(rows.size(), 2u) << "the empty row after the last line end is no row";
    // The row holds its cells by column name. The name that serves as the key is not repeated
    // inside it.
    EXPECT_EQ(rows.at("rigset"), (Config::Row{{"sourceFile", "rig"}, {"note", "made-up test set"}}));
    EXPECT_EQ(reader.getAnimationConfig(), (std::map<std::string, std::string>{{"bare", ""}, {"rigset", "rig"}}));

    skeltest::LogCapture log;
    // The caller owns the returned table, hence the unique_ptr. For a missing file readConfigBase
    // logs and returns an empty table, while readFileCSV below returns null.
    std::unique_ptr<Config::Table> missing(reader.readConfigBase("config/none.csv"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(log.count("Failed to parse file!- "), 1);
    EXPECT_EQ(Config::readFileCSV("config/none.csv"), nullptr);
}

TEST_F(CatalogueTest, LoadDataFilesEverySetOnceFromTheCommonAndBucketFolders) {
    // loadData takes no arguments and works from the global config, so that has to be read first.
    // It is made with new because TearDown deletes it.
    config = new Config();
    config->readAllConfig();
    skeltest::LogCapture log;
    // The result is true even though one row has no source file: that row is logged and the others
    // still load.
    EXPECT_TRUE(mgr.loadData());
    EXPECT_EQ(log.count("skeletonPath: 'common/rig.xml'"), 1);
    EXPECT_EQ(log.count("Cant parse file"), 1) << "the row without a source file";

    BaseFactory* factory = BaseFactory::shared();
    SkeletonData* rig = factory->getSkeletonData("rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->textureFile, "480_800/rig.png");
    EXPECT_EQ(rig->plistFile, "480_800/rig.plist");
    // Lengths are scaled by the bucket's texture ratio (0.4 for 480 x 800).
    EXPECT_NEAR(rig->getArmatureData("rig")->getBoneData("head")->node.y, 40 * ScreenUtils::textureRatio(), 1e-4);
    // textureForKey only looks up, so a texture found here was already loaded by loadData. The key
    // is the full path.
    EXPECT_NE(stage::TextureCache::getInstance()->textureForKey(files->fullPathForFilename("480_800/rig.png")), nullptr)
        << "texture preloaded";

    // Loading again changes nothing: the skeleton and the atlas are cached.
    mgr.loadData();
    // The same pointer, not just equal contents, shows that the filed skeleton was not replaced,
    // so pointers taken earlier stay valid.
    EXPECT_EQ(factory->getSkeletonData("rig"), rig);
    EXPECT_EQ(factory->getSkeletonCount(), 1u);
    EXPECT_EQ(factory->getPListDict().size(), 1u);

    TavAnimation* node = mgr.createAnimation("rig");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->getTexture(), nullptr);
    {
        // An unknown armature trips an assertion and gives null. The inner block limits the guard
        // to this one call.
        apptest::ExpectAssertions noArmature(1);
        EXPECT_EQ(mgr.createAnimation("nobody"), nullptr);
    }
    EXPECT_FALSE(mgr.loadGuiData());
    EXPECT_TRUE(mgr.loadAllConfig());
}

TEST_F(CatalogueTest, IdsGroupRowsIntoMovementLists) {
    skeltest::LogCapture log;
    {
        apptest::ExpectAssertions emptyCell(1);
        ASSERT_TRUE(mgr.loadFromConfigById("config/catalogue.csv"));
    }
    // The "grid" row leaves its "run" cell empty on the first row of its group.
    EXPECT_EQ(log.count("O dau tien cua animation khong duoc trong"), 1);
    // An unknown key, an unknown id and a list whose first cell was empty all give an empty list,
    // so the result alone does not tell these cases apart.
    const struct {
        const char* id;
        const char* key;
        Movements expected;
    } lists[] = {
        {"cow", "idle", {"slide", "spin"}},                       // the second row continues the group
        {"cow", "run", {"jump"}},           {"cow", "walk", {}},  // no such key
        {"grid", "idle", {"show"}},         {"grid", "run", {}}, {"nobody", "idle", {}},
    };
    for (const auto& c : lists) EXPECT_EQ(mgr.getAnimationById(c.id, c.key), c.expected) << c.id << "/" << c.key;
    ASSERT_EQ(mgr.getAnimationGroups().size(), 2u);
    EXPECT_EQ(mgr.getAnimationGroups().at("cow").armatureName, "rig");
    EXPECT_EQ(mgr.getAnimationGroups().at("grid").armatureName, "grid") << "the last group ends with the table";

    // A second table adds ids and keeps the ones already known.
    {
        apptest::ExpectAssertions emptyName(1);
        ASSERT_TRUE(mgr.loadFromConfigById("config/catalogue_more.csv"));
    }
    // A missing armature name is reported, but the group is still kept, with its movements and an
    // empty name.
    EXPECT_EQ(log.count("Ten armature khong duoc trong"), 1);
    EXPECT_EQ(mgr.getAnimationGroups().at("cow").armatureName, "rig");
    EXPECT_EQ(mgr.getAnimationById("cow", "idle"), (Movements{"slide", "spin"}));
    EXPECT_EQ(mgr.getAnimationById("nameless", "idle"), (Movements{"pose"}));
    EXPECT_EQ(mgr.getAnimationGroups().at("nameless").armatureName, "");

    EXPECT_FALSE(mgr.loadFromConfigById("config/none.csv"));
    EXPECT_EQ(log.count("Failed to parse file!- "), 1);

    // This is a copy on purpose: get adds missing keys, and the added "walk" must not end up in
    // the catalogue.
    FlashAnimationMgr::AnimationGroup group = mgr.getAnimationGroups().at("cow");
    EXPECT_TRUE(group.has("run"));
    EXPECT_FALSE(group.has("walk"));
    EXPECT_TRUE(group.get("walk").empty());
    EXPECT_TRUE(group.has("walk")) << "get adds the key it is asked for";
}

TEST_F(CatalogueTest, NodesByIdPlayOneOfTheirMovements) {
    // The catalogue table only names armatures; the skeleton itself has to be filed separately.
    loadRig();
    {
        apptest::ExpectAssertions emptyCell(1);  // the table's "grid" row, as above
        ASSERT_TRUE(mgr.loadFromConfigById("config/catalogue.csv"));
    }
    EXPECT_EQ(mgr.createAnimationById("nobody"), nullptr);
    TavAnimation* node = mgr.createAnimationById("cow");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getConfigId(), "cow");

    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        // The generator is seeded twice with the same value, so the test and the player see the
        // same draw. lrand48 stays below 2147483648, which keeps the fraction under 1. This holds
        // only while playAnimationById uses the first draw after seeding for its pick.
        srand48(seed);
        const int expected = FlashAnimationMgr::pickIndex(double(lrand48()) / 2147483648.0, 2);
        srand48(seed);
        mgr.playAnimationById(node, "idle", 0);
        EXPECT_EQ(node->getCurrentAnimationId(), expected ? "spin" : "slide") << seed;
        EXPECT_EQ(node->getUpdateMode(), 60);
        EXPECT_EQ(node->getArmature()->getAnimation()->getLoop(), 0);
    }
    mgr.playAnimationById(node, "run", 1);
    EXPECT_EQ(node->getCurrentAnimationId(), "jump");
    mgr.playAnimationById(node, "walk", 0);  // an empty list plays nothing
    EXPECT_EQ(node->getCurrentAnimationId(), "jump");
    mgr.playRandomLoopById(node, "run");
    // playRandomLoopById leaves the update mode at -1, where playAnimationById sets 60.
    EXPECT_EQ(node->getUpdateMode(), -1);
    // These two calls have no result to check; the test passes when a null node is ignored without
    // a crash.
    mgr.playA(nullptr, "slide", 0);
    mgr.playRandomLoop(nullptr, Movements{"slide"});
}

// The cases fit the fraction times (count - 0.1), cut to a whole number. With two names 0.5262 x
// 1.9 is 0.9998 and gives 0, while 0.5264 x 1.9 is 1.0002 and gives 1. The last name thus has a
// slightly smaller share, 0.9 of 1.9, and the index never reaches the count.
TEST_F(CatalogueTest, RandomPickFavoursNoneButTheLast) {
    const struct {
        double fraction;
        size_t count;
        int index;
    } cases[] = {
        {0.0, 1, 0},      {0.999, 1, 0},                   // one name is always picked
        {0.5262, 2, 0},   {0.5264, 2, 1},                  // the second from 1 / 1.9 on
        {0.999999, 3, 2}, {0.3448, 3, 0}, {0.3449, 3, 1},  // 1 / 2.9
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlashAnimationMgr::pickIndex(c.fraction, c.count), c.index) << c.fraction << " of " << c.count;
    }
}

TEST_F(CatalogueTest, AddAnimationPlacesScalesParentsAndPlays) {
    loadRig();
    stage::Node* parent = stage::Node::create();
    scene->addChild(parent);
    // The arguments are armature, movement, x, y, parent and loop. One call does the placing,
    // scaling, parenting and starting, so the node needs no further setup.
    TavAnimation* node = mgr.addAnimation("rig", "spin", 120, 300, parent, 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(node->getPosition(), stage::Point(120, 300));
    EXPECT_FLOAT_EQ(node->getScaleX(), ScreenUtils::imageScale());
    EXPECT_EQ(node->getCurrentAnimationId(), "spin");
    EXPECT_EQ(node->getUpdateMode(), 60);
    EXPECT_EQ(node->getArmature()->getAnimation()->getLoopState(), Animation::kEnterLoop);
    {
        apptest::ExpectAssertions noArmature(1);
        EXPECT_EQ(mgr.addAnimation("nobody", "spin", 0, 0, parent, 1), nullptr);
    }

    TavAnimation* gui = mgr.createGuiAnimation("grid");
    ASSERT_NE(gui, nullptr);
    EXPECT_FLOAT_EQ(gui->getScaleY(), ScreenUtils::imageScale());
    TavAnimation* additive = mgr.createAnimationB("grid", stage::BlendFunc::kAdditive);
    ASSERT_NE(additive, nullptr);
    EXPECT_EQ(additive->getBlendFunc(), stage::BlendFunc::kAdditive);
    // A node made after the additive one still has the default blend, so the choice belongs to one
    // node and not to the armature.
    EXPECT_EQ(mgr.createAnimation("grid")->getBlendFunc(), (stage::BlendFunc{1, 771}));
}

}  // namespace
