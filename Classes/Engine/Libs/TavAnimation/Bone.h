#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/display/SubTexture.h"
#include "Libs/TavAnimation/object/Node.h"
#include "Libs/TavAnimation/object/TransformUtils.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "base/Geometry.h"
#include "render/Vertex.h"

namespace stage {
class Renderer;
}

class BoneData;
class TavAnimation;

// One bone of a live armature: its default pose, the pose its tween writes,
// the composed pose, and the one textured quad it draws. A bone owns its tween
// and its children (deleting a bone deletes its subtree); it is owned by its
// parent, or by its armature when it is top level. Main thread only.
class Bone {
public:
    // What each frame's tween step and composition touch comes first, side by
    // side; the rest of the bone follows.
    Node tweenNode;   // tween pose, relative to the default pose
    Node originNode;  // default pose, from the BoneData
    Node globalNode;  // current pose: origin + tween, composed with the parent
    stage::AffineTransform transform{0, 0, 0, 0, 0, 0};
    bool displayShown = true;
    bool visible = true;          // set by the program
    bool visibleFromData = true;  // set by the key frames
    Bone* parent = nullptr;
    std::vector<Bone*> children;  // owned, in the order added
    Tween* tween;                 // owned; writes tweenNode

private:
    // The skews and scales (as bits) that gave the last matrix its a, b, c, d:
    // while they hold, composing needs no sine or cosine.
    float matrixInputs[4] = {0, 0, 0, 0};
    float matrixCache[4] = {0, 0, 0, 0};
    bool matrixCached = false;
    // Where `tween` lives: beside the pose it writes.
    alignas(Tween) unsigned char tweenStorage[sizeof(Tween)];

public:
    std::string name;
    Armature* armature = nullptr;  // set while the bone belongs to an armature
    BoneData* boneData = nullptr;  // not owned (the skeleton's)
    stage::Quad quad{};            // last placed quad, node-local coordinates
    int displayIndex = -1;
    SubTexture texture;  // region of the current display

    Bone();
    ~Bone();
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    Armature* getArmature() const { return armature; }
    Bone* getParent() const { return parent; }
    // Always null: bones never hold nested armatures.
    Armature* getChildArmature() const { return nullptr; }
    // Stores the description (not owned).
    void setBoneData(BoneData* data) { boneData = data; }

    // index >= 0 shows the display (marking the depth order dirty when it was
    // hidden) and switches to that display, clamped to the last one; index < 0
    // hides it and keeps displayIndex.
    void changeDisplay(int index);

    // Not recursive: this bone is other's parent. Recursive: other is this bone
    // or one of its ancestors.
    bool contains(const Bone* other, bool recursive) const;
    // Re-parents `child` under this bone (ownership moves here); refused with an
    // assertion line when child is this bone or one of its ancestors.
    void addChild(Bone* child);
    // Detaches `child` (ownership goes to the caller); nothing when not a child.
    void removeChild(Bone* child);
    // Detaches this bone from its parent, if any (the caller then owns it).
    void removeFromParent();
    // Stores the parent pointer only, with the same ancestor check as addChild.
    void setParent(Bone* newParent);

    // Composes globalNode and transform (with the parent's, already updated),
    // then updates the children. A childless bone with a hidden display is skipped.
    void update();
    // update() for this bone alone, composed with `parentBone` (already
    // updated; null for none): the armature's flat walk, parents first.
    void compose(const Bone* parentBone);
    // Emits this bone's quad into `node` when shown and visible, then draws the
    // children whatever this bone's visibility.
    void draw(TavAnimation* node);
    // Places the quad's corners from the region and transform (flips applied).
    void updateTransform();

    void setVisible(bool flag) { visible = flag; }
    void setVisibleFromData(bool flag) { visibleFromData = flag; }
    // visible and visibleFromData.
    bool isVisible() const { return visible && visibleFromData; }

    // Loads the region of the current display and its texture coordinates;
    // nothing while displayIndex < 0.
    void changeRegion();
    // changeRegion for this bone and its subtree.
    void updateTextureRegion();

    // Whether (x, y), in the animation node's local space, lies in the last placed quad.
    bool isTouch(float x, float y) const;
    // Middle of the last placed quad (bottom-left to top-right).
    stage::Point getCenterPoint() const;
    // From the default pose of the description: (x + width / 2, y - height / 2);
    // (0, 0) without a description.
    stage::Point getCenterPointData() const;
    // Debug: the quad outline in blue and a red point at the bone's position,
    // queued on `renderer` through `world`; then the children's.
    void drawOutLine(stage::Renderer& renderer, const stage::AffineTransform& world) const;
    // Debug: the rim of `quad` through `world` as four lines of `color` (the
    // bones' and the armature's outlines).
    static void drawQuadOutline(stage::Renderer& renderer, const stage::Quad& quad, const stage::AffineTransform& world,
                                const stage::Color4B& color);

private:
    // Whether `candidate` is this bone or one of its ancestors (a parent loop ends the walk).
    bool isSelfOrAncestor(const Bone* candidate) const;
};

// Inline: the armature runs it for every bone in every frame.
inline void Bone::compose(const Bone* parentBone) {
    if (!displayShown && children.empty()) return;

    Float4 linear = linearRun(originNode) + linearRun(tweenNode);     // x, y, scaleX, scaleY
    Float4 angular = angularRun(originNode) + angularRun(tweenNode);  // skewX, skewY, pivotX, pivotY
    Node& g = globalNode;
    g.z = addClamped(originNode.z, tweenNode.z);
    addColoursClamped(originNode, tweenNode, g);

    if (parentBone) {
        // The position through the parent's matrix, (a x + c y) + tx and
        // (b x + d y) + ty as AffineTransform::apply rounds them, and the
        // parent's skews added; the scales and pivots stay (adding -0 to a
        // float gives it back bit for bit).
        const unsigned char* m = reinterpret_cast<const unsigned char*>(&parentBone->transform);
        const Float4 products = loadFloat4(m) * __builtin_shufflevector(linear, linear, 0, 0, 1, 1);
        const Float4 offset = loadFloat2Twice(m + offsetof(stage::AffineTransform, tx));
        const Float4 placed = (products + __builtin_shufflevector(products, products, 2, 3, 2, 3)) + offset;
        linear = lowOfFirstHighOfSecond(placed, linear);
        angular += lowOfFirstHighOfSecond(angularRun(parentBone->globalNode), splatFloat4(-0.0f));
    }
    setLinearRun(g, linear);
    setAngularRun(g, angular);
    unsigned char* out = reinterpret_cast<unsigned char*>(&transform);
    std::memcpy(out + offsetof(stage::AffineTransform, tx), &linear, 2 * sizeof(float));

    // The rotation and scale of most bones hold still over many frames (or
    // for good): then the matrix's linear part is what it was.
    const Float4 inputs = lowOfFirstHighOfSecond(angular, linear);  // skewX, skewY, scaleX, scaleY
    if (matrixCached && sameBitsFloat4(inputs, loadFloat4(matrixInputs))) {
        storeFloat4(out, loadFloat4(matrixCache));
        return;
    }
    storeFloat4(matrixInputs, inputs);
    matrixCached = true;
    // From here the pose is read back from globalNode, just written: nothing
    // held in registers has to be saved around the sine and cosine calls.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const Float4 fresh = TransformUtils::matrixLinearPart(g.skewX, g.skewY, g.scaleX, g.scaleY);
    storeFloat4(matrixCache, fresh);
    storeFloat4(out, fresh);
}

static_assert(offsetof(stage::AffineTransform, d) == 12 && offsetof(stage::AffineTransform, ty) == 20,
              "a, b, c, d, tx, ty are adjacent floats");
