#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/Value.h"

namespace stage {

class SpriteFrame;
class Texture2D;

// Atlas frames by name. Reads the common property-list atlas (a "frames"
// dictionary and "metadata" with format 0 to 3: frame or textureRect,
// offset, rotated, sourceSize, aliases). Main thread only. One per process.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame (tests, shutdown); the cache itself stays, empty.
    static void destroyInstance();

    // Adds the frames of a plist atlas; the texture is the metadata's
    // textureFileName (beside the plist) or the plist's name with ".png".
    // When the texture cache reads the texture's dense variant, the frames come
    // from the plist's dense variant ("a@2x.plist") when there is one.
    // False and one log line when the file or its texture cannot be loaded;
    // a frame entry that cannot be read is skipped with a warning.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with a named texture file, or a texture.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Reads frames from an already parsed property list. Rectangles, offsets and
    // sizes are in the texture's pixels and are kept in design units (for a
    // dense texture whose metadata size is the plain page's: in design units).
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);
    // Adds one frame under `name` (retained; replaces an older one).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame (owned by the cache) or null with one warning.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same without the warning: null when there is no such frame.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    // The frame that holds the picture file at `path` (a name or a full path):
    // atlas frames are named by paths below the resource root or one of its
    // search folders. Null when no frame holds it.
    SpriteFrame* findSpriteFrameForFile(const std::string& path) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames a plist added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    friend class EngineContext;
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::unordered_map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::string> _aliases;
    std::unordered_set<std::string> _loadedFiles;
};

}  // namespace stage
