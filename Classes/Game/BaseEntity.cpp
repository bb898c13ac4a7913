/*
 * Supplies the obstacles with tinted pictures and bars, and keeps used pictures in a pool by name.
 * makeImage takes one from the pool or builds it, recycleImage resets it and puts it back, and
 * prepareImages fills the pool ahead through recycleImage. pooledTotal is the sum over all the
 * lists, so code that changes a list must change it too.
 */
#include "BaseEntity.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GUI/Image.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "run/Director.h"
#include "scene/Scale9Sprite.h"

float BaseEntity::screenWidth() { return stage::Director::getInstance()->getVisibleSize().width; }

namespace {

// Pictures waiting for reuse, by name; each holds the pool's one reference.
// Spawning a dotted obstacle in play would otherwise build dozens of nodes.
std::map<std::string, std::vector<Image*>, std::less<>>& imagePool() {
    // The map is never deleted, so no static destructor runs over it at exit.
    static auto* pool = new std::map<std::string, std::vector<Image*>, std::less<>>();
    return *pool;
}

size_t pooledTotal = 0;

// Pooled pictures were made from the files the search paths found then.
void dropPoolIfPathsChanged() {
    static unsigned int generation = 0;
    if (generation == stage::FileUtils::getLookupGeneration()) return;
    generation = stage::FileUtils::getLookupGeneration();
    BaseEntity::emptyImagePool();
}

}  // namespace

Image* BaseEntity::makeImage(const char* name, const stage::Color3B& tint) {
    dropPoolIfPathsChanged();
    auto found = imagePool().find(std::string_view(name ? name : ""));
    // A name keeps its entry after its last picture is taken, so the list can be empty.
    if (found != imagePool().end() && !found->second.empty()) {
        Image* image = found->second.back();
        found->second.pop_back();
        --pooledTotal;
        // recycleImage leaves the old colour on, so a reused picture must be tinted here.
        image->setColor(tint);
        return image;
    }
    auto* image = new Image(name, false);
    image->setColor(tint);
    return image;
}

void BaseEntity::recycleImage(Image*& image, const char* name) {
    if (!image) return;
    dropPoolIfPathsChanged();
    // A count above 1 means that someone else still holds the picture, and resetting it would
    // change it under them.
    if (!name || image->getParent() || image->getReferenceCount() != 1 || pooledTotal >= kMaxPooledImages) {
        stage::releaseAndNull(image);
        return;
    }
    // Back to the state makeImage hands out.
    image->stopAllActions();
    image->setPosition(0, 0);
    image->setRotation(0);
    image->setScale(1);
    image->setSkewX(0);
    image->setSkewY(0);
    image->setVisible(true);
    image->setOpacity(255);
    auto& list = imagePool()[name];
    // Reserving the full limit of 64 once means that later additions to this list do not
    // reallocate during play.
    if (list.capacity() < kMaxPooledImages) list.reserve(kMaxPooledImages);
    list.push_back(image);
    ++pooledTotal;
    // The caller's reference passes to the pool without a retain or release; nulling the pointer
    // keeps the caller from dropping it again.
    image = nullptr;
}

void BaseEntity::prepareImages(const char* name, size_t count) {
    if (!name) return;
    auto found = imagePool().find(std::string_view(name));
    size_t have = found == imagePool().end() ? 0 : found->second.size();
    // With count 20 and 5 already waiting, 15 are built, or fewer when the limit over all names is
    // reached first.
    for (; have < count && pooledTotal < kMaxPooledImages; ++have) {
        auto* image = new Image(name, false);
        recycleImage(image, name);
    }
}

void BaseEntity::emptyImagePool() {
    for (auto& [name, list] : imagePool())
        for (Image*& image : list) stage::releaseAndNull(image);
    imagePool().clear();
    pooledTotal = 0;
}

size_t BaseEntity::pooledImageCount() { return pooledTotal; }

stage::Scale9Sprite* BaseEntity::makeBar(const stage::Color3B* tint) {
    stage::Scale9Sprite* bar = stage::Scale9Sprite::create(kBarFile);
    if (!bar) {
        stage::logAt(stage::LogLevel::kWarning, "obstacle bar without picture %s", kBarFile);
        return nullptr;
    }
    // This is the reference the caller owns and must release.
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
