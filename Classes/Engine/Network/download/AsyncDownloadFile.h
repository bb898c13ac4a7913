#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "base/Ref.h"

namespace stage {
class Node;
}

// The requester's call-back: `(target->*selector)(null node, _FileInfo*)`.
using SelDownloadHandler = void (stage::Ref::*)(stage::Node*, void*);
#define download_selector(sel) static_cast<SelDownloadHandler>(&sel)

// The two record names below start with an underscore and a capital, a form
// the language keeps for the compiler and its library; they are the names the
// requesters' call-backs are written against, so they stay as they are.
//
// One request: fetch `url` into the file `pathStore`, then call `target`
// (retained while the request lives; may be null) with `selector`.
struct _AsyncStruct {
    std::string url;
    std::string pathStore;
    stage::Ref* target = nullptr;
    SelDownloadHandler selector = nullptr;
};

// One result: the request, and `error` 0 when the file was fetched whole with
// a 2xx reply, 1 otherwise (nothing is then left at pathStore by this request).
struct _FileInfo {
    _AsyncStruct* request = nullptr;
    int error = 0;
};

// Fetches files from http(s) URLs into local paths on one worker thread and
// reports each end on the main thread, one result per frame, to the object
// that asked. In the web build there is no thread: the browser's fetch runs
// one request at a time, in order, started and collected by the same
// per-frame poll, with the same bounds and the same file handling. A file is written under pathStore + ".part" and
// renamed into place only when the transfer succeeded, so a failure never leaves a partial or error-page file at
// pathStore and keeps any older file there as it was. Used as a singleton; everything but the worker runs on the main
// thread.
class AsyncDownloadFile : public stage::Ref {
public:
    // Appended to pathStore while a transfer writes.
    static constexpr const char* kPartSuffix = ".part";
    // Transfer bounds: connecting, a stall (under 1 byte/s), the whole
    // transfer, and the size of one file.
    static constexpr long kConnectTimeoutSeconds = 15;
    static constexpr long kStallSeconds = 20;
    static constexpr long kTransferTimeoutSeconds = 120;
    static constexpr long kMaxRedirects = 8;
    static constexpr long long kMaxFileBytes = 16LL * 1024 * 1024;

    // The downloader, made on first use; owned by itself until purgeShared().
    static AsyncDownloadFile* shared();
    // Forgets the downloader and ends it at once: queued requests are
    // dropped, the running transfer is aborted (its partial file removed),
    // the worker is joined, and undelivered results are dropped without
    // calling their requesters (their targets are released).
    static void purgeShared();

    // Queues a fetch of `url` into `pathStore` and returns at once; `target`
    // is retained until the result is delivered. A null url or pathStore
    // writes an assertion line and queues nothing. A URL that is not http://
    // or https:// is not fetched: it is delivered with error 1 (one warning).
    void downloadFileAsync(const char* url, const char* pathStore, stage::Ref* target, SelDownloadHandler selector);
    // Per-frame poll (main thread, scheduled while requests are pending):
    // delivers at most one result, calling `(target->*selector)(nullptr,
    // fileInfo)`; the _FileInfo and its request are valid only during the call.
    void loadFileCallBack(float dt);

    // Requests made and not yet delivered.
    int getPendingCount() const { return pendingCount; }
    // Results finished by the worker and waiting for the poll.
    size_t getWaitingResultCount() const;
    // Whether the worker thread has been started and not yet joined (in the
    // web build: whether a browser transfer is running).
    bool isWorkerRunning() const;
    // Whether `url` starts with http:// or https:// (any letter case).
    static bool isHttpUrl(const char* url);

private:
    AsyncDownloadFile();
    ~AsyncDownloadFile() override;

    void startWorker();
    void thread_main();
    bool requestQueueEmpty() const;
    _AsyncStruct* popRequest();
    void pushResult(_FileInfo* info);
    _FileInfo* popResult();
    // Fetches one request into its file (worker thread); the result's error.
    int download(const _AsyncStruct& request);
    static void dispose(_FileInfo* info);
    // Writes a fetched body to pathStore through its ".part" file; whether
    // the whole file is now in place.
    static bool storeBody(const std::string& pathStore, const std::string& body);
#ifdef __EMSCRIPTEN__
    // Web: collects the running transfer when it ended and starts the next.
    void pumpTransfers();
    // Web: aborts the running transfer; its request is answered with error 1.
    void cancelTransfer();
    _AsyncStruct* transferRequest = nullptr;
    int transferId = 0;
#endif

    std::deque<_AsyncStruct*> requestQueue;
    std::deque<_FileInfo*> resultQueue;
    mutable std::mutex requestMutex;
    mutable std::mutex resultMutex;
    std::mutex sleepMutex;
    std::condition_variable sleepCondition;
    bool needQuit = false;  // under sleepMutex
    // Set by the destructor, read by the worker's running transfer.
    std::atomic<bool> aborting{false};
    int pendingCount = 0;  // main thread only
    std::thread worker;

    static AsyncDownloadFile* _shared;
};

// libcurl write call-back: writes the block to `file`; returns the bytes
// written (less than size x count makes libcurl end the transfer as failed).
size_t fcurl_write(void* data, size_t size, size_t count, FILE* file);
