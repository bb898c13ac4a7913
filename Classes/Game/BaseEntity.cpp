#include "BaseEntity.h"

#include "GUI/Image.h"
#include "base/Log.h"
#include "run/Director.h"
#include "scene/Scale9Sprite.h"

float BaseEntity::screenWidth() { return stage::Director::getInstance()->getVisibleSize().width; }

Image* BaseEntity::makeImage(const char* name, const stage::Color3B& tint) {
    auto* image = new Image(name, false);
    image->setColor(tint);
    return image;
}

stage::Scale9Sprite* BaseEntity::makeBar(const stage::Color3B* tint) {
    stage::Scale9Sprite* bar = stage::Scale9Sprite::create(kBarFile);
    if (!bar) {
        stage::logAt(stage::LogLevel::kWarning, "obstacle bar without picture %s", kBarFile);
        return nullptr;
    }
    bar->retain();
    if (tint) bar->setColor(*tint);
    return bar;
}

void BaseEntity::detach(stage::Node* node) {
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

void BaseEntity::attach(stage::Node* parent, stage::Node* node, DrawLayer layer) {
    if (parent && node) parent->addChild(node, layer);
}
