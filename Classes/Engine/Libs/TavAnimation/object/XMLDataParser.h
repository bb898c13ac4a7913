#pragma once

#include <cstddef>

#include <pugixml.hpp>

#include "Libs/TavAnimation/object/AnimationData.h"
#include "Libs/TavAnimation/object/ArmatureData.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/DisplayData.h"
#include "Libs/TavAnimation/object/FrameData.h"
#include "Libs/TavAnimation/object/MovementBoneData.h"
#include "Libs/TavAnimation/object/MovementData.h"
#include "Libs/TavAnimation/object/MovementFrameData.h"
#include "Libs/TavAnimation/object/Node.h"
#include "Libs/TavAnimation/object/SkeletonData.h"

// Reads a skeleton XML document into a SkeletonData. Static state: one
// document at a time, on the loading thread. Every element argument may be a
// null element; every read from it gives the default (0, false, empty).
class XMLDataParser {
public:
    static float _textureRatio;                 // length multiplier of the current document
    static SkeletonData* _currentSkeletonData;  // the skeleton being filled; null outside a load
    static Node _helpNode;                      // scratch for parent composition
    static FrameData _helpFrameData;            // scratch for parent composition

    // Parses XML text (pugixml default options) and reads its "skeleton" child
    // (an empty skeleton when it has none). Null when the XML is malformed;
    // the caller logs. The caller owns the result.
    static SkeletonData* parseSkeletonDocument(const char* data, size_t size, float textureRatio);

    // The entry point: a new SkeletonData (owned by the caller) read from the
    // "skeleton" element, lengths multiplied by textureRatio.
    static SkeletonData* parseSkeletonData(pugi::xml_node skeletonElement, float textureRatio);
    // Assertion log "Nonsupport data version!" unless "version" is "1.4" or "2.0".
    static void checkSkeletonXMLVersion(pugi::xml_node skeletonElement);
    // Fills the armature's bones from the bone elements, then updateBoneList.
    static void parseArmatureData(pugi::xml_node armatureElement, ArmatureData* armature);
    // Fills one bone; a found parent element makes the pose parent-relative.
    static void parseBoneData(pugi::xml_node boneElement, pugi::xml_node parentElement, BoneData* bone);
    static void parseDisplayData(pugi::xml_node displayElement, DisplayData* display);
    // Fills the movements of one animation; nothing when armature is null.
    static void parseAnimationData(pugi::xml_node animationElement, AnimationData* animation, ArmatureData* armature);
    static void parseMovementData(pugi::xml_node movementElement, ArmatureData* armature, MovementData* movement);
    static void parseMovementBoneData(pugi::xml_node timelineElement, pugi::xml_node parentTimelineElement,
                                      BoneData* bone, MovementBoneData* timeline);
    static void parseMovementFrameData(pugi::xml_node frameElement, MovementFrameData* movementFrame);
    // Transform always; the other key-frame attributes while a skeleton is loading.
    static void parseFrameData(pugi::xml_node frameElement, FrameData* frame);
    // Reads all fifteen transform fields (absent attributes give 0).
    static void parseNode(pugi::xml_node element, Node* node);
};
