/*
 * Keeps a retained texture for each resolved file path, so that later requests for a loaded
 * picture share it. A direct load looks in the map, picks the normal or the double-density file,
 * decodes it and stores the result. A background load travels as a Job from _queue through the
 * worker to _done, and processAsyncCompletions turns it into a texture and answers its call-back.
 * The mutex guards the queues, the counter and the flags, but not the texture map, which must
 * therefore stay on the main thread.
 */
#include "render/TextureCache.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/RetainedMap.h"
#include "io/FileUtils.h"
#include "render/Texture2D.h"

namespace stage {

TextureCache* EngineContext::textureCache() {
    if (!_textureCache) {
        _textureCache = new TextureCache();
        adopt(kTextureCacheSlot, [] { current()._textureCache->clear(); });
    }
    return _textureCache;
}

TextureCache* TextureCache::getInstance() { return engine().textureCache(); }

void TextureCache::destroyInstance() {
    if (TextureCache* cache = engine().textureCacheIfMade()) cache->clear();
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { clear(); }

// The worker is joined before the queues are emptied, so it cannot push to _done afterwards. A
// decode already under way runs to its end first, which can make this call wait.
void TextureCache::clear() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    // Unanswered loads are dropped with their call-backs (and the targets
    // those hold); the worker starts again on the next background load.
    std::deque<Job> queued;
    std::deque<Job> done;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapped into locals so that the call-backs are destroyed after the lock is let go:
        // destroying one may release its target and run that object's destructor.
        queued.swap(_queue);
        done.swap(_done);
        _inFlight = 0;
        _busy = false;
        // Left true, this would make the next worker return at once with its queue untouched.
        _stop = false;
    }
    _idle.notify_all();
    removeAllTextures();
    releaseAndNull(_white);
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

std::string TextureCache::denseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) + "@2x" + path.substr(dot) : path + "@2x";
}

namespace {
float pixelsPerUnit = 1.0f;
}  // namespace

void TextureCache::setPixelsPerUnit(float pixels) { pixelsPerUnit = pixels; }

float TextureCache::getPixelsPerUnit() { return pixelsPerUnit; }

// When neither file exists this still returns `key` with scale 1, and the failure shows up in the
// load that follows.
std::pair<std::string, float> TextureCache::sourceFor(const std::string& path, const std::string& key) const {
    FileUtils* files = FileUtils::getInstance();
    if (pixelsPerUnit >= kDenseFrom || !files->isFileExist(key)) {
        const std::string dense = files->fullPathForFilename(denseName(path));
        if (files->isFileExist(dense)) return {dense, 2.0f};
    }
    return {key, 1.0f};
}

Texture2D* TextureCache::addImage(const std::string& path, int maxSide) {
    // The key is the normal picture's path even when the dense file is read, so callers find the
    // texture by the name they asked for.
    std::string key = keyFor(path);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    const auto [file, scale] = sourceFor(path, key);
    Texture2D* texture = Texture2D::createWithFile(file, maxSide);
    if (!texture) {
        logAt(LogLevel::kWarning, "TextureCache: cannot load '%s'", path.c_str());
        return nullptr;
    }
    texture->setContentScale(scale);
    return addTexture(texture, key);
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) return nullptr;
    // Retained before the old entry is released, so adding a texture again under its own key
    // cannot destroy it in between.
    texture->retain();
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        _textures.emplace(key, texture);
    }
    return texture;
}

// Two requests for one uncached picture are both queued and both decoded; the completion pass then
// keeps the first result and gives it to both call-backs.
void TextureCache::addImageAsync(const std::string& path, LoadCallback callback, int maxSide) {
    Job job;
    job.maxSide = maxSide;
    job.fullPath = keyFor(path);
    // Chosen here on the main thread, because the density may change before the worker gets to the
    // job; the worker reads only the job's own copies.
    std::tie(job.loadPath, job.contentScale) = sourceFor(path, job.fullPath);
    job.callback = std::move(callback);
    bool cached = _textures.count(job.fullPath) != 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_inFlight;
        if (cached) {
            _done.push_back(std::move(job));
        } else {
#ifdef __EMSCRIPTEN__
            // The browser build runs no threads: decode now, answer from the pump as usual.
            job.ok = job.image.initWithFile(job.loadPath, Texture2D::sideLimit(job.maxSide));
            _done.push_back(std::move(job));
#else
            _queue.push_back(std::move(job));
            // A thread is not joinable before its first start or after clear has joined it, so
            // this covers both the first load and a restart.
            if (!_worker.joinable()) _worker = std::thread(&TextureCache::workerLoop, this);
#endif
        }
    }
    _wake.notify_one();
}

void TextureCache::addImageAsync(const std::string& path, Ref* target, SelCallFuncO selector, int maxSide) {
    if (!target || !selector) {
        addImageAsync(path, LoadCallback(), maxSide);
        return;
    }
    target->retain();
    // Released whether or not the call-back ever runs.
    std::shared_ptr<Ref> held(target, [](Ref* r) { r->release(); });
    // std::function needs a copyable callable, so the copies share one retain through `held`, and
    // the last copy destroyed releases the target.
    addImageAsync(
        path, [held, selector](Texture2D* texture) { (held.get()->*selector)(texture); }, maxSide);
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        // Stop wins over queued work: jobs still waiting are left for clear to drop.
        if (_stop) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        // Decoding runs without the lock, so the main thread can queue more loads or collect
        // finished ones meanwhile.
        lock.unlock();
        job.ok = job.image.initWithFile(job.loadPath, Texture2D::sideLimit(job.maxSide));
        lock.lock();
        // Cleared under the same lock that stores the result, so whoever sees the worker idle also
        // finds the job in _done.
        _busy = false;
        _done.push_back(std::move(job));
        _idle.notify_all();
    }
}

TextureCache* TextureCache::getInstanceIfMade() { return engine().textureCacheIfMade(); }

int TextureCache::processAsyncCompletions() {
    // Called every frame: nothing finished must cost no allocation (an empty
    // deque allocates its map).
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_done.empty()) return 0;
    }
    std::deque<Job> finished;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taken out as a whole so that call-backs run without the lock and may start new loads;
        // those are answered in a later pass.
        finished.swap(_done);
    }
    int ran = 0;
    for (Job& job : finished) {
        // Looked up again because an earlier job or a direct load may have cached the picture
        // since; that texture is then used even if this decode failed.
        Texture2D* texture = textureForKey(job.fullPath);
        if (!texture && job.ok) {
            texture = Texture2D::createWithImage(std::move(job.image));
            if (texture) {
                // The file actually read, not the key, so that decoding again after a context loss
                // yields the same density.
                texture->setPath(job.loadPath, job.maxSide);
                texture->setContentScale(job.contentScale);
                texture->setPixelPolicy(Texture2D::PixelPolicy::kDropAfterUpload);
                addTexture(texture, job.fullPath);
            }
        }
        if (!texture) logAt(LogLevel::kWarning, "TextureCache: cannot load '%s'", job.fullPath.c_str());
        {
            std::lock_guard<std::mutex> lock(_mutex);
            --_inFlight;
        }
        if (job.callback) job.callback(texture);
        ++ran;
    }
    return ran;
}

void TextureCache::waitForAsyncIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    // Idle means decoded, not answered: the call-backs still wait for processAsyncCompletions.
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

size_t TextureCache::getPendingAsyncCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _inFlight;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = _textures.find(path);
    // The name is tried as given first, which finds textures added under a made-up key and spares
    // resolving a full path.
    if (it == _textures.end()) it = _textures.find(keyFor(path));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = _textures.find(path);
    if (it == _textures.end()) it = _textures.find(keyFor(path));
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeUnusedTextures() { releaseUnusedValues(_textures); }

void TextureCache::removeAllTextures() { releaseAllValues(_textures); }

Texture2D* TextureCache::getWhiteTexture() {
    if (!_white) {
        Image image;
        image.initWithColor(1, 1, 255, 255, 255, 255);
        _white = Texture2D::createWithImage(std::move(image));
        // Held outside the map, so removing all textures leaves it alive; only clear lets it go.
        if (_white) _white->retain();
    }
    return _white;
}

}  // namespace stage
