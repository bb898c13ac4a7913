/*
 * Frees a skeleton's records and works out the bounding rectangle of its movements.
 * calculateMovementRect goes down from animation to movement, timeline and key frame, and asks
 * getSizeBone how large the shown display is. It needs armatures, animations and sub-textures to
 * be in place first. Only positions and sizes count; scale, skew and pivot are not applied.
 */
#include "Libs/TavAnimation/object/SkeletonData.h"

#include <algorithm>

SkeletonData::~SkeletonData() {
    // Walks the map and not the name list, where a repeated name would lead to a second delete.
    for (auto& entry : armatureDataList.datas) delete entry.second;
    for (auto& entry : animationDataList.datas) delete entry.second;
    for (auto& entry : displayDataList.datas) delete entry.second;
}

stage::Size SkeletonData::getSizeBone(const std::string& armatureName, const std::string& boneName, int displayIndex) {
    ArmatureData* armature = getArmatureData(armatureName);
    BoneData* bone = armature ? armature->getBoneData(boneName) : nullptr;
    if (!bone || displayIndex < 0 || displayIndex >= static_cast<int>(bone->displayNames.size())) return {};
    const SubTexture& texture = subTextures[bone->displayNames[displayIndex]];
    return {texture.width, texture.height};
}

void SkeletonData::calculateMovementRect() {
    for (int i = 0; i < animationDataList.size(); ++i) {
        AnimationData* animation = animationDataList.getDataAt(i);
        const std::string animationName = animationDataList.getNameAt(i);
        ArmatureData* armature = getArmatureData(animationName);
        if (!animation || !armature) continue;
        for (int m = 0; m < animation->movementDataList.size(); ++m) {
            MovementData* movement = animation->movementDataList.getDataAt(m);
            if (!movement) continue;
            bool any = false;
            float minX = 0, minY = 0, maxX = 0, maxY = 0;
            for (int k = 0; k < movement->movementBoneDataList.size(); ++k) {
                MovementBoneData* timeline = movement->movementBoneDataList.getDataAt(k);
                const std::string boneName = movement->movementBoneDataList.getNameAt(k);
                BoneData* bone = armature->getBoneData(boneName);
                // Timelines of hidden bones pass this check but have no frames, so they add
                // nothing.
                if (!timeline || !bone) continue;
                for (FrameData* frame : timeline->frameList) {
                    if (frame->displayIndex < 0 || frame->displayIndex >= static_cast<int>(bone->displayNames.size())) {
                        continue;
                    }
                    stage::Size size = getSizeBone(animationName, boneName, frame->displayIndex);
                    // Frame poses are differences from the bone's default pose, so the sum gives
                    // the position, taken as the top left corner. Bone (10, 20), frame (-4, 5) and
                    // size 50 by 30 give left 6, right 56, bottom -5 and top 25.
                    float left = bone->node.x + frame->node.x;
                    float bottom = bone->node.y + frame->node.y - size.height;
                    float right = left + size.width;
                    float top = bottom + size.height;
                    // The first display sets all four bounds; starting from the zeros would
                    // stretch the rectangle to the origin.
                    if (!any) {
                        minX = left, minY = bottom, maxX = right, maxY = top;
                        any = true;
                    } else {
                        minX = std::min(minX, left);
                        minY = std::min(minY, bottom);
                        maxX = std::max(maxX, right);
                        maxY = std::max(maxY, top);
                    }
                }
            }
            if (any) movement->rect = stage::Rect(minX, minY, maxX - minX, maxY - minY);
        }
    }
}
