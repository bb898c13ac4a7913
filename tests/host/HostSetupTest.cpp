/*
 * Checks two start-up steps of the host against real files: reading the scripted taps and
 * preparing the data folder. Both functions answer a bool and put the reason for a refusal on
 * standard error, so the tests capture that stream around the call and search it. The inputs are
 * built in a scratch folder, which a test removes at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostSetup.h"
#include "io/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test's own.
fs::path scratch(const std::string& name) {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id left.
    const fs::path folder = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The stream is a temporary that closes at the end of the statement, so the text is written out
// before the caller goes on.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(HostSetup, TapsComeFromTheFileOrEveryFewSecondsAndABadFileIsRefusedWithItsReason) {
    const fs::path folder = scratch("host_taps");
    writeText(folder / "good", "# two taps\n0.5\n1 10 20\n");
    writeText(folder / "bad", "0.5\nsoon\n");
    fs::create_directories(folder / "a-folder");
    struct Case {
        std::string file;  // empty: --tap-every 0.5 over 2 s
        bool ok;
        size_t taps;
        std::string message;  // on standard error
    } cases[] = {
        {"", true, 3, ""},
        {"good", true, 2, ""},
        {"missing", false, 0, "cannot read the taps file"},
        // A folder opens as a stream and reads as nothing: not an empty list of taps.
        {"a-folder", false, 0, "cannot read the taps file"},
        {"bad", false, 0, "line 2: 'soon'"},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        options.headless = true;
        options.seconds = 2;
        if (c.file.empty()) {
            // Gives taps at 0.5, 1.0 and 1.5; the next would fall on the 2 s end and is left out,
            // hence three.
            options.tapEvery = 0.5;
        } else {
            options.tapsFile = (folder / c.file).string();
        }
        std::vector<ScriptedTap> taps;
        ::testing::internal::CaptureStderr();
        const bool ok = readTaps(options, "tobble", taps);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.ok) << c.file;
        if (ok) {
            EXPECT_EQ(taps.size(), c.taps) << c.file;
        }
        if (c.message.empty()) {
            EXPECT_EQ(said, "") << c.file;
        } else {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(said.rfind("tobble: ", 0), 0u) << said;
            EXPECT_NE(said.find(c.message), std::string::npos) << said;
        }
    }
    fs::remove_all(folder);
}

TEST(HostSetup, TheDataFolderIsMadeAndWritableOrTheRunDoesNotStart) {
    const fs::path folder = scratch("host_data");
    stage::FileUtils* files = stage::FileUtils::getInstance();
    const std::string before = files->getWritablePath();

    LaunchOptions options;
    options.headless = true;
    options.dataDir = (folder / "new" / "data").string();
    ASSERT_TRUE(prepareHost(options, "tobble"));
    EXPECT_TRUE(fs::is_directory(options.dataDir));
    EXPECT_EQ(fs::path(files->getWritablePath()).lexically_normal().string().find(options.dataDir), 0u);

    // A folder that cannot be made (a file is in its way) is refused, and the
    // writable folder stays as it was.
    writeText(folder / "file", "x");
    // The first call moved the shared writable folder; putting it back lets the last check show
    // that a refused call leaves it alone.
    files->setWritablePath(before);
    options.dataDir = (folder / "file" / "data").string();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(prepareHost(options, "tobble"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tobble: cannot use '" + options.dataDir + "' as the data folder"), std::string::npos) << said;
    EXPECT_EQ(files->getWritablePath(), before);
    fs::remove_all(folder);
}

}  // namespace
