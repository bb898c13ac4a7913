#include "Network/download/CAvatar.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <utility>

#include "Data/Utility.h"
#include "Globals.h"
#include "Network/download/AsyncDownloadFile.h"
#include "ScreenUtils.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

const char* default_avatar = "common/defaultAvatar.png";

namespace {

stage::Texture2D* loadPicture(const std::string& name) {
    // The helper holds no state, so one of our own does when the game's is not made.
    static Utility fallback;
    return (utility ? utility : &fallback)->createTexture(name.c_str());
}

bool hasTexels(stage::Texture2D* texture) {
    return texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0;
}

// In design units, as frames are (a dense picture has more pixels than units).
stage::Rect wholeTexture(stage::Texture2D* texture) { return stage::Rect(stage::Point(), texture->getContentSize()); }

// The atlas frame of that name, else a frame of the whole picture file of that name.
stage::SpriteFrame* frameOrPicture(const std::string& name) {
    stage::SpriteFrameCache* frames = stage::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame(name)) return frames->getSpriteFrameByName(name);
    stage::Texture2D* texture = loadPicture(name);
    return hasTexels(texture) ? stage::SpriteFrame::createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

// The downloaded pictures in the texture cache, shown longest ago first,
// with their pixel bytes. Main thread.
struct PictureBudget {
    std::list<std::pair<std::string, size_t>> pictures;
    size_t bytes = 0;

    void shown(const std::string& key, stage::Texture2D* texture) {
        for (auto it = pictures.begin(); it != pictures.end(); ++it) {
            if (it->first != key) continue;
            pictures.splice(pictures.end(), pictures, it);
            return;
        }
        const size_t size = size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh()) * 4;
        pictures.emplace_back(key, size);
        bytes += size;
        stage::TextureCache* cache = stage::TextureCache::getInstance();
        while (bytes > CAvatar::kCacheBudgetBytes && pictures.size() > 1) {
            bytes -= pictures.front().second;
            cache->removeTextureForKey(pictures.front().first);
            pictures.pop_front();
        }
    }

    // Forgets pictures the cache no longer holds (dropped by someone else).
    void prune() {
        stage::TextureCache* cache = stage::TextureCache::getInstanceIfMade();
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (cache && cache->textureForKey(it->first)) {
                ++it;
                continue;
            }
            bytes -= it->second;
            it = pictures.erase(it);
        }
    }
};

PictureBudget& budget() {
    static PictureBudget* held = new PictureBudget();  // lives to the end of the process
    return *held;
}

}  // namespace

size_t CAvatar::cachedPictureBytes() {
    budget().prune();
    return budget().bytes;
}

CAvatar* CAvatar::create(const char* name, const char* url, std::string defaultImage) {
    CAvatar* avatar = new CAvatar();
    if (!defaultImage.empty()) avatar->defaultImage = std::move(defaultImage);
    if (!avatar->initWithFirstTexture(avatar->defaultTexture())) {
        avatar->release();
        return nullptr;
    }
    avatar->autorelease();
    if (!url || std::strstr(url, kNpcMark)) return avatar;
    avatar->imagePath = filePathFromUrl(name, url);
    if (avatar->imagePath.empty()) {
        stage::logAt(stage::LogLevel::kWarning, "CAvatar: '%s' is not a plain file name; nothing downloaded",
                     name ? name : "(null)");
        return avatar;
    }
    if (!*url) return avatar;
    if (stage::FileUtils::getInstance()->isFileExist(avatar->imagePath)) {
        avatar->updateImage();
    } else {
        avatar->requestDownload(url);
    }
    return avatar;
}

CAvatar* CAvatar::create(stage::Texture2D* texture) {
    CAvatar* avatar = new CAvatar();
    if (!avatar->initWithFirstTexture(texture)) {
        avatar->release();
        return nullptr;
    }
    avatar->autorelease();
    return avatar;
}

CAvatar* CAvatar::createWithSpriteFrame(const char* frameName) {
    stage::SpriteFrame* frame = frameName ? frameOrPicture(frameName) : nullptr;
    CAvatar* avatar = new CAvatar();
    if (!frame || !avatar->initWithSpriteFrame(frame)) {
        avatar->release();
        return nullptr;
    }
    avatar->autorelease();
    return avatar;
}

bool CAvatar::initWithFirstTexture(stage::Texture2D* texture) {
    return hasTexels(texture) && initWithTexture(texture, wholeTexture(texture), false);
}

std::string CAvatar::filePathFromUrl(const char* name, const char* url) {
    (void)url;
    // The name becomes part of a path that is written to: nothing may lead
    // out of the writable folder or make a hidden file.
    if (!name || !*name || name[0] == '.' || std::strchr(name, '/') || std::strchr(name, '\\')) return {};
    return stage::FileUtils::getInstance()->getWritablePath() + name + ".jpg";
}

void CAvatar::setImage(const char* name, const char* url) {
    if (!url || !*url) return;
    // Whatever was on its way for the previous picture no longer applies.
    loadingPath.clear();
    if (std::strstr(url, kNpcMark)) {
        imagePath.clear();
        showDefaultAvatar();
        return;
    }
    imagePath = filePathFromUrl(name, url);
    if (imagePath.empty()) {
        stage::logAt(stage::LogLevel::kWarning, "CAvatar: '%s' is not a plain file name; nothing downloaded",
                     name ? name : "(null)");
        checkAndSetTexture(defaultTexture());
        return;
    }
    if (stage::FileUtils::getInstance()->isFileExist(imagePath)) {
        updateImage();
    } else {
        requestDownload(url);
    }
}

void CAvatar::updateImage() {
    checkAndSetTexture(defaultTexture());
    if (imagePath.empty()) return;
    stage::TextureCache* cache = stage::TextureCache::getInstance();
    if (stage::Texture2D* stored = cache->textureForKey(imagePath)) {
        loadingPath.clear();
        checkAndSetTexture(stored);
        budget().prune();
        budget().shown(imagePath, stored);
        return;
    }
    loadingPath = imagePath;
    cache->addImageAsync(loadingPath, this, callfuncO_selector(CAvatar::loadingNCallBack), kMaxPictureSide);
}

void CAvatar::checkAndSetTexture(stage::Texture2D* texture) {
    if (!hasTexels(texture)) return;
    showRect(texture, wholeTexture(texture), false);
}

void CAvatar::finishDownload(stage::Node*, void* fileInfo) {
    const _FileInfo* info = static_cast<const _FileInfo*>(fileInfo);
    if (!info || !info->request || info->error != 0) return;
    // A later setImage has asked for another picture since this download began.
    if (info->request->pathStore != imagePath) return;
    updateImage();
}

void CAvatar::loadingNCallBack(stage::Ref* loaded) {
    if (loadingPath.empty() || loadingPath != imagePath) return;
    const std::string path = loadingPath;
    loadingPath.clear();
    // The worker has already decoded the file: the answer is final. Decoding
    // it again here would stall the frame for as long as the worker took.
    auto* texture = dynamic_cast<stage::Texture2D*>(loaded);
    if (hasTexels(texture)) {
        checkAndSetTexture(texture);
        budget().prune();
        budget().shown(path, texture);
        return;
    }
    // Not a picture (a page served as 200, a format we cannot read): drop it
    // so that it is fetched again rather than kept for good.
    stage::logAt(stage::LogLevel::kWarning, "CAvatar: stored picture %s cannot be read; removed", path.c_str());
    std::remove(path.c_str());
    checkAndSetTexture(defaultTexture());
}

void CAvatar::draw(stage::Renderer& renderer, const stage::AffineTransform& worldTransform) {
    // Flips rebuild the quad at the texture rectangle's size.
    fitQuadToContent();
    Sprite::draw(renderer, worldTransform);
}

stage::Texture2D* CAvatar::defaultTexture() const {
    const std::string name = ScreenUtils::fileFull(defaultImage);
    stage::FileUtils* files = stage::FileUtils::getInstance();
    // Looked up first, so that a missing picture writes one line of our own
    // rather than the texture cache's each time the picture is reset.
    if (!files->isFileExist(files->fullPathForFilename(name))) {
        stage::logAt(stage::LogLevel::kWarning, "CAvatar: no default picture %s", name.c_str());
        return nullptr;
    }
    return loadPicture(name);
}

void CAvatar::showRect(stage::Texture2D* texture, const stage::Rect& rect, bool rotated) {
    const stage::Size size = getContentSize();
    setTexture(texture);
    setTextureRect(rect, rotated, size);
    fitQuadToContent();
}

void CAvatar::showDefaultAvatar() {
    stage::SpriteFrame* frame = frameOrPicture(default_avatar);
    if (frame) showRect(frame->getTexture(), frame->getRect(), frame->isRotated());
}

void CAvatar::requestDownload(const char* url) {
    AsyncDownloadFile::shared()->downloadFileAsync(url, imagePath.c_str(), this,
                                                   download_selector(CAvatar::finishDownload));
}

void CAvatar::fitQuadToContent() {
    const stage::Size& size = getContentSize();
    _quad.bl.x = _quad.tl.x = 0;
    _quad.br.x = _quad.tr.x = size.width;
    _quad.bl.y = _quad.br.y = 0;
    _quad.tl.y = _quad.tr.y = size.height;
}
