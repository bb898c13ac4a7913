#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "render/Image.h"

namespace stage {

class Texture2D;

// Textures by resolved file path. Synchronous loads decode at once; background
// loads decode on one worker thread and finish on the main thread: their
// call-backs run from `processAsyncCompletions`, which the director calls once
// a frame before the scheduler.
// All operations except the worker's own are main-thread only. One per process.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // The cache if it has been made, else null (never makes it).
    static TextureCache* getInstanceIfMade();
    // Joins the worker, drops unanswered background loads and every texture
    // (tests, shutdown); the cache itself stays, empty.
    static void destroyInstance();

    // The cached texture for `path`, decoded now if needed; null and one log
    // line when the file cannot be read. Owned by the cache. On a window of at
    // least kDenseFrom pixels per design unit, a dense variant of the picture
    // beside it (denseName) is read instead when there is one, with content
    // scale 2: the same size in design units, twice the pixels. Where only the
    // dense variant is there (a set of files made for dense screens), it is read
    // at any density. The choice is made when the picture is first loaded and
    // kept with the cached texture. `maxSide` bounds the picture's sides as
    // Texture2D::sideLimit does (0: the engine's default); a picture over it is
    // refused before decoding.
    Texture2D* addImage(const std::string& path, int maxSide = 0);
    // "a/b.png" -> "a/b@2x.png": the name of a picture's variant at twice the density.
    static std::string denseName(const std::string& path);
    static constexpr float kDenseFrom = 1.5f;
    // The window's pixels per design unit, which picks the density above; the
    // director sets it whenever the design resolution or the window changes.
    static void setPixelsPerUnit(float pixels);
    static float getPixelsPerUnit();
    // Adds an already made texture under `key` (retained); returns it.
    Texture2D* addTexture(Texture2D* texture, const std::string& key);
    // Decodes `path` on the worker; `callback` gets the texture (null on
    // failure) on the main thread. A cached texture answers at the next
    // completion pass, never from inside this call. `maxSide` as for addImage.
    void addImageAsync(const std::string& path, LoadCallback callback, int maxSide = 0);
    // Same with a target and selector; the target is retained until called.
    void addImageAsync(const std::string& path, Ref* target, SelCallFuncO selector, int maxSide = 0);
    // Runs the call-backs of finished background loads (main thread). Returns
    // how many ran; allocates nothing when none finished.
    int processAsyncCompletions();
    // Blocks until the worker has nothing queued (tests).
    void waitForAsyncIdle();
    size_t getPendingAsyncCount() const;

    // The cached texture or null; no loading.
    Texture2D* textureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // A 1 x 1 opaque white texture (for untextured quads in textured batches).
    Texture2D* getWhiteTexture();

private:
    friend class EngineContext;
    TextureCache();
    ~TextureCache();
    struct Job {
        std::string fullPath;  // the cache key
        std::string loadPath;  // the file read: the key's, or its dense variant's
        float contentScale = 1;
        int maxSide = 0;
        LoadCallback callback;
        Image image;
        bool ok = false;
    };
    void workerLoop();
    void clear();
    std::string keyFor(const std::string& path) const;
    // The file to read for `path` and the content scale it gets (see addImage).
    std::pair<std::string, float> sourceFor(const std::string& path, const std::string& key) const;

    std::unordered_map<std::string, Texture2D*> _textures;
    Texture2D* _white = nullptr;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _queue;  // waiting for the worker
    std::deque<Job> _done;   // decoded, waiting for the main thread
    size_t _inFlight = 0;    // asked for and not yet answered
    bool _busy = false;      // the worker is decoding
    bool _stop = false;
    std::thread _worker;
};

}  // namespace stage
