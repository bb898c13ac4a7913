/*
 * Runs the downloader against a local test server and checks what the requester is told, what
 * lands on disk and what the server saw. A test queues transfers through request(), then runs
 * frames until the Receiver has recorded enough Delivery entries. The receiver's reference count
 * doubles as an ownership check: 1 is the test's own reference, 2 means that a pending request
 * holds it too. Where no call-back is due, the tests watch the pending count, the poll and the
 * server's hit counts instead.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "download/DownloadFixture.h"
#include "support/EngineGuard.h"
#include "support/LogLines.h"

namespace downloadtest {
namespace {

struct Delivery {
    std::string path;
    int error;
    bool onTestThread;
    bool insidePoll;
    bool nullNode;
};

// A requester that records each call-back.
class Receiver : public stage::Ref {
public:
    // Keeps the address of the flag, not its value: onDone() has to read it at the moment of
    // delivery, so the flag must outlive the receiver.
    explicit Receiver(const bool* inFrame) : inFrame(inFrame) {}
    void onDone(stage::Node* node, void* data) {
        const _FileInfo* info = static_cast<const _FileInfo*>(data);
        deliveries.push_back(
            {info->request->pathStore, info->error, std::this_thread::get_id() == owner, *inFrame, node == nullptr});
        // Comes last because the hook may purge the downloader: nothing is read from info after
        // it, and the hook already sees this delivery in the list.
        if (onDelivery) onDelivery();
    }

    std::vector<Delivery> deliveries;
    std::function<void()> onDelivery;

private:
    const bool* inFrame;
    // Set when the object is built, which SetUp() does on the test's thread, so onDone() can tell
    // a call from another thread apart.
    std::thread::id owner = std::this_thread::get_id();
};

class AsyncDownloadFileTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        receiver = new Receiver(&inFrame);
        server.route("/pic", okPage("picture bytes"));
    }
    // The count is read after the fixture's tear-down, when the downloader is expected to have let
    // go; release() then drops the test's own reference.
    void TearDown() override {
        DownloadFixture::TearDown();
        EXPECT_EQ(receiver->getReferenceCount(), 1u) << "the downloader still holds the requester";
        receiver->release();
    }
    void request(const std::string& url, const std::string& path) {
        AsyncDownloadFile::shared()->downloadFileAsync(url.c_str(), path.c_str(), receiver,
                                                       download_selector(Receiver::onDone));
    }
    // Counts from the start of the test, not from the last request, and accepts more than `count`.
    // Tests assert it before they index deliveries, so a false result ends the test instead of
    // reading past the end.
    bool deliveredAll(size_t count) {
        return framesUntil([&] { return receiver->deliveries.size() >= count; });
    }

    Receiver* receiver = nullptr;
};

TEST_F(AsyncDownloadFileTest, DeliversTheFileOnTheMainThreadInsideThePoll) {
    const std::string path = writable + "one.bin";
    request(server.url("/pic"), path);
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 1);
    EXPECT_TRUE(pollScheduled());
    EXPECT_EQ(receiver->getReferenceCount(), 2u);
    EXPECT_TRUE(receiver->deliveries.empty()) << "nothing is delivered before a frame";

    ASSERT_TRUE(deliveredAll(1));
    const Delivery& d = receiver->deliveries[0];
    EXPECT_EQ(d.path, path);
    EXPECT_EQ(d.error, 0);
    EXPECT_TRUE(d.onTestThread);
    EXPECT_TRUE(d.insidePoll);
    EXPECT_TRUE(d.nullNode);
    EXPECT_EQ(readFile(path), "picture bytes");
    EXPECT_FALSE(fileExists(path + AsyncDownloadFile::kPartSuffix));
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 0);
    EXPECT_FALSE(pollScheduled());
    EXPECT_EQ(receiver->getReferenceCount(), 1u);
}

TEST_F(AsyncDownloadFileTest, OneResultPerFrameInRequestOrder) {
    for (const char* name : {"a", "b", "c"}) request(server.url("/pic"), writable + name);
    // With all three results ready before the first frame, a frame that delivers one does so by
    // rule and not because the others are still on their way.
    ASSERT_TRUE(resultsWaiting(3));
    for (size_t n = 1; n <= 3; ++n) {
        frame();
        ASSERT_EQ(receiver->deliveries.size(), n);
        // n = 1 gives 'a' + 0, the first path asked for, and n = 3 gives 'c'. The poll stays
        // scheduled after frames 1 and 2 and goes with the third result.
        EXPECT_EQ(receiver->deliveries.back().path, writable + std::string(1, char('a' + n - 1)));
        EXPECT_EQ(pollScheduled(), n < 3);
    }
    frame();
    EXPECT_EQ(receiver->deliveries.size(), 3u);
    EXPECT_EQ(server.hits("/pic"), 3);
}

TEST_F(AsyncDownloadFileTest, FailuresGiveErrorOneAndLeaveNoFileBehind) {
    server.route("/broken", page(500, "server error page"));
    server.route("/short", cutShort("ten bytes.", 1000));
    server.route("/loop", redirect(302, "/loop"));
    server.route("/tofile", redirect(302, "file:///etc/hostname"));
    struct Case {
        const char* what;
        std::string url;
        std::string path;
    };
    // Each case stores to a path of its own, so a file left behind points to its case. The
    // failures arise in the status, the body, the redirects, the connection or the folder.
    const std::vector<Case> cases = {
        {"404", server.url("/missing"), writable + "missing"},
        {"500", server.url("/broken"), writable + "broken"},
        {"body cut short", server.url("/short"), writable + "short"},
        {"endless redirects", server.url("/loop"), writable + "loop"},
        {"redirect to a local file", server.url("/tofile"), writable + "tofile"},
        {"connection refused", "http://127.0.0.1:1/pic", writable + "refused"},
        {"folder missing", server.url("/pic"), writable + "no/such/folder/file"},
    };
    for (const Case& c : cases) request(c.url, c.path);
    ASSERT_TRUE(deliveredAll(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(receiver->deliveries[i].path, cases[i].path);
        EXPECT_EQ(receiver->deliveries[i].error, 1);
        EXPECT_FALSE(fileExists(cases[i].path));
        EXPECT_FALSE(fileExists(cases[i].path + AsyncDownloadFile::kPartSuffix));
    }
    // The first request plus one for each redirect followed: a limit of 5 would allow 6 hits.
    EXPECT_LE(server.hits("/loop"), AsyncDownloadFile::kMaxRedirects + 1);
}

TEST_F(AsyncDownloadFileTest, AFailedTransferKeepsTheOlderFile) {
    const std::string path = writable + "kept.bin";
    writeFile(path, "older file");
    request(server.url("/missing"), path);
    ASSERT_TRUE(deliveredAll(1));
    EXPECT_EQ(receiver->deliveries[0].error, 1);
    EXPECT_EQ(readFile(path), "older file");

    request(server.url("/pic"), path);
    // Deliveries add up over the test: the failure is entry 0, so the second request is awaited as
    // a count of 2 and read at index 1.
    ASSERT_TRUE(deliveredAll(2));
    EXPECT_EQ(receiver->deliveries[1].error, 0);
    EXPECT_EQ(readFile(path), "picture bytes") << "a good transfer replaces the file";
}

TEST_F(AsyncDownloadFileTest, RedirectsAreFollowed) {
    server.route("/hop1", redirect(302, "/hop2"));
    server.route("/hop2", redirect(301, server.url("/pic")));
    const std::string path = writable + "hopped.bin";
    request(server.url("/hop1"), path);
    ASSERT_TRUE(deliveredAll(1));
    EXPECT_EQ(receiver->deliveries[0].error, 0);
    EXPECT_EQ(readFile(path), "picture bytes");
    EXPECT_EQ(server.hits("/hop1"), 1);
    EXPECT_EQ(server.hits("/hop2"), 1);
    EXPECT_EQ(server.hits("/pic"), 1);
}

TEST_F(AsyncDownloadFileTest, OnlyHttpUrlsReachTheNetwork) {
    LogLines log(stage::LogLevel::kWarning);
    const std::string hostAndPath = "127.0.0.1:" + std::to_string(server.port()) + "/pic";
    // "httpx" begins like an allowed scheme, so a check of the first four letters alone would let
    // it through; the address without a scheme must not get one added.
    const std::vector<std::string> refused = {"file:///etc/hostname", "ftp://" + hostAndPath, hostAndPath, "",
                                              "httpx://" + hostAndPath};
    for (size_t i = 0; i < refused.size(); ++i) request(refused[i], writable + "refused" + std::to_string(i));
    // Upper case must pass, as URL schemes ignore case. It goes last, so its result is
    // deliveries.back(), after the five refusals, which are reported through the same call-back.
    request("HTTP://" + hostAndPath, writable + "upper");
    ASSERT_TRUE(deliveredAll(refused.size() + 1));
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i]);
        EXPECT_EQ(receiver->deliveries[i].error, 1);
        EXPECT_FALSE(fileExists(writable + "refused" + std::to_string(i)));
    }
    EXPECT_EQ(log.count("not an http(s) URL"), static_cast<int>(refused.size()));
    EXPECT_EQ(receiver->deliveries.back().error, 0);
    EXPECT_EQ(server.totalHits(), 1) << "only the http URL was fetched";
}

// Unlike a refused URL, which is reported with error 1, a null argument gets no call-back: the
// call ends with nothing queued, no worker running and the requester not retained.
TEST_F(AsyncDownloadFileTest, NullArgumentsAssertAndQueueNothing) {
    LogLines log(stage::LogLevel::kWarning);
    apptest::ExpectAssertions nulls(2);
    AsyncDownloadFile::shared()->downloadFileAsync(nullptr, "x", receiver, download_selector(Receiver::onDone));
    AsyncDownloadFile::shared()->downloadFileAsync("http://127.0.0.1/", nullptr, receiver,
                                                   download_selector(Receiver::onDone));
    EXPECT_EQ(nulls.fired(), 2);
    EXPECT_EQ(log.count("AsyncDownloadFile: url MUST not be NULL"), 1);
    EXPECT_EQ(log.count("AsyncDownloadFile: pathStore MUST not be NULL"), 1);
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 0);
    EXPECT_FALSE(pollScheduled());
    EXPECT_FALSE(AsyncDownloadFile::shared()->isWorkerRunning());
    EXPECT_EQ(receiver->getReferenceCount(), 1u);
}

TEST_F(AsyncDownloadFileTest, ANullTargetIsFetchedAndCountedButNotCalled) {
    const std::string path = writable + "quiet.bin";
    AsyncDownloadFile::shared()->downloadFileAsync(server.url("/pic").c_str(), path.c_str(), nullptr, nullptr);
    EXPECT_EQ(AsyncDownloadFile::shared()->getPendingCount(), 1);
    // With no call-back to wait for, the pending count falling to 0 is the sign that the file is
    // in place.
    ASSERT_TRUE(framesUntil([] { return AsyncDownloadFile::shared()->getPendingCount() == 0; }));
    EXPECT_EQ(readFile(path), "picture bytes");
    EXPECT_FALSE(pollScheduled());
}

TEST_F(AsyncDownloadFileTest, PurgeAbortsTheRunningTransferCancelsTheQueueAndDropsResults) {
    // The server holds the first reply back far longer than any wait here, so
    // a purge that waited for the transfer to finish would be seen.
    server.route("/slow", slowPage("slow bytes", 120000));
    // Order matters: the slow transfer occupies the worker, so the two after it are still queued
    // when the purge comes.
    request(server.url("/slow"), writable + "slow");
    request(server.url("/pic"), writable + "after1");
    request(server.url("/pic"), writable + "after2");
    EXPECT_TRUE(AsyncDownloadFile::shared()->isWorkerRunning());
    const auto asked = std::chrono::steady_clock::now() + kPatience;
    // A purge before the server has seen the request might cancel a queued transfer instead of a
    // running one.
    while (server.hits("/slow") == 0 && std::chrono::steady_clock::now() < asked) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.hits("/slow"), 1) << "the first transfer is under way";

    AsyncDownloadFile::purgeShared();
    // The transfer was cut off, not waited for: the client hung up on the
    // held reply. (How soon a purge returns is a figure of bench_download.)
    const auto cutOff = std::chrono::steady_clock::now() + kPatience;
    while (server.abandoned("/slow") == 0 && std::chrono::steady_clock::now() < cutOff) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(server.abandoned("/slow"), 1) << "the running transfer is aborted";
    EXPECT_FALSE(fileExists(writable + "slow"));
    EXPECT_FALSE(fileExists(writable + "slow" + AsyncDownloadFile::kPartSuffix)) << "the partial file is removed";
    EXPECT_FALSE(fileExists(writable + "after1")) << "queued transfers never start";
    EXPECT_FALSE(fileExists(writable + "after2"));
    EXPECT_EQ(server.hits("/pic"), 0);
    EXPECT_EQ(receiver->getReferenceCount(), 1u) << "undelivered results release their targets";
    EXPECT_TRUE(receiver->deliveries.empty());

    // A new downloader starts afresh.
    AsyncDownloadFile* fresh = AsyncDownloadFile::shared();
    EXPECT_FALSE(fresh->isWorkerRunning());
    EXPECT_EQ(fresh->getPendingCount(), 0);
    EXPECT_FALSE(pollScheduled());
    frame();
    EXPECT_TRUE(receiver->deliveries.empty());
    request(server.url("/pic"), writable + "again");
    ASSERT_TRUE(deliveredAll(1));
    EXPECT_EQ(receiver->deliveries[0].error, 0);

    // An idle worker sleeps without a time-out: a purge that failed to wake
    // it would never return.
    AsyncDownloadFile::purgeShared();
    EXPECT_FALSE(AsyncDownloadFile::shared()->isWorkerRunning());
}

TEST_F(AsyncDownloadFileTest, ACallBackMayRequestAgainOrPurgeTheDownloader) {
    int asked = 0;
    receiver->onDelivery = [&] {
        // Only the first delivery asks again; otherwise each result would start another transfer
        // and the test would not stop at two.
        if (asked++ == 0) request(server.url("/pic"), writable + "second");
    };
    request(server.url("/pic"), writable + "first");
    ASSERT_TRUE(deliveredAll(2));
    EXPECT_EQ(receiver->deliveries[1].path, writable + "second");
    EXPECT_FALSE(pollScheduled());

    receiver->onDelivery = [] { AsyncDownloadFile::purgeShared(); };
    request(server.url("/pic"), writable + "third");
    request(server.url("/pic"), writable + "fourth");
    // The fourth result has to be waiting already: then its absence after the next frames comes
    // from the purge in the third's call-back and not from a slow transfer. Two earlier deliveries
    // and the third make 3.
    ASSERT_TRUE(resultsWaiting(2));
    frame();
    ASSERT_EQ(receiver->deliveries.size(), 3u);
    frame();
    EXPECT_EQ(receiver->deliveries.size(), 3u) << "the purged downloader delivers nothing more";
    EXPECT_EQ(receiver->getReferenceCount(), 1u);
}

}  // namespace
}  // namespace downloadtest
