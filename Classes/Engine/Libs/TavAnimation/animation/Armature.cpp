#include "Libs/TavAnimation/animation/Armature.h"

#include <algorithm>
#include <functional>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/display/TextureRegionMng.h"
#include "render/DrawState.h"
#include "render/Renderer.h"

namespace {

template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

template <class T>
bool holds(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The Animation only stores this pointer in its constructor; the armature is not fully built at
// that moment.
Armature::Armature() : animation(new Animation(this)) {}

Armature::~Armature() {
    delete animation;
    // Roots own their subtrees: collect them before any is freed.
    std::vector<Bone*> roots;
    for (Bone* bone : bones) {
        if (!bone->parent) roots.push_back(bone);
    }
    for (Bone* bone : roots) {
        // Cleared first, so that a bone being destroyed no longer points at the armature whose
        // list is being torn down.
        bone->armature = nullptr;
        delete bone;
    }
    delete textureRegionMng;
}

Bone* Armature::getBone(const std::string& boneName) const {
    if (boneName.empty()) return nullptr;
    for (Bone* bone : bones) {
        if (bone->name == boneName) return bone;
    }
    return nullptr;
}

void Armature::addBone(Bone* bone, const std::string& parentName) {
    if (!bone) return;
    if (Bone* parentBone = getBone(parentName)) {
        parentBone->addChild(bone);
    } else {
        addToBones(bone, true);
    }
}

void Armature::removeBone(Bone* bone) {
    if (!bone) return;
    if (bone->parent) {
        bone->removeFromParent();
    } else {
        removeFromBones(bone);
    }
}

void Armature::removeBoneByName(const std::string& boneName) { removeBone(getBone(boneName)); }

void Armature::addToBones(Bone* bone, bool asTopLevel) {
    if (!bone) return;
    if (!holds(bones, bone)) bones.push_back(bone);
    if (asTopLevel) {
        if (!holds(topBones, bone)) topBones.push_back(bone);
    } else {
        eraseValue(topBones, bone);
    }
    bone->armature = this;
    // Children are reached through their parent and stay out of topBones; listed in both places
    // they would be composed twice per update.
    for (Bone* child : bone->children) addToBones(child, false);
    bonesDirty = true;
    updateOrderStale = true;
}

// Undoes the registration only: the links between a bone and its children stay, so the subtree
// leaves in one piece, and nothing is freed.
void Armature::removeFromBones(Bone* bone) {
    if (!bone) return;
    eraseValue(bones, bone);
    eraseValue(topBones, bone);
    bone->armature = nullptr;
    for (Bone* child : bone->children) removeFromBones(child);
    bonesDirty = true;
    updateOrderStale = true;
}

void Armature::advanceTime(float seconds) {
    float progress;
    if (animation->advanceLeavingTweens(seconds, progress)) {
        stepAndUpdate(progress, animation->getLoopState());
    } else {
        update();
    }
}

void Armature::update() {
    // The same bones, parents and order of composition as each top-level
    // bone's update() would give, without the recursion.
    if (updateOrderStale) rebuildUpdateOrder();
    Bone* const* order = updateOrder.data();
    Bone* const* parents = updateParents.data();
    for (size_t i = 0, n = updateOrder.size(); i < n; ++i) {
        order[i]->compose(parents[i] ? parents[i] : order[i]->parent);
    }
    if (bonesDirty) updateBonesZ();
}

void Armature::stepAndUpdate(float progress, int loopState) {
    if (updateOrderStale) rebuildUpdateOrder();
    if (!walkCoversBones) {
        // A tree that does not match the bone list: the tweens in list order,
        // then the walk, as the animation's own step would do it.
        const bool flag = noTween;
        tweenShare.reset();
        for (Bone* bone : bones) {
            float eased;
            if (tweenShare.step(*bone->tween, progress, loopState, eased)) bone->tween->applyProgress(eased, flag);
        }
        update();
        return;
    }
    // A tween's step changes its own bone only (its pose, display, visibility)
    // and the dirty flag, which is read after the walk; a bone composes after
    // its parent. So stepping each tween just before its bone composes gives
    // what stepping them all first would, with each bone's memory read once.
    const bool flag = noTween;
    tweenShare.reset();
    Bone* const* order = updateOrder.data();
    Bone* const* parents = updateParents.data();
    unsigned char* hints = shareHints.data();
    for (size_t i = 0, n = updateOrder.size(); i < n; ++i) {
        Bone* bone = order[i];
        Tween* tween = bone->tween;
        float eased;
        if (tweenShare.step(*tween, progress, loopState, eased, hints[i])) tween->applyProgress(eased, flag);
        bone->compose(parents[i] ? parents[i] : bone->parent);
    }
    if (bonesDirty) updateBonesZ();
}

void Armature::rebuildUpdateOrder() {
    updateOrder.clear();
    updateParents.clear();
    std::vector<size_t> reachedFrom;  // per walk entry: the entry it was reached from (itself at top level)
    for (Bone* top : topBones) {
        reachedFrom.push_back(updateOrder.size());
        updateOrder.push_back(top);
        updateParents.push_back(nullptr);
        // Breadth-first below each top-level bone: a parent always precedes
        // its children. A childless bone with a hidden display composes
        // nothing, and neither do its (absent) children, as in update().
        for (size_t at = updateOrder.size() - 1; at < updateOrder.size(); ++at) {
            for (Bone* child : updateOrder[at]->children) {
                // A corrupt tree that reaches a bone twice stops there.
                if (updateOrder.size() > bones.size() + topBones.size()) break;
                reachedFrom.push_back(at);
                updateOrder.push_back(child);
                // A parent pointer set apart from the tree (setParent) is
                // what update() would compose with: kept as the pointer.
                updateParents.push_back(child->parent == updateOrder[at] ? updateOrder[at] : nullptr);
            }
        }
    }
    // Each bone of the list once, and nothing else: then the tweens may step
    // along the walk (stepAndUpdate). Rebuilt rarely; the sort's copy is fine.
    std::vector<Bone*> walked(updateOrder), listed(bones);
    std::sort(walked.begin(), walked.end(), std::less<Bone*>());
    std::sort(listed.begin(), listed.end(), std::less<Bone*>());
    walkCoversBones = walked == listed && std::adjacent_find(walked.begin(), walked.end()) == walked.end();
    if (walkCoversBones) {
        // A bone composes with its parent only, so any order that puts parents
        // first gives the same poses. The list's order is the order the bones
        // were made in, most often the order they lie in memory: walking in
        // it, parents first, reads the bones front to back.
        std::vector<std::pair<Bone*, size_t>> entryOf;
        for (size_t i = 0; i < updateOrder.size(); ++i) entryOf.emplace_back(updateOrder[i], i);
        std::sort(entryOf.begin(), entryOf.end(),
                  [](const auto& a, const auto& b) { return std::less<Bone*>()(a.first, b.first); });
        auto entry = [&entryOf](Bone* bone) {
            return std::lower_bound(entryOf.begin(), entryOf.end(), bone,
                                    [](const auto& e, Bone* b) { return std::less<Bone*>()(e.first, b); })
                ->second;
        };
        std::vector<char> placed(updateOrder.size(), 0);
        std::vector<Bone*> order, parents;
        while (order.size() < updateOrder.size()) {
            for (Bone* bone : bones) {
                const size_t at = entry(bone);
                if (placed[at] || (reachedFrom[at] != at && !placed[reachedFrom[at]])) continue;
                placed[at] = 1;
                order.push_back(bone);
                parents.push_back(updateParents[at]);
            }
        }
        updateOrder.swap(order);
        updateParents.swap(parents);
    }
    shareHints.assign(updateOrder.size(), 0);
    updateOrderStale = false;
}

void Armature::updateBonesZ() {
    // std::sort needs no buffer, so re-sorting during play allocates nothing.
    std::sort(topBones.begin(), topBones.end(),
              [](const Bone* a, const Bone* b) { return a->globalNode.z < b->globalNode.z; });
    // updateOrder is not marked stale here: it only needs parents before children, and reordering
    // the roots does not change that.
    bonesDirty = false;
}

void Armature::draw(TavAnimation* node) {
    // The roots come in ascending z, so the quads of a higher one are added later and land on top.
    for (Bone* bone : topBones) bone->draw(node);
}

void Armature::setPlistFile(const std::string& file) {
    if (file == plistFile) return;
    plistFile = file;
    delete textureRegionMng;
    textureRegionMng = new TextureRegionMng();
    textureRegionMng->readTextureConfig(file);
    // The new table starts without the skeleton's pivots, so they are merged in again. The bones
    // are not refreshed here; updateTextureRegion does that.
    if (subTextures) textureRegionMng->updateAnchorPoint(*subTextures);
}

void Armature::updateTextureRegion() {
    for (Bone* bone : topBones) bone->updateTextureRegion();
}

void Armature::setFlipX(bool flag) {
    // Stored before the refresh, so that the bones reload with the new flag in place.
    flipX = flag;
    updateTextureRegion();
}

void Armature::setFlipY(bool flag) {
    flipY = flag;
    updateTextureRegion();
}

void Armature::drawOutline(stage::Renderer& renderer, const stage::AffineTransform& world) const {
    for (const Bone* bone : topBones) bone->drawOutLine(renderer, world);
    const stage::Rect bound = animation->getBound();
    stage::Quad box;
    box.bl.x = box.tl.x = bound.getMinX();
    box.br.x = box.tr.x = bound.getMaxX();
    box.bl.y = box.br.y = bound.getMinY();
    box.tl.y = box.tr.y = bound.getMaxY();
    Bone::drawQuadOutline(renderer, box, world, stage::Color4B{255, 255, 255, 255});
}
