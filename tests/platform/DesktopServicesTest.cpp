/*
 * Runs the game's platform calls against the desktop host: the device id kept in a file, the share
 * and advert calls, and the toasts. The calls reach the host through a table of methods listed
 * under Java class names, so taking a class out of the table shows what the game gets without it.
 * Tests that show a toast put a local layer manager behind the global pointer and a scene in the
 * director, and undo both before the local one goes away.
 */
#include <fstream>

#include "Data/GameUtility.h"
#include "GUI/Toast.h"
#include "Globals.h"
#include "HostFixture.h"
#include "LayerMgr.h"
#include "Platform/DesktopDeviceId.h"
#include "Platform/JNIUtils.h"
#include "scene/LabelTTF.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "support/LogLines.h"

namespace {

// Gives the first line without its line end, or an empty text when the file can't be opened.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

TEST_F(HostTest, DeviceIdIsMadeOncePerFolderAndKeptThere) {
    const std::string first = GameUtility::getIMEI();
    EXPECT_TRUE(DesktopDeviceId::isWellFormed(first)) << first;
    EXPECT_EQ(GameUtility::imei, first);
    EXPECT_EQ(readFile(folder / DesktopDeviceId::kFileName), first);
    EXPECT_EQ(GameUtility::getIMEI(), first);

    const std::filesystem::path other = folder / "other";
    std::filesystem::create_directories(other);
    const std::string second = DesktopDeviceId::get(other.string());
    EXPECT_TRUE(DesktopDeviceId::isWellFormed(second));
    // The id belongs to the folder and not to the machine, so a second folder gets another one.
    EXPECT_NE(second, first);
    // A slash at the end names the same folder and must find the same file.
    EXPECT_EQ(DesktopDeviceId::get(other.string() + "/"), second);
}

TEST_F(HostTest, MalformedDeviceIdFileIsReplaced) {
    // The inputs are an empty line, four characters, 32 characters with capitals, and 34
    // characters.
    for (const char* bad : {"", "1234", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdefff"}) {
        SCOPED_TRACE(bad);
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the id is read.
        std::ofstream(folder / DesktopDeviceId::kFileName) << bad << '\n';
        const std::string id = GameUtility::getIMEI();
        EXPECT_TRUE(DesktopDeviceId::isWellFormed(id)) << id;
        EXPECT_EQ(readFile(folder / DesktopDeviceId::kFileName), id);
    }
}

TEST_F(HostTest, DeviceIdThatCannotBeKeptIsEmpty) {
    LogLines log;
    // An ordinary file stands where the folder should be, so no id file can be made below it,
    // whatever rights the user has.
    std::ofstream(folder / "plain-file") << "x";
    EXPECT_EQ(DesktopDeviceId::get((folder / "plain-file").string()), "");
    EXPECT_EQ(log.count("DesktopDeviceId: cannot"), 1);
}

TEST_F(HostTest, WithoutTheJavaClassTheDeviceIdIsEmpty) {
    stage::JniHostTable::getInstance()->removeClass("com/tav/jni/JNIConnection");
    // The old value shows that a failed call clears the stored id and doesn't leave the last one
    // in place.
    GameUtility::imei = "stale";
    EXPECT_EQ(GameUtility::getIMEI(), "");
    EXPECT_EQ(GameUtility::imei, "");
    EXPECT_FALSE(std::filesystem::exists(folder / DesktopDeviceId::kFileName));
}

TEST_F(HostTest, ShareSaysWhereTheScreenshotWasSavedInAToastAndTheGameGoesOn) {
    stage::Director::getInstance()->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
    stage::Scene* scene = stage::Scene::create();
    LayerMgr layers;
    layers.addLayers(scene);
    LayerMgr* saved = layerMgr;
    // The global points at a local object, so it must be put back before the test returns.
    layerMgr = &layers;
    stage::Director::getInstance()->runWithScene(scene);

    setLanguage(kLanguageEnglish);
    const std::string shot = (folder / DesktopHost::kScreenshotFile).string();
    // The screen names the file; the log keeps where it is.
    const std::string name = DesktopHost::kScreenshotFile;
    auto toastText = [] { return Toast::current() ? Toast::current()->getLabel()->getString() : std::string(); };
    LogLines log(stage::LogLevel::kInfo);
    JNIUtils::shareFacebook();
    EXPECT_EQ(toastText(), "No screenshot to share at " + name);
    // Any content will do: the share call here goes by the file being there, not by its being a
    // real image.
    std::ofstream(shot) << "png";
    JNIUtils::shareFacebook();
    EXPECT_EQ(toastText(), "Screenshot saved to " + name);
    EXPECT_EQ(log.count("Screenshot saved to " + shot), 1);
    EXPECT_EQ(platform.getLastMessage(), "");  // no modal box
    EXPECT_EQ(platform.step(5), 5);            // frames go on while it shows

    setLanguage(kLanguageVietnamese);
    JNIUtils::shareFacebook();
    EXPECT_EQ(toastText(), "Đã lưu ảnh chụp màn hình tại " + name);
    // A message of any length fits the screen, plate and all.
    for (const std::string& text : {toastText(), std::string("Screenshot saved to ") + std::string(120, 'x')}) {
        // The second text has 20 + 120 = 140 characters, far more than a 480-wide design would
        // show at full size, so the toast has to adapt.
        Toast::makeToast(2, text.c_str());
        const Toast* toast = Toast::current();
        ASSERT_NE(toast, nullptr);
        // The plate's own width times the toast's scale is what takes up the screen. A missing
        // plate gives 0 and fails the first check below.
        const float shown =
            toast->getBackground() ? toast->getBackground()->getContentSize().width * toast->getScale() : 0;
        EXPECT_GT(shown, 0) << text;
        EXPECT_LE(shown, stage::Director::getInstance()->getVisibleSize().width) << text;
    }
    stage::Director::getInstance()->reset();
    layerMgr = saved;
}

TEST_F(HostTest, AdvertShowsNothingAndLogsTheAsk) {
    LogLines log;
    JNIUtils::showAdsFull();
    EXPECT_EQ(log.count("advert was asked for"), 1);
    EXPECT_EQ(platform.getLastMessage(), "");
    EXPECT_EQ(platform.getChoiceCount(), 0);
}

TEST_F(HostTest, WithoutTheJavaClassShareAndAdvertDoNothing) {
    stage::JniHostTable::getInstance()->clear();
    LogLines log;
    JNIUtils::shareFacebook();
    JNIUtils::showAdsFull();
    EXPECT_EQ(platform.getLastMessage(), "");
    EXPECT_EQ(log.count("no host method com/tav/dorrik/KedJNI.shareFacebook()V"), 1);
    EXPECT_EQ(log.count("no host method com/tav/dorrik/KedJNI.showAdsFull()V"), 1);
    // Two lines in all means that each call logs its missing method once and nothing else.
    EXPECT_EQ(log.lines.size(), 2u);
}

// The toasts are the game's own Toast on layer 5, shown for 3.5 s or 2 s plus
// the two fades.
TEST_F(HostTest, ToastsAreTheGamesToastWithLongAndShortTimes) {
    struct Case {
        void (CDialog::*show)(const char*);
        float seconds;
    };
    const Case cases[] = {{&CDialog::showToastWithLongTime, DesktopHost::kLongToastSeconds},
                          {&CDialog::showToastWithShortTime, DesktopHost::kShortToastSeconds}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The cases share one director, so each starts from a reset and sets the platform,
        // resolution and scene again.
        stage::Director::getInstance()->reset();
        stage::Director::getInstance()->setPlatform(&platform);
        stage::Director::getInstance()->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
        stage::Scene* scene = stage::Scene::create();
        LayerMgr layers;
        layers.addLayers(scene);
        LayerMgr* saved = layerMgr;
        layerMgr = &layers;
        stage::Director::getInstance()->runWithScene(scene);

        (CDialog::shared()->*c.show)("Đã lưu ✓");
        Toast* toast = Toast::current();
        ASSERT_NE(toast, nullptr);
        // The fade in and the fade out come on top of the time asked for. At 60 frames a second
        // the 2 s toast lasts 120 frames plus the fades.
        const float shown = c.seconds + 2 * Toast::kFadeSeconds;
        const int frames = static_cast<int>(shown * 60);
        // Looks 6 frames before the end and then 6 frames after it, a margin of 0.1 s each way for
        // rounding.
        platform.step(frames - 6);
        EXPECT_TRUE(toast->isVisible());
        platform.step(12);
        // The toast is hidden and not destroyed when its time is up, so the pointer can still be
        // asked.
        EXPECT_FALSE(toast->isVisible());
        // The director lets go of the scene while the local layer manager still exists; only then
        // does the global get its old value back.
        stage::Director::getInstance()->reset();
        layerMgr = saved;
    }
}
