#pragma once

#include <string>

#include "scene/Sprite.h"

namespace stage {
class SpriteFrame;
class Texture2D;
}  // namespace stage

// Sprite-frame name of the picture shown when setImage switches an avatar to
// a non-player: "common/defaultAvatar.png". When no atlas holds a frame of
// that name, the file of that name is shown.
extern const char* default_avatar;

// A sprite that shows a player's picture: a local default picture at once,
// then the picture downloaded from the player's URL into the writable folder
// (once; later runs find the file there). The avatar keeps the content size
// of its first picture, so a downloaded picture of any size fills that frame.
class CAvatar : public stage::Sprite {
public:
    // Default picture when none is named (looked up in the bucket folder).
    static constexpr const char* kDefaultImage = "avatar_0.jpg";
    // URLs holding this mark belong to non-players and are never downloaded.
    static constexpr const char* kNpcMark = "@NPC";
    // Largest side of a downloaded picture; a larger one is refused before it
    // is decoded and the default picture stays.
    static constexpr int kMaxPictureSide = 1024;
    // Pixel bytes of downloaded pictures the texture cache keeps for avatars;
    // past it the pictures shown longest ago are dropped from the cache (a
    // picture still on screen stays with its avatar).
    static constexpr size_t kCacheBudgetBytes = size_t(16) << 20;
    // Pixel bytes of downloaded pictures now counted against the budget.
    static size_t cachedPictureBytes();

    // An autoreleased avatar showing `defaultImage` (bucket folder; empty:
    // kDefaultImage) that switches to the picture of `url`, stored as
    // filePathFromUrl(name, url). Null, and nothing downloaded, when the
    // default picture cannot be loaded.
    static CAvatar* create(const char* name, const char* url, std::string defaultImage);
    // A plain avatar of a texture; null without one.
    static CAvatar* create(stage::Texture2D* texture);
    // A plain avatar of a sprite frame by name (or, when no atlas holds it, of
    // the picture file of that name); null when neither exists.
    static CAvatar* createWithSpriteFrame(const char* frameName);

    // Switches to another picture: nothing for an empty url; the
    // default_avatar picture for a kNpcMark url; otherwise the stored file
    // of `name` now, or downloaded first. A name that gives no path shows
    // the default picture and downloads nothing.
    void setImage(const char* name, const char* url);

    // Writable path + name + ".jpg" (the URL takes no part). Empty when
    // `name` is not a plain file name: empty, holding "/" or "\", or
    // beginning with ".".
    static std::string filePathFromUrl(const char* name, const char* url);

    // Shows the default picture, then the picture at imagePath: at once when
    // the texture cache holds it, else once it has been loaded in the background.
    void updateImage();
    // Shows `texture` whole in the avatar's frame; nothing for a null texture
    // or one without width or height.
    void checkAndSetTexture(stage::Texture2D* texture);
    // Download call-back: shows the stored picture when the transfer of the
    // picture asked for last succeeded; otherwise keeps what is shown.
    void finishDownload(stage::Node* node, void* fileInfo);
    // Texture-cache call-back: shows the picture at loadingPath, or the
    // default picture when it cannot be decoded (the stored file is then
    // removed so that the next create downloads it again).
    void loadingNCallBack(stage::Ref* object);

    const std::string& getImagePath() const { return imagePath; }
    const std::string& getLoadingPath() const { return loadingPath; }
    const std::string& getDefaultImage() const { return defaultImage; }

    // Sprite: draws the shown picture stretched over the content size.
    void draw(stage::Renderer& renderer, const stage::AffineTransform& worldTransform) override;

protected:
    CAvatar() = default;

private:
    bool initWithFirstTexture(stage::Texture2D* texture);
    // The default picture's texture; null (one log line) when it cannot be loaded.
    stage::Texture2D* defaultTexture() const;
    // Shows `rect` of `texture` over the whole content size, which stays as it is.
    void showRect(stage::Texture2D* texture, const stage::Rect& rect, bool rotated);
    void showDefaultAvatar();
    void requestDownload(const char* url);
    void fitQuadToContent();

    std::string imagePath;
    std::string loadingPath;
    std::string defaultImage = kDefaultImage;
};
