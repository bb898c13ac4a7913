#include "CScaleSprite.h"

#include <string>

#include "Data/Utility.h"
#include "ScreenUtils.h"
#include "base/Log.h"
#include "render/Texture2D.h"
#include "run/Director.h"
#include "run/Platform.h"
#include "scene/SpriteFrameCache.h"

namespace {

void reportMissing(const char* name) {
    const std::string text = std::string("khong co anh?") + (name ? name : "");
    stage::Platform* platform = stage::Director::getInstance()->getPlatform();
    if (!platform || !platform->showMessageBox("Thong bao", text.c_str())) {
        stage::logAt(stage::LogLevel::kWarning, "%s", text.c_str());
    }
    STAGE_ASSERT(false, "cant create CScaleSprite");
}

}  // namespace

CScaleSprite* CScaleSprite::create(const char* name, bool fromFrame) {
    auto* sprite = new CScaleSprite();
    bool ok = false;
    if (name) {
        const std::string file = ScreenUtils::fileFull(name);
        // A picture kept on an atlas page is its frame there: the page is already
        // loaded, and the picture batches with the others of the page.
        stage::SpriteFrame* atlasFrame =
            fromFrame ? nullptr : stage::SpriteFrameCache::getInstance()->findSpriteFrame(file);
        // Otherwise the bucket's picture comes into the texture cache for both kinds of creation.
        stage::Texture2D* texture = atlasFrame ? nullptr : Utility().createTexture(file.c_str());
        if (atlasFrame) {
            ok = sprite->initWithSpriteFrame(atlasFrame);
        } else if (fromFrame) {
            stage::SpriteFrame* frame = stage::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            ok = frame && sprite->initWithSpriteFrame(frame);
        } else {
            ok = texture &&
                 sprite->initWithTexture(texture, stage::Rect(stage::Point(), texture->getContentSize()), false);
        }
    }
    if (!ok) {
        reportMissing(name);
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
