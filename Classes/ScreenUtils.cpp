/*
 * Picks an asset bucket for the window size and derives image scale, texture ratio and asset
 * folder from it. Static helpers that need the choice reach the one instance through share(),
 * whose first call loads the defaults and measures the director's window. findSizeFor() stores its
 * results and the getters only read them, so after a window change or addProperty() they stay as
 * they were until findSize() runs again.
 */
#include "ScreenUtils.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "run/Director.h"
#include "scene/Node.h"

stage::Size defauleSpriteSize;

ScreenUtils* ScreenUtils::_share = nullptr;

ScreenUtils* ScreenUtils::share() {
    if (!_share) {
        // The pointer must be set before init() runs: init() and findSize() both come back through
        // share() and would recurse without end on a null one.
        _share = new ScreenUtils();
        init();
    }
    return _share;
}

bool ScreenUtils::init() {
    // share() runs init() itself when it makes the instance.
    if (!_share) return share() != nullptr;
    // Defaults go first, as findSize() divides by them. This also empties the bucket list, so a
    // repeated init() drops buckets added by addProperty().
    _share->loadDefaults();
    findSize();
    return true;
}

void ScreenUtils::findSize() { share()->findSizeFor(stage::Director::getInstance()->getWinSize()); }

void ScreenUtils::loadDefaults() {
    pickRatio = 0.4f;
    snapTolerance = 0.1f;
    defauleSpriteSize = stage::Size(1536, 2048);
    properties.clear();
    properties.push_back(ScreenProperty{480, 800, 0.4f});
}

void ScreenUtils::addProperty(const ScreenProperty& property) { properties.push_back(property); }

void ScreenUtils::choose(const ScreenProperty& property, float imageScale) {
    imageScaleFactor = imageScale;
    spriteSize = stage::Size(property.width, property.height);
    selectedTextureRatio = property.textureRatio;
}

void ScreenUtils::findSizeFor(const stage::Size& window) {
    const float w = window.width;
    const float h = window.height;
    scaleFactor = std::min(w / defauleSpriteSize.width, h / defauleSpriteSize.height);
    imageScaleFactor = 1;
    for (size_t i = 0; i < properties.size(); ++i) {
        const ScreenProperty& p = properties[i];
        const float s = std::min(w / p.width, h / p.height);
        stage::log("scale: %f", s);
        // Stops at the first bucket at least as large as the window, or at the last one, which may
        // then be scaled up: 960 x 1600 on the lone 480 x 800 gives 2.
        if (s <= 1 || i + 1 == properties.size()) {
            choose(p, s);
            break;
        }
        const ScreenProperty& q = properties[i + 1];
        const float t = std::min(w / q.width, h / q.height);
        if (t < 1) {
            // The window lies between the two buckets: flip to the larger one
            // once the window is pickRatio of the way towards it.
            const float v = 1 / s + (1 / t - 1 / s) * pickRatio;
            // With buckets 480 x 800 and 960 x 1600, a 600 x 1000 window gives s 1.25, t 0.625 and
            // v 1.12, so the smaller stays; 720 x 1200 gives v 0.93 and takes the larger.
            if (v > 1) {
                choose(p, s);
            } else {
                choose(q, t);
            }
            break;
        }
    }
    // Snaps scales from about 0.91 to 1.11: 1.04 becomes 1, while 1.25 (0.25 / 1.25 = 0.2) stays.
    if (std::fabs(imageScaleFactor - 1) / imageScaleFactor <= snapTolerance) imageScaleFactor = 1;
}

std::string ScreenUtils::bucketFolder() const {
    return std::to_string(static_cast<int>(spriteSize.width)) + "_" +
           std::to_string(static_cast<int>(spriteSize.height)) + "/";
}

float ScreenUtils::defaultScale() { return share()->getScale(); }

float ScreenUtils::imageScale() { return share()->getImageScale(); }

void ScreenUtils::scale(stage::Node* node) {
    if (node) node->setScale(imageScale());
}

void ScreenUtils::sketchX(stage::Node* node, float width) {
    if (!node || node->getContentSize().width == 0) {
        stage::logAt(stage::LogLevel::kWarning, "ScreenUtils::sketchX: node without content width");
        return;
    }
    node->setScaleX(width / node->getContentSize().width);
}

void ScreenUtils::sketchY(stage::Node* node, float height) {
    if (!node || node->getContentSize().height == 0) {
        stage::logAt(stage::LogLevel::kWarning, "ScreenUtils::sketchY: node without content height");
        return;
    }
    node->setScaleY(height / node->getContentSize().height);
}

float ScreenUtils::getWidth(stage::Node* node) { return node ? node->getContentSize().width * node->getScaleX() : 0; }

float ScreenUtils::getHeight(stage::Node* node) { return node ? node->getContentSize().height * node->getScaleY() : 0; }

float ScreenUtils::textureRatio() { return share()->getSelectedTextureRatio(); }

std::string ScreenUtils::fileFull(const std::string& name) { return share()->bucketFolder() + name; }

std::string ScreenUtils::fileCommon(const std::string& name) { return "common/" + name; }
