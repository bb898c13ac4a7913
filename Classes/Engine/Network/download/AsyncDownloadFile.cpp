#include "Network/download/AsyncDownloadFile.h"

#include <strings.h>
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <dlfcn.h>
#endif

#include "Network/download/WebTransfer.h"
#include "base/Log.h"
#include "run/Director.h"
#include "run/Scheduler.h"

AsyncDownloadFile* AsyncDownloadFile::_shared = nullptr;

#ifndef __EMSCRIPTEN__
namespace {

// libcurl, opened by the first downloader rather than with the app: the game
// never downloads, and libcurl with the thirty-odd libraries it brings (TLS,
// Kerberos, LDAP, SSH) would otherwise be loaded and set up before every start.
struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
};

template <typename Function>
bool bindSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Opened and set up once, first on the main thread (libcurl's global set-up
// is not safe to run first from the worker); null when it cannot be had.
const Curl* curl() {
    static const Curl* const loaded = []() -> const Curl* {
        static Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library || !bindSymbol(library, "curl_global_init", c.globalInit) ||
            !bindSymbol(library, "curl_easy_init", c.easyInit) ||
            !bindSymbol(library, "curl_easy_setopt", c.easySetopt) ||
            !bindSymbol(library, "curl_easy_perform", c.easyPerform) ||
            !bindSymbol(library, "curl_easy_getinfo", c.easyGetinfo) ||
            !bindSymbol(library, "curl_easy_cleanup", c.easyCleanup))
            return nullptr;
        return c.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK ? &c : nullptr;
    }();
    return loaded;
}

// libcurl's progress call-back, given the downloader's abort flag: non-zero
// ends the transfer, when the downloader shuts down or when the body grows
// past the cap (libcurl itself checks only an announced length).
int onProgress(void* aborting, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    if (received > AsyncDownloadFile::kMaxFileBytes) return 1;
    return static_cast<const std::atomic<bool>*>(aborting)->load() ? 1 : 0;
}

}  // namespace

size_t fcurl_write(void* data, size_t size, size_t count, FILE* file) {
    if (!data || !file) return 0;
    // libcurl passes size 1; count bytes so that a short write is seen as one.
    return std::fwrite(data, 1, size * count, file);
}
#endif

AsyncDownloadFile* AsyncDownloadFile::shared() {
    if (!_shared) _shared = new AsyncDownloadFile();
    return _shared;
}

void AsyncDownloadFile::purgeShared() {
    AsyncDownloadFile* held = _shared;
    _shared = nullptr;
    if (held) held->release();
}

AsyncDownloadFile::AsyncDownloadFile() {
#ifndef __EMSCRIPTEN__
    // Here, on the main thread, before the worker's first transfer.
    if (!curl()) stage::logAt(stage::LogLevel::kError, "AsyncDownloadFile: libcurl cannot be initialised");
#endif
}

AsyncDownloadFile::~AsyncDownloadFile() {
#ifdef __EMSCRIPTEN__
    cancelTransfer();
#endif
    if (worker.joinable()) {
        // Nothing queued starts now, and the running transfer ends at its next
        // progress call, so the join below waits for a frame or so at most.
        aborting = true;
        std::deque<_AsyncStruct*> cancelled;
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            cancelled.swap(requestQueue);
        }
        for (_AsyncStruct* request : cancelled) dispose(new _FileInfo{request, 1});
        {
            std::lock_guard<std::mutex> sleep(sleepMutex);
            needQuit = true;
            sleepCondition.notify_one();
        }
        worker.join();
    }
    stage::Director::getInstance()->getScheduler()->unschedule(schedule_selector(AsyncDownloadFile::loadFileCallBack),
                                                               this);
    // The worker has ended, so nothing else touches the queues now.
    while (_FileInfo* info = popResult()) dispose(info);
    for (_AsyncStruct* request : requestQueue) dispose(new _FileInfo{request, 1});
    requestQueue.clear();
    pendingCount = 0;
}

bool AsyncDownloadFile::isHttpUrl(const char* url) {
    return url && (strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0);
}

void AsyncDownloadFile::downloadFileAsync(const char* url, const char* pathStore, stage::Ref* target,
                                          SelDownloadHandler selector) {
    if (!url) {
        STAGE_ASSERT(false, "AsyncDownloadFile: url MUST not be NULL");
        return;
    }
    if (!pathStore) {
        STAGE_ASSERT(false, "AsyncDownloadFile: pathStore MUST not be NULL");
        return;
    }
    const bool fetchable = isHttpUrl(url);
#ifndef __EMSCRIPTEN__
    // The browser build has no thread: the poll starts its transfers.
    if (fetchable && !worker.joinable()) startWorker();
#endif
    if (pendingCount == 0) {
        stage::Director::getInstance()->getScheduler()->schedule(schedule_selector(AsyncDownloadFile::loadFileCallBack),
                                                                 this, 0, false);
    }
    ++pendingCount;
    if (target) target->retain();
    _AsyncStruct* request = new _AsyncStruct{url, pathStore, target, selector};
    if (!fetchable) {
        // Only http(s) goes to libcurl; anything else (file://, ftp://, no
        // scheme) fails here and is answered by the poll like any failure.
        stage::logAt(stage::LogLevel::kWarning, "AsyncDownloadFile: not an http(s) URL, not fetched: %s", url);
        pushResult(new _FileInfo{request, 1});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        requestQueue.push_back(request);
    }
    std::lock_guard<std::mutex> sleep(sleepMutex);
    sleepCondition.notify_one();
}

bool AsyncDownloadFile::isWorkerRunning() const {
#ifdef __EMSCRIPTEN__
    return transferId != 0;
#else
    return worker.joinable();
#endif
}

void AsyncDownloadFile::loadFileCallBack(float) {
#ifdef __EMSCRIPTEN__
    pumpTransfers();
#endif
    _FileInfo* info = popResult();
    if (!info) return;
    // A call-back may purge the downloader; it must outlive this delivery.
    retain();
    _AsyncStruct* request = info->request;
    if (request->target && request->selector) (request->target->*request->selector)(nullptr, info);
    dispose(info);
    if (--pendingCount == 0) {
        stage::Director::getInstance()->getScheduler()->unschedule(
            schedule_selector(AsyncDownloadFile::loadFileCallBack), this);
    }
    release();
}

size_t AsyncDownloadFile::getWaitingResultCount() const {
    std::lock_guard<std::mutex> lock(resultMutex);
    return resultQueue.size();
}

void AsyncDownloadFile::startWorker() {
    {
        std::lock_guard<std::mutex> sleep(sleepMutex);
        needQuit = false;
    }
    worker = std::thread(&AsyncDownloadFile::thread_main, this);
}

void AsyncDownloadFile::thread_main() {
    for (;;) {
        if (_AsyncStruct* request = popRequest()) {
            const int error = download(*request);
            pushResult(new _FileInfo{request, error});
            continue;
        }
        std::unique_lock<std::mutex> sleep(sleepMutex);
        // Re-checked under sleepMutex: a request pushed after the look above
        // signals only once this thread waits, so the signal is not lost.
        if (needQuit && requestQueueEmpty()) break;
        sleepCondition.wait(sleep, [this] { return needQuit || !requestQueueEmpty(); });
    }
}

bool AsyncDownloadFile::requestQueueEmpty() const {
    std::lock_guard<std::mutex> lock(requestMutex);
    return requestQueue.empty();
}

_AsyncStruct* AsyncDownloadFile::popRequest() {
    std::lock_guard<std::mutex> lock(requestMutex);
    if (requestQueue.empty()) return nullptr;
    _AsyncStruct* request = requestQueue.front();
    requestQueue.pop_front();
    return request;
}

void AsyncDownloadFile::pushResult(_FileInfo* info) {
    std::lock_guard<std::mutex> lock(resultMutex);
    resultQueue.push_back(info);
}

_FileInfo* AsyncDownloadFile::popResult() {
    std::lock_guard<std::mutex> lock(resultMutex);
    if (resultQueue.empty()) return nullptr;
    _FileInfo* info = resultQueue.front();
    resultQueue.pop_front();
    return info;
}

void AsyncDownloadFile::dispose(_FileInfo* info) {
    if (info->request->target) info->request->target->release();
    delete info->request;
    delete info;
}

bool AsyncDownloadFile::storeBody(const std::string& pathStore, const std::string& body) {
    if (pathStore.empty()) return false;
    const std::string partPath = pathStore + kPartSuffix;
    FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(partPath.c_str(), pathStore.c_str()) == 0;
    if (!ok) std::remove(partPath.c_str());
    return ok;
}

#ifdef __EMSCRIPTEN__
void AsyncDownloadFile::pumpTransfers() {
    if (transferId != 0) {
        const web_transfer::State state = web_transfer::state(transferId);
        if (state == web_transfer::State::kRunning) return;
        std::string body;
        const bool fetched = state == web_transfer::State::kDone && web_transfer::takeBody(transferId, body);
        web_transfer::drop(transferId);
        transferId = 0;
        const bool stored = fetched && storeBody(transferRequest->pathStore, body);
        pushResult(new _FileInfo{transferRequest, stored ? 0 : 1});
        transferRequest = nullptr;
    }
    _AsyncStruct* next = popRequest();
    if (!next) return;
    transferId = web_transfer::start(next->url, static_cast<double>(kMaxFileBytes), kConnectTimeoutSeconds,
                                     kStallSeconds, kTransferTimeoutSeconds);
    if (transferId == 0) {
        pushResult(new _FileInfo{next, 1});
        return;
    }
    transferRequest = next;
}

void AsyncDownloadFile::cancelTransfer() {
    if (transferId == 0) return;
    web_transfer::drop(transferId);
    transferId = 0;
    dispose(new _FileInfo{transferRequest, 1});
    transferRequest = nullptr;
}
#endif

int AsyncDownloadFile::download(const _AsyncStruct& request) {
    // The worker writes no log lines: failures are reported by `error` alone.
    if (request.pathStore.empty()) return 1;
#ifdef __EMSCRIPTEN__
    return 1;
#else
    const std::string partPath = request.pathStore + kPartSuffix;
    const Curl* lib = curl();
    if (!lib) return 1;
    FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) return 1;
    CURL* handle = lib->easyInit();
    if (!handle) {
        std::fclose(file);
        std::remove(partPath.c_str());
        return 1;
    }
    lib->easySetopt(handle, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(handle, CURLOPT_WRITEFUNCTION, fcurl_write);
    lib->easySetopt(handle, CURLOPT_WRITEDATA, file);
    // A redirect must not lead off http(s) (file://, for one, would copy a
    // local file into pathStore).
    lib->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // No signals from a worker thread; bounded transfers so that shutdown,
    // which waits for the queue, cannot hang on a silent server.
    lib->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    lib->easySetopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib->easySetopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    lib->easySetopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    lib->easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxFileBytes));
    lib->easySetopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(handle, CURLOPT_XFERINFODATA, &aborting);
    lib->easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = lib->easyPerform(handle);
    long status = 0;
    lib->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    lib->easyCleanup(handle);
    const bool closed = std::fclose(file) == 0;
    // An error page (4xx, 5xx) is not the file that was asked for.
    bool ok = code == CURLE_OK && status >= 200 && status < 300 && closed;
    if (ok) ok = std::rename(partPath.c_str(), request.pathStore.c_str()) == 0;
    if (!ok) std::remove(partPath.c_str());
    return ok ? 0 : 1;
#endif
}
