#pragma once

#include <string>
#include <vector>

#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/display/SubTexture.h"
#include "Libs/TavAnimation/object/Node.h"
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
    std::string name;
    Node globalNode;  // current pose: origin + tween, composed with the parent
    Node originNode;  // default pose, from the BoneData
    Tween* tween;     // owned; writes tweenNode
    Node tweenNode;   // tween pose, relative to the default pose
    bool displayShown = true;
    Armature* armature = nullptr;  // set while the bone belongs to an armature
    std::vector<Bone*> children;   // owned, in the order added
    bool visible = true;           // set by the program
    bool visibleFromData = true;   // set by the key frames
    BoneData* boneData = nullptr;  // not owned (the skeleton's)
    stage::Quad quad{};            // last placed quad, node-local coordinates
    stage::AffineTransform transform{0, 0, 0, 0, 0, 0};
    int displayIndex = -1;
    SubTexture texture;  // region of the current display
    Bone* parent = nullptr;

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

    // Where `tween` lives: beside the pose it writes, which each frame's
    // tween step and composition both touch.
    alignas(Tween) unsigned char tweenStorage[sizeof(Tween)];

    // The skews and scales (as bits) that gave the last matrix its a, b, c, d:
    // while they hold, composing needs no sine or cosine.
    float matrixInputs[4] = {0, 0, 0, 0};
    float matrixCache[4] = {0, 0, 0, 0};
    bool matrixCached = false;
};
