#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "render/Image.h"
#include "render/Texture2D.h"
#include "support/GLTestContext.h"

namespace stage::test {
namespace {

std::string tempFile(const char* name) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "stage_render_image";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ImageTest, DecodesWithoutGLAndPremultiplies) {
    const uint8_t straight[8] = {255, 0, 0, 128, 10, 200, 30, 255};
    Image source;
    ASSERT_TRUE(source.initWithPixels(straight, 2, 1, false));
    EXPECT_EQ(source.getPixel(0, 0), (Color4B{128, 0, 0, 128}));
    std::string png = tempFile("two.png");
    ASSERT_TRUE(source.saveToPNG(png));
    Image decoded;
    ASSERT_TRUE(decoded.initWithFile(png));
    EXPECT_EQ(decoded.getWidth(), 2);
    EXPECT_EQ(decoded.getPixel(0, 0), (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(decoded.getPixel(1, 0), (Color4B{10, 200, 30, 255}));
    EXPECT_EQ(decoded.getPixel(5, 5), (Color4B{0, 0, 0, 0}));

    // JPEG too (lossy: compare loosely).
    Image grey;
    ASSERT_TRUE(grey.initWithColor(8, 8, 120, 120, 120, 255));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(grey.getData(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
    std::string jpg = tempFile("grey.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, jpg.c_str(), 90), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    Image fromJpeg;
    ASSERT_TRUE(fromJpeg.initWithFile(jpg));
    EXPECT_LE(colorDistance(fromJpeg.getPixel(4, 4), Color4B{120, 120, 120, 255}), 3);
}

TEST(ImageTest, BadInputIsRefusedWithoutCrashing) {
    Image source;
    ASSERT_TRUE(source.initWithColor(4, 4, 1, 2, 3, 255));
    std::string png = tempFile("bad.png");
    ASSERT_TRUE(source.saveToPNG(png));
    std::vector<uint8_t> bytes = readAll(png);
    ASSERT_GT(bytes.size(), 33u);

    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    std::vector<uint8_t> huge = bytes;  // IHDR width 100000
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xa0;
    std::vector<uint8_t> garbage(64, 0x5a);
    for (const auto* input : {&truncated, &huge, &garbage}) {
        Image image;
        EXPECT_FALSE(image.initWithData(input->data(), input->size()));
        EXPECT_TRUE(image.isEmpty());
    }
    Image image;
    EXPECT_FALSE(image.initWithData(nullptr, 0));
    EXPECT_FALSE(image.initWithFile(tempFile("missing.png")));
    EXPECT_FALSE(image.initWithColor(0, 4, 0, 0, 0, 0));
    EXPECT_FALSE(image.initWithColor(Image::kMaxDimension + 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(Texture2D::createWithFile(tempFile("missing.png")), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(Image()), nullptr);
    EXPECT_EQ(Texture2D::createEmpty(0, 4), nullptr);
}

}  // namespace
}  // namespace stage::test
