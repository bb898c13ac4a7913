// A page for the browser tests of the downloader: no game, only the
// director's scheduler ticking once per browser frame (the downloader's poll
// runs on it) and a few calls the test drives through the page:
// probe_fetch(url, path), probe_purge(), probe_results() (a JSON list of
// {"path", "error", "frame"}), probe_live() (transfers the page still holds)
// and probe_file_size(path) (-1 when there is no file).
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "Network/download/AsyncDownloadFile.h"
#include "Network/download/WebTransfer.h"
#include "base/Ref.h"
#include "run/Director.h"
#include "run/Scheduler.h"

namespace {

int frames = 0;
std::string results = "[";
std::string answer;

// Records each delivery with the frame it came on.
class Recorder : public stage::Ref {
public:
    void done(stage::Node*, void* data) {
        const auto* info = static_cast<_FileInfo*>(data);
        if (results.size() > 1) results += ",";
        results += "{\"path\":\"" + info->request->pathStore + "\",\"error\":" + std::to_string(info->error) +
                   ",\"frame\":" + std::to_string(frames) + "}";
    }
};

Recorder* recorder = nullptr;

void frame() {
    ++frames;
    stage::Director::getInstance()->getScheduler()->update(1.0f / 60);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void probe_fetch(const char* url, const char* path) {
    AsyncDownloadFile::shared()->downloadFileAsync(url, path, recorder, download_selector(Recorder::done));
}

EMSCRIPTEN_KEEPALIVE void probe_purge() { AsyncDownloadFile::purgeShared(); }

EMSCRIPTEN_KEEPALIVE const char* probe_results() {
    answer = results + "]";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int probe_live() { return web_transfer::liveCount(); }

EMSCRIPTEN_KEEPALIVE double probe_file_size(const char* path) {
    struct stat info {};
    return path && stat(path, &info) == 0 ? static_cast<double>(info.st_size) : -1;
}
}

int main() {
    recorder = new Recorder();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
