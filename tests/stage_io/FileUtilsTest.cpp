/*
 * Checks how FileUtils turns names into paths, reads whole files and chooses its writable folder.
 * All cases work on the one shared instance and on environment variables of the process, so a
 * setting left behind would change the result of a later case. The lookup case uses a fixed folder
 * tree in which the same file name exists at several levels, while the reading cases write their
 * own files into temporary folders. Failed reads are judged by three things together: the return
 * value, the emptied output and the number of log lines.
 */
#include "io/FileUtils.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "IoTestSupport.h"

namespace stage {
namespace {

using testing::LogCapture;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Ends in a slash, as the root getter's result does, so expected paths are formed by plain
// joining.
const std::string kRoot = std::string(TOBBLE_TEST_FIXTURES) + "/io/root/";

// Puts the shared instance back the way each test found it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = files()->getResourceRoot();
        _searchPaths = files()->getSearchPaths();
    }
    void TearDown() override {
        files()->setResourceRoot(_root);
        files()->setSearchPaths(_searchPaths);
        // An empty path drops the override, so the next test gets the folder from the environment
        // or the default again.
        files()->setWritablePath("");
        ::unsetenv("STAGE_WRITABLE_PATH");
        ::unsetenv("STAGE_RESOURCE_ROOT");
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

private:
    std::string _root;
    std::vector<std::string> _searchPaths;
};

TEST_F(FileUtilsTest, LooksUpSearchPathsInOrderThenTheRoot) {
    // Given without the final slash, which the setter has to add.
    files()->setResourceRoot(std::string(TOBBLE_TEST_FIXTURES) + "/io/root");
    EXPECT_EQ(files()->getResourceRoot(), kRoot);

    // One entry lacks the final slash and one has it; both must join correctly.
    files()->setSearchPaths({"hd", "sd/"});
    // The root has a greeting.txt too, so this shows that a search path wins over the root.
    EXPECT_EQ(files()->fullPathForFilename("greeting.txt"), kRoot + "hd/greeting.txt");
    EXPECT_EQ(files()->fullPathForFilename("only-sd.txt"), kRoot + "sd/only-sd.txt");
    // A miss gives the name back unchanged, not an empty string, so a caller needs isFileExist to
    // tell a miss from a hit.
    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "missing.txt");
    EXPECT_TRUE(files()->isFileExist("only-sd.txt"));
    EXPECT_FALSE(files()->isFileExist("missing.txt"));
    EXPECT_FALSE(files()->isFileExist("hd"));  // a folder is not a file
    EXPECT_FALSE(files()->isFileExist(""));

    files()->setSearchPaths({"sd", kRoot + "hd"});  // an absolute entry stands as it is
    // The entry tried first, sd, has no greeting.txt, so the search goes on to the next one.
    EXPECT_EQ(files()->fullPathForFilename("greeting.txt"), kRoot + "hd/greeting.txt");

    files()->setSearchPaths({});
    EXPECT_EQ(files()->fullPathForFilename("greeting.txt"), kRoot + "greeting.txt");
    // The content tells which copy was read: this is the one directly under the root.
    EXPECT_EQ(files()->getStringFromFile("greeting.txt"), "root");
    EXPECT_EQ(files()->fullPathForFilename("hd/greeting.txt"), kRoot + "hd/greeting.txt");

    // An absolute name is never looked up elsewhere.
    EXPECT_EQ(files()->fullPathForFilename("/no/such/greeting.txt"), "/no/such/greeting.txt");
    EXPECT_EQ(files()->fullPathForFilename(kRoot + "sd/only-sd.txt"), kRoot + "sd/only-sd.txt");
}

TEST_F(FileUtilsTest, DefaultRootComesFromTheEnvironmentWhenSet) {
    TempDir dir;
    ::setenv("STAGE_RESOURCE_ROOT", dir.path().c_str(), 1);
    // An empty root asks for the default, which is worked out from the environment at this call.
    // That is why the variable is set before it and the call is repeated after the variable is
    // removed.
    files()->setResourceRoot("");
    EXPECT_EQ(files()->getResourceRoot(), dir.path() + "/");

    ::unsetenv("STAGE_RESOURCE_ROOT");
    files()->setResourceRoot("");
    const std::string& root = files()->getResourceRoot();
    // With fewer than seven characters the subtraction below would wrap around and substr would
    // throw.
    ASSERT_GE(root.size(), 7u);
    EXPECT_EQ(root.substr(root.size() - 7), "assets/");
}

TEST_F(FileUtilsTest, ReadsWholeFilesWithOddNamesByteForByte) {
    TempDir dir;
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after "a". The space after \x01 also matters: without it the "e" would be read as part of
    // the hex escape.
    const std::string bytes("a\0b\r\n\xff\x01 end", 11);
    // Names a shell would trip over: the read must not go through one.
    const std::vector<std::string> names = {
        "plain.bin",       "with space.bin", "quote'\"s.bin", "$(touch pwned).bin", "semi;colon|pipe&.bin",
        "line\nbreak.bin", "-dash.bin",      "ünï.bin"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        writeFile(dir.file(name), bytes);
        std::vector<uint8_t> data;
        ASSERT_TRUE(files()->getFileData(dir.file(name), data));
        EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
        EXPECT_TRUE(files()->getFileData(dir.file(name), "r", data));
        EXPECT_EQ(files()->getStringFromFile(dir.file(name)), bytes);
    }
    EXPECT_FALSE(::access(dir.file("pwned").c_str(), F_OK) == 0);

    writeFile(dir.file("empty"), "");
    // Filled beforehand, so the test sees that reading an empty file succeeds and still clears old
    // content.
    std::vector<uint8_t> data = {1, 2, 3};
    EXPECT_TRUE(files()->getFileData(dir.file("empty"), data));
    EXPECT_TRUE(data.empty());

    // Larger than one read chunk.
    std::string large(200000, 'x');
    // The last byte differs from the rest, so a lost or repeated final chunk cannot pass
    // unnoticed.
    large[199999] = 'y';
    writeFile(dir.file("large"), large);
    EXPECT_EQ(files()->getStringFromFile(dir.file("large")), large);
}

TEST_F(FileUtilsTest, FailedReadsAreEmptyAndLoggedOnce) {
    TempDir dir;
    writeFile(dir.file("keep.txt"), "kept");
    struct Case {
        std::string path;
        const char* mode;
    };
    const std::vector<Case> cases = {
        {dir.file("missing.txt"), "rb"},
        {dir.path(), "rb"},            // a folder
        {"", "rb"},                    // no name
        {dir.file("keep.txt"), "wb"},  // a read never truncates
        {dir.file("keep.txt"), "r+"},
        {dir.file("keep.txt"), "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.mode);
        // Created anew for each case, so the count of one line belongs to that read alone.
        LogCapture log;
        // Starts with a byte in it to show that a failed read clears the output too.
        std::vector<uint8_t> data = {1};
        EXPECT_FALSE(files()->getFileData(c.path, c.mode, data));
        EXPECT_TRUE(data.empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Opening this file with "wb" would have cut it to nothing, so its content shows that the mode
    // was refused before any open.
    EXPECT_EQ(readFile(dir.file("keep.txt")), "kept");
    LogCapture log;
    EXPECT_EQ(files()->getStringFromFile(dir.file("missing.txt")), "");
}

TEST_F(FileUtilsTest, WritablePathOverrideEnvironmentAndDefault) {
    TempDir dir;
    const char* oldDataHome = std::getenv("XDG_DATA_HOME");
    // The text is copied because a later setenv may invalidate the pointer from getenv. After this
    // the pointer only tells whether the variable was set.
    std::string savedDataHome = oldDataHome ? oldDataHome : "";
    ::setenv("XDG_DATA_HOME", (dir.path() + "/xdg").c_str(), 1);
    EXPECT_EQ(files()->getWritablePath(), dir.path() + "/xdg/tobble/");

    ::setenv("STAGE_WRITABLE_PATH", (dir.path() + "/env").c_str(), 1);
    // This variable wins over XDG_DATA_HOME, which is still set, and names the folder itself: only
    // a slash is added, no "tobble/".
    EXPECT_EQ(files()->getWritablePath(), dir.path() + "/env/");

    // A path set in code wins over both variables. Two levels are missing here, so the folder has
    // to be created with its parent.
    files()->setWritablePath(dir.path() + "/set/deep");
    std::string path = files()->getWritablePath();
    EXPECT_EQ(path, dir.path() + "/set/deep/");
    struct stat info;
    // Must succeed before the next line, since stat fills `info` only on success.
    ASSERT_EQ(::stat(path.c_str(), &info), 0);  // created on first use
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    files()->setWritablePath("");
    EXPECT_EQ(files()->getWritablePath(), dir.path() + "/env/");
    // TearDown clears only the two STAGE_ variables, so this one has to be put back here.
    if (oldDataHome) {
        ::setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

// Without HOME the folder is the account's own, never one under a shared
// folder that another user could have made first.
TEST_F(FileUtilsTest, WithoutHomeTheWritableFolderIsTheAccountsOwn) {
    const char* keptHome = std::getenv("HOME");
    const char* keptDataHome = std::getenv("XDG_DATA_HOME");
    // Copies are taken before the variables are removed, as the pointers may not stay valid.
    const std::string home = keptHome ? keptHome : "", dataHome = keptDataHome ? keptDataHome : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    // The result is kept and the environment restored before anything is checked, so a failing
    // assertion cannot leave later tests without HOME.
    const std::string folder = files()->getWritablePath();
    if (keptHome) ::setenv("HOME", home.c_str(), 1);
    if (keptDataHome) ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

    // Searching from the end with start 0 can match only at the very beginning, so npos means the
    // path does not start with /tmp.
    EXPECT_EQ(folder.rfind("/tmp", 0), std::string::npos) << folder;
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // With both variables gone, the home folder comes from the user database and the usual
    // .local/share is added to it.
    EXPECT_EQ(folder, std::string(account->pw_dir) + "/.local/share/tobble/");
}

}  // namespace
}  // namespace stage
