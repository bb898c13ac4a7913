/*
 * Checks how pictures are decoded, saved and refused, mostly on files the tests write themselves,
 * read back as bytes and then cut short, patched or glued to another format. Those bytes go
 * through Image::initWithData, and a LogLines object that is alive during the call collects the
 * warnings, so many cases check the reason for a refusal as well as the refusal. Small helpers
 * make noise pictures, JPEG files and temporary paths. The last test lowers a limit of the whole
 * process and has to put it back before it reports anything.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL_image.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "render/Image.h"
#include "render/Texture2D.h"
#include "support/GLTestContext.h"
#include "support/LogLines.h"
#include "support/PictureBytes.h"

namespace stage::test {
namespace {

// This process's folder of written pictures, removed when the process ends.
struct TempFolder {
    std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_render_image");
    // An exception leaving a destructor would end the process, hence the overload that reports
    // through an error code.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::string tempFile(const char* name) {
    // Built on the first call and destroyed at normal process exit, so the tests share one folder.
    // Creating it again on later calls does nothing if it is still there.
    static TempFolder folder;
    std::filesystem::create_directories(folder.path);
    return (folder.path / name).string();
}

std::vector<uint8_t> readAll(const std::string& path) {
    // Binary mode and the stream buffer iterator keep every byte, white space included. A file
    // that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ImageTest, DecodesWithoutGLAndPremultiplies) {
    const uint8_t straight[8] = {255, 0, 0, 128, 10, 200, 30, 255};
    Image source;
    ASSERT_TRUE(source.initWithPixels(straight, 2, 1, false));
    // Red 255 at alpha 128 is stored as 255 * 128 / 255 = 128. The second pixel is opaque, so
    // premultiplying leaves it as it was.
    EXPECT_EQ(source.getPixel(0, 0), (Color4B{128, 0, 0, 128}));
    std::string png = tempFile("two.png");
    ASSERT_TRUE(source.saveToPNG(png));
    Image decoded;
    ASSERT_TRUE(decoded.initWithFile(png));
    EXPECT_EQ(decoded.getWidth(), 2);
    EXPECT_EQ(decoded.getPixel(0, 0), (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(decoded.getPixel(1, 0), (Color4B{10, 200, 30, 255}));
    // Outside the 2 x 1 picture, getPixel answers with transparent black.
    EXPECT_EQ(decoded.getPixel(5, 5), (Color4B{0, 0, 0, 0}));

    // JPEG too (lossy: compare loosely).
    Image grey;
    ASSERT_TRUE(grey.initWithColor(8, 8, 120, 120, 120, 255));
    // The surface borrows the picture's memory, so the picture has to outlive it. The pitch is 8
    // pixels * 4 bytes = 32.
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
    // A PNG starts with 8 bytes of signature and a 25-byte IHDR chunk, 33 in all, so the offsets
    // patched below exist.
    ASSERT_GT(bytes.size(), 33u);

    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    std::vector<uint8_t> huge = bytes;  // IHDR width 100000
    // The width is a big-endian number at offset 16: 0x000186a0 is 100000.
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xa0;
    std::vector<uint8_t> garbage(64, 0x5a);
    for (const auto* input : {&truncated, &huge, &garbage}) {
        Image image;
        EXPECT_FALSE(image.initWithData(input->data(), input->size()));
        EXPECT_TRUE(image.isEmpty());
    }
    Image image;
    // Null data, a missing file, a zero side and a side one past the maximum all have to come back
    // as false, and the texture factories as a null pointer.
    EXPECT_FALSE(image.initWithData(nullptr, 0));
    EXPECT_FALSE(image.initWithFile(tempFile("missing.png")));
    EXPECT_FALSE(image.initWithColor(0, 4, 0, 0, 0, 0));
    EXPECT_FALSE(image.initWithColor(Image::kMaxDimension + 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(Texture2D::createWithFile(tempFile("missing.png")), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(Image()), nullptr);
    EXPECT_EQ(Texture2D::createEmpty(0, 4), nullptr);
}

// A picture of noise, so that its PNG or JPEG is not tiny.
Image noise(int side) {
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    uint32_t x = 12345;
    // A linear congruential generator with a fixed seed, so every run gets the same picture. The
    // unsigned product wraps by definition, and the top 8 bits are taken because the low bits of
    // such a generator repeat after short periods.
    for (auto& byte : rgba) byte = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    // Opaque pixels are the same in straight and premultiplied form, so the random colours may be
    // passed below as premultiplied.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    Image image;
    image.initWithPixels(rgba.data(), side, side, true);
    return image;
}

// Copies by length, so zero bytes inside the text are kept.
std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Only PNG and JPEG are pictures here, and the size is taken from the header
// before any decoder runs: a few bytes may declare gigabytes of pixels.
TEST(ImageTest, OtherFormatsAndOverLargeHeadersAreRefusedBeforeDecoding) {
    Image tiny;
    ASSERT_TRUE(tiny.initWithColor(4, 4, 10, 20, 30, 255));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(tiny.getData(), 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
    std::string bmpPath = tempFile("tiny.bmp");
    ASSERT_EQ(SDL_SaveBMP(surface, bmpPath.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);

    // The third column is the part of the warning that names the reason. The first JPEG would need
    // 65000 * 65000 * 4 bytes, about 17 GB. The GIF text is given its length of 14 because it
    // holds zero bytes, at which a plain C string would end.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"JPEG of 65000 x 65000", bytesOf(jpegDeclaring(65000, 65000)), "declares 65000 x 65000 pixels"},
        {"JPEG one pixel too wide", bytesOf(jpegDeclaring(Image::kMaxDimension + 1, 1)), "over the limit"},
        {"JPEG of no height", bytesOf(jpegDeclaring(16, 0)), "no readable size"},
        {"BMP", readAll(bmpPath), "neither PNG nor JPEG"},
        {"SVG",
         bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>"),
         "neither PNG nor JPEG"},
        {"GIF", bytesOf(std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)), "neither PNG nor JPEG"},
    };
    for (const auto& c : cases) {
        // A new log for each case, so the counts below start from zero.
        LogLines log(LogLevel::kWarning);
        Image image;
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_TRUE(image.isEmpty()) << c.what;
        EXPECT_EQ(log.count(c.logged), 1) << c.what;
        // Exactly one line in total: the refusal is reported once and nothing else complains about
        // the same bytes.
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

// The decoder quietly fills a JPEG that ends early with grey; it is still
// shown, but the damage is logged.
TEST(ImageTest, ATruncatedJpegIsLogged) {
    Image picture = noise(64);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.getData(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
    std::string jpg = tempFile("noise.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, jpg.c_str(), 90), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    std::vector<uint8_t> whole = readAll(jpg);
    // Noise compresses badly, so the cut falls in the picture data and not in the headers before
    // it.
    std::vector<uint8_t> half(whole.begin(), whole.begin() + long(whole.size() / 2));

    LogLines log(LogLevel::kWarning);
    Image image;
    EXPECT_TRUE(image.initWithData(whole.data(), whole.size()));
    // The whole file has to log nothing, which ties the warning counted below to the missing half.
    EXPECT_TRUE(log.lines.empty());
    // The result is left unchecked, since this test is about the log.
    image.initWithData(half.data(), half.size());
    EXPECT_EQ(log.count("ends early"), 1);
}

std::vector<uint8_t> jpegOf(const Image& picture, const char* name) {
    // SDL takes a pointer to non-const pixels, hence the cast; saving just reads them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.getData()), picture.getWidth(),
                                           picture.getHeight(), 32, picture.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string path = tempFile(name);
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void.
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    return readAll(path);
}

// The offset of the first frame header's height in a JPEG written by SDL_image.
size_t frameSizeAt(const std::vector<uint8_t>& jpeg) {
    // Starts behind the two bytes of the start marker. After FF C0 come two bytes of length and
    // one of precision, so the height is at i + 5 and the width at i + 7; the loop bound keeps
    // both inside the data. Zero can mean "not found", as a real offset is at least 7.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 5;
    return 0;
}

// A proper PNG or JPEG header says which decoder reads the bytes; nothing
// that looks like another format behind it may pick another decoder.
TEST(ImageTest, AnotherFormatsBodyBehindAProperHeaderIsNotDecoded) {
    // Takes ints so that values above 127 need no cast in the lists, and builds the string byte by
    // byte so that zeros stay in it.
    auto of = [](std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out.push_back(static_cast<char>(v));
        return out;
    };
    // A start marker and one complete frame header of 8 x 8 with three components. Its length
    // 0x0011 is 17: 2 for the length itself, 6 for precision, size and component count, and 3 * 3
    // for the components.
    const std::string jpegFrame =
        of({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0, 8, 0, 8, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    // The signature and the IHDR chunk up to its width and height, 8 x 8. It stops there, so the
    // other format's bytes stand where the rest of the chunk belongs.
    const std::string pngFrame =
        of({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 8, 0, 0, 0, 8});
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' fill='red'/></svg>";
    // No zero byte anywhere, so that a loader that looks for text finds the
    // vector picture: a frame of 257 x 257 whose segment holds the picture
    // drawn at that size.
    const std::string drawing =
        "<svg xmlns='http://www.w3.org/2000/svg' width='257' height='257'>"
        "<rect width='257' height='257' fill='red'/>";
    // Padded with spaces to 256 bytes, 6 of them for the closing tag, which makes the segment 2 +
    // 15 + 256 = 273 = 0x0111. Neither length byte is zero then, and a side of 257 is 0x0101, so
    // the size has no zero byte either.
    const std::string bigSvg = drawing + std::string(256 - drawing.size() - 6, ' ') + "</svg>";  // segment 0x0111
    const int segment = 2 + 15 + int(bigSvg.size());
    const std::string svgInFrame =
        of({0xFF, 0xD8, 0xFF, 0xC0, segment >> 8, segment & 0xFF, 8, 1, 1, 1, 1, 3, 1, 0x22, 1, 2, 0x11,
            1,    3,    0x11, 1}) +
        bigSvg;
    const std::string gif =
        of({'G', 'I', 'F', '8', '9', 'a', 8, 0, 8, 0, 0, 0, 0, ',', 0, 0, 0, 0, 8, 0, 8, 0, 0, 2, 2, 'D', 1, 0, ';'});
    const std::string bmp =
        of({'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0x18, 0}) +
        std::string(216, '\x7f');
    // 18 bytes of header and 8 * 8 * 3 = 192 bytes of pixels. TGA has no signature at its start,
    // so a loader that tries formats in turn could take these bytes for one.
    const std::string tga = of({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 0x18, 0}) + std::string(192, '\x7f');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"SVG in a JPEG frame", svgInFrame},         {"SVG behind a JPEG frame", jpegFrame + svg},
        {"SVG behind a PNG header", pngFrame + svg}, {"GIF behind a JPEG frame", jpegFrame + gif},
        {"GIF behind a PNG header", pngFrame + gif}, {"BMP behind a JPEG frame", jpegFrame + bmp},
        {"BMP behind a PNG header", pngFrame + bmp}, {"TGA behind a JPEG frame", jpegFrame + tga},
        {"TGA behind a PNG header", pngFrame + tga},
    };
    for (const auto& c : cases) {
        LogLines log(LogLevel::kWarning);
        Image image;
        EXPECT_FALSE(image.initWithData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size())) << c.what;
        EXPECT_TRUE(image.isEmpty()) << c.what;
        // The header passes the size check in these cases, so the failure has to come from the
        // decoder that the header chose.
        EXPECT_EQ(log.count("cannot decode"), 1) << c.what;
    }
}

// What the JPEG decoder itself reports about missing or damaged data is
// logged, also when the file looks whole from the outside.
TEST(ImageTest, AJpegTheDecoderFindsShortIsLoggedThoughItEndsProperly) {
    const std::vector<uint8_t> whole = jpegOf(noise(64), "noise-whole.jpg");
    std::vector<uint8_t> halfEnded(whole.begin(), whole.begin() + long(whole.size() / 2));
    // FF D9 is the JPEG end marker. With it the file ends as a whole one does, so looking at the
    // last bytes cannot reveal the missing half.
    halfEnded.push_back(0xFF);
    halfEnded.push_back(0xD9);
    std::vector<uint8_t> claimsMore = whole;  // the frame says 1024 x 1024; the data holds 64 x 64
    const size_t at = frameSizeAt(claimsMore);
    ASSERT_NE(at, 0u);
    // Two big-endian bytes each for height and then width: 0x0400 is 1024.
    claimsMore[at] = 0x04, claimsMore[at + 1] = 0x00, claimsMore[at + 2] = 0x04, claimsMore[at + 3] = 0x00;

    const struct {
        const char* what;
        const std::vector<uint8_t>& bytes;
        int side;
    } cases[] = {{"first half and the end marker", halfEnded, 64}, {"a frame larger than its data", claimsMore, 1024}};
    for (const auto& c : cases) {
        LogLines log(LogLevel::kWarning);
        Image image;
        EXPECT_TRUE(image.initWithData(c.bytes.data(), c.bytes.size())) << c.what;
        // The picture keeps the size its header declares, even where the data fills less of it.
        EXPECT_EQ(image.getWidth(), c.side) << c.what;
        EXPECT_EQ(log.count("ends early or is damaged"), 1) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

// A picture is refused before decoding when a side is over what it is for:
// the caller's limit, the engine's default for textures, never past the GL's.
TEST(ImageTest, PicturesOverTheirUsesLimitAreRefusedBeforeDecoding) {
    Image wide;
    // One pixel over the default limit of 4096 in width; the height of 2 keeps the picture small.
    ASSERT_TRUE(wide.initWithColor(Texture2D::kDefaultMaxSide + 1, 2, 9, 9, 9, 255));
    const std::string wideFile = tempFile("wide.png");
    ASSERT_TRUE(wide.saveToPNG(wideFile));
    const std::vector<uint8_t> bytes = readAll(wideFile);

    {
        LogLines log(LogLevel::kWarning);
        EXPECT_EQ(Texture2D::createWithFile(wideFile), nullptr);
        EXPECT_EQ(log.count("over the limit of 4096"), 1);
    }
    Image asked;
    // The same bytes under three limits: 1024 and the default refuse them, the largest accepts
    // them, so the refusals are due to the limit and not to the data.
    EXPECT_FALSE(asked.initWithData(bytes.data(), bytes.size(), 1024));
    EXPECT_FALSE(asked.initWithData(bytes.data(), bytes.size()));
    EXPECT_TRUE(asked.initWithData(bytes.data(), bytes.size(), Image::kMaxDimension));
    // A caller may ask for more than the default, within the GL's maximum.
    if (Texture2D::sideLimit(8192) > Texture2D::kDefaultMaxSide) {
        // Reached only where sideLimit grants more than the default; with a GL maximum of 4096, a
        // texture 4097 wide could not be made.
        Texture2D* texture = Texture2D::createWithFile(wideFile, 8192);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), Texture2D::kDefaultMaxSide + 1);
    }
}

// A full disk, made real with the file-size limit: every save fails, says so,
// and leaves neither a partial file nor its temporary file, nor touches the
// picture saved before.
TEST(ImageTest, SavingOnAFullDiskFailsAndLeavesNoPartialFile) {
    // A folder apart from the one tempFile uses, so that the files counted at the end are this
    // test's own.
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_render_full_disk");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string earlier = (folder / "earlier.png").string();
    Image picture = noise(64);
    ASSERT_TRUE(picture.saveToPNG(earlier));
    const std::vector<uint8_t> earlierBytes = readAll(earlier);
    // The picture has to be larger than the bigger room below, 2048 bytes, or the save would
    // succeed there.
    ASSERT_GT(earlierBytes.size(), 4096u);

    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the saving code can report.
    void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With room 0 the first byte already fails; with 2048 the write fails partway, when part of
    // the file exists.
    for (rlim_t room : {rlim_t(0), rlim_t(2048)}) {
        rlimit limited = saved;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // the soft one again.
        limited.rlim_cur = room;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        LogLines log(LogLevel::kWarning);
        // The results are kept and checked after the limit is lifted, because it holds for every
        // file this process writes, test output sent to a file included.
        const bool savedNew = picture.saveToPNG((folder / "new.png").string());
        const bool savedOver = picture.saveToPNG(earlier);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(savedNew) << room;
        EXPECT_FALSE(savedOver) << room;
        EXPECT_EQ(log.count("cannot save"), 2) << room;
        EXPECT_FALSE(std::filesystem::exists(folder / "new.png")) << room;
        // Saving over an existing picture must leave the old bytes in place when the new ones
        // cannot be written.
        EXPECT_EQ(readAll(earlier), earlierBytes) << room;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
        // The one file left is earlier.png.
        EXPECT_EQ(files, 1) << "a temporary file was left behind, room " << room;
    }
    ::signal(SIGXFSZ, previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace stage::test
