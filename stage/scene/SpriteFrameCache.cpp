/*
 * Reads atlas property lists and keeps their frames in a map by name, with a second map from alias
 * to frame name. The file loaders find a dictionary and a texture and end in
 * addSpriteFramesWithDictionary, which reads the entry layout of each format, converts it to
 * design units and stores frames through addSpriteFrame. Lookups try the frame names before the
 * aliases. The cache holds one reference to each stored frame until it is replaced or removed, and
 * a file is noted as loaded only after its dictionary was accepted.
 */
#include "scene/SpriteFrameCache.h"

#include <cmath>
#include <utility>

#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/RetainedMap.h"
#include "io/FileUtils.h"
#include "io/GeometryText.h"
#include "io/PropertyList.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrame.h"

namespace stage {

namespace {

// Keeps the trailing slash so a file name can be appended directly: "ui/hero.plist" gives "ui/",
// and a bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "v1.2/hero" is left whole while
    // "ui/hero.plist" becomes "ui/hero".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// Rejects NaN and infinite values and sizes that are not positive; a negative origin passes.
bool finiteRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width > 0 && r.size.height > 0;
}

}  // namespace

// Made on first use. The callback handed to adopt captures nothing and reaches the cache through
// the current context; it empties the cache without deleting it.
SpriteFrameCache* EngineContext::spriteFrameCache() {
    if (!_spriteFrameCache) {
        _spriteFrameCache = new SpriteFrameCache();
        adopt(kSpriteFrameCacheSlot, [] { current()._spriteFrameCache->removeSpriteFrames(); });
    }
    return _spriteFrameCache;
}

SpriteFrameCache* SpriteFrameCache::getInstance() { return engine().spriteFrameCache(); }

// Only empties the cache. The object stays, so pointers from getInstance remain usable and frames
// can be added again.
void SpriteFrameCache::destroyInstance() { getInstance()->removeSpriteFrames(); }

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    ValueMap dictionary = dictionaryFromFile(fullPath);
    if (dictionary.empty()) {
        logAt(LogLevel::kWarning, "SpriteFrameCache: cannot read '%s'", plist.c_str());
        return false;
    }
    std::string textureFile;
    const Value& metadata = valueForKey(dictionary, "metadata");
    if (metadata.getType() == Value::Type::kMap) {
        textureFile = valueForKey(metadata.asValueMap(), "textureFileName").asString();
        // The second key is read only when the first gives no name.
        if (textureFile.empty()) textureFile = valueForKey(metadata.asValueMap(), "realTextureFileName").asString();
    }
    // A named texture is looked for beside the property list: "sheet.png" in "ui/hero.plist" gives
    // "ui/sheet.png". Without a name the list's own path is used, giving "ui/hero.png".
    textureFile = textureFile.empty() ? withoutExtension(fullPath) + ".png" : directoryOf(fullPath) + textureFile;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logAt(LogLevel::kWarning, "SpriteFrameCache: no texture '%s' for '%s'", textureFile.c_str(), plist.c_str());
        return false;
    }
    // The texture cache may have picked the dense page; its frames are in that page's pixels.
    if (texture->getContentScale() > 1) {
        FileUtils* files = FileUtils::getInstance();
        const std::string densePath = files->fullPathForFilename(TextureCache::denseName(plist));
        if (densePath != fullPath && files->isFileExist(densePath)) {
            ValueMap dense = dictionaryFromFile(densePath);
            // The plain dictionary stays in use when the dense one is missing or empty;
            // addSpriteFramesWithDictionary then works out which units its numbers are in.
            if (!dense.empty()) dictionary = std::move(dense);
        }
    }
    if (!addSpriteFramesWithDictionary(dictionary, texture)) return false;
    // Recorded under the plain path even when the dense dictionary was used, which is the path
    // removeSpriteFramesFromFile erases.
    _loadedFiles.insert(fullPath);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logAt(LogLevel::kWarning, "SpriteFrameCache: no texture '%s'", textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

// Does not test the texture itself; a null one is refused by addSpriteFramesWithDictionary before
// any frame is stored.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    ValueMap dictionary = dictionaryFromFile(fullPath);
    if (dictionary.empty()) {
        logAt(LogLevel::kWarning, "SpriteFrameCache: cannot read '%s'", plist.c_str());
        return false;
    }
    if (!addSpriteFramesWithDictionary(dictionary, texture)) return false;
    _loadedFiles.insert(fullPath);
    return true;
}

// Returns false only before the first frame is read, for a missing texture, a missing frames map
// or an unknown format. A bad entry after that is logged and skipped, and the rest still load, so
// true does not mean that every frame was stored.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture) {
    const Value& frames = valueForKey(dictionary, "frames");
    if (!texture || frames.getType() != Value::Type::kMap) {
        logAt(LogLevel::kWarning, "SpriteFrameCache: no frames dictionary or texture");
        return false;
    }
    // Stays 0 when there is no metadata map.
    int format = 0;
    const Value& metadata = valueForKey(dictionary, "metadata");
    if (metadata.getType() == Value::Type::kMap) format = valueForKey(metadata.asValueMap(), "format").asInt();
    if (format < 0 || format > 3) {
        logAt(LogLevel::kWarning, "SpriteFrameCache: unsupported atlas format %d", format);
        return false;
    }
    // Frames are read in the texture's pixels and kept in design units, like the
    // texture's content size, so a page drawn at twice the density keeps its
    // frames' sizes on screen. A dense texture described by an atlas of the
    // plain page's size (no dense atlas beside it) is read in design units.
    float unitsPerPixel = 1 / texture->getContentScale();
    if (texture->getContentScale() > 1 && metadata.getType() == Value::Type::kMap && format > 0) {
        const Size pageSize = sizeFromString(valueForKey(metadata.asValueMap(), "size").asString());
        // A 1024-pixel page at scale 2 has a content size of 512; an atlas that gives its size as
        // 512 already counts in units, so its numbers are not halved.
        if (pageSize == texture->getContentSize()) unitsPerPixel = 1;
    }
    for (const auto& [name, entry] : frames.asValueMap()) {
        if (entry.getType() != Value::Type::kMap) {
            logAt(LogLevel::kWarning, "SpriteFrameCache: frame '%s' is not a dictionary", name.c_str());
            continue;
        }
        const ValueMap& f = entry.asValueMap();
        Rect rect;
        bool rotated = false;
        Point offset;
        Size original;
        if (format == 0) {
            rect = Rect(valueForKey(f, "x").asFloat(), valueForKey(f, "y").asFloat(), valueForKey(f, "width").asFloat(),
                        valueForKey(f, "height").asFloat());
            offset = Point(valueForKey(f, "offsetX").asFloat(), valueForKey(f, "offsetY").asFloat());
            // Drops the sign of the stored sizes.
            original = Size(std::fabs(valueForKey(f, "originalWidth").asFloat()),
                            std::fabs(valueForKey(f, "originalHeight").asFloat()));
        } else if (format == 3) {
            rect = rectFromString(valueForKey(f, "textureRect").asString());
            rotated = valueForKey(f, "textureRotated").asBool();
            offset = pointFromString(valueForKey(f, "spriteOffset").asString());
            original = sizeFromString(valueForKey(f, "spriteSourceSize").asString());
        } else {
            // Formats 1 and 2 share these keys, but the rotation flag is read only for format 2.
            rect = rectFromString(valueForKey(f, "frame").asString());
            rotated = format == 2 && valueForKey(f, "rotated").asBool();
            offset = pointFromString(valueForKey(f, "offset").asString());
            original = sizeFromString(valueForKey(f, "sourceSize").asString());
        }
        rect = Rect(rect.origin.x * unitsPerPixel, rect.origin.y * unitsPerPixel, rect.size.width * unitsPerPixel,
                    rect.size.height * unitsPerPixel);
        offset = Point(offset.x * unitsPerPixel, offset.y * unitsPerPixel);
        original = Size(original.width * unitsPerPixel, original.height * unitsPerPixel);
        // Checked after scaling, so the test applies to the values that would be stored.
        if (!finiteRect(rect)) {
            logAt(LogLevel::kWarning, "SpriteFrameCache: frame '%s' has no usable rectangle", name.c_str());
            continue;
        }
        // An absent or unusable original size, NaN included, means the frame counts as untrimmed.
        if (!(original.width > 0) || !(original.height > 0)) original = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        addSpriteFrame(frame, name);
        if (format == 3) {
            for (const Value& alias : valueForKey(f, "aliases").asValueVector()) {
                std::string aliasName = alias.asString();
                // Stores the frame's name, not its pointer, so an alias follows a later
                // replacement of that frame. An alias seen twice points to the frame read last.
                if (!aliasName.empty()) _aliases[aliasName] = name;
            }
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot drop its last reference.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

// Same lookup as findSpriteFrame, but a miss is logged; use the other where a miss is normal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) logAt(LogLevel::kWarning, "SpriteFrameCache: no frame '%s'", name.c_str());
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        auto alias = _aliases.find(name);
        // Follows one step only: an alias that names another alias finds nothing. A real frame of
        // the same name wins, as aliases are tried only after a miss.
        if (alias != _aliases.end()) it = _frames.find(alias->second);
    }
    return it == _frames.end() ? nullptr : it->second;
}

// Matches a picture path to a frame, first by the whole path, then with each search folder taken
// off the front in order, and last with the resource root taken off. With root "assets/" and
// search folder "ui/", "assets/ui/hero.png" is tried as "hero.png" before "ui/hero.png".
SpriteFrame* SpriteFrameCache::findSpriteFrameForFile(const std::string& path) const {
    if (_frames.empty() || path.empty()) return nullptr;
    if (SpriteFrame* frame = findSpriteFrame(path)) return frame;
    const FileUtils* files = FileUtils::getInstance();
    const std::string& root = files->getResourceRoot();
    auto below = [&](const std::string& folder) -> SpriteFrame* {
        // The path must be longer than the folder, so that a name is left after the cut.
        if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
            return nullptr;
        return findSpriteFrame(path.substr(folder.size()));
    };
    for (const std::string& folder : files->getSearchPaths()) {
        // Relative search folders are taken as lying under the resource root.
        if (SpriteFrame* frame = below(FileUtils::isAbsolutePath(folder) ? folder : root + folder)) return frame;
    }
    return below(root);
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    if (_frames.count(name)) return true;
    auto alias = _aliases.find(name);
    // An alias counts only while the frame it names is still held.
    return alias != _aliases.end() && _frames.count(alias->second);
}

// Takes frame names only, not aliases. Aliases of the removed frame stay and find nothing until a
// frame of that name is added again.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
}

// Reads the property list again to learn the names, since the cache does not record which file a
// frame came from; frames are therefore removed by name alone.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    ValueMap dictionary = dictionaryFromFile(fullPath);
    const Value& frames = valueForKey(dictionary, "frames");
    for (const auto& entry : frames.asValueMap()) removeSpriteFrameByName(entry.first);
    _loadedFiles.erase(fullPath);
}

void SpriteFrameCache::removeUnusedSpriteFrames() { releaseUnusedValues(_frames); }

void SpriteFrameCache::removeSpriteFrames() {
    releaseAllValues(_frames);
    // Aliases go together with the frames they name, and forgetting the loaded files leaves the
    // cache as if nothing had been added.
    _aliases.clear();
    _loadedFiles.clear();
}

}  // namespace stage
