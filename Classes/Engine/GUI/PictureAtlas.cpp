/*
 * Registers the picture atlas's frames with the shared sprite-frame cache and hands its solid
 * frame to colour layers; fillFromPage looks the frame up when called, so load has to come first.
 */
#include "PictureAtlas.h"

#include "ScreenUtils.h"
#include "scene/LayerColor.h"
#include "scene/SpriteFrameCache.h"

bool PictureAtlas::load() {
    return stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ScreenUtils::fileFull(kPlist));
}

void PictureAtlas::fillFromPage(stage::LayerColor* layer) {
    if (!layer) return;
    if (stage::SpriteFrame* solid = stage::SpriteFrameCache::getInstance()->findSpriteFrame(kSolidFrame)) {
        layer->setFillFrame(solid);
    }
}
