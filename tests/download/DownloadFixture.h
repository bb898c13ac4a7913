#pragma once

// Shared set-up of the downloader and avatar tests: a loopback HTTP server, a
// fresh writable folder per test, the game's assets as resource root, and
// frames driven through the director's scheduler on the test's thread.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LoopbackHttpServer.h"
#include "Network/download/AsyncDownloadFile.h"
#include "ScreenUtils.h"
#include "base/AutoreleasePool.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "run/Director.h"
#include "run/Scheduler.h"

namespace downloadtest {

constexpr float kFrame = 1.0f / 60;
// Upper bound on any wait for the worker or the texture loader.
constexpr auto kPatience = std::chrono::seconds(10);

using Reply = LoopbackHttpServer::Reply;

inline Reply page(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}
inline Reply okPage(std::string body) { return page(200, std::move(body)); }
inline Reply redirect(int status, std::string location) {
    Reply r = page(status, "");
    r.location = std::move(location);
    return r;
}
// A 200 that announces `announced` bytes and sends only `body`.
inline Reply cutShort(std::string body, size_t announced) {
    Reply r = okPage(std::move(body));
    r.announcedLength = announced;
    return r;
}
inline Reply slowPage(std::string body, int delayMs) {
    Reply r = okPage(std::move(body));
    r.delayMs = delayMs;
    return r;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes of a width x height PNG of one colour.
inline std::string pngBytes(const std::string& scratch, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    stage::Image image;
    image.initWithColor(width, height, r, g, b, 255);
    const std::string path = scratch + "picture.png";
    image.saveToPNG(path);
    std::string bytes = readFile(path);
    std::remove(path.c_str());
    return bytes;
}

class DownloadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        char pattern[] = "/tmp/download_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        scratch = std::string(made) + "/";
        writable = scratch + "writable/";
        files->createDirectory(writable);
        files->setWritablePath(writable);
        files->setResourceRoot(TOBBLE_ASSET_DIR);
        ScreenUtils::share();
    }
    void TearDown() override {
        AsyncDownloadFile::purgeShared();
        stage::TextureCache::getInstance()->waitForAsyncIdle();
        stage::TextureCache::getInstance()->processAsyncCompletions();
        stage::AutoreleasePool::current().drain();
        files->setWritablePath("");
        files->setSearchPaths({});
        std::string command = "rm -rf '" + scratch + "'";
        if (!scratch.empty() && std::system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << scratch;
    }

    // The texture loads and the scheduler of one frame, as the director's loop runs them.
    void frame() {
        inFrame = true;
        stage::TextureCache::getInstance()->processAsyncCompletions();
        stage::Director::getInstance()->getScheduler()->update(kFrame);
        inFrame = false;
    }
    // Frames (with short pauses for the worker threads) until `done` holds or
    // time runs out; whether it holds.
    bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits (without frames) until the worker has queued `count` results.
    bool resultsWaiting(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (AsyncDownloadFile::shared()->getWaitingResultCount() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static bool pollScheduled() {
        return stage::Director::getInstance()->getScheduler()->isScheduled(
            schedule_selector(AsyncDownloadFile::loadFileCallBack), AsyncDownloadFile::shared());
    }

    LoopbackHttpServer server;
    stage::FileUtils* files = stage::FileUtils::getInstance();
    std::string scratch;
    std::string writable;
    bool inFrame = false;
};

}  // namespace downloadtest
