/*
 * Holds a picture's pixels in memory and its GL texture, which is made and filled only when
 * prepare() runs on the GL thread. Creating a texture or changing its pixels makes no GL call: it
 * records the size and data and leaves the upload to the next prepare(). Before a change to pixels
 * or filter, and before destruction, the renderer is notified. After a lost context the name is
 * forgotten, and prepare() rebuilds the texture from the kept pixels, the file or zeros.
 */
#include "render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/GLState.h"
#include "render/Renderer.h"

namespace stage {

namespace {
void notifyRenderer(const Texture2D* texture) { Renderer::notifyTextureWillChange(texture); }

// Read on the GL thread, used by decoders on any thread.
std::atomic<int> glMaxTextureSize{0};

// Zero means not known yet, so a failed query is tried again at the next prepare(). Relaxed order
// is enough because the number stands alone and publishes no other data.
void noteGLMaxTextureSize() {
    if (glMaxTextureSize.load(std::memory_order_relaxed) != 0) return;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (size > 0) glMaxTextureSize.store(size, std::memory_order_relaxed);
}
}  // namespace

int Texture2D::getGLMaxTextureSize() { return glMaxTextureSize.load(std::memory_order_relaxed); }

// The smallest of the wanted side, Image::kMaxDimension and, once known, the GL's limit. If 3000
// is asked for and the GL allows 2048, the result is at most 2048; before the first prepare() the
// GL takes no part.
int Texture2D::sideLimit(int maxSide) {
    int limit = maxSide > 0 ? maxSide : kDefaultMaxSide;
    limit = std::min(limit, Image::kMaxDimension);
    const int gl = getGLMaxTextureSize();
    return gl > 0 ? std::min(limit, gl) : limit;
}

Texture2D* Texture2D::createWithImage(Image&& image) {
    if (image.isEmpty()) return nullptr;
    auto* texture = new Texture2D();
    texture->_width = image.getWidth();
    texture->_height = image.getHeight();
    // The size is read above, before the move empties the image.
    texture->_image = std::move(image);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& path, int maxSide) {
    Image image;
    if (!image.initWithFile(path, sideLimit(maxSide))) return nullptr;
    Texture2D* texture = createWithImage(std::move(image));
    if (texture) {
        // The caller's limit is kept, not the computed one, for decoding the file again in
        // prepare(), which expects the same size as now.
        texture->_maxSide = maxSide;
        texture->_path = FileUtils::getInstance()->fullPathForFilename(path);
        texture->_policy = PixelPolicy::kDropAfterUpload;
    }
    return texture;
}

// Needs no pixels: _emptyStorage tells prepare() to fill the storage with zeros instead of
// reporting missing data.
Texture2D* Texture2D::createEmpty(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::kMaxDimension || pixelsHigh > Image::kMaxDimension)
        return nullptr;
    auto* texture = new Texture2D();
    texture->_width = pixelsWide;
    texture->_height = pixelsHigh;
    texture->_emptyStorage = true;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    notifyRenderer(this);
    glstate::deleteTexture(_name);
}

// Returns true when the texture is ready to draw with. On failure _dirty or the zero name stays,
// so the next call tries again.
bool Texture2D::prepare() {
    if (_name != 0 && !_dirty) return true;
    noteGLMaxTextureSize();
    const int glMax = getGLMaxTextureSize();
    if (glMax > 0 && (_width > glMax || _height > glMax)) {
        logAt(LogLevel::kError, "Texture2D: '%s' is %d x %d, over the GL's largest texture of %d", _path.c_str(),
              _width, _height, glMax);
        return false;
    }
    if (_image.isEmpty() && !_emptyStorage) {
        // Pixels were dropped after the last upload: decode the file again.
        if (_path.empty() || !_image.initWithFile(_path, sideLimit(_maxSide))) {
            logAt(LogLevel::kError, "Texture2D: no pixels to upload for '%s'", _path.c_str());
            return false;
        }
        if (_image.getWidth() != _width || _image.getHeight() != _height) {
            logAt(LogLevel::kError, "Texture2D: '%s' changed size on disk", _path.c_str());
            // Without this the next call would find pixels present, skip the size check and upload
            // them with the old _width and _height, reading rows at wrong offsets.
            _image.clear();
            return false;
        }
    }
    bool fresh = _name == 0;
    if (fresh) {
        glGenTextures(1, &_name);
        if (_name == 0) return false;
    }
    glstate::bindTexture(_name);
    // Wrap and filter belong to the texture object, so they are set once per name. OpenGL ES 2.0
    // needs clamping for sides that are not powers of two.
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        applyFilter();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!_image.isEmpty()) {
        upload(glMax);
    } else {
        // GL leaves fresh storage undefined; render targets start transparent.
        std::vector<uint8_t> zeros(size_t(_width) * _height * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
        _storageWidth = _width;
        _storageHeight = _height;
    }
    _dirty = false;
    // Pixels are dropped only when a file can give them back; without a path they are the sole
    // copy.
    if (_policy == PixelPolicy::kDropAfterUpload && !_path.empty()) _image.clear();
    return true;
}

namespace {
// Gives 8 for both 5 and 8, and 1 for 1.
int powerOfTwoAtLeast(int side) {
    int p = 1;
    while (p < side) p *= 2;
    return p;
}
}  // namespace

// Pads the storage to powers of two and puts the picture at its origin: 100 x 60 goes into 128 x
// 64. _storageWidth and _storageHeight record the result, while _width and _height stay the
// picture's.
void Texture2D::upload(int glMax) {
    const uint8_t* pixels = _image.getData();
    int storageWidth = powerOfTwoAtLeast(_width), storageHeight = powerOfTwoAtLeast(_height);
    const int largest = glMax > 0 ? glMax : Image::kMaxDimension;
    // Both sides fall back together. With a limit of 3000, a 2500 x 100 picture would need 4096 x
    // 128, so it is stored as 2500 x 100.
    if (storageWidth > largest || storageHeight > largest) storageWidth = _width, storageHeight = _height;
    _storageWidth = storageWidth;
    _storageHeight = storageHeight;
    if (storageWidth == _width && storageHeight == _height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    // Null data reserves the storage with undefined contents; the calls below fill the picture and
    // the texels next to it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, storageWidth, storageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The last column and row once more beside the picture, so that filtering
    // at its edges blends with the edge as clamping would, never with the
    // padding.
    if (_width < storageWidth) {
        std::vector<uint8_t> column(size_t(_height) * 4);
        for (int y = 0; y < _height; ++y)
            std::memcpy(&column[size_t(y) * 4], pixels + (size_t(y) * _width + _width - 1) * 4, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _width, 0, 1, _height, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
    }
    if (_height < storageHeight) {
        // One texel wider than the picture, where there is room, to cover the corner: 101 for
        // width 100 in 128, but 128 for width 128.
        const int span = std::min(_width + 1, storageWidth);
        std::vector<uint8_t> row(size_t(span) * 4);
        const uint8_t* last = pixels + size_t(_height - 1) * _width * 4;
        std::memcpy(row.data(), last, size_t(_width) * 4);
        if (span > _width) std::memcpy(&row[size_t(_width) * 4], last + size_t(_width - 1) * 4, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _height, span, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    }
}

// Acts on the bound texture, so callers bind first. The minifying filter must be set because GL's
// default expects mipmaps, which are not made here.
void Texture2D::applyFilter() {
    GLint filter = _antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAliasTexParameters() {
    if (_antiAlias) return;
    notifyRenderer(this);
    _antiAlias = true;
    // With no GL texture yet the flag alone is enough: prepare() applies it when it makes one.
    if (_name) {
        glstate::bindTexture(_name);
        applyFilter();
    }
}

void Texture2D::setAliasTexParameters() {
    if (!_antiAlias) return;
    notifyRenderer(this);
    _antiAlias = false;
    if (_name) {
        glstate::bindTexture(_name);
        applyFilter();
    }
}

// An empty image is ignored. The GL name is kept, and the next prepare() gives it storage of the
// new size.
void Texture2D::replaceImage(Image&& image) {
    if (image.isEmpty()) return;
    notifyRenderer(this);
    _width = image.getWidth();
    _height = image.getHeight();
    _image = std::move(image);
    _emptyStorage = false;
    _dirty = true;
}

// Changes the copy in memory, so it fails once the pixels have been dropped or for empty storage.
// The next prepare() uploads the whole picture, not just this rectangle.
bool Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba || _image.isEmpty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > _width || y + h > _height)
        return false;
    notifyRenderer(this);
    uint8_t* dst = _image.getData();
    // Source rows are tightly packed, w * 4 bytes each. In a picture 100 wide, x = 10, y = 2, row
    // 1 is written at byte (3 * 100 + 10) * 4 = 1240.
    for (int row = 0; row < h; ++row)
        std::memcpy(dst + (size_t(y + row) * _width + x) * 4, rgba + size_t(row) * w * 4, size_t(w) * 4);
    _dirty = true;
    return true;
}

// With deleteObjects false the name is forgotten without a delete. The zero name makes prepare()
// create the texture and set its parameters afresh; what was drawn into empty storage comes back
// as zeros.
void Texture2D::onContextLost(bool deleteObjects) {
    if (deleteObjects) glstate::deleteTexture(_name);
    _name = 0;
    _dirty = true;
}

}  // namespace stage
