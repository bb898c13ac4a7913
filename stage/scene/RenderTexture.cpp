/*
 * Draws nodes into a texture through a GL framebuffer and hands the result back as an image or a
 * PNG file. The texture and the flipped child sprite are made in initWithSize, the framebuffer
 * only when ensureFramebuffer is first asked for it. Drawing goes through begin and end, which
 * push and pop the renderer's target and keep _beginDepth in step. Saving and scene capture read
 * through readPixels, which flushes the renderer first, while a coming context loss uses readBack
 * directly.
 */
#include "scene/RenderTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "base/EngineContext.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/Sprite.h"

namespace stage {

RenderTexture* RenderTexture::create(float width, float height) {
    auto* target = new RenderTexture();
    if (target->initWithSize(width, height)) {
        target->autorelease();
        return target;
    }
    delete target;
    return nullptr;
}

RenderTexture::~RenderTexture() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    releaseAndNull(_sprite);
    releaseAndNull(_texture);
}

bool RenderTexture::initWithSize(float width, float height) {
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(width > 0) || !(height > 0) || !Node::init()) {
        logAt(LogLevel::kWarning, "RenderTexture: bad size %g x %g", double(width), double(height));
        return false;
    }
    const EngineContext::View& view = engine().view();
    _designSize = Size(width, height);
    // Rounding up keeps a partly covered last pixel: 100.5 units at scale 1.5 are 150.75, so 151
    // pixels.
    _pixelsWide = std::max(1, int(std::ceil(width * view.scaleX)));
    _pixelsHigh = std::max(1, int(std::ceil(height * view.scaleY)));
    _texture = Texture2D::createEmpty(_pixelsWide, _pixelsHigh);
    if (!_texture) return false;
    _texture->retain();
    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite) return false;
    _sprite->retain();
    // GL's rows start at the bottom; the sprite shows row 0 at the top.
    _sprite->setFlipY(true);
    _sprite->setAnchorPoint(Point(0, 0));
    // Scales the pixel-sized sprite back to design units, undoing both the view scale and the
    // rounding: 100.5 / 151 shows 151 pixels as 100.5 units.
    _sprite->setScaleX(width / float(_pixelsWide));
    _sprite->setScaleY(height / float(_pixelsHigh));
    addChild(_sprite);
    setContentSize(_designSize);
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool RenderTexture::ensureFramebuffer() {
    if (_framebuffer) return true;
    if (!_texture->prepare()) return false;
    // The earlier binding is put back below, because this can run while another target is bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logAt(LogLevel::kError, "RenderTexture: framebuffer incomplete (0x%x)", status);
        glDeleteFramebuffers(1, &_framebuffer);
        // Zero marks the framebuffer as not made, so the next call tries again.
        _framebuffer = 0;
        return false;
    }
    return true;
}

void RenderTexture::begin(Renderer& renderer) {
    if (!ensureFramebuffer()) return;
    // Counted only once the framebuffer exists, so beginWithClear and clear can tell from the
    // depth whether begin took effect.
    ++_beginDepth;
    renderer.textureWillChange(_texture);
    renderer.pushRenderTarget(_framebuffer, _pixelsWide, _pixelsHigh, _designSize);
}

void RenderTexture::beginWithClear(Renderer& renderer, const Color4F& color) {
    begin(renderer);
    if (_beginDepth > 0) renderer.clear(color);
}

void RenderTexture::end(Renderer& renderer) {
    // Popping here would take away a target that this object did not push.
    if (_beginDepth == 0) {
        STAGE_ASSERT(false, "RenderTexture::end without begin");
        return;
    }
    --_beginDepth;
    renderer.popRenderTarget();
}

void RenderTexture::clear(Renderer& renderer, const Color4F& color) {
    begin(renderer);
    // Leaves without end, as a begin that failed has pushed nothing.
    if (_beginDepth == 0) return;
    renderer.clear(color);
    end(renderer);
}

Image RenderTexture::readPixels(Renderer& renderer) {
    // Queued draws must reach the framebuffer before its pixels are read.
    renderer.flush(FlushReason::kRenderTarget);
    return readBack();
}

// Needs no renderer, so onContextWillBeLost can call it too.
Image RenderTexture::readBack() {
    Image image;
    if (!ensureFramebuffer() || !image.initWithColor(_pixelsWide, _pixelsHigh, 0, 0, 0, 0)) return Image();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Four-byte pixels make each row a multiple of four, so this alignment adds no padding: 3
    // pixels take 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _pixelsWide, _pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (glGetError() != GL_NO_ERROR) {
        logAt(LogLevel::kError, "RenderTexture: reading pixels failed");
        return Image();
    }
    // glReadPixels delivers the bottom row first.
    image.flipVertically();
    return image;
}

std::string RenderTexture::pathForSaving(const std::string& name) {
    std::string file = name;
    // The length test comes first because size() - 4 would wrap around on shorter names. The match
    // is case-sensitive: "map" gives "map.png", and "map.PNG" gives "map.PNG.png".
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    return FileUtils::getInstance()->getWritablePath() + file;
}

bool RenderTexture::saveToFile(Renderer& renderer, const std::string& name) {
    // Without separators or dot names the joined path stays directly in the writable folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..") {
        logAt(LogLevel::kWarning, "RenderTexture: '%s' is not a plain file name", name.c_str());
        return false;
    }
    Image image = readPixels(renderer);
    if (image.isEmpty()) return false;
    // The file is the picture as shown: the sprite's flip is already undone by readPixels.
    return image.saveToPNG(pathForSaving(name));
}

Image RenderTexture::captureScene(Renderer& renderer, Node* node, const Size& size, const Color4F& background) {
    if (!node) {
        logAt(LogLevel::kError, "captureScene: nothing to draw");
        return Image();
    }
    // Autoreleased, so no path below has to delete it.
    RenderTexture* target = create(size.width, size.height);
    if (!target) {
        logAt(LogLevel::kError, "captureScene: cannot make a %.0f x %.0f target", size.width, size.height);
        return Image();
    }
    target->beginWithClear(renderer, background);
    node->visit(renderer, AffineTransform::identity());
    target->end(renderer);
    Image picture = target->readPixels(renderer);
    if (picture.isEmpty()) logAt(LogLevel::kError, "captureScene: cannot read the picture back");
    return picture;
}

void RenderTexture::onContextWillBeLost() {
    // Without a framebuffer nothing has been drawn here, so there is nothing to keep.
    if (!_framebuffer) return;
    Image image = readBack();
    if (image.isEmpty()) return;
    // Texture rows go bottom-up like the framebuffer's.
    image.flipVertically();
    _texture->replaceImage(std::move(image));
}

void RenderTexture::onContextLost(bool deleteObjects) {
    if (deleteObjects && _framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    // Cleared even when the GL object is not deleted, so that ensureFramebuffer makes a new one
    // instead of using the old name.
    _framebuffer = 0;
}

}  // namespace stage
