#pragma once

#include <cstdint>
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "render/GLResource.h"
#include "render/Image.h"

namespace stage {

// A picture for drawing. Created from decoded pixels without GL; the GL
// texture is made when it is first drawn (`prepare`, on the GL thread) and
// made again after a context loss: from the kept pixels, or by decoding the
// source file again when the pixels were dropped after upload. Colour is
// stored premultiplied by alpha. Texture coordinates have v = 0 at the top row.
// Create, use and release on the main thread.
class Texture2D : public Ref, public GLResource {
public:
    // Textures of decoded files drop their pixels after upload (and decode
    // again to rebuild); textures made from pixels keep them.
    enum class PixelPolicy { kKeep, kDropAfterUpload };

    // An autoreleased texture of the picture (moved in), or null when it is empty.
    static Texture2D* createWithImage(Image&& image);
    // An autoreleased texture of a PNG/JPEG file (name resolved by FileUtils),
    // or null. A picture with a side over sideLimit(maxSide) is refused
    // before it is decoded.
    static Texture2D* createWithFile(const std::string& path, int maxSide = 0);

    // Largest side a texture made from a file may have unless its caller asks
    // for more.
    static constexpr int kDefaultMaxSide = Image::kDefaultMaxSide;
    // The side limit for a picture whose caller asks for `maxSide` (0: the
    // default): never over the GL's maximum texture size (known once a
    // texture has been uploaded) nor Image::kMaxDimension.
    static int sideLimit(int maxSide = 0);
    // The GL's maximum texture size as last seen on the GL thread; 0 before.
    static int getGLMaxTextureSize();
    // An autoreleased texture with no pixels of its own (render targets): the
    // GL storage is allocated at `prepare` and starts transparent black.
    static Texture2D* createEmpty(int pixelsWide, int pixelsHigh);
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // Size in design units: the pixels over the content scale.
    Size getContentSize() const { return Size(_width / _contentScale, _height / _contentScale); }
    // Texels per design unit: 1, or 2 for a picture drawn at twice the density
    // (the same size on screen, twice the detail). Values under 1 count as 1.
    float getContentScale() const { return _contentScale; }
    void setContentScale(float scale) { _contentScale = scale >= 1 ? scale : 1; }
    bool hasPremultipliedAlpha() const { return true; }
    // The resolved file the pixels came from; empty for textures made from
    // pixels. `maxSide` is the side limit its loader asked for (see
    // sideLimit), used again when the file is decoded after a context loss.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& fullPath, int maxSide = 0) {
        _path = fullPath;
        _maxSide = maxSide;
    }

    // Makes sure the GL texture exists and is up to date (GL thread). False
    // when it cannot be made; drawing then shows nothing for it.
    bool prepare();
    // The GL name; 0 until the first `prepare` and after a context loss.
    unsigned int getName() const { return _name; }
    // What texture coordinates over the picture are multiplied by to reach
    // the GL texture's: a picture with a side that is not a power of two is
    // stored in the corner of one whose sides are (its last column and row
    // repeated beside it), so that every picture is sampled alike and a driver
    // builds one kind of sampling code, not two. (1, 1) for a render target,
    // a picture with such sides already, and before the first upload.
    Size getTexCoordScale() const {
        if (_storageWidth <= 0 || _storageHeight <= 0) return Size(1, 1);
        return Size(float(_width) / float(_storageWidth), float(_height) / float(_storageHeight));
    }
    bool isUploaded() const { return _name != 0; }

    // Linear filtering (default) or nearest; applies now or at upload.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return _antiAlias; }

    // The pixels kept in memory; empty when dropped after upload or for empty textures.
    const Image& getImage() const { return _image; }
    void setPixelPolicy(PixelPolicy policy) { _policy = policy; }
    PixelPolicy getPixelPolicy() const { return _policy; }
    // Replaces the whole picture (same or new size). Queued drawing that uses
    // this texture is flushed first; the GL texture is updated at next `prepare`.
    void replaceImage(Image&& image);
    // Overwrites a region of the kept pixels with `rgba` (premultiplied,
    // `w` x `h`, rows from the top) and marks it for upload; flushes queued
    // drawing of this texture first. False when the region is outside or the
    // pixels were dropped.
    bool updatePixels(int x, int y, int w, int h, const uint8_t* rgba);

    // GLResource.
    void onContextLost(bool deleteObjects) override;
    bool rebuildGLObjects() override { return prepare(); }

private:
    Texture2D() = default;
    void applyFilter();
    // Uploads the kept pixels (texture bound), in padded storage where a side
    // is not a power of two and the padded sides stay within `glMax`.
    void upload(int glMax);

    Image _image;
    std::string _path;
    int _width = 0;
    int _height = 0;
    int _storageWidth = 0;  // the GL texture's sides, from the last upload
    int _storageHeight = 0;
    float _contentScale = 1;
    unsigned int _name = 0;
    int _maxSide = 0;    // what the file's loader asked for, kept for decoding again
    bool _dirty = true;  // the GL copy needs (re)upload
    bool _emptyStorage = false;
    bool _antiAlias = true;
    PixelPolicy _policy = PixelPolicy::kKeep;
};

}  // namespace stage
