#pragma once

#include <string>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/Vertex.h"
#include "scene/Node.h"

namespace stage {
class GLProgram;
class QuadBatch;
class Renderer;
class Texture2D;
}  // namespace stage

class AnimationListener;
class Armature;
class Bone;

// The scene node that shows one armature. Each frame it advances the armature
// (through its own per-frame update, registered with the engine's scheduler)
// and draws every visible bone as one quad of the skeleton's single texture,
// all in one draw call. Content size and anchor stay at the node defaults, so
// the armature's origin is the node's position. Owns its armature and quad
// batch; retains its texture. Main thread only.
class TavAnimation : public stage::Node {
public:
    // Capacity the quad batch starts with; it doubles when a frame needs more.
    static constexpr size_t kInitialQuadCapacity = 4;

    // A new autoreleased node showing the armature of that name (searched in
    // every loaded skeleton, key frames interpolated), or null with the
    // assertion "Can not get data armature" when none can be built.
    static TavAnimation* create(const std::string& armatureName);
    static TavAnimation* create(const std::string& armatureName, const stage::BlendFunc& blendFunc);
    ~TavAnimation() override;

    // Per-frame update: advances the armature when isNeedUpdate().
    void update(float seconds) override;
    // Draws the visible bones' quads in one call (nothing while culled).
    void draw(stage::Renderer& renderer, const stage::AffineTransform& worldTransform) override;
    // Entering registers the per-frame update when it is not; leaving (and
    // clean-up) unregisters it.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // Appends one quad to this frame's batch, doubling the batch when full; a
    // quad that does not fit is dropped. Called by the bones while drawing.
    void addQuad(const stage::Quad& quad);

    // Starts a movement (-1: the movement's own entering time / loop flag; loop
    // 0 once, 1 loops). updateMode, truncated: negative advances only while on
    // screen (after a culling check), otherwise always.
    void play(const std::string& movementId, float durationTo = -1, float updateMode = -1, int loop = -1);
    // play(movementId), then up to 2 s of random lead so that copies do not move in step.
    void playRandomLoop(const std::string& movementId);
    // Freezes the armature's animation.
    void stop();
    // Flips forwarded to the armature: flipX negates the quads' y, flipY their x.
    void setFlipX(bool flag);
    void setFlipY(bool flag);
    bool isFlipX() const;
    bool isFlipY() const;
    // Forwarded to the armature's animation (not owned; null removes it).
    void setAnimationListener(AnimationListener* listener);
    // The armature's bone of that name, or null.
    Bone* getBone(const std::string& name) const;
    // Sets the program visibility of the named bone (logs "setBoneVisible 1" when showing).
    void setBoneVisible(const std::string& name, bool visible);
    // Whether any bone's last quad holds `point` - position (parent space; the
    // node's scale, rotation and anchor are not applied).
    bool isTouch(const stage::Point& point) const;
    // The same for one bone, which must exist and be visible.
    bool isTouchBone(const std::string& name, const stage::Point& point) const;
    // The current movement's name; empty when none.
    std::string getCurrentAnimationId() const;

    // Culling against the window: the current movement's bound through the
    // node's world transform. Sets needUpdate; true when off screen.
    bool checkInCameraView();
    // Culling against viewRect: parentOffset + position + the bound (no
    // rotation or scale). Sets needUpdate; true when off view.
    bool checkInCameraViewInParent(const stage::Point& parentOffset, const stage::Rect& viewRect);
    // updateMode >= 0, or else the last culling result.
    bool isNeedUpdate() const { return updateMode >= 0 || needUpdate; }
    bool getNeedUpdate() const { return needUpdate; }
    int getUpdateMode() const { return updateMode; }
    bool isUpdateScheduled() const { return updateScheduled; }

    const stage::BlendFunc& getBlendFunc() const { return blendFunc; }
    void setBlendFunc(const stage::BlendFunc& blend) { blendFunc = blend; }

    Armature* getArmature() const { return armature; }
    stage::Texture2D* getTexture() const { return texture; }
    // The batch (owned); its capacity only grows.
    const stage::QuadBatch* getQuadBatch() const { return quadBatch; }
    // Quads added during the last draw.
    int getQuadCount() const { return quadCount; }
    const std::string& getConfigId() const { return configId; }
    void setConfigId(const std::string& id) { configId = id; }

protected:
    TavAnimation() = default;
    bool initWithArmature(const std::string& armatureName, const stage::BlendFunc& blend);

private:
    // An atlas that names no size (format 3 may not) takes the texture's own.
    void takeAtlasSizeFromTexture();

    Armature* armature = nullptr;
    bool drawOutline = false;
    stage::Texture2D* texture = nullptr;
    stage::QuadBatch* quadBatch = nullptr;
    stage::GLProgram* program = nullptr;  // retained
    stage::BlendFunc blendFunc;
    int quadCount = 0;
    std::string configId;
    int updateMode = 0;
    bool needUpdate = true;
    bool updateScheduled = false;
};
