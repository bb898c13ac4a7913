#pragma once

#include <map>
#include <string>
#include <vector>

#include "Libs/TavAnimation/animation/IAnimatable.h"
#include "Libs/TavAnimation/animation/TweenStepShare.h"
#include "Libs/TavAnimation/display/SubTexture.h"
#include "base/Geometry.h"

namespace stage {
class Renderer;
}

class Animation;
class Bone;
class TavAnimation;
class TextureRegionMng;

// One live instance of an armature description: its bones, its own atlas
// regions, the Animation that plays it, flip flags and the colour the node
// hands down before drawing. Owns its bones (top-level bones own their
// children), its Animation and its region table. Built by BaseFactory; main
// thread only.
class Armature : public IAnimatable {
public:
    std::string name;
    bool bonesDirty = false;                       // top-level order must be re-sorted at the next update
    std::vector<Bone*> bones;                      // every bone at any depth, in the order added
    std::vector<Bone*> topBones;                   // bones without a parent, in drawing order
    std::string textureFile;                       // the skeleton's image file
    TextureRegionMng* textureRegionMng = nullptr;  // owned; null until a property list is set
    const std::map<std::string, SubTexture>* subTextures = nullptr;  // the skeleton's pivots, not owned
    bool noTween = false;                                            // key frames step instead of interpolating
    float colorR = 1, colorG = 1, colorB = 1;                        // node colour / 255, set before each draw
    float opacity = 1;                                               // node opacity / 255, set before each draw
    Animation* animation;                                            // owned
    std::string plistFile;
    bool flipX = false;
    bool flipY = false;

    // No bones, no regions, a new Animation bound to this armature.
    Armature();
    ~Armature() override;
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    Animation* getAnimation() const { return animation; }
    std::string getName() const { return name; }
    // The first bone of that name (any depth); null for an empty or unknown name.
    Bone* getBone(const std::string& boneName) const;
    // A copy of the bone list.
    std::vector<Bone*> getBones() const { return bones; }
    // Adds a bone (ownership moves here) under the bone named parentName, or at
    // top level when that names no bone. Nothing for null.
    void addBone(Bone* bone, const std::string& parentName);
    // Takes a bone (and its subtree) out of the armature; the caller then owns
    // it. Nothing for null.
    void removeBone(Bone* bone);
    void removeBoneByName(const std::string& boneName);
    // Registers a bone and its subtree in `bones` (and `topBones` when asTopLevel,
    // else out of it); marks the order dirty.
    void addToBones(Bone* bone, bool asTopLevel);
    // Unregisters a bone and its subtree from both lists; marks the order dirty.
    void removeFromBones(Bone* bone);

    // The animation's step, then update().
    void advanceTime(float seconds) override;
    // Composes every bone's pose (top-level bones first, each with its
    // subtree), then re-sorts the top-level bones when the order is dirty.
    void update();
    // Sorts topBones by their current z, ascending; clears bonesDirty.
    void updateBonesZ();
    // Every visible bone hands its quad to `node` (TavAnimation::addQuad), in drawing order.
    void draw(TavAnimation* node);

    // Loads the regions of another property-list file (nothing when it is the
    // current one) and merges the skeleton's pivots in.
    void setPlistFile(const std::string& file);
    // Reloads every bone's region and texture coordinates.
    void updateTextureRegion();
    // Flip flags: flipX negates the quads' y, flipY their x.
    void setFlipX(bool flag);
    void setFlipY(bool flag);
    bool isFlipX() const { return flipX; }
    bool isFlipY() const { return flipY; }
    // Debug: bone outlines, then the current movement's bound in white, queued
    // on `renderer` through `world`.
    void drawOutline(stage::Renderer& renderer, const stage::AffineTransform& world) const;

private:
    // Every bone reachable from topBones, parents before children, with each
    // one's parent in it (null: the bone's own parent pointer, null at top
    // level): update() walks it flat. Rebuilt after bones are added or
    // removed.
    void rebuildUpdateOrder();
    // The tweens' step at `progress` and update() in one walk: each bone's
    // tween steps just before the bone composes. Only when the walk holds
    // each bone of `bones` once (walkCoversBones).
    void stepAndUpdate(float progress, int loopState);
    std::vector<Bone*> updateOrder;
    std::vector<Bone*> updateParents;
    bool updateOrderStale = true;
    bool walkCoversBones = false;           // updateOrder holds every bone of `bones`, each once
    TweenStepShare tweenShare;              // stepAndUpdate's shared eased progress
    std::vector<unsigned char> shareHints;  // per walk position: the share entry that served it last
};
