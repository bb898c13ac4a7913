/*
 * Follows the picture an avatar shows: the default one at creation, then the one stored under its
 * name or downloaded. Two queues lie in between, the downloader's and the texture loader's, and
 * the tests run frames to move them on. A test that expects a new picture waits with showsWidth();
 * one that expects no change calls settle() first, as an early look would prove nothing. The
 * avatars are kept in held until tear-down, so they are still there when a late result comes in.
 */
#include <string>
#include <vector>

#include "Network/download/CAvatar.h"
#include "download/DownloadFixture.h"
#include "render/Texture2D.h"
#include "support/LogLines.h"
#include "support/PictureBytes.h"

namespace downloadtest {
namespace {

// The default picture 480_800/avatar_0.jpg is 128 x 128 and the non-player
// picture common/defaultAvatar.png 96 x 96; the served pictures have sizes of
// their own, so the texture's width tells what is shown.
constexpr int kDefaultSide = 128;
constexpr int kNpcSide = 96;

class CAvatarTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        // Stored later under names ending in .jpg although they are PNG data, so the tests also
        // need the reader to go by the content, not the file ending.
        server.route("/p/wide.png", okPage(pngBytes(scratch, 20, 10, 200, 40, 40)));
        server.route("/p/square.png", okPage(pngBytes(scratch, 30, 30, 40, 200, 40)));
        // Served as a normal page, so the download succeeds and the failure comes when the stored
        // file is read.
        server.route("/p/page.html", okPage("<html>not a picture</html>"));
        server.route("/p/bomb.jpg", okPage(jpegDeclaring(65000, 65000)));
    }
    void TearDown() override {
        for (CAvatar* avatar : held) avatar->release();
        DownloadFixture::TearDown();
    }
    // Keeps the autoreleased avatar for the whole test.
    CAvatar* keep(CAvatar* avatar) {
        if (avatar) {
            avatar->retain();
            held.push_back(avatar);
        }
        return avatar;
    }
    CAvatar* make(const char* name, const std::string& url, const std::string& defaultImage = "") {
        return keep(CAvatar::create(name, url.c_str(), defaultImage));
    }
    static int shownWidth(CAvatar* avatar) { return avatar->getTexture() ? avatar->getTexture()->getPixelsWide() : -1; }
    bool showsWidth(CAvatar* avatar, int width) {
        return framesUntil([&] { return shownWidth(avatar) == width; });
    }
    // Frames until the downloader and the texture loader have nothing left.
    bool settle() {
        // A finished download can start a texture load, so an empty downloader isn't enough; both
        // counts must be 0 in the same check.
        return framesUntil([] {
            return AsyncDownloadFile::shared()->getPendingCount() == 0 &&
                   stage::TextureCache::getInstance()->getPendingAsyncCount() == 0;
        });
    }

    std::vector<CAvatar*> held;
};

TEST_F(CAvatarTest, ShowsTheDefaultPictureAtOnceThenSwapsToTheDownloadedPicture) {
    CAvatar* avatar = make("1234", server.url("/p/wide.png"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getDefaultImage(), "avatar_0.jpg");
    EXPECT_EQ(shownWidth(avatar), kDefaultSide);
    EXPECT_EQ(avatar->getContentSize(), stage::Size(kDefaultSide, kDefaultSide));
    // The path comes from the name "1234"; the URL's own file name and its .png ending play no
    // part.
    EXPECT_EQ(avatar->getImagePath(), writable + "1234.jpg");
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 1);

    ASSERT_TRUE(showsWidth(avatar, 20));
    EXPECT_EQ(avatar->getTexture()->getPixelsHigh(), 10);
    // The texture is 20 x 10 and is shown whole, yet the frame stays at the default picture's 128
    // x 128. The quad therefore runs from (0, 0) to (128, 128), stretching the picture 6.4 times
    // across and 12.8 times up.
    EXPECT_EQ(avatar->getTextureRect(), stage::Rect(0, 0, 20, 10));
    EXPECT_EQ(avatar->getContentSize(), stage::Size(kDefaultSide, kDefaultSide)) << "the frame keeps its size";
    const stage::Quad& quad = avatar->getQuad();
    EXPECT_EQ(quad.bl.x, 0);
    EXPECT_EQ(quad.bl.y, 0);
    EXPECT_EQ(quad.tr.x, kDefaultSide);
    EXPECT_EQ(quad.tr.y, kDefaultSide);
    EXPECT_TRUE(fileExists(writable + "1234.jpg"));
    EXPECT_EQ(server.hits("/p/wide.png"), 1);
}

TEST_F(CAvatarTest, AStoredPictureIsShownWithoutDownloading) {
    CAvatar* first = make("42", server.url("/p/wide.png"));
    ASSERT_TRUE(showsWidth(first, 20));
    ASSERT_TRUE(settle());

    CAvatar* second = make("42", server.url("/p/wide.png"));
    EXPECT_EQ(shownWidth(second), 20) << "the texture cache already holds the stored picture";
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 0);

    // A file left by an earlier run, not yet in the texture cache.
    writeFile(writable + "77.jpg", readFile(writable + "42.jpg"));
    // The stored copy is 20 wide and this URL's picture 30, so the width tells which one was used.
    // Reading the file takes frames, hence the default picture first.
    CAvatar* third = make("77", server.url("/p/square.png"));
    EXPECT_EQ(shownWidth(third), kDefaultSide);
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 0);
    ASSERT_TRUE(showsWidth(third, 20));
    EXPECT_EQ(server.hits("/p/wide.png"), 1);
    EXPECT_EQ(server.hits("/p/square.png"), 0);
}

TEST_F(CAvatarTest, ANamedDefaultPictureComesFromTheBucketFolder) {
    stage::Image image;
    image.initWithColor(40, 40, 10, 10, 200, 255);
    files->createDirectory(scratch + "480_800");
    image.saveToPNG(scratch + "480_800/mine.png");
    files->setSearchPaths({scratch});
    CAvatar* avatar = make("5", server.url("/p/square.png"), "mine.png");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getDefaultImage(), "mine.png");
    EXPECT_EQ(shownWidth(avatar), 40);
    ASSERT_TRUE(showsWidth(avatar, 30));
    // The frame follows the default picture in use, 40 x 40 here, and not the 30 x 30 picture that
    // replaced it.
    EXPECT_EQ(avatar->getContentSize(), stage::Size(40, 40));
}

TEST_F(CAvatarTest, NonPlayersAndEmptyUrlsNeverDownload) {
    CAvatar* npc = make("9", server.url("/p/wide.png@NPC"));
    ASSERT_NE(npc, nullptr);
    CAvatar* none = make("10", "");
    ASSERT_NE(none, nullptr);
    CAvatar* player = make("11", server.url("/p/wide.png"));
    ASSERT_TRUE(showsWidth(player, 20));
    // Same marker, other outcome: in create() it leaves the first picture, 128 wide, while in
    // setImage() it switches to the one 96 wide.
    player->setImage("11", server.url("/x@NPC").c_str());
    EXPECT_EQ(shownWidth(player), kNpcSide) << "a non-player shows the default_avatar picture";
    player->setImage("12", "");
    EXPECT_EQ(shownWidth(player), kNpcSide) << "an empty url changes nothing";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.totalHits(), 1);
    EXPECT_EQ(shownWidth(npc), kDefaultSide) << "created for a non-player, it shows its first picture";
    EXPECT_FALSE(fileExists(writable + "9.jpg"));
    EXPECT_FALSE(fileExists(writable + "10.jpg"));
}

TEST_F(CAvatarTest, FilePathsComeFromPlainNamesOnly) {
    EXPECT_EQ(CAvatar::filePathFromUrl("1234", "http://anything/else.png"), writable + "1234.jpg");
    EXPECT_EQ(CAvatar::filePathFromUrl("1234", nullptr), writable + "1234.jpg");
    LogLines log(stage::LogLevel::kWarning);
    const std::vector<const char*> unsafe = {"../escape", "a/b", "/abs", "a\\b", ".hidden", "..", "", nullptr};
    for (const char* name : unsafe) {
        SCOPED_TRACE(name ? name : "(null)");
        EXPECT_EQ(CAvatar::filePathFromUrl(name, "http://x/"), "");
        CAvatar* avatar = make(name, server.url("/p/wide.png"));
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(shownWidth(avatar), kDefaultSide);
        EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 0);
    }
    // Two calls are made with each of the eight names, filePathFromUrl() and create(), but eight
    // warnings are expected and not sixteen.
    EXPECT_EQ(log.count("is not a plain file name"), static_cast<int>(unsafe.size()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_FALSE(fileExists(scratch + "escape.jpg"));
}

TEST_F(CAvatarTest, ADefaultPictureThatCannotBeLoadedGivesNoAvatarAndNoDownload) {
    EXPECT_EQ(make("6", server.url("/p/square.png"), "nothing-here.png"), nullptr);
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.totalHits(), 0);
}

TEST_F(CAvatarTest, AFailedOrUnreadableDownloadKeepsTheDefaultPicture) {
    LogLines log(stage::LogLevel::kWarning);
    // The two fail at different stages: "20" in the transfer, so nothing is stored, and "21" when
    // the stored page is read. That is why one removal is logged, not two.
    CAvatar* missing = make("20", server.url("/p/missing.png"));
    CAvatar* page = make("21", server.url("/p/page.html"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownWidth(missing), kDefaultSide);
    EXPECT_EQ(shownWidth(page), kDefaultSide);
    EXPECT_FALSE(fileExists(writable + "20.jpg")) << "an error page is not stored";
    EXPECT_FALSE(fileExists(writable + "21.jpg")) << "a stored file that is no picture is dropped";
    EXPECT_EQ(log.count("cannot be read; removed"), 1);

    // So the next avatar of that name fetches it again.
    make("21", server.url("/p/page.html"));
    ASSERT_TRUE(settle());
    // Had the unreadable file stayed, the second avatar named "21" would have taken it as a stored
    // picture and the count would still be 1.
    EXPECT_EQ(server.hits("/p/page.html"), 2);
}

// A small download that declares a huge picture is refused from its header,
// once, on the loader's thread: the main thread never decodes it again.
TEST_F(CAvatarTest, APictureBombIsRefusedOnceWithoutDecoding) {
    LogLines log(stage::LogLevel::kWarning);
    CAvatar* bomb = make("22", server.url("/p/bomb.jpg"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownWidth(bomb), kDefaultSide);
    // At four bytes a pixel the declared size would need 16.9 billion bytes once decoded. A second
    // attempt would log the size again, so the count of 1 shows a single refusal.
    EXPECT_EQ(log.count("65000 x 65000"), 1);
    EXPECT_EQ(log.count("cannot be read; removed"), 1);
    EXPECT_FALSE(fileExists(writable + "22.jpg"));
}

// An avatar is small on screen: a picture over its side limit is refused
// before decoding, and the pictures the cache keeps for avatars stay within
// a budget, the ones shown longest ago dropped first.
TEST_F(CAvatarTest, AvatarPicturesHaveASideLimitAndACacheBudget) {
    {
        LogLines log(stage::LogLevel::kWarning);
        // 1025 x 4 pixels: one side over the limit is enough, however small the picture is
        // otherwise.
        writeFile(writable + "wide.jpg", pngBytes(scratch, CAvatar::kMaxPictureSide + 1, 4, 9, 9, 9));
        CAvatar* wide = make("wide", server.url("/p/wide.png"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(shownWidth(wide), kDefaultSide);
        EXPECT_EQ(log.count("over the limit of 1024"), 1);
    }
    // One picture takes 1024 x 1024 x 4 = 4,194,304 bytes. If the budget held 8 of them, 10 would
    // be made: the ninth already forces "big0" out, and the tenth goes one further.
    const size_t pictureBytes = size_t(CAvatar::kMaxPictureSide) * CAvatar::kMaxPictureSide * 4;
    const int count = int(CAvatar::kCacheBudgetBytes / pictureBytes) + 2;
    const std::string largest = pngBytes(scratch, CAvatar::kMaxPictureSide, CAvatar::kMaxPictureSide, 5, 6, 7);
    std::vector<CAvatar*> shown;
    for (int i = 0; i < count; ++i) {
        const std::string name = "big" + std::to_string(i);
        writeFile(writable + name + ".jpg", largest);
        shown.push_back(make(name.c_str(), server.url("/p/wide.png")));
        // Waiting here fixes the order in which the pictures are shown, so "big0" is the one shown
        // longest ago.
        ASSERT_TRUE(showsWidth(shown.back(), CAvatar::kMaxPictureSide)) << i;
        EXPECT_LE(CAvatar::cachedPictureBytes(), CAvatar::kCacheBudgetBytes) << i;
    }
    stage::TextureCache* cache = stage::TextureCache::getInstance();
    EXPECT_EQ(cache->textureForKey(writable + "big0.jpg"), nullptr) << "the oldest is dropped from the cache";
    EXPECT_NE(cache->textureForKey(writable + "big" + std::to_string(count - 1) + ".jpg"), nullptr);
    // Leaving the cache gives up the cache's hold on the texture; the avatar's own hold keeps it
    // alive.
    EXPECT_EQ(shownWidth(shown.front()), CAvatar::kMaxPictureSide) << "an avatar keeps the picture it shows";
}

TEST_F(CAvatarTest, ALaterSetImageWinsOverAnEarlierDownload) {
    writeFile(writable + "31.jpg", pngBytes(scratch, 30, 30, 1, 2, 3));
    CAvatar* avatar = make("30", server.url("/p/wide.png"));
    // No frame runs between the two calls, so the download for "30" is still undelivered when the
    // name changes. Width 30 belongs to the stored 31.jpg; the download would show 20.
    avatar->setImage("31", server.url("/p/square.png").c_str());
    ASSERT_TRUE(showsWidth(avatar, 30));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownWidth(avatar), 30) << "the download for 30 arrived later and is not shown";
    EXPECT_EQ(avatar->getImagePath(), writable + "31.jpg");
    EXPECT_TRUE(fileExists(writable + "30.jpg")) << "it is still stored for next time";
    EXPECT_EQ(server.hits("/p/square.png"), 0);
}

TEST_F(CAvatarTest, PlainAvatarsFromATextureOrAFrameName) {
    EXPECT_EQ(CAvatar::create(static_cast<stage::Texture2D*>(nullptr)), nullptr);
    EXPECT_EQ(CAvatar::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(CAvatar::createWithSpriteFrame("common/none.png"), nullptr);
    CAvatar* framed = keep(CAvatar::createWithSpriteFrame(default_avatar));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(shownWidth(framed), kNpcSide);
    // Built on the first avatar's texture; with no default picture involved, the frame takes the
    // texture's 96 x 96.
    CAvatar* textured = keep(CAvatar::create(framed->getTexture()));
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->getContentSize(), stage::Size(kNpcSide, kNpcSide));
}

}  // namespace
}  // namespace downloadtest
