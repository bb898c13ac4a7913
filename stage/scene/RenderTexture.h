#pragma once

#include <string>

#include "base/Color.h"
#include "render/GLResource.h"
#include "render/Image.h"
#include "scene/Node.h"

namespace stage {

class Renderer;
class Sprite;
class Texture2D;

// An offscreen framebuffer the size of `width` x `height` design units
// (pixels = units times the director's scale, at least 1). Between begin and
// end, whatever is visited lands in it; as a node it shows its picture through
// a child sprite. Its content survives a context loss: the pixels are read
// back before the loss and uploaded again with the texture.
class RenderTexture : public Node, public GLResource {
public:
    // An autoreleased target, transparent black; null when the size is not positive.
    static RenderTexture* create(float width, float height);
    ~RenderTexture() override;

    // Makes this the renderer's target (flushing what was queued); visits
    // between begin and end draw into it with a projection of its design size.
    void begin(Renderer& renderer);
    // begin, then clear to `color`.
    void beginWithClear(Renderer& renderer, const Color4F& color);
    // Flushes into this target and restores the previous one.
    void end(Renderer& renderer);
    // Clears to `color` (outside begin/end too).
    void clear(Renderer& renderer, const Color4F& color);

    // The pixels now held (premultiplied, rows from the top); empty when GL fails.
    Image readPixels(Renderer& renderer);
    // Writes the picture as PNG under FileUtils::getWritablePath() with `name`
    // (a plain file name, ".png" added when missing); false and one log line on failure.
    bool saveToFile(Renderer& renderer, const std::string& name);
    // The full path saveToFile uses for `name`.
    static std::string pathForSaving(const std::string& name);

    // The one way to take a picture of a scene: draws `node` (usually the
    // running scene) once from the identity into a new target of `size` design
    // units cleared to `background`, and reads it back (premultiplied, rows
    // from the top). Empty and one log line when the target cannot be made or
    // read. Needs a current GL context.
    static Image captureScene(Renderer& renderer, Node* node, const Size& size, const Color4F& background);

    Texture2D* getTexture() const { return _texture; }
    Sprite* getSprite() const { return _sprite; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }

    // GLResource.
    void onContextWillBeLost() override;
    void onContextLost(bool deleteObjects) override;
    bool rebuildGLObjects() override { return ensureFramebuffer(); }

protected:
    RenderTexture() = default;
    bool initWithSize(float width, float height);
    bool ensureFramebuffer();
    Image readBack();

    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    unsigned int _framebuffer = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _designSize;
    int _beginDepth = 0;
};

}  // namespace stage
