/*
 * Turns an atlas property list into named regions that carry position, trim offset, untrimmed size
 * and pivot. The path overload finds or loads the dictionary in the shared PListCache store, then
 * hands it to the dictionary overload, which picks its keys by the format number and files each
 * region under its shortened image name. Pivots come from the skeleton file instead, so
 * updateAnchorPoint has work to do only after regions have been read.
 */
#include "Libs/TavAnimation/display/TextureRegionMng.h"

#include <cmath>

#include "Libs/TavAnimation/display/PListCache.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/GeometryText.h"
#include "io/PropertyList.h"

namespace {

// Null covers both an absent key and a value of another type, so callers need one check. The
// result points into `map` and lasts only as long as that entry does.
const stage::ValueMap* dictionaryUnder(const stage::ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.getType() != stage::Value::Type::kMap) return nullptr;
    return &it->second.asValueMap();
}

const stage::Value& entry(const stage::ValueMap& map, const char* key) { return stage::valueForKey(map, key); }

bool valueIsText(const stage::ValueMap& map, const char* key) {
    return entry(map, key).getType() == stage::Value::Type::kString;
}

// An untrimmed dimension, made positive; read through double so that no value
// of the file can overflow the conversion.
float untrimmedDimension(const stage::Value& value) {
    // The fraction is dropped before the sign: -63.9 gives 63, and 0.4 gives 0, which the format 0
    // branch reports as not found.
    return static_cast<float>(std::fabs(std::trunc(value.asDouble())));
}

}  // namespace

bool TextureRegionMng::readTextureConfig(const std::string& plistFile) {
    const std::string fullPath = stage::FileUtils::getInstance()->fullPathForFilename(plistFile);
    PListCache::Dictionaries& cache = PListCache::shared();
    auto it = cache.find(fullPath);
    if (it == cache.end()) {
        stage::ValueMap dictionary = stage::dictionaryFromFile(fullPath);
        if (dictionary.empty()) {
            // Not cached, so that a file that appears later is read then.
            stage::logAt(stage::LogLevel::kWarning, "readTextureConfig: no atlas in '%s'", fullPath.c_str());
            return false;
        }
        it = cache.emplace(fullPath, std::move(dictionary)).first;
    }
    return readTextureConfig(it->second);
}

bool TextureRegionMng::readTextureConfig(const stage::ValueMap& dictionary) {
    const stage::ValueMap* metadata = dictionaryUnder(dictionary, "metadata");
    const stage::ValueMap* frames = dictionaryUnder(dictionary, "frames");
    // Without a metadata dictionary the list is read as format 0, whose texture size sits under a
    // separate "texture" key.
    const int format = metadata ? truncateToInt(entry(*metadata, "format").asDouble()) : 0;
    STAGE_ASSERT(format >= 0 && format <= 3, "format is not supported for TextureRegionMng::readTextureConfig");
    if (!frames) return true;

    for (const auto& [key, value] : *frames) {
        if (value.getType() != stage::Value::Type::kMap) continue;
        const stage::ValueMap& frame = value.asValueMap();
        std::string name = key;
        // Only the first ".png" goes, wherever it stands: "hero.png" becomes "hero", "a.png.png"
        // becomes "a.png".
        const size_t png = name.find(".png");
        if (png != std::string::npos) name.erase(png, 4);

        SubTexture region;
        if (format == 0) {
            if (const stage::ValueMap* texture = dictionaryUnder(dictionary, "texture")) {
                // Set again with the same values for every frame; a list whose "frames" holds no
                // dictionary leaves `size` as it was.
                size = stage::Size(entry(*texture, "width").asFloat(), entry(*texture, "height").asFloat());
            }
            const stage::Value& originalWidth = entry(frame, "originalWidth");
            const stage::Value& originalHeight = entry(frame, "originalHeight");
            // Only a warning: the region is still stored, with 0 as that untrimmed dimension.
            if (untrimmedDimension(originalWidth) == 0 || untrimmedDimension(originalHeight) == 0) {
                stage::logAt(stage::LogLevel::kWarning, "%s : %s", "readTextureConfig",
                             "originalWidth/Height not found in the property list; the anchor point will not work "
                             "as expected. Generate the property list again.");
            }
            const stage::Rect rect(entry(frame, "x").asFloat(), entry(frame, "y").asFloat(),
                                   entry(frame, "width").asFloat(), entry(frame, "height").asFloat());
            const stage::Point offset(entry(frame, "offsetX").asFloat(), entry(frame, "offsetY").asFloat());
            const stage::Size untrimmed(untrimmedDimension(originalWidth), untrimmedDimension(originalHeight));
            region.setValue(rect, offset, untrimmed, false);
        } else if (format == 1 || format == 2) {
            size = stage::sizeFromString(metadata ? entry(*metadata, "size").asString() : std::string());
            const stage::Rect rect = stage::rectFromString(entry(frame, "frame").asString());
            const stage::Point offset = stage::pointFromString(entry(frame, "offset").asString());
            const stage::Size untrimmed = stage::sizeFromString(entry(frame, "sourceSize").asString());
            // Format 1 ignores any "rotated" entry; its regions count as unrotated.
            const bool rotated = format == 2 && entry(frame, "rotated").asBool();
            region.setValue(rect, offset, untrimmed, rotated);
        } else if (format == 3) {
            STAGE_ASSERT(false, "Chua test");
            // The format itself names no atlas size; the metadata may. Without
            // one the animation node takes the texture's own size.
            if (metadata && valueIsText(*metadata, "size"))
                size = stage::sizeFromString(entry(*metadata, "size").asString());
            const stage::Size spriteSize = stage::sizeFromString(entry(frame, "spriteSize").asString());
            const stage::Point offset = stage::pointFromString(entry(frame, "spriteOffset").asString());
            const stage::Size untrimmed = stage::sizeFromString(entry(frame, "spriteSourceSize").asString());
            // Only the origin of this rectangle is used; the region's width and height come from
            // spriteSize.
            const stage::Rect textureRect = stage::rectFromString(entry(frame, "textureRect").asString());
            const bool rotated = entry(frame, "textureRotated").asBool();
            // "aliases" names other keys for the same image; regions are looked up by key only.
            region.setValue(stage::Rect(textureRect.origin, spriteSize), offset, untrimmed, rotated);
        } else {
            continue;
        }
        region.name = name;
        // emplace leaves an existing name alone: with keys "a" and "a.png" in one list, whichever
        // is visited first keeps the name "a". The same holds for regions left from an earlier
        // read, as nothing here clears them.
        regions.emplace(name, region);
    }
    return true;
}

void TextureRegionMng::updateAnchorPoint(const std::map<std::string, SubTexture>& skeletonSubTextures) {
    for (const auto& [name, texture] : skeletonSubTextures) {
        auto it = regions.find(name);
        // Only the pivot is copied: position and trimming stay as the atlas gave them, and a
        // skeleton entry without a region is passed over.
        if (it != regions.end()) it->second.pivot = texture.pivot;
    }
}

SubTexture TextureRegionMng::getTextureRegion(const std::string& name) const {
    auto it = regions.find(name);
    return it == regions.end() ? SubTexture() : it->second;
}
