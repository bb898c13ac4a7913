/*
 * Draws a scene once more into an offscreen texture, reads the pixels back and writes them as a
 * PNG, returning false at the first step that fails.
 */
#include "FrameCapture.h"

#include "base/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "run/Director.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"

bool saveScenePng(stage::Renderer& renderer, stage::Scene* scene, const std::string& path) {
    if (!scene) {
        stage::logAt(stage::LogLevel::kError, "screenshot: no scene to draw");
        return false;
    }
    const stage::Size size = stage::Director::getInstance()->getWinSize();
    stage::RenderTexture* target = stage::RenderTexture::create(size.width, size.height);
    if (!target) {
        stage::logAt(stage::LogLevel::kError, "screenshot: cannot make a %.0f x %.0f target", size.width, size.height);
        return false;
    }
    target->beginWithClear(renderer, stage::Color4F{0, 0, 0, 1});
    // Must stay between beginWithClear and end, so that the scene's draws land in the texture.
    scene->visit(renderer, stage::AffineTransform::identity());
    target->end(renderer);
    stage::Image picture = target->readPixels(renderer);
    if (picture.isEmpty()) {
        stage::logAt(stage::LogLevel::kError, "screenshot: cannot read the picture back");
        return false;
    }
    // Premultiplied colour with full alpha is the picture over black, which is
    // what the window shows.
    uint8_t* pixel = picture.getData();
    // Alpha is the last of four bytes a pixel, so i runs 3, 7, 11 and the colour bytes stay as
    // they are.
    for (size_t i = 3; i < picture.getDataSize(); i += 4) pixel[i] = 255;
    return picture.saveToPNG(path);
}
