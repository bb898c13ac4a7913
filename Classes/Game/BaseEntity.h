#pragma once

#include <cstddef>

#include "base/Color.h"

namespace stage {
class Node;
class Scale9Sprite;
}  // namespace stage
class Image;

// An obstacle of the play screen. The play screen owns the obstacles in its
// list (created with new, deleted with delete after remove()); an obstacle
// owns its parts and one reference to each of its sprites, which it drops when
// deleted (a parent it was added to keeps its own: call remove() first).
// Not copyable.
class BaseEntity {
public:
    // Each family of obstacles has its own hue, so a player tells them apart at a
    // glance; the pictures are drawn near white and the tint colours them.
    static constexpr stage::Color3B kRingTint{70, 215, 255};  // rings: cyan
    static constexpr stage::Color3B kBarTint{255, 90, 180};   // spinners and frames: pink
    static constexpr stage::Color3B kDoorTint{255, 160, 60};  // sliding doors: amber
    static constexpr stage::Color3B kDotTint{150, 240, 90};   // running dots: lime
    // Drawing order in the moving layer, by picture: every sprite of one picture is
    // drawn in one run whatever obstacle it belongs to, so each picture costs one
    // draw call a frame however many obstacles show it. The ball shares the dots'
    // picture; particle bursts (order 0) come over everything.
    enum DrawLayer { kStarLayer = -4, kRingLayer = -3, kBarLayer = -2, kDotLayer = -1 };

    // The nine-slice bar picture (the folder is part of the name).
    static constexpr const char* kBarFile = "480_800/Progressbar50.png";
    // The picture of the moving dots.
    static constexpr const char* kDotPicture = "blackCircle.png";
    // At most this many pictures wait in the pool for reuse.
    static constexpr size_t kMaxPooledImages = 64;

    // Makes `count` pictures of `name` ahead into the pool, so the obstacles
    // spawned in play take them rather than building new ones.
    static void prepareImages(const char* name, size_t count);
    // Drops every pooled picture (the play screen does, when it goes; so does a
    // change of the search paths, which may find other pictures).
    static void emptyImagePool();
    static size_t pooledImageCount();

    BaseEntity() {}
    virtual ~BaseEntity() {}
    BaseEntity(const BaseEntity&) = delete;
    BaseEntity& operator=(const BaseEntity&) = delete;

    // Half the vertical room the obstacle needs, margins included: from y to
    // its top, and to its bottom. The play screen spaces obstacles by it.
    virtual float getHeight() { return 0; }
    // Adds the obstacle's sprites to `node` (retained by it).
    virtual void addToParent(stage::Node* node) { (void)node; }
    // Advances the motion driven per frame (not by engine actions); dt in seconds.
    virtual void update(float dt) { (void)dt; }
    // Whether a ball of diameter WIDTH centred at (ballX, ballY) touches a solid part.
    virtual bool checkHit(float ballX, float ballY) {
        (void)ballX;
        (void)ballY;
        return false;
    }
    // Moves the whole obstacle so that its middle is at y; stores y.
    virtual void setY(float newY) { (void)newY; }
    // Takes the sprites out of their parent, stopping their actions.
    virtual void remove() {}

    // Horizontal reference position (not read by the play screen).
    float x = 0;
    // Vertical reference position: the obstacle's middle.
    float y = 0;

protected:
    // W: the width of the visible screen in design units.
    static float screenWidth();
    // A picture widget of `name` tinted `tint`, as new (from the pool when one
    // of that name waits there); the caller owns its reference.
    static Image* makeImage(const char* name, const stage::Color3B& tint);
    // Hands back a picture of `name` made by makeImage and nulls the pointer:
    // pooled for reuse when it is detached and nobody else holds it, else released.
    static void recycleImage(Image*& image, const char* name);
    // A new nine-slice bar of kBarFile, tinted `tint` when given; the caller
    // owns one reference. Null (and a log line) when the picture is missing.
    static stage::Scale9Sprite* makeBar(const stage::Color3B* tint);
    // Removes `node` from its parent with clean-up (nothing for null or no parent).
    static void detach(stage::Node* node);
    // Adds `node` to `parent` at drawing order `layer` (nothing when either is null).
    static void attach(stage::Node* parent, stage::Node* node, DrawLayer layer);
};
