/*
 * Keeps a tree of bones and turns each one's pose into a textured quad. The tween writes
 * tweenNode, update composes it with the default pose and the parent's result, and draw colours
 * the quad, places its corners and hands it to the animation node. Texture coordinates are set
 * apart from this, when the display or the atlas region changes. Hit tests, centre points and
 * outlines read the quad as the last draw left it, so they lag behind a pose that was updated but
 * not drawn.
 */
#include "Libs/TavAnimation/Bone.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Libs/TavAnimation/TavAnimation.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/TransformUtils.h"
#include "Libs/TavAnimation/utils/GeometryFunctions.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "base/Log.h"
#include "render/DrawState.h"
#include "render/Renderer.h"

namespace {

constexpr const char* kAncestorMessage =
    "An Bone cannot be added as a child to itself or one of its children (or children's children, etc.)";

// Skeleton files may hold any number: out-of-range channels are clamped so the
// byte conversion stays defined.
uint8_t toByte(float value) {
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace

// The tween is built inside the bone's own storage and keeps pointers into the bone, so a bone
// must stay at one address for life.
Bone::Bone() : tween(nullptr) { tween = new (tweenStorage) Tween(this, &tweenNode); }

Bone::~Bone() {
    // Only the destructor is called, since the memory is part of the bone; delete would free
    // storage that was never allocated by itself.
    tween->~Tween();
    for (Bone* child : children) {
        // Nothing here takes this bone out of its own parent's list, so detach a bone before
        // deleting it on its own, or the parent would delete it again.
        child->parent = nullptr;
        delete child;
    }
}

void Bone::changeDisplay(int index) {
    if (index < 0) {
        displayShown = false;
        return;
    }
    if (!displayShown) {
        displayShown = true;
        if (armature) armature->bonesDirty = true;
    }
    if (index != displayIndex) {
        const int count = boneData ? static_cast<int>(boneData->displayNames.size()) : 0;
        // With three display names, index 7 becomes 2. With no names the index is kept as given
        // and changeRegion falls back to a default region.
        if (count > 0 && index >= count) index = count - 1;
        displayIndex = index;
        changeRegion();
    }
}

bool Bone::isSelfOrAncestor(const Bone* candidate) const {
    // Bounded by the bones' count would need the armature; a hop limit keeps a
    // corrupt parent loop from hanging.
    const Bone* walk = this;
    for (int hops = 0; walk && hops < 100000; ++hops, walk = walk->parent) {
        if (walk == candidate) return true;
    }
    return false;
}

bool Bone::contains(const Bone* other, bool recursive) const {
    if (!other) return false;
    if (!recursive) return other->parent == this;
    return isSelfOrAncestor(other);
}

void Bone::addChild(Bone* child) {
    if (!child) return;
    if (std::find(children.begin(), children.end(), child) != children.end()) return;
    // Checked before the child is detached, so a refused call leaves both trees as they were.
    if (isSelfOrAncestor(child)) {
        STAGE_ASSERT(false, kAncestorMessage);
        return;
    }
    // Goes through the old parent's removeChild, which also takes the child out of that parent's
    // armature before this one registers it.
    child->removeFromParent();
    children.push_back(child);
    child->parent = this;
    if (armature) armature->addToBones(child, false);
}

void Bone::removeChild(Bone* child) {
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    if (armature) armature->removeFromBones(child);
    children.erase(it);
    child->parent = nullptr;
}

void Bone::removeFromParent() {
    if (parent) parent->removeChild(this);
}

void Bone::setParent(Bone* newParent) {
    if (newParent && newParent->isSelfOrAncestor(this)) {
        STAGE_ASSERT(false, kAncestorMessage);
        return;
    }
    parent = newParent;
}

void Bone::update() {
    if (!displayShown && children.empty()) return;
    // Must come before the children, whose own composition reads this bone's fresh transform and
    // skews.
    compose(parent);
    for (Bone* child : children) child->update();
}

void Bone::draw(TavAnimation* node) {
    if (displayShown && isVisible() && armature && node) {
        // Colours are premultiplied by the final alpha: a channel product of 200 with alpha 128
        // gives 200 x 128 / 255 = 100.4, stored as 100.
        const uint8_t alpha = toByte(armature->opacity * float(globalNode.alpha));
        const stage::Color4B color{toByte(armature->colorR * float(globalNode.red) * alpha / 255.0f),
                                   toByte(armature->colorG * float(globalNode.green) * alpha / 255.0f),
                                   toByte(armature->colorB * float(globalNode.blue) * alpha / 255.0f), alpha};
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
        updateTransform();
        node->addQuad(quad);
    }
    for (Bone* child : children) child->draw(node);
}

void Bone::updateTransform() {
    // The corners start again from the region each time because the transform below overwrites
    // them; reusing the old ones would pile one transform on another. An anchor of (10, 5) on a 40
    // x 20 region gives x from -10 to 30 and y from -5 to 15.
    const float left = -texture.getAnchorDrawX();
    const float bottom = -texture.getAnchorDrawY();
    const float right = left + texture.width;
    const float top = bottom + texture.height;
    quad.bl.x = quad.tl.x = left;
    quad.br.x = quad.tr.x = right;
    quad.bl.y = quad.br.y = bottom;
    quad.tl.y = quad.tr.y = top;
    quad = stage::transformedQuad(quad, transform);
    // Crossed on purpose: flipX mirrors top to bottom, flipY left to right.
    if (armature && armature->flipX) {
        // Done after the transform, so the mirror line runs through the armature's origin and the
        // bone's position flips too: a corner at (30, 15) moves to (30, -15).
        quad.bl.y = -quad.bl.y;
        quad.br.y = -quad.br.y;
        quad.tr.y = -quad.tr.y;
        quad.tl.y = -quad.tl.y;
    }
    if (armature && armature->flipY) {
        quad.bl.x = -quad.bl.x;
        quad.br.x = -quad.br.x;
        quad.tr.x = -quad.tr.x;
        quad.tl.x = -quad.tl.x;
    }
}

void Bone::changeRegion() {
    if (displayIndex < 0) return;
    // Reset first, so a bone without an armature, description or matching name does not keep the
    // previous display's region.
    texture = SubTexture();
    float atlasW = 0;
    float atlasH = 0;
    if (armature && armature->textureRegionMng && boneData &&
        displayIndex < static_cast<int>(boneData->displayNames.size())) {
        texture = armature->textureRegionMng->getTextureRegion(boneData->displayNames[size_t(displayIndex)]);
        atlasW = armature->textureRegionMng->size.width;
        atlasH = armature->textureRegionMng->size.height;
    }
    // An atlas without a size (unreadable, or a format that does not give one)
    // would divide by zero: its coordinates stay 0.
    auto u = [atlasW](float value) { return atlasW > 0 ? value / atlasW : 0.0f; };
    auto v = [atlasH](float value) { return atlasH > 0 ? value / atlasH : 0.0f; };
    const float x = texture.x;
    const float y = texture.y;
    const float w = texture.width;
    const float h = texture.height;
    if (!texture.rotated) {
        const float l = u(x), r = u(x + w), t = v(y), b = v(y + h);
        quad.tl.u = l, quad.tl.v = t;
        quad.bl.u = l, quad.bl.v = b;
        quad.tr.u = r, quad.tr.v = t;
        quad.br.u = r, quad.br.v = b;
    } else {
        // A rotated region lies on the page turned a quarter clockwise, so it spans h across and w
        // down. For x 10, y 20, w 40, h 30 on a 100 x 100 page, u runs from 0.1 to 0.4 and v from
        // 0.2 to 0.6, and the picture's top-left corner is read from the page's top right (0.4,
        // 0.2).
        const float l = u(x), r = u(x + h), t = v(y), b = v(y + w);
        quad.tl.u = r, quad.tl.v = t;
        quad.bl.u = l, quad.bl.v = t;
        quad.tr.u = r, quad.tr.v = b;
        quad.br.u = l, quad.br.v = b;
    }
}

void Bone::updateTextureRegion() {
    changeRegion();
    for (Bone* child : children) child->updateTextureRegion();
}

bool Bone::isTouch(float x, float y) const {
    // Listed around the rim; the quad's own order bl, br, tl, tr would describe a crossed shape
    // and miss points inside.
    const float xs[4] = {quad.bl.x, quad.br.x, quad.tr.x, quad.tl.x};
    const float ys[4] = {quad.bl.y, quad.br.y, quad.tr.y, quad.tl.y};
    return pnpoly(4, xs, ys, x, y);
}

// An affine transform keeps the quad a parallelogram, so the middle of one diagonal is its centre
// even when rotated or skewed.
stage::Point Bone::getCenterPoint() const { return {(quad.bl.x + quad.tr.x) / 2, (quad.bl.y + quad.tr.y) / 2}; }

stage::Point Bone::getCenterPointData() const {
    if (!boneData) return {};
    // Reads the stored default pose, so neither the tween nor the parent moves this point.
    const Node& n = boneData->node;
    return {n.x + n.width / 2, n.y - n.height / 2};
}

void Bone::drawQuadOutline(stage::Renderer& renderer, const stage::Quad& quad, const stage::AffineTransform& world,
                           const stage::Color4B& color) {
    const stage::Quad corners = stage::transformedQuad(quad, world, color);
    // Around the rim: bl, br, tr, tl in the quad's order bl, br, tl, tr.
    const uint16_t lines[8] = {0, 1, 1, 3, 3, 2, 2, 0};
    stage::DrawState state;
    state.mode = stage::PrimitiveMode::kLines;
    // Passes the four corners as an array starting at bl, which relies on them being adjacent in
    // the quad in the order the indices assume.
    renderer.drawPrimitives(&corners.bl, 4, lines, 8, state);
}

void Bone::drawOutLine(stage::Renderer& renderer, const stage::AffineTransform& world) const {
    // A hidden display skips its own marks but still passes the call on, since its children may be
    // shown.
    if (displayShown) {
        drawQuadOutline(renderer, quad, world, stage::Color4B{0, 0, 255, 255});
        stage::Vertex point;
        point.x = globalNode.x;
        point.y = globalNode.y;
        point.color = stage::Color4B{255, 0, 0, 255};
        point = stage::transformedVertex(point, world);
        const uint16_t one = 0;
        stage::DrawState state;
        state.mode = stage::PrimitiveMode::kPoints;
        renderer.drawPrimitives(&point, 1, &one, 1, state);
    }
    for (const Bone* child : children) child->drawOutLine(renderer, world);
}
