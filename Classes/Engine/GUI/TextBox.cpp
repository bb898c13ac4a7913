/*
 * Prepares the engine's edit box in two steps: create allocates the box and hands it to init,
 * which attaches the plate and sets the placeholder colour and return key.
 */
#include "TextBox.h"

#include "ScreenUtils.h"
#include "scene/Scale9Sprite.h"

TextBox* TextBox::create(float width, float height, const char* background) {
    auto* box = new TextBox();
    if (!box->init(width, height, background)) {
        // Not autoreleased yet, so the failed box is deleted directly.
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool TextBox::init(float width, float height, const char* background) {
    // A missing picture gives no background; the box still works without one.
    stage::Scale9Sprite* plate = background ? stage::Scale9Sprite::create(ScreenUtils::fileFull(background)) : nullptr;
    if (!initWithSizeAndBackgroundSprite(stage::Size(width, height), plate)) return false;
    setPlaceholderFontColor(stage::Color3B::kWhite);
    setReturnType(KeyboardReturnType::kDone);
    return true;
}
