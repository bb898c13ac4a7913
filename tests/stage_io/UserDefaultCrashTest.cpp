// Kills a writer process at random moments while it flushes, and checks that
// the file always holds one whole, earlier flushed state. Uses fork, no threads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "IoTestSupport.h"
#include "io/UserDefault.h"

namespace stage {
namespace {

using Clock = std::chrono::steady_clock;

std::string checkFor(int counter) { return "check-" + std::to_string(counter * 7919 + 13); }

// Sizes vary so that a torn write would show up as a short or mixed payload.
std::string payloadFor(int counter) {
    return std::string(static_cast<size_t>(counter % 40 + 1) * 997, static_cast<char>('a' + counter % 26));
}

[[noreturn]] void runWriter(const std::string& path) {
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(path);
    int counter = store->getIntegerForKey("counter", 0);
    pid_t parent = ::getppid();
    auto giveUp = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        ++counter;
        store->setStringForKey("payload", payloadFor(counter));
        store->setIntegerForKey("counter", counter);
        store->setStringForKey("check", checkFor(counter));
        store->flush();
        // Never outlive the test if the kill does not come.
        if (::getppid() != parent || Clock::now() > giveUp) ::_exit(1);
    }
}

TEST(UserDefaultCrashTest, FileHoldsTheLastWholeFlushAfterAKillAtAnyMoment) {
    testing::TempDir dir;
    const std::string path = dir.file("UserDefault.xml");
    UserDefault* store = UserDefault::getInstance();
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> shortDelay(0, 3000);
    std::uniform_int_distribution<int> longDelay(4000, 20000);

    const int kKills = 200;
    const auto deadline = Clock::now() + std::chrono::seconds(8);
    int lastSeen = 0;
    int kills = 0;
    int killedMidFlush = 0;  // a temporary file was left behind
    for (; kills < kKills && Clock::now() < deadline; ++kills) {
        std::fflush(nullptr);  // nothing buffered may be written twice
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) runWriter(path);
        ::usleep(static_cast<useconds_t>(kills % 3 == 2 ? longDelay(random) : shortDelay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

        if (::access((path + ".tmp").c_str(), F_OK) == 0) ++killedMidFlush;
        store->setFilePath(path);
        ASSERT_TRUE(store->reload()) << "after kill " << kills;
        if (!store->hasKey("counter")) {
            ASSERT_EQ(lastSeen, 0) << "a flushed state went missing after kill " << kills;
            continue;
        }
        int counter = store->getIntegerForKey("counter", -1);
        ASSERT_GE(counter, lastSeen) << "went back in time after kill " << kills;
        ASSERT_EQ(store->getStringForKey("check"), checkFor(counter)) << "after kill " << kills;
        ASSERT_EQ(store->getStringForKey("payload"), payloadFor(counter)) << "after kill " << kills;
        lastSeen = counter;
    }
    store->setFilePath("");

    EXPECT_GE(kills, 50) << "too few kills in the time allowed";
    EXPECT_GT(lastSeen, 0) << "the writer never finished a flush";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
    std::printf("[ info ] %d kills, %d during a flush, last counter %d\n", kills, killedMidFlush, lastSeen);
}

}  // namespace
}  // namespace stage
