/*
 * Builds an animated scene once and then keeps it going from a per-frame callback. create() runs
 * initWithSeconds(), which works out when the first burst is due, adds the children group by group
 * and finally schedules update(). Rings, dots and stars run on endless actions and need no more
 * code, while the ball, the burst and the counter are driven by update() through member pointers.
 * Those pointers are borrowed from the node tree and stay null when a picture, font or particle
 * file gave nothing, so update() tests each one.
 */
#include "DemoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "action/EaseActions.h"
#include "action/FadeActions.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/RotateActions.h"
#include "action/ScaleActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "run/Director.h"
#include "scene/LabelBMFont.h"
#include "scene/LabelTTF.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/Sprite.h"

namespace {

constexpr float kBurstPeriod = 1.5f;
// A burst this old looks its best: the particles have spread but not faded.
constexpr float kBurstShowAge = 0.45f;
constexpr int kDots = 12;
const stage::Point kCentre(240, 430);

// A white disc (or ring, when `inner` > 0) with a soft edge, straight alpha,
// registered in the texture cache under `key`.
stage::Texture2D* paintedTexture(const std::string& key, int size, float inner) {
    // The key alone decides what comes back: on a hit `size` and `inner` are ignored, so each look
    // needs its own key.
    stage::TextureCache* cache = stage::TextureCache::getInstance();
    if (stage::Texture2D* known = cache->textureForKey(key)) return known;
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's middle from the disc's centre, in radii: 0 at the centre, 1
            // on the rim.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // (1 - d) * r is the distance to the rim in pixels, so alpha climbs from 0 to 1 over
            // the outermost pixel. For the ring, size 320 and inner 0.86, r is 160 and the hole
            // ends 137.6 pixels out, which leaves a band 22.4 pixels wide.
            float a = std::clamp((1 - d) * r, 0.0f, 1.0f);
            if (inner > 0) a = std::min(a, std::clamp((d - inner) * r, 0.0f, 1.0f));
            // A little shading so the disc reads as a ball.
            const float light = 1 - 0.35f * std::clamp((x + y) / (2.0f * size) - 0.25f, 0.0f, 1.0f);
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            // Equal channels keep the picture grey, so its hue comes from the setColor() of the
            // caller.
            p[0] = p[1] = p[2] = uint8_t(255 * light);
            p[3] = uint8_t(255 * a);
        }
    }
    stage::Image image;
    if (!image.initWithPixels(rgba.data(), size, size, false)) return nullptr;
    stage::Texture2D* texture = stage::Texture2D::createWithImage(std::move(image));
    return texture ? cache->addTexture(texture, key) : nullptr;
}

// The asset picture `file` when it exists, else the painted stand-in.
stage::Sprite* makeSprite(const char* file, const std::string& fallbackKey, int size, float inner) {
    // A file that exists but yields no sprite also falls through to the painted texture. Null
    // comes back only when that fails too, and callers then leave the node out.
    if (stage::FileUtils::getInstance()->isFileExist(file))
        if (stage::Sprite* sprite = stage::Sprite::create(file)) return sprite;
    stage::Texture2D* texture = paintedTexture(fallbackKey, size, inner);
    return texture ? stage::Sprite::createWithTexture(texture) : nullptr;
}

// Counts the node itself plus all its descendants, so a leaf gives 1 and a parent of three leaves
// gives 4.
int countTree(const stage::Node* node) {
    int n = 1;
    for (const stage::Node* child : node->getChildren()) n += countTree(child);
    return n;
}

}  // namespace

DemoLayer* DemoLayer::create(float seconds, const std::vector<std::string>& particleFiles) {
    auto* layer = new DemoLayer();
    // The layer is not in the autorelease pool yet at this point, so a failed init has to delete
    // it by hand.
    if (!layer->initWithSeconds(seconds, particleFiles)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::initWithSeconds(float seconds, const std::vector<std::string>& particleFiles) {
    if (!init()) return false;
    // Bursts at seconds - kBurstShowAge - k * kBurstPeriod, the first one at or after 0.
    const float last = seconds - kBurstShowAge;
    // For 3 s, last is 2.55 and the remainder 1.05, so bursts go off at 1.05 and 2.55 and the
    // final frame shows one aged 0.45 s. A run shorter than 0.45 s gets its burst on the first
    // update.
    _nextBurst = last >= 0 ? std::fmod(last, kBurstPeriod) : 0;
    addRings();
    addDots();
    addStars();
    addLabels();
    addBurst(particleFiles);
    scheduleUpdate();
    return true;
}

void DemoLayer::addRings() {
    struct RingLook {
        float scale;
        stage::Color3B color;
        float degreesPerSecond;
    };
    const RingLook rings[] = {
        {0.95f, {80, 220, 200}, 60},
        {0.70f, {240, 90, 150}, -90},
        {0.45f, {250, 210, 80}, 140},
    };
    for (const RingLook& look : rings) {
        stage::Sprite* ring = makeSprite("480_800/circle.png", "demo:ring", 320, 0.86f);
        if (!ring) continue;
        ring->setPosition(kCentre);
        ring->setScale(look.scale);
        ring->setColor(look.color);
        // A one-second turn repeated forever gives a steady speed: 60 degrees takes 6 s for a full
        // circle, and the negative value turns the middle ring the other way.
        ring->runAction(stage::RepeatForever::create(stage::RotateBy::create(1.0f, look.degreesPerSecond)));
        addChild(ring, 1);
    }
}

void DemoLayer::addDots() {
    const stage::Color3B colors[] = {{255, 120, 90}, {120, 200, 255}, {170, 255, 140}, {255, 220, 120}};
    for (int i = 0; i < kDots; ++i) {
        stage::Sprite* dot = makeSprite("480_800/blackCircle.png", "demo:disc", 48, 0);
        if (!dot) continue;
        dot->setScale(0.45f);
        dot->setColor(colors[i % 4]);
        // Twelve dots run from x = 47 to 47 + 35 * 11 = 432, which nearly centres the row in the
        // 480 units.
        dot->setPosition(47.0f + 35.0f * static_cast<float>(i), 90.0f);
        const float rise = 120.0f + 30.0f * static_cast<float>(i % 4);
        // Both moves are relative and equal in length, so a dot is back at its start after each 2
        // s trip. The blink takes 1.5 s, so the two together repeat every 6 s.
        auto* trip =
            stage::Sequence::create(stage::EaseSineInOut::create(stage::MoveBy::create(1.0f, stage::Point(0, rise))),
                                    stage::EaseSineInOut::create(stage::MoveBy::create(1.0f, stage::Point(0, -rise))));
        auto* blink = stage::Sequence::create(stage::FadeTo::create(0.75f, 70), stage::FadeTo::create(0.75f, 255));
        dot->runAction(stage::RepeatForever::create(trip));
        dot->runAction(stage::RepeatForever::create(blink));
        addChild(dot, 2 + i % 3);
        if (!_firstDot) _firstDot = dot;
    }
    stage::Sprite* ball = makeSprite("480_800/blackCircle.png", "demo:disc", 48, 0);
    if (ball) {
        ball->setPosition(240, 400);
        addChild(ball, 10);
        _ball = ball;
    }
}

void DemoLayer::addStars() {
    const stage::Point places[] = {{90, 600}, {390, 600}, {70, 300}, {410, 300}, {240, 200}};
    int i = 0;
    for (const stage::Point& place : places) {
        stage::Sprite* star = makeSprite("480_800/bubble.png", "demo:disc", 48, 0);
        if (!star) continue;
        if (!stage::FileUtils::getInstance()->isFileExist("480_800/bubble.png")) {
            star->setColor({255, 200, 60});
            star->setScale(0.6f);
        }
        star->setPosition(place);
        const float base = star->getScale();
        // Each star is 0.1 s slower per half pulse than the one before, from 0.5 s to 0.9 s, so
        // they drift out of step.
        auto* pulse = stage::Sequence::create(stage::ScaleTo::create(0.5f + 0.1f * float(i), base * 1.3f),
                                              stage::ScaleTo::create(0.5f + 0.1f * float(i), base));
        star->runAction(stage::RepeatForever::create(pulse));
        addChild(star, 3);
        ++i;
    }
}

void DemoLayer::addLabels() {
    if (stage::LabelBMFont* title = stage::LabelBMFont::create("STAGE", "fonts/outline/80.fnt")) {
        title->setPosition(240, 735);
        title->setColor({255, 214, 90});
        addChild(title, 20);
    }
    if (stage::LabelTTF* caption = stage::LabelTTF::create("sprites, labels and a particle burst", "Arial", 22)) {
        caption->setPosition(240, 670);
        caption->setColor({200, 210, 240});
        addChild(caption, 20);
    }
    _counter = stage::LabelBMFont::create("0 s", "fonts/normal/30.fnt");
    if (_counter) {
        _counter->setPosition(240, 30);
        _counter->setColor({150, 160, 200});
        addChild(_counter, 20);
    }
}

void DemoLayer::addBurst(const std::vector<std::string>& particleFiles) {
    for (const std::string& file : particleFiles) {
        if (!stage::FileUtils::getInstance()->isFileExist(file)) continue;
        _burst = stage::ParticleSystemQuad::create(file);
        if (_burst) break;
    }
    if (!_burst) {
        stage::logAt(stage::LogLevel::kWarning, "demo: no particle file found; no burst");
        return;
    }
    // The same emitter is restarted for each burst, so it must stay in the tree after it finishes;
    // removal would leave _burst dangling.
    _burst->setAutoRemoveOnFinish(false);
    _burst->setPositionType(stage::ParticleSystem::PositionType::kRelative);
    _burst->setPosition(kCentre);
    // Clears the source position read from the file, so that the node's own position, kCentre,
    // places the burst.
    _burst->getConfig().sourcePosition = stage::Point();
    // Silent until update() reaches _nextBurst.
    _burst->stopSystem();
    addChild(_burst, 15);
}

void DemoLayer::update(float dt) {
    _elapsed += dt;
    if (_ball) {
        const stage::Size area = stage::Director::getInstance()->getWinSize();
        stage::Point p = _ball->getPosition() + _velocity * dt;
        // The ball may overshoot an edge by one step; the next step, equally long and reversed,
        // brings it back. This counts on a steady dt.
        if (p.x < 0 || p.x > area.width) _velocity.x = -_velocity.x;
        if (p.y < 0 || p.y > area.height) _velocity.y = -_velocity.y;
        _ball->setPosition(p);
    }
    // The slack absorbs rounding in the summed steps: a burst due at 1.05 s fires on the 63rd step
    // of 1/60 s even if the sum falls just short.
    if (_burst && _elapsed + 1e-4f >= _nextBurst) {
        _burst->resetSystem();
        // Advances from the due time and not from _elapsed, so a late frame does not shift later
        // bursts.
        _nextBurst += kBurstPeriod;
    }
    const int second = static_cast<int>(_elapsed + 1e-4f);
    // The text is rebuilt only when the whole second changes; _shownSecond starts at -1, so the
    // first update writes it too.
    if (_counter && second != _shownSecond) {
        _shownSecond = second;
        char text[32];
        std::snprintf(text, sizeof text, "%d s", second);
        _counter->setString(text);
    }
}

int DemoLayer::countNodes() const { return countTree(this); }
