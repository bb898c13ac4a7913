// The downloader's purge: how soon it returns while a transfer is under way
// (the worker notices the abort at libcurl's next progress call), and with an
// idle worker asleep on its queue. The tests check that a purge aborts the
// transfer; how fast it does so is this figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "GoalReporter.h"
#include "LoopbackHttpServer.h"
#include "Network/download/AsyncDownloadFile.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "run/Director.h"
#include "run/Scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

// A writable folder of its own for the downloads.
std::string scratchFolder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/bench_download_XXXXXX";
        const char* made = mkdtemp(pattern);
        return made ? std::string(made) + "/" : std::string();
    }();
    return folder;
}

// Waits for `done` for at most ten seconds; whether it held.
template <class Condition>
bool waitFor(Condition done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void BM_PurgeDuringATransfer(benchmark::State& state) {
    LoopbackHttpServer server;
    // Held far longer than a purge may take: the purge must cut it off.
    LoopbackHttpServer::Reply slow;
    slow.body = "slow bytes";
    slow.delayMs = 120000;
    server.route("/slow", slow);
    stage::FileUtils::getInstance()->setWritablePath(scratchFolder());
    const std::string url = server.url("/slow");
    const std::string path = scratchFolder() + "slow.bin";
    int started = 0;
    for (auto _ : state) {
        AsyncDownloadFile::shared()->downloadFileAsync(url.c_str(), path.c_str(), nullptr, nullptr);
        ++started;
        if (!waitFor([&] { return server.hits("/slow") == started; })) {
            state.SkipWithError("the transfer never reached the server");
            break;
        }
        const auto begin = Clock::now();
        AsyncDownloadFile::purgeShared();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.counters["purges_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PurgeDuringATransfer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PurgeAnIdleWorker(benchmark::State& state) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply picture;
    picture.body = "picture bytes";
    server.route("/pic", picture);
    stage::FileUtils::getInstance()->setWritablePath(scratchFolder());
    const std::string url = server.url("/pic");
    const std::string path = scratchFolder() + "pic.bin";
    for (auto _ : state) {
        AsyncDownloadFile* downloader = AsyncDownloadFile::shared();
        downloader->downloadFileAsync(url.c_str(), path.c_str(), nullptr, nullptr);
        // The result comes back through the per-frame poll: run frames.
        stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
        if (!waitFor([&] {
                scheduler->update(1.0f / 60);
                return downloader->getPendingCount() == 0;
            })) {
            state.SkipWithError("the download never finished");
            break;
        }
        const auto begin = Clock::now();
        AsyncDownloadFile::purgeShared();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.counters["purges_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PurgeAnIdleWorker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    // A purge within a couple of frames: at least 4 a second, under 250 ms each.
    const int result =
        benchgoal::runWithGoals(argc, argv,
                                {{"BM_PurgeDuringATransfer", "purges_per_second", 1, 4, "purges/s, transfer running"},
                                 {"BM_PurgeAnIdleWorker", "purges_per_second", 1, 4, "purges/s, worker idle"}});
    const std::string command = "rm -rf '" + scratchFolder() + "'";
    if (!scratchFolder().empty() && std::system(command.c_str()) != 0) return 1;
    return result;
}
