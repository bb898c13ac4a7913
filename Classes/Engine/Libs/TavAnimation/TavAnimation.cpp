/*
 * Puts one armature on screen as a scene node. initWithArmature builds the armature, then the
 * texture it names, then the quad batch and the shader program; play, stop, the flips and the
 * touch tests use the armature unchecked, so they need that to have succeeded. Afterwards update
 * moves the armature on each frame, and draw lets the bones call back through addQuad to fill the
 * batch before it is submitted. The culling checks set needUpdate and play sets updateMode: the
 * first alone gates drawing, the two together gate updating.
 */
#include "Libs/TavAnimation/TavAnimation.h"

#include <cstdlib>

#include "Data/Utility.h"
#include "Globals.h"
#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "Libs/TavAnimation/factory/BaseFactory.h"
#include "base/Log.h"
#include "render/GLProgram.h"
#include "render/QuadBatch.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "render/Texture2D.h"
#include "run/Director.h"

TavAnimation* TavAnimation::create(const std::string& armatureName) {
    // These factors add the source colour unscaled, which suits textures whose colour is already
    // multiplied by alpha; other textures need the overload that takes a blend function.
    return create(armatureName, stage::BlendFunc{stage::blend::kOne, stage::blend::kOneMinusSrcAlpha});
}

TavAnimation* TavAnimation::create(const std::string& armatureName, const stage::BlendFunc& blendFunc) {
    auto* node = new TavAnimation();
    if (node->init() && node->initWithArmature(armatureName, blendFunc)) {
        node->autorelease();
        return node;
    }
    // The node is not autoreleased yet, so a failed one is deleted directly; pointers whose step
    // was not reached are still null.
    delete node;
    return nullptr;
}

bool TavAnimation::initWithArmature(const std::string& armatureName, const stage::BlendFunc& blend) {
    blendFunc = blend;
    drawOutline = false;
    configId.clear();
    armature = BaseFactory::shared()->createArmature(armatureName, "", false);
    if (!armature) {
        STAGE_ASSERT(false, "Can not get data armature");
        return false;
    }
    // The texture helper holds no state, so a stand-in serves before start-up made one.
    Utility standIn;
    Utility* helper = utility ? utility : &standIn;
    stage::assignRetained(texture, helper->createTexture(armature->textureFile.c_str()));
    takeAtlasSizeFromTexture();
    quadBatch = new stage::QuadBatch(kInitialQuadCapacity);
    quadBatch->setTexture(texture);
    stage::assignRetained(program, stage::ShaderCache::getInstance()->getBuiltinProgram(
                                       stage::BuiltinShader::kPositionTextureColorAlphaTest));
    // The update is registered before the node enters a scene, so updateScheduled has to be set
    // along with it, or onEnter would schedule a second time.
    scheduleUpdate();
    needUpdate = true;
    updateScheduled = true;
    return true;
}

// Fills in a missing region size. One side at 0 or less is enough to count as missing, so 512 by 0
// is replaced as a whole. The bones exist by now and have to reload their texture coordinates
// against the new size.
void TavAnimation::takeAtlasSizeFromTexture() {
    TextureRegionMng* regions = armature->textureRegionMng;
    if (!regions || (regions->size.width > 0 && regions->size.height > 0)) return;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        stage::logAt(stage::LogLevel::kWarning,
                     "TavAnimation: no atlas size for '%s' (neither its atlas nor its texture "
                     "gives one); its pictures cannot be drawn",
                     armature->textureFile.c_str());
        return;
    }
    regions->size = texture->getContentSize();
    armature->updateTextureRegion();
}

TavAnimation::~TavAnimation() {
    delete armature;
    delete quadBatch;
    stage::releaseAndNull(texture);
    stage::releaseAndNull(program);
}

void TavAnimation::update(float seconds) {
    if (!isNeedUpdate() || !armature) return;
    // The completion listener may remove this node from its parent: hold it
    // until the armature has finished its step.
    retain();
    armature->advanceTime(seconds);
    release();
}

void TavAnimation::draw(stage::Renderer& renderer, const stage::AffineTransform& worldTransform) {
    // Only needUpdate counts here, not updateMode: a node played with mode 0 keeps advancing while
    // culled but is not drawn.
    if (!needUpdate || !armature || !program) return;
    armature->colorR = _color.r / 255.0f;
    armature->colorG = _color.g / 255.0f;
    armature->colorB = _color.b / 255.0f;
    armature->opacity = _opacity / 255.0f;

    quadCount = 0;
    quadBatch->removeAllQuads();
    armature->draw(this);
    quadBatch->draw(renderer, worldTransform, program, blendFunc, size_t(quadCount));
    // Emptying the batch leaves quadCount alone, so getQuadCount still reports this frame.
    quadBatch->removeAllQuads();

    if (drawOutline) armature->drawOutline(renderer, worldTransform);
}

void TavAnimation::addQuad(const stage::Quad& quad) {
    if (static_cast<size_t>(quadCount) >= quadBatch->getCapacity()) {
        const size_t capacity = quadBatch->getCapacity();
        // Doubling from 4 gives 8, then 16, so the ninth quad of a frame brings the capacity to
        // 16. When growing fails the count stays put, and draw submits only the quads that fitted.
        if (!quadBatch->reserve(capacity > 0 ? capacity * 2 : kInitialQuadCapacity)) return;
    }
    if (!quadBatch->addQuad(quad)) return;
    ++quadCount;
}

void TavAnimation::onEnter() {
    stage::Node::onEnter();
    if (!updateScheduled) {
        scheduleUpdate();
        updateScheduled = true;
    }
}

void TavAnimation::onExit() {
    stage::Node::onExit();
    if (updateScheduled) {
        unscheduleUpdate();
        updateScheduled = false;
    }
}

void TavAnimation::cleanup() {
    // The engine's clean-up drops every timer, the per-frame update included.
    stage::Node::cleanup();
    // Without this the next onEnter would take the update for registered, and the armature would
    // stand still.
    updateScheduled = false;
}

void TavAnimation::play(const std::string& movementId, float durationTo, float mode, int loop) {
    armature->getAnimation()->gotoAndPlay(movementId, durationTo, -1, loop);
    // Truncation goes towards zero: -1 stays -1 and follows the culling result, while -0.5 becomes
    // 0 and always updates.
    updateMode = static_cast<int>(mode);
}

void TavAnimation::playRandomLoop(const std::string& movementId) {
    play(movementId, -1, -1, -1);
    const float lead = float(double(lrand48()) / 2147483648.0 * 2.0);
    // The lead is split because Animation drops leftover time when its entering phase ends. With a
    // lead of 1 s on a node that has played nothing yet, the first 0.1 s step only finishes the
    // entry and the other nine carry the loop to 0.9 s; one single step would leave it at the
    // start. play has just set the mode to -1, so a culled node gets no lead.
    for (int i = 0; i < 10; ++i) update(lead / 10);
}

void TavAnimation::stop() { armature->getAnimation()->stop(); }

void TavAnimation::setFlipX(bool flag) { armature->setFlipX(flag); }

void TavAnimation::setFlipY(bool flag) { armature->setFlipY(flag); }

bool TavAnimation::isFlipX() const { return armature->isFlipX(); }

bool TavAnimation::isFlipY() const { return armature->isFlipY(); }

void TavAnimation::setAnimationListener(AnimationListener* listener) {
    armature->getAnimation()->setAnimationListener(listener);
}

Bone* TavAnimation::getBone(const std::string& name) const { return armature->getBone(name); }

void TavAnimation::setBoneVisible(const std::string& name, bool visible) {
    if (visible) stage::log("setBoneVisible %d", 1);
    if (Bone* bone = getBone(name)) bone->setVisible(visible);
}

bool TavAnimation::isTouch(const stage::Point& point) const {
    const stage::Point local = point - getPosition();
    for (const Bone* bone : armature->bones) {
        if (bone->isTouch(local.x, local.y)) return true;
    }
    return false;
}

bool TavAnimation::isTouchBone(const std::string& name, const stage::Point& point) const {
    const Bone* bone = getBone(name);
    if (!bone || !bone->isVisible()) return false;
    const stage::Point local = point - getPosition();
    return bone->isTouch(local.x, local.y);
}

std::string TavAnimation::getCurrentAnimationId() const { return armature->getAnimation()->getMovementID(); }

bool TavAnimation::checkInCameraView() {
    const stage::Rect bound = armature->getAnimation()->getBound();
    const stage::Point lowerLeft = convertToWorldSpace({bound.getMinX(), bound.getMinY()});
    const stage::Point upperRight = convertToWorldSpace({bound.getMaxX(), bound.getMaxY()});
    const stage::Size window = stage::Director::getInstance()->getWinSize();
    // The comparisons are strict, so a box that just touches an edge counts as on screen: with a
    // window 800 wide, a left side at 800 is kept and one at 801 is culled.
    const bool offScreen =
        upperRight.x < 0 || upperRight.y < 0 || lowerLeft.x > window.width || lowerLeft.y > window.height;
    needUpdate = !offScreen;
    return offScreen;
}

bool TavAnimation::checkInCameraViewInParent(const stage::Point& parentOffset, const stage::Rect& viewRect) {
    const stage::Rect bound = armature->getAnimation()->getBound();
    // The caller supplies where the parent sits, in the same space as viewRect. With an offset of
    // 100, a position of 50 and a bound from -20 to 20, the box spans 130 to 170.
    const stage::Point base = parentOffset + getPosition();
    const stage::Point lowerLeft = base + stage::Point(bound.getMinX(), bound.getMinY());
    const stage::Point upperRight = base + stage::Point(bound.getMaxX(), bound.getMaxY());
    const bool offView = viewRect.getMinX() > upperRight.x || viewRect.getMinY() > upperRight.y ||
                         lowerLeft.x > viewRect.getMaxX() || lowerLeft.y > viewRect.getMaxY();
    needUpdate = !offView;
    return offView;
}
