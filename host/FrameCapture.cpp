#include "FrameCapture.h"

#include "base/Log.h"
#include "render/Image.h"
#include "run/Director.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"

bool saveScenePng(stage::Renderer& renderer, stage::Scene* scene, const std::string& path) {
    const stage::Size size = stage::Director::getInstance()->getWinSize();
    stage::Image picture = stage::RenderTexture::captureScene(renderer, scene, size, stage::Color4F{0, 0, 0, 1});
    if (picture.isEmpty()) return false;
    // Premultiplied colour with full alpha is the picture over black, which is
    // what the window shows.
    uint8_t* pixel = picture.getData();
    for (size_t i = 3; i < picture.getDataSize(); i += 4) pixel[i] = 255;
    return picture.saveToPNG(path);
}
