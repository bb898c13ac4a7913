/*
 * Checks how a window size is turned into a general scale, an image scale and a picture folder.
 * Most tests use their own ScreenUtils, fill its buckets and call findSizeFor, which has to come
 * before the getters are read. The shared instance is tested separately because it takes its size
 * from the director, and the last test covers the helpers that resize nodes.
 */
#include <gtest/gtest.h>

#include "ScreenUtils.h"
#include "run/Director.h"
#include "scene/Node.h"

namespace {

struct WindowCase {
    float width;
    float height;
    float scale;
    float imageScale;
};

TEST(ScreenUtils, OneBucketScalesAndSnaps) {
    // In these rows the scale is the width over 1536, and the image scale is the smaller of width
    // / 480 and height / 800 before snapping. For 480 x 640 that is min(1, 0.8) = 0.8; for 1080 x
    // 1920 it is min(2.25, 2.4) = 2.25.
    const WindowCase cases[] = {
        {480, 800, 0.3125f, 1},
        {480, 640, 0.3125f, 0.8f},
        {500, 900, 500 / 1536.0f, 1},             // s = 1.0417 on the last bucket, snapped
        {480, 853.33f, 0.3125f, 1},               // 9:16 fitted to width
        {400, 800, 400 / 1536.0f, 400 / 480.0f},  // 0.833: 20 % off, kept
        {450, 800, 450 / 1536.0f, 1},             // 0.9375: within 10 %, snapped
        {1080, 1920, 1080 / 1536.0f, 2.25f},
        {1536, 2048, 1, 2.56f},
    };
    for (const WindowCase& c : cases) {
        // A new object per row, so no bucket or scale carries over from the row before.
        ScreenUtils utils;
        utils.loadDefaults();
        utils.findSizeFor(stage::Size(c.width, c.height));
        EXPECT_FLOAT_EQ(utils.getScale(), c.scale) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(utils.getImageScale(), c.imageScale) << c.width << " x " << c.height;
        EXPECT_EQ(utils.getSpriteSize(), stage::Size(480, 800));
        EXPECT_EQ(utils.bucketFolder(), "480_800/");
        EXPECT_FLOAT_EQ(utils.getSelectedTextureRatio(), 0.4f);
    }
    EXPECT_EQ(defauleSpriteSize, stage::Size(1536, 2048));
}

TEST(ScreenUtils, TwoBucketsFlipAtThePickRatio) {
    struct Case {
        float width;
        float height;
        float imageScale;
        const char* folder;
        float textureRatio;
    };
    // The v values equal 0.7 x 960 / width: 0.7 x 1.6 = 1.12 for 600, and 0.7 x 1.333 = 0.933 for
    // 720. The image scale is then measured against the chosen bucket, so 720 / 960 gives 0.75,
    // and 2000 x 3000 gives min(2.083, 1.875) = 1.875.
    const Case cases[] = {
        {600, 1000, 1.25f, "480_800/", 0.4f},   // v = 1.12 > 1: the smaller bucket, not snapped
        {720, 1200, 0.75f, "960_1600/", 0.8f},  // v = 0.933: the larger one
        {480, 800, 1, "480_800/", 0.4f},         {960, 1600, 1, "960_1600/", 0.8f},  // t = 1 on the last bucket
        {2000, 3000, 1.875f, "960_1600/", 0.8f},
    };
    for (const Case& c : cases) {
        ScreenUtils utils;
        utils.loadDefaults();
        utils.addProperty(ScreenProperty{960, 1600, 0.8f});
        utils.findSizeFor(stage::Size(c.width, c.height));
        EXPECT_FLOAT_EQ(utils.getImageScale(), c.imageScale) << c.width;
        EXPECT_EQ(utils.bucketFolder(), c.folder) << c.width;
        EXPECT_FLOAT_EQ(utils.getSelectedTextureRatio(), c.textureRatio) << c.width;
    }
}

// loadDefaults is left out on purpose, so findSizeFor has nothing to choose from and must still
// leave a usable scale.
TEST(ScreenUtils, NoBucketLeavesZeroBucketAndScaleOne) {
    ScreenUtils utils;
    utils.findSizeFor(stage::Size(480, 800));
    EXPECT_FLOAT_EQ(utils.getImageScale(), 1);
    EXPECT_EQ(utils.bucketFolder(), "0_0/");
}

TEST(ScreenUtils, SharedInstanceReadsTheDirectorWindowAndFormsPaths) {
    stage::Director* director = stage::Director::getInstance();
    director->setFrameSize(stage::Size(1080, 1920));
    // With the width fixed at 480 the window measures 480 x 853.33 in design units. The image
    // scale of 1 expected below shows that this size is used and not the 1080-pixel frame, which
    // would give 2.25.
    director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedWidth);
    ScreenUtils* shared = ScreenUtils::share();
    EXPECT_EQ(ScreenUtils::share(), shared);
    EXPECT_FLOAT_EQ(ScreenUtils::imageScale(), 1);
    EXPECT_FLOAT_EQ(ScreenUtils::defaultScale(), 0.3125f);
    EXPECT_FLOAT_EQ(ScreenUtils::textureRatio(), 0.4f);
    EXPECT_EQ(shared->getProperties().size(), 1u);
    EXPECT_EQ(ScreenUtils::fileFull("Progressbar50.png"), "480_800/Progressbar50.png");
    EXPECT_EQ(ScreenUtils::fileFull(""), "480_800/");
    EXPECT_EQ(ScreenUtils::fileCommon("Localized_vi"), "common/Localized_vi");
    EXPECT_EQ(ScreenUtils::fileCommon(""), "common/");

    // init() again keeps the single bucket.
    EXPECT_TRUE(ScreenUtils::init());
    EXPECT_EQ(shared->getProperties().size(), 1u);
}

TEST(ScreenUtils, NodeScaling) {
    stage::Node* node = stage::Node::create();
    ASSERT_NE(node, nullptr);
    // Our own reference keeps the node alive until the matching release() at the end.
    node->retain();
    node->setContentSize(stage::Size(50, 20));
    // The target is a final width, not a factor: 100 / 50 gives scale 2, and below 10 / 20 gives
    // 0.5.
    ScreenUtils::sketchX(node, 100);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(ScreenUtils::getWidth(node), 100);
    ScreenUtils::sketchY(node, 10);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(ScreenUtils::getHeight(node), 10);

    // With a zero content size there is no factor to compute, so the earlier scales of 2 and 0.5
    // must stay.
    node->setContentSize(stage::Size(0, 0));
    ScreenUtils::sketchX(node, 100);
    ScreenUtils::sketchY(node, 100);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    ScreenUtils::sketchX(nullptr, 1);
    EXPECT_FLOAT_EQ(ScreenUtils::getWidth(nullptr), 0);

    // Overwrites the uneven 2 and 0.5 with one factor for both axes.
    ScreenUtils::scale(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), ScreenUtils::imageScale());
    EXPECT_FLOAT_EQ(node->getScaleY(), ScreenUtils::imageScale());
    node->release();
}

}  // namespace
