// Atlas regions: property-list formats 0 to 3, region names, anchors and the
// skeleton's pivots.
#include <gtest/gtest.h>

#include "Libs/TavAnimation/display/SubTexture.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/factory/BaseFactory.h"
#include "SkeletonTestSupport.h"
#include "io/FileUtils.h"
#include "io/PropertyList.h"
#include "support/EngineGuard.h"

using skeleton_test::fixture;
using skeleton_test::LogCapture;
using stage::Value;
using stage::ValueMap;

namespace {

// The tests build property-list dictionaries in memory, pass them to readTextureConfig of a
// TextureRegionMng and read the regions back by name. format12Frame makes one frame entry with the
// keys that formats 1 and 2 share, and atlas puts such frames beside a metadata dictionary that
// carries the format number. Pivots come later through updateAnchorPoint, which changes regions
// already read, so the atlas has to be loaded first. The last test loads a real file through the
// factory's shared cache and erases its entry before and after use, so that its result does not
// depend on test order.
ValueMap format12Frame(const char* frame, const char* offset, const char* sourceSize, bool rotated) {
    return ValueMap{{"frame", Value(frame)},
                    {"offset", Value(offset)},
                    {"sourceSize", Value(sourceSize)},
                    {"rotated", Value(rotated)}};
}

// The format is written last, so the argument wins over a "format" key in extraMetadata. Without
// extra metadata the dictionary holds no atlas size.
ValueMap atlas(int format, ValueMap frames, ValueMap extraMetadata = {}) {
    ValueMap metadata = std::move(extraMetadata);
    metadata["format"] = Value(format);
    return ValueMap{{"metadata", Value(std::move(metadata))}, {"frames", Value(std::move(frames))}};
}

}  // namespace

TEST(SkeletonAtlas, RegionNamesLoseTheirFirstPng) {
    ValueMap frames;
    // The extension stands at the end, twice, in the middle, nowhere and alone. Only its first
    // occurrence is cut: "hand.png.png" becomes "hand.png", "a.pngb" becomes "ab" and ".png"
    // becomes the empty name. No two results coincide, so five regions remain.
    for (const char* key : {"hand.png", "hand.png.png", "a.pngb", "plain", ".png"}) {
        frames[key] = Value(format12Frame("{{0,0},{1,1}}", "{0,0}", "{1,1}", false));
    }
    TextureRegionMng regions;
    ASSERT_TRUE(regions.readTextureConfig(atlas(2, frames)));
    std::vector<std::string> names;
    for (const auto& [name, region] : regions.regions) {
        names.push_back(name);
        // The shortened name is kept twice, as the map key and in the region itself, and the two
        // must agree.
        EXPECT_EQ(name, region.name);
    }
    EXPECT_EQ((std::vector<std::string>{"", "ab", "hand", "hand.png", "plain"}), names);
}

TEST(SkeletonAtlas, FormatZeroReadsNumbersAndMakesUntrimmedSizesPositive) {
    // The sizes and offsets are real numbers but the original sizes are integers, so both kinds
    // must be accepted. The negative width of -40 has to come back as 40, while the negative
    // offset keeps its sign.
    ValueMap frame{{"x", Value(4.0)},
                   {"y", Value(6.0)},
                   {"width", Value(40.0)},
                   {"height", Value(20.0)},
                   {"offsetX", Value(1.5)},
                   {"offsetY", Value(-2.0)},
                   {"originalWidth", Value(-40)},
                   {"originalHeight", Value(30)}};
    // The missing original sizes cause a warning, but the frame does not make the whole read fail.
    ValueMap missing{{"width", Value(8.0)}, {"height", Value(8.0)}};
    ValueMap dictionary{{"frames", Value(ValueMap{{"arm.png", Value(frame)}, {"leg", Value(missing)}})},
                        {"texture", Value(ValueMap{{"width", Value(256)}, {"height", Value(128)}})}};
    LogCapture log;
    TextureRegionMng regions;
    ASSERT_TRUE(regions.readTextureConfig(dictionary));  // no metadata: format 0
    EXPECT_EQ(stage::Size(256, 128), regions.size);
    SubTexture arm = regions.getTextureRegion("arm");
    EXPECT_EQ(4, arm.x);
    EXPECT_EQ(6, arm.y);
    EXPECT_EQ(40, arm.width);
    EXPECT_EQ(20, arm.height);
    EXPECT_EQ(stage::Point(1.5f, -2), arm.offset);
    EXPECT_EQ(stage::Size(40, 30), arm.untrimmedSize);
    EXPECT_FALSE(arm.rotated);
    // Only the frame without untrimmed sizes warns.
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("readTextureConfig : "));
    EXPECT_EQ(stage::Size(), regions.getTextureRegion("leg").untrimmedSize);
}

TEST(SkeletonAtlas, FormatsOneAndTwoReadGeometryText) {
    // Every number differs from the others, so two swapped fields would show. The rotated flag is
    // set for both formats, which leaves the format number as the only thing that can decide
    // whether it counts.
    ValueMap frames{{"a.png", Value(format12Frame("{{10,20},{30,40}}", "{2,-3}", "{34,44}", true))}};
    ValueMap metadata{{"size", Value("{512,256}")}};
    for (int format : {1, 2}) {
        TextureRegionMng regions;
        ASSERT_TRUE(regions.readTextureConfig(atlas(format, frames, metadata)));
        EXPECT_EQ(stage::Size(512, 256), regions.size) << format;
        SubTexture a = regions.getTextureRegion("a");
        EXPECT_EQ(10, a.x);
        EXPECT_EQ(20, a.y);
        EXPECT_EQ(30, a.width);  // the size before rotation
        EXPECT_EQ(40, a.height);
        EXPECT_EQ(stage::Point(2, -3), a.offset);
        EXPECT_EQ(stage::Size(34, 44), a.untrimmedSize);
        EXPECT_EQ(format == 2, a.rotated) << format;  // format 1 has no rotation
    }
}

TEST(SkeletonAtlas, FormatThreeReadsSpriteKeysAndLogs) {
    // Position and size come from different keys. textureRect supplies 3,4, but its 99 x 99 is
    // ignored in favour of spriteSize, 12 x 14; the odd size is there to expose a read from the
    // wrong key.
    ValueMap frame{{"spriteSize", Value("{12,14}")},       {"spriteOffset", Value("{1,2}")},
                   {"spriteSourceSize", Value("{16,16}")}, {"textureRect", Value("{{3,4},{99,99}}")},
                   {"textureRotated", Value(true)},        {"aliases", Value(stage::ValueVector{})}};
    LogCapture log;
    // Reading format 3 trips one engine assertion and then carries on, so the guard has to be in
    // place before the read.
    apptest::ExpectAssertions untried(1);
    TextureRegionMng regions;
    ASSERT_TRUE(regions.readTextureConfig(atlas(3, ValueMap{{"s.png", Value(frame)}}, {{"size", Value("{64,64}")}})));
    EXPECT_TRUE((log.count("Chua test") > 0));
    EXPECT_EQ(stage::Size(64, 64), regions.size);  // the metadata's size, when it gives one
    SubTexture s = regions.getTextureRegion("s");
    EXPECT_EQ(3, s.x);
    EXPECT_EQ(4, s.y);
    EXPECT_EQ(12, s.width);
    EXPECT_EQ(14, s.height);
    EXPECT_EQ(stage::Point(1, 2), s.offset);
    EXPECT_EQ(stage::Size(16, 16), s.untrimmedSize);
    EXPECT_TRUE(s.rotated);
}

TEST(SkeletonAtlas, UnsupportedOrMissingPartsGiveNoRegions) {
    ValueMap frames{{"a.png", Value(format12Frame("{{0,0},{1,1}}", "{0,0}", "{1,1}", false))}};
    {
        LogCapture log;
        apptest::ExpectAssertions unsupported(1);
        TextureRegionMng regions;
        // An unknown format number trips an assertion and yields no regions, yet the call still
        // returns true. The return value therefore does not say whether any region was read.
        EXPECT_TRUE(regions.readTextureConfig(atlas(7, frames)));
        EXPECT_EQ(unsupported.fired(), 1);
        EXPECT_TRUE(regions.regions.empty());
    }
    TextureRegionMng noFrames;
    // A dictionary without frames counts as read too: the result is true and the region map stays
    // empty.
    EXPECT_TRUE(noFrames.readTextureConfig(ValueMap{{"metadata", Value(ValueMap{{"format", Value(2)}})}}));
    EXPECT_TRUE(noFrames.regions.empty());
    // Entries that are not dictionaries are skipped.
    TextureRegionMng strange;
    EXPECT_TRUE(strange.readTextureConfig(atlas(2, ValueMap{{"a.png", Value("text")}, {"b", Value(3)}})));
    EXPECT_TRUE(strange.regions.empty());
}

TEST(SkeletonAtlas, ANameThatRepeatsAfterPngRemovalKeepsOneRegion) {
    // Both keys shorten to "arm". The x values 1 and 2 tell which of the two entries survived.
    ValueMap frames{{"arm.png", Value(format12Frame("{{1,0},{1,1}}", "{0,0}", "{1,1}", false))},
                    {"arm", Value(format12Frame("{{2,0},{1,1}}", "{0,0}", "{1,1}", false))}};
    ValueMap dictionary = atlas(2, frames);
    TextureRegionMng regions;
    regions.readTextureConfig(dictionary);
    ASSERT_EQ(1u, regions.regions.size());
    // The first in the dictionary's iteration order wins.
    const auto& stored = dictionary["frames"].asValueMap();
    // No key order is assumed. The test looks at the first entry of the very dictionary that was
    // read, since a copy might iterate differently: "arm" first means x is 2, "arm.png" first
    // means x is 1.
    const float firstX = stored.begin()->first == "arm" ? 2 : 1;
    EXPECT_EQ(firstX, regions.getTextureRegion("arm").x);
}

TEST(SkeletonAtlas, AnchorsAndPivots) {
    SubTexture region;
    region.pivot = stage::Point(99, 99);
    region.setValue(stage::Rect(0, 0, 40, 30), stage::Point(5, -2), stage::Size(60, 50), false);
    EXPECT_EQ(stage::Point(99, 99), region.pivot);  // setValue keeps the pivot
    region.pivot = stage::Point(10, 4);
    // On each axis the result is minus half the untrimmed size, plus half the trimmed size, plus
    // the pivot, minus the offset. In y the offset is -2, so subtracting it adds 2 and the sum is
    // -4.
    EXPECT_FLOAT_EQ(-5, region.getAnchorDrawX());  // -30 + 20 + 10 - 5
    EXPECT_FLOAT_EQ(-25 + 15 + 4 + 2, region.getAnchorDrawY());

    TextureRegionMng regions;
    regions.readTextureConfig(
        atlas(2, ValueMap{{"a.png", Value(format12Frame("{{7,0},{1,1}}", "{0,0}", "{1,1}", false))},
                          {"b.png", Value(format12Frame("{{8,0},{1,1}}", "{0,0}", "{1,1}", false))}}));
    SubTexture pivotA;
    pivotA.pivot = stage::Point(3, 4);
    // This x must not reach the atlas; the region keeps the 7 it was read with.
    pivotA.x = 1000;
    SubTexture pivotZ;
    pivotZ.pivot = stage::Point(5, 6);
    // Names are matched from both sides: "a" is in both maps, "b" only in the atlas and keeps its
    // zero pivot, "z" only in the argument.
    regions.updateAnchorPoint({{"a", pivotA}, {"z", pivotZ}});
    EXPECT_EQ(stage::Point(3, 4), regions.getTextureRegion("a").pivot);
    EXPECT_EQ(7, regions.getTextureRegion("a").x);  // only the pivot is taken
    EXPECT_EQ(stage::Point(), regions.getTextureRegion("b").pivot);
    EXPECT_EQ(0u, regions.regions.count("z"));  // a name the atlas lacks changes nothing

    // An unknown name gives an empty region instead of an error, so a caller has to look at its
    // contents to notice.
    SubTexture absent = regions.getTextureRegion("nothing");
    EXPECT_EQ("", absent.name);
    EXPECT_EQ(0, absent.width);
    EXPECT_FALSE(absent.rotated);
}

TEST(SkeletonAtlas, FilesAreLoadedOnceThroughTheFactorysCache) {
    const std::string path = fixture("demo_atlas.plist");
    // The cache is keyed by full path, so the test resolves the name before it touches the cache.
    const std::string fullPath = stage::FileUtils::getInstance()->fullPathForFilename(path);
    auto& cache = BaseFactory::shared()->getPListDict();
    // The factory is shared by the whole process. An entry left by another test would hide whether
    // the first read fills the cache.
    cache.erase(fullPath);

    TextureRegionMng first;
    ASSERT_TRUE(first.readTextureConfig(path));
    ASSERT_EQ(1u, cache.count(fullPath));
    EXPECT_EQ(stage::Size(128, 128), first.size);
    EXPECT_EQ(6u, first.regions.size());
    EXPECT_TRUE(first.getTextureRegion("flag_pole").rotated);
    EXPECT_EQ(stage::Size(32, 12), first.getTextureRegion("arm_lower").untrimmedSize);

    // A second manager reads the cached dictionary, not the file.
    cache[fullPath]["frames"].asValueMap().erase("flag_tip.png");
    TextureRegionMng second;
    ASSERT_TRUE(second.readTextureConfig(path));
    // Six regions less the one erased from the cached dictionary leave five; reading the file
    // again would give six.
    EXPECT_EQ(5u, second.regions.size());
    // The cached dictionary has been altered, so it must go before anything else loads this atlas.
    cache.erase(fullPath);

    LogCapture log;
    TextureRegionMng missing;
    EXPECT_FALSE(missing.readTextureConfig(fixture("no_such_atlas.plist")));
    EXPECT_TRUE(missing.regions.empty());
    EXPECT_EQ(stage::Size(), missing.size);
    // A failed load leaves no entry behind, so a later attempt is not answered with an empty
    // dictionary.
    EXPECT_EQ(0u, cache.count(stage::FileUtils::getInstance()->fullPathForFilename(fixture("no_such_atlas.plist"))));
}
