/*
 * Checks how a bitmap font label chooses its file and scale, either from a font type and the
 * window or from a family and a wanted size. A lookup builds the font table when needed, a type's
 * first use stores its pick, and labels are created from that pick. Table and picks are static and
 * outlive a test, so the fixture purges them on both sides. Window changes count only for picks
 * made after them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GUI/LabelBM.h"
#include "ScreenUtils.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "run/Director.h"
#include "support/EngineGuard.h"

namespace {

class LabelBMTest : public ::testing::Test {
protected:
    // The window has to be back at 480 x 800 before ScreenUtils::share() reads it, because the
    // scales taken there stay for the whole process. The purge then drops picks made under another
    // test's window.
    void SetUp() override {
        stage::Director::getInstance()->reset();  // window 480 x 800
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        ScreenUtils::share();  // the scales are taken once, from this window
        LabelBM::purge();
        pool = std::make_unique<stage::AutoreleasePool>();
    }
    // Labels go first, while the font data they came from is still there. The resource root is set
    // again because one test points it at an empty folder.
    void TearDown() override {
        pool.reset();
        LabelBM::purge();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        stage::Director::getInstance()->reset();
    }
    // Changes the director's frame only; the scales ScreenUtils has already taken stay as they
    // are.
    static void setWindow(float width, float height) {
        stage::Director::getInstance()->setFrameSize(stage::Size(width, height));
    }

    std::unique_ptr<stage::AutoreleasePool> pool;
};

TEST_F(LabelBMTest, FontTableHasEveryFamilyAndBoldReusesTwentyForThirty) {
    LabelBM::getFontConfig("normal", 10);  // builds the table
    const auto& table = LabelBM::getFontTable();
    ASSERT_EQ(table.size(), 3u);
    for (const char* family : {"normal", "outline", "bold"}) {
        SCOPED_TRACE(family);
        const auto& files = table.at(family);
        ASSERT_EQ(files.size(), 4u);
        const int sizes[] = {20, 30, 50, 80};
        // The second bold entry is the exception: it is listed as size 30 but points to the 20
        // file. Scales are worked out from the listed size, not from the number in the path.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(files[i].size, sizes[i]);
            const std::string expected = std::string("fonts/") + family + "/" +
                                         std::to_string(std::string(family) == "bold" && i == 1 ? 20 : sizes[i]) +
                                         ".fnt";
            EXPECT_EQ(files[i].path, expected);
            EXPECT_TRUE(stage::FileUtils::getInstance()->isFileExist(files[i].path)) << files[i].path;
        }
    }
    // Loading again adds nothing.
    LabelBM::loadFontConfig();
    EXPECT_EQ(LabelBM::getFontTable().at("normal").size(), 4u);
}

TEST_F(LabelBMTest, PickRulesAtTheBoundaries) {
    struct Case {
        const char* family;
        float size;
        int pickedSize;
        const char* path;
    };
    // Between two file sizes the pick depends on t = (size - lower) / (upper - size). The cases
    // place the switch to the upper file between 0.099 and 0.111. For 52 it is 2 / 28 = 0.071, so
    // 50 is kept; for 54 it is 4 / 26 = 0.154, so 80 is taken. Sizes outside the table, zero and
    // negatives included, get the nearest end.
    const Case cases[] = {
        {"normal", 15, 20, "fonts/normal/20.fnt"},     // below the smallest file
        {"normal", 20, 20, "fonts/normal/20.fnt"},     // exactly the smallest
        {"normal", 20.9f, 20, "fonts/normal/20.fnt"},  // t = 0.099
        {"normal", 21, 30, "fonts/normal/30.fnt"},     // t = 0.111
        {"normal", 25, 30, "fonts/normal/30.fnt"},
        {"normal", 30, 30, "fonts/normal/30.fnt"},  // exactly a file size: t = 0
        {"normal", 31, 30, "fonts/normal/30.fnt"},  // t = 1 / 19
        {"normal", 32, 50, "fonts/normal/50.fnt"},  // t = 2 / 18
        {"normal", 79.9f, 80, "fonts/normal/80.fnt"},
        {"normal", 80, 80, "fonts/normal/80.fnt"},   // exactly the largest
        {"normal", 100, 80, "fonts/normal/80.fnt"},  // above the largest
        {"outline", 52, 50, "fonts/outline/50.fnt"},
        {"outline", 54, 80, "fonts/outline/80.fnt"},
        {"bold", 30, 30, "fonts/bold/20.fnt"},
        {"bold", 25, 30, "fonts/bold/20.fnt"},
        {"bold", 0, 20, "fonts/bold/20.fnt"},
        {"bold", -5, 20, "fonts/bold/20.fnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.size);
        const FontConfig config = LabelBM::getFontConfig(c.family, c.size);
        EXPECT_EQ(config.size, c.pickedSize);
        EXPECT_EQ(config.path, c.path);
    }
}

TEST_F(LabelBMTest, FamilyWithoutFilesGivesEmptyConfigAndAssertion) {
    // An unknown, an empty and a null family are all treated alike: one assertion and an empty
    // result.
    for (const char* family : {"italic", "", static_cast<const char*>(nullptr)}) {
        {
            // The inner block closes this guard before the next one opens, so the lookup and the
            // creation are counted separately.
            apptest::ExpectAssertions noFont(1);
            const FontConfig config = LabelBM::getFontConfig(family, 30);
            EXPECT_EQ(config.size, 0);
            EXPECT_EQ(config.path, "");
        }
        apptest::ExpectAssertions noFont(1);
        EXPECT_EQ(LabelBM::create(nullptr, "x", 30, family), nullptr);
    }
}

TEST_F(LabelBMTest, FontItemPerTypeAndWindow) {
    // The expected sizes below rest on this scale, so the test stops here if it was taken from
    // another window.
    ASSERT_FLOAT_EQ(ScreenUtils::defaultScale(), 0.3125f);  // 480 x 800
    struct Case {
        const char* name;
        float width, height;
        FontType font;
        const char* path;
        float scale;
    };
    // The type's size is first scaled to the window: 80 x 0.3125 = 25, or 20 in a 4:3 window. That
    // picks the file, and the final scale is wanted size over listed size times a factor, 1.1 in
    // the wider windows and 1.6 at 320. For normal 60: 18.75 is below the smallest file, so 18.75
    // / 20 x 1.1 = 1.03125.
    const Case cases[] = {
        {"normal 80", 480, 800, kFontNormal80, "fonts/normal/30.fnt", 25.0f / 30 * 1.1f},
        {"normal 60", 480, 800, kFontNormal60, "fonts/normal/20.fnt", 18.75f / 20 * 1.1f},
        {"outline 60", 480, 800, kFontOutline60, "fonts/outline/20.fnt", 18.75f / 20 * 1.1f},
        {"outline 80", 480, 800, kFontOutline80, "fonts/outline/30.fnt", 25.0f / 30 * 1.1f},
        {"bold 80", 480, 800, kFontBold80, "fonts/bold/20.fnt", 25.0f / 30 * 1.1f},
        {"unknown is outline 80", 480, 800, static_cast<FontType>(99), "fonts/outline/30.fnt", 25.0f / 30 * 1.1f},
        {"4:3 window", 640, 480, kFontNormal80, "fonts/normal/20.fnt", 20.0f / 20 * 1.1f},
        {"320 wide", 320, 480, kFontNormal80, "fonts/normal/30.fnt", 25.0f / 30 * 1.6f},
        {"320 wide 4:3", 320, 240, kFontNormal80, "fonts/normal/20.fnt", 20.0f / 20 * 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a type used in an earlier case would keep its first pick and ignore the new
        // window.
        LabelBM::purge();
        setWindow(c.width, c.height);
        const FontItem item = LabelBM::getFontItem(c.font);
        EXPECT_EQ(item.path, c.path);
        EXPECT_FLOAT_EQ(item.scale, c.scale);
        EXPECT_EQ(item.color, stage::Color3B::kWhite);
    }
}

TEST_F(LabelBMTest, PickCacheKeepsTheFirstPickUntilPurge) {
    const FontItem first = LabelBM::getFontItem(kFontNormal80);
    EXPECT_EQ(LabelBM::getLoadedFontCount(), 1u);
    setWindow(320, 240);  // would give another file and scale
    const FontItem again = LabelBM::getFontItem(kFontNormal80);
    EXPECT_EQ(again.path, first.path);
    EXPECT_FLOAT_EQ(again.scale, first.scale);
    // Creation by type goes through the same stored pick, so this label also gets the file and
    // scale of the old window.
    LabelBM* label = LabelBM::create("x", kFontNormal80);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFntFile(), first.path);
    EXPECT_FLOAT_EQ(label->getDefaultScale(), first.scale);

    // Another type is picked with the window of its own first use.
    EXPECT_EQ(LabelBM::getFontItem(kFontOutline80).path, "fonts/outline/20.fnt");
    EXPECT_EQ(LabelBM::getLoadedFontCount(), 2u);

    // Empties both the picks and the font table; the next lookup has to rebuild the table before
    // it can pick.
    LabelBM::purge();
    EXPECT_EQ(LabelBM::getLoadedFontCount(), 0u);
    EXPECT_TRUE(LabelBM::getFontTable().empty());
    const FontItem fresh = LabelBM::getFontItem(kFontNormal80);
    EXPECT_EQ(fresh.path, "fonts/normal/20.fnt");
    // Now the 320 x 240 window counts: 20 / 20 x 1.6.
    EXPECT_FLOAT_EQ(fresh.scale, 1.6f);
    EXPECT_EQ(LabelBM::getFontTable().size(), 3u);
}

TEST_F(LabelBMTest, CreatedLabelsScaleRelativeToTheirType) {
    const FontItem item = LabelBM::getFontItem(kFontNormal80);
    LabelBM* label = LabelBM::create("Score 12", kFontNormal80);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Score 12");
    EXPECT_EQ(label->getAlignment(), stage::TextAlignment::kCenter);
    EXPECT_EQ(label->getId(), 0);
    EXPECT_EQ(label->getColor(), stage::Color3B::kWhite);
    // getScaleX() gives the raw scale, here 25 / 30 x 1.1 = 0.917, while getScale() divides the
    // type's own scale out and so starts at 1. Code that mixes the two is wrong by that factor.
    EXPECT_FLOAT_EQ(label->getScaleX(), item.scale);  // raw
    EXPECT_FLOAT_EQ(label->getScale(), 1);            // relative
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(label->getWidth(), label->getContentSize().width * item.scale);
    EXPECT_FLOAT_EQ(label->getHeight(), label->getContentSize().height * item.scale);

    label->setScale(2);
    EXPECT_FLOAT_EQ(label->getScaleX(), 2 * item.scale);
    EXPECT_FLOAT_EQ(label->getScale(), 2);
    // Multiplies the present raw scale instead of replacing it: 2 x 0.917 x 0.5 is 0.917 again.
    label->setDefaulScale(0.5f);  // relative to the raw scale
    EXPECT_FLOAT_EQ(label->getScaleX(), 2 * item.scale * 0.5f);

    label->setText("Best 99");
    EXPECT_EQ(label->getString(), "Best 99");
    label->setPos(10, 20);
    EXPECT_EQ(label->getPosition(), stage::Point(10, 20));

    LabelBM* red = LabelBM::create("x", kFontNormal80, stage::Color3B::kRed, 200, stage::TextAlignment::kLeft);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getColor(), stage::Color3B::kRed);
    EXPECT_FLOAT_EQ(red->getLineWidth(), 200);
    EXPECT_EQ(red->getAlignment(), stage::TextAlignment::kLeft);
}

TEST_F(LabelBMTest, EmptyLabelWidth) {
    const float scale = LabelBM::getFontItem(kFontNormal80).scale;
    LabelBM* automatic = LabelBM::create("", kFontNormal80);
    ASSERT_NE(automatic, nullptr);
    EXPECT_FLOAT_EQ(automatic->getWidth(), 0);  // no wrapping width: no width at all
    LabelBM* boxed = LabelBM::create("", kFontNormal80, 200);
    ASSERT_NE(boxed, nullptr);
    // An empty label with a wrapping width still reports that width, scaled like text: 200 x 0.917
    // = 183.3.
    EXPECT_FLOAT_EQ(boxed->getWidth(), 200 * scale);
}

TEST_F(LabelBMTest, SetFontTypeKeepsTheRelativeScale) {
    const FontItem big = LabelBM::getFontItem(kFontNormal80);
    const FontItem small = LabelBM::getFontItem(kFontNormal60);
    LabelBM* label = LabelBM::create("x", kFontNormal80, stage::Color3B::kRed);
    ASSERT_NE(label, nullptr);
    label->setScale(2);
    // The relative scale 2 must survive each change: raw 2 x 1.03125 = 2.0625 with normal 60 and 2
    // x 0.917 = 1.833 with normal 80. Three rounds would expose an error that builds up.
    for (int round = 0; round < 3; ++round) {
        label->setFontType(kFontNormal60);
        EXPECT_EQ(label->getFntFile(), small.path);
        EXPECT_FLOAT_EQ(label->getScaleX(), 2 * small.scale);
        EXPECT_FLOAT_EQ(label->getScale(), 2);
        label->setFontType(kFontNormal80);
        EXPECT_EQ(label->getFntFile(), big.path);
        EXPECT_FLOAT_EQ(label->getScaleX(), 2 * big.scale);
        EXPECT_FLOAT_EQ(label->getScaleY(), 2 * big.scale);
    }
    // The label was created red; changing the type also applies that type's colour, so a custom
    // colour has to be set again afterwards.
    EXPECT_EQ(label->getColor(), stage::Color3B::kWhite);
}

TEST_F(LabelBMTest, SizeCreatorScalesByWantedOverFileSize) {
    // 40 lies between 30 and 50 with t = 10 / 10 = 1, so the 50 file is taken. The scale is 40 /
    // 50 x 0.3125 = 0.25, without the window factor that types get.
    LabelBM* label = LabelBM::create(nullptr, "Hi", 40, "normal");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFntFile(), "fonts/normal/50.fnt");
    EXPECT_FLOAT_EQ(label->getDefaultScale(), 40.0f / 50 * ScreenUtils::defaultScale());
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    EXPECT_EQ(LabelBM::getLoadedFontCount(), 0u);  // no type involved
}

TEST_F(LabelBMTest, MissingFontFilesFailCreation) {
    char pattern[] = "/tmp/gui_nofonts_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The new folder is empty, so the table still names its paths but none of the files can be
    // opened.
    stage::FileUtils::getInstance()->setResourceRoot(pattern);
    std::vector<std::string> lines;
    const stage::LogLevel previousLevel = stage::minLogLevel();
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    stage::LogSink previous =
        stage::setLogSink([&](stage::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(LabelBM::create("x", kFontNormal80), nullptr);
    EXPECT_EQ(LabelBM::create("x", kFontBold80, stage::Color3B::kRed), nullptr);
    EXPECT_EQ(LabelBM::create(nullptr, "x", 30, "normal"), nullptr);
    // The sink writes into the local vector, so it must be taken out before that vector is
    // destroyed. Doing it before the checks also keeps their output apart from the collected
    // lines.
    stage::setLogSink(previous);
    stage::setMinLogLevel(previousLevel);
    int reports = 0;
    for (const std::string& line : lines) {
        // Adds 1 for each line that contains the text. The size creation picks fonts/normal/30.fnt
        // as well, yet the total leaves room only for the two creations by type.
        reports += line.find("LabelBM::create: fonts/normal/30.fnt, 2") != std::string::npos;
        reports += line.find("LabelBM::create: fonts/bold/20.fnt, 4") != std::string::npos;
    }
    EXPECT_EQ(reports, 2);
}

TEST_F(LabelBMTest, NullTextIsEmpty) {
    // In this overload the first argument is the text; in the one that takes a size and a family
    // the text comes second. Null text gives an empty label, not a failed creation.
    LabelBM* label = LabelBM::create(nullptr, kFontNormal80);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    label->setText(nullptr);
    EXPECT_EQ(label->getString(), "");
}

}  // namespace
