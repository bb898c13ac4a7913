/*
 * Builds a SkeletonData tree from a skeleton XML document. Armatures and their bones are read
 * first, because animations look them up by name; the texture rectangles and movement bounds
 * follow. A key frame's pose is read in armature space, made relative to the parent's pose at that
 * moment, and then reduced to an offset from the bone's default pose. The texture ratio, current
 * skeleton and scratch records are static and shared by the methods, so one document must be
 * finished before the next begins. A repeated name is parsed into the record already filed.
 */
#include "Libs/TavAnimation/object/XMLDataParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Libs/TavAnimation/object/TransformUtils.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "Libs/TavAnimation/utils/TweenEasing.h"
#include "base/Log.h"

float XMLDataParser::_textureRatio = 1;
// parseSkeletonData sets this for the length of one parse. While it is null, times read as 0,
// displays are not filed and parseFrameData reads just the pose.
SkeletonData* XMLDataParser::_currentSkeletonData = nullptr;
// Scratch for the parent's pose: as read from the file in parseBoneData, interpolated between two
// parent key frames in parseMovementBoneData.
Node XMLDataParser::_helpNode;
FrameData XMLDataParser::_helpFrameData;

namespace {

constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kDegreesToRadians = kPiDouble / 180.0;

// A missing attribute, or an empty node, gives an empty string.
std::string text(pugi::xml_node node, const char* name) { return node.attribute(name).as_string(); }

// Frame counts become seconds at the skeleton's frame rate. A file without a
// positive frame rate has no meaningful time base; its times read as 0.
float framesToSeconds(double frames) {
    SkeletonData* skeleton = XMLDataParser::_currentSkeletonData;
    if (!skeleton || skeleton->frameRate <= 0) return 0;
    // 12 frames at a rate of 24 give 0.5 seconds.
    return static_cast<float>(frames / skeleton->frameRate);
}

// Colour and alpha attributes are percentages; 100 becomes 250.
int percentToChannel(pugi::xml_node node, const char* name) {
    // The fraction is dropped, so 33 becomes 82 (from 82.5). An absent attribute reads as 0, which
    // means an empty channel and not a full one.
    return truncateToInt(static_cast<double>(node.attribute(name).as_int()) * 2.5);
}

// Leaves in `frame` the offset that has to be added to the bone's default pose to get the frame's
// pose back: scaleX 1.5 over a default of 1 becomes 0.5. Angles are subtracted without wrapping;
// depth and colours saturate at the int range. Width and height stay as read.
void subtractPose(Node& frame, const Node& bone) {
    frame.x -= bone.x;
    frame.y -= bone.y;
    frame.skewX -= bone.skewX;
    frame.skewY -= bone.skewY;
    frame.scaleX -= bone.scaleX;
    frame.scaleY -= bone.scaleY;
    frame.pivotX -= bone.pivotX;
    frame.pivotY -= bone.pivotY;
    frame.z = subClamped(frame.z, bone.z);
    frame.red = subClamped(frame.red, bone.red);
    frame.green = subClamped(frame.green, bone.green);
    frame.blue = subClamped(frame.blue, bone.blue);
    frame.alpha = subClamped(frame.alpha, bone.alpha);
}

// An empty name must not reach the search, where it could match a child whose name attribute is
// empty. The empty node returned instead tests as false.
pugi::xml_node childNamed(pugi::xml_node parent, const std::string& name) {
    if (name.empty()) return pugi::xml_node();
    return parent.find_child_by_attribute("name", name.c_str());
}

}  // namespace

// The XML tree dies with this call, so the records copy their strings and numbers and keep no node
// handles. Returns null for null or malformed data; otherwise the caller owns the result.
SkeletonData* XMLDataParser::parseSkeletonDocument(const char* data, size_t size, float textureRatio) {
    pugi::xml_document document;
    if (!data || !document.load_buffer(data, size)) return nullptr;
    return parseSkeletonData(document.child("skeleton"), textureRatio);
}

SkeletonData* XMLDataParser::parseSkeletonData(pugi::xml_node root, float textureRatio) {
    // Has to be set before the first parseNode, which scales positions and pivots by it.
    _textureRatio = textureRatio;
    checkSkeletonXMLVersion(root);

    SkeletonData* skeleton = new SkeletonData();
    skeleton->name = text(root, "name");
    // Truncated to whole frames: 23.976 becomes 23, and 0.5 becomes 0 and triggers the warning
    // below.
    skeleton->frameRate = truncateToInt(root.attribute("frameRate").as_double());
    if (skeleton->frameRate <= 0) {
        stage::logAt(stage::LogLevel::kWarning, "skeleton '%s': frameRate %d is not positive, times read as 0",
                     skeleton->name.c_str(), skeleton->frameRate);
    }
    // Must precede the loops below: parseBoneData files displays in this skeleton and
    // framesToSeconds divides by its frame rate.
    _currentSkeletonData = skeleton;

    for (pugi::xml_node element : root.child("armatures").children()) {
        const std::string name = text(element, "name");
        // A second element of the same name extends the first record. Filing a new one would not
        // work, since addData keeps the first item and would leave the second without an owner.
        ArmatureData* armature = skeleton->getArmatureData(name);
        if (armature) {
            parseArmatureData(element, armature);
        } else {
            armature = new ArmatureData();
            parseArmatureData(element, armature);
            skeleton->armatureDataList.addData(armature, name);
        }
    }

    // Runs after all armatures are complete, because the timelines need each bone's parent name
    // and default pose.
    for (pugi::xml_node element : root.child("animations").children()) {
        const std::string name = text(element, "name");
        ArmatureData* armature = skeleton->getArmatureData(name);
        if (!armature) continue;  // animates nothing in this file
        AnimationData* animation = skeleton->getAnimationData(name);
        if (animation) {
            parseAnimationData(element, animation, armature);
        } else {
            animation = new AnimationData();
            parseAnimationData(element, animation, armature);
            skeleton->animationDataList.addData(animation, name);
        }
    }

    const float ratio = _textureRatio;
    for (pugi::xml_node element : root.child("TextureAtlas").children()) {
        SubTexture texture;
        texture.name = text(element, "name");
        texture.x = element.attribute("x").as_float() * ratio;
        texture.y = element.attribute("y").as_float() * ratio;
        texture.width = element.attribute("width").as_float() * ratio;
        texture.height = element.attribute("height").as_float() * ratio;
        // The file measures pY down from the top edge, the stored pivot up from the bottom: height
        // 40 and pY 10 at ratio 1 give 30.
        texture.pivot = stage::Point(element.attribute("pX").as_float() * ratio,
                                     texture.height - element.attribute("pY").as_float() * ratio);
        // The first rectangle of a repeated name stays.
        skeleton->subTextures.emplace(texture.name, texture);
    }

    // Comes last because it works on the movements, frames and displays that the loops above fill
    // in.
    skeleton->calculateMovementRect();
    _currentSkeletonData = nullptr;
    return skeleton;
}

void XMLDataParser::checkSkeletonXMLVersion(pugi::xml_node root) {
    const std::string version = text(root, "version");
    // The comparison is textual, so "2" or an absent version does not match.
    STAGE_ASSERT(version == "1.4" || version == "2.0", "Nonsupport data version!");
}

void XMLDataParser::parseArmatureData(pugi::xml_node armatureElement, ArmatureData* armature) {
    if (!armature) return;
    for (pugi::xml_node element : armatureElement.children()) {
        const std::string name = text(element, "name");
        // The parent is looked for among the bone's own children, as the files are laid out.
        pugi::xml_node parentElement = childNamed(element, text(element, "parent"));
        BoneData* bone = armature->getBoneData(name);
        if (bone) {
            // A repeated bone takes the later pose and parent, but its displays are appended:
            // after two displays in the first element, the repeat's first one has index 2.
            parseBoneData(element, parentElement, bone);
        } else {
            bone = new BoneData();
            parseBoneData(element, parentElement, bone);
            armature->boneDataList.addData(bone, name);
        }
    }
    // Depth depends on the parent chain, so the sort has to wait until the bones are all filed; a
    // repeated armature is sorted again with its additions.
    armature->updateBoneList();
}

void XMLDataParser::parseBoneData(pugi::xml_node boneElement, pugi::xml_node parentElement, BoneData* bone) {
    if (!bone) return;
    parseNode(boneElement, &bone->node);
    if (parentElement) {
        bone->parent = text(parentElement, "name");
        parseNode(parentElement, &_helpNode);
        // Both poses are in armature space at this point. Position, skews and scales become
        // relative to the parent; pivot, depth and colours keep the values from the file.
        TransformUtils::transformPointWithParent(bone->node, _helpNode);
    } else {
        // Drops the parent that an earlier element of the same bone may have set.
        bone->parent.clear();
    }
    for (pugi::xml_node element : boneElement.children()) {
        const std::string name = text(element, "name");
        // Repeats are kept, because the position in this list is what a frame's displayIndex
        // refers to.
        bone->displayNames.push_back(name);
        if (!_currentSkeletonData) continue;
        // Bones that use the same display name share one record, and the latest element's flags
        // win.
        DisplayData* display = _currentSkeletonData->getDisplayData(name);
        if (display) {
            parseDisplayData(element, display);
        } else {
            display = new DisplayData();
            parseDisplayData(element, display);
            _currentSkeletonData->displayDataList.addData(display, name);
        }
    }
}

void XMLDataParser::parseDisplayData(pugi::xml_node displayElement, DisplayData* display) {
    if (!display) return;
    // as_bool judges by the first character: "1", "true" and "yes" count as set, an absent
    // attribute does not.
    display->isArmature = displayElement.attribute("isArmature").as_bool();
    display->pivotXFlag = displayElement.attribute("pX").as_bool() ? 1 : 0;
    display->pivotYFlag = displayElement.attribute("pY").as_bool() ? 1 : 0;
}

void XMLDataParser::parseAnimationData(pugi::xml_node animationElement, AnimationData* animation,
                                       ArmatureData* armature) {
    if (!animation || !armature) return;
    for (pugi::xml_node element : animationElement.children()) {
        const std::string name = text(element, "name");
        MovementData* movement = animation->getMovementData(name);
        // In a repeated movement the later timing values replace the earlier ones, and key frames
        // are overwritten position by position.
        if (movement) {
            parseMovementData(element, armature, movement);
        } else {
            movement = new MovementData();
            parseMovementData(element, armature, movement);
            animation->movementDataList.addData(movement, name);
        }
    }
}

void XMLDataParser::parseMovementData(pugi::xml_node movementElement, ArmatureData* armature, MovementData* movement) {
    if (!movement) return;
    const int duration = movementElement.attribute("dr").as_int();
    movement->duration = duration > 1 ? framesToSeconds(duration) : 0;
    movement->durationTo = framesToSeconds(movementElement.attribute("to").as_int());
    movement->durationTween = framesToSeconds(movementElement.attribute("drTW").as_int());
    movement->loop = movementElement.attribute("lp").as_int() == 1;
    movement->tweenEasing = movementElement.attribute("twE").as_int();
    if (!armature) return;

    // A working copy: names are struck off as their timelines turn up, and what is left at the end
    // gets the hiding timeline.
    std::vector<std::string> unmentioned = armature->getBoneNames();
    for (pugi::xml_node element : movementElement.children()) {
        const std::string name = text(element, "name");
        BoneData* bone = armature->getBoneData(name);
        // Without a bone there is no default pose to subtract, so the timeline is skipped.
        if (!bone) continue;
        // The parent's timeline is a sibling element in the same movement. For a top-level bone,
        // or a parent without a timeline here, the handle is empty and the frames are not
        // converted to parent space.
        pugi::xml_node parentTimeline = childNamed(movementElement, bone->parent);
        MovementBoneData* timeline = movement->getMovementBoneData(name);
        if (timeline && timeline != MovementBoneData::HIDE_DATA) {
            parseMovementBoneData(element, parentTimeline, bone, timeline);
        } else {
            timeline = new MovementBoneData();
            parseMovementBoneData(element, parentTimeline, bone, timeline);
            if (movement->getMovementBoneData(name) == MovementBoneData::HIDE_DATA) {
                // A repeated movement now mentions a bone that an earlier copy hid:
                // the shared empty timeline must never be filled, so replace it.
                movement->movementBoneDataList.datas[name] = timeline;
            } else {
                movement->movementBoneDataList.addData(timeline, name);
            }
        }
        // The name may be gone already if the movement lists the same bone twice.
        auto at = std::find(unmentioned.begin(), unmentioned.end(), name);
        if (at != unmentioned.end()) unmentioned.erase(at);
    }
    // In a repeated movement a bone that already has a real timeline keeps it, since addData does
    // not replace a filed item.
    for (const std::string& name : unmentioned) {
        movement->movementBoneDataList.addData(MovementBoneData::HIDE_DATA, name);
    }

    // The counter runs on across timelines, so two timelines with 3 and 2 frames fill entries 0 to
    // 4. A repeated movement starts overwriting at entry 0.
    size_t j = 0;
    for (pugi::xml_node timelineElement : movementElement.children()) {
        for (pugi::xml_node frameElement : timelineElement.children()) {
            if (j < movement->movementFrameList.size()) {
                parseMovementFrameData(frameElement, movement->movementFrameList[j]);
            } else {
                MovementFrameData* frame = new MovementFrameData();
                parseMovementFrameData(frameElement, frame);
                movement->movementFrameList.push_back(frame);
            }
            ++j;
        }
    }
}

// For each key frame, finds the parent's pose at the frame's start by easing between the parent's
// key frames, rebases the frame onto that pose and subtracts the bone's default pose. Times here
// are whole frame counts, not seconds.
void XMLDataParser::parseMovementBoneData(pugi::xml_node timelineElement, pugi::xml_node parentTimelineElement,
                                          BoneData* bone, MovementBoneData* timeline) {
    if (!bone || !timeline || timeline == MovementBoneData::HIDE_DATA) return;
    // An absent "sc" reads as 0, which setValues turns into a scale of 1.
    timeline->setValues(timelineElement.attribute("sc").as_float(), timelineElement.attribute("dl").as_float());

    std::vector<pugi::xml_node> parentFrames;
    if (parentTimelineElement) {
        for (pugi::xml_node element : parentTimelineElement.children()) parentFrames.push_back(element);
    }
    // Frame counters: 64 bits so that no file's durations can overflow them.
    int64_t start = 0;
    // The current parent frame covers the counts from parentStart up to, but not including,
    // parentStart + parentLength; k is the index of the one after it.
    int64_t parentStart = 0;
    int64_t parentLength = 0;
    size_t k = 0;
    pugi::xml_node parentFrame;

    size_t i = 0;
    for (pugi::xml_node element : timelineElement.children()) {
        FrameData* frame;
        if (i < timeline->frameList.size()) {
            frame = timeline->frameList[i];
            parseFrameData(element, frame);
        } else {
            frame = new FrameData();
            parseFrameData(element, frame);
            timeline->frameList.push_back(frame);
        }

        if (parentTimelineElement) {
            // The cursor moves forward and carries over to the next key frame. With parent frames
            // of 10 and 10 and start 12, the first covers 0 to 9 and is passed; the second begins
            // at 10 and is kept. Past the end of the parent's timeline its last frame stays
            // current.
            while (k < parentFrames.size() &&
                   (!parentFrame || start < parentStart || start >= parentStart + parentLength)) {
                parentFrame = parentFrames[k];
                parentStart += parentLength;
                parentLength = parentFrame.attribute("dr").as_int();
                ++k;
            }
            parseFrameData(parentFrame, &_helpFrameData);
            pugi::xml_node nextFrame = parentFrame;
            float progress = 0;
            // Start 4 in a parent frame covering 0 to 9 gives 0.4. On the last parent frame there
            // is nothing to move toward: nextFrame is the frame itself and progress stays 0. A
            // zero length is skipped to avoid dividing by it.
            if (k < parentFrames.size()) {
                nextFrame = parentFrames[k];
                if (parentLength != 0) {
                    progress = static_cast<float>(static_cast<double>(start - parentStart) /
                                                  static_cast<double>(parentLength));
                }
            }
            // This easing value means hold, so the parent stays at its key frame's pose until the
            // next one.
            if (_helpFrameData.tweenEasing == kTweenNaN) {
                progress = 0;
            } else {
                progress = TweenEasing::ease(progress, static_cast<float>(_helpFrameData.tweenEasing));
            }
            parseNode(nextFrame, &_helpNode);
            const Node& from = _helpFrameData.node;
            // _helpNode goes from the next pose to the offset between the two poses, and the call
            // below turns it into the interpolated pose. That works in place because the arguments
            // are computed before setValues stores anything.
            TransformUtils::setOffSetNode(from, _helpNode, _helpNode, _helpFrameData.tweenRotate);
            _helpNode.setValues(from.x + _helpNode.x * progress, from.y + _helpNode.y * progress,
                                from.skewX + _helpNode.skewX * progress, from.skewY + _helpNode.skewY * progress,
                                from.scaleX + _helpNode.scaleX * progress, from.scaleY + _helpNode.scaleY * progress,
                                from.pivotX + _helpNode.pivotX * progress, from.pivotY + _helpNode.pivotY * progress, 0,
                                0, 0, 0, 0);
            // Uses just the parent's position, skews and scales, so the zeros passed above for
            // depth and colours have no effect.
            TransformUtils::transformPointWithParent(frame->node, _helpNode);
        }
        start += element.attribute("dr").as_int();
        // Has to follow the parent conversion: bone->node is itself relative to the parent when
        // there is one, and both poses must be in the same space to be subtracted.
        subtractPose(frame->node, bone->node);
        ++i;
    }
}

void XMLDataParser::parseMovementFrameData(pugi::xml_node frameElement, MovementFrameData* movementFrame) {
    if (!movementFrame) return;
    // Read as a double, so a fractional frame count keeps its fraction in the seconds.
    movementFrame->setValues(framesToSeconds(frameElement.attribute("dr").as_double()), text(frameElement, "mov"),
                             text(frameElement, "evt"), text(frameElement, "sd"));
}

void XMLDataParser::parseFrameData(pugi::xml_node frameElement, FrameData* frame) {
    if (!frame) return;
    // The pose needs no frame rate and is read first; the remaining fields are left alone when no
    // skeleton is being parsed.
    parseNode(frameElement, &frame->node);
    if (!_currentSkeletonData) return;
    frame->duration = framesToSeconds(frameElement.attribute("dr").as_double());
    frame->tweenEasing = truncateToInt(frameElement.attribute("twE").as_double());
    frame->tweenRotate = frameElement.attribute("twR").as_int();
    frame->displayIndex = frameElement.attribute("dI").as_int();
    frame->movement = text(frameElement, "mov");
    frame->event = text(frameElement, "evt");
    frame->sound = text(frameElement, "sd");
    frame->soundEffect = text(frameElement, "sdE");
    // Only "1" or nothing at all shows the bone; "0", "true" and the rest hide it.
    const char* visible = frameElement.attribute("visible").as_string();
    frame->visible = std::strcmp(visible, "1") == 0 || visible[0] == '\0';
}

void XMLDataParser::parseNode(pugi::xml_node element, Node* node) {
    if (!node) return;
    const float ratio = _textureRatio;
    // The ratio applies to position and pivot; scales are plain factors, and an absent one reads
    // as 0, not 1.
    node->x = element.attribute("x").as_float() * ratio;
    node->y = -element.attribute("y").as_float() * ratio;  // the files' y grows downward
    node->skewX = static_cast<float>(element.attribute("kX").as_double() * kDegreesToRadians);
    // Negated along with y. Equal kX and kY thus give opposite skews, the form of a plain
    // rotation: 90 and 90 become about 1.57 and -1.57.
    node->skewY = static_cast<float>(-element.attribute("kY").as_double() * kDegreesToRadians);
    node->scaleX = element.attribute("cX").as_float();
    node->scaleY = element.attribute("cY").as_float();
    node->pivotX = element.attribute("pX").as_float() * ratio;
    node->pivotY = element.attribute("pY").as_float() * ratio;
    node->z = element.attribute("z").as_int();
    node->alpha = percentToChannel(element, "alpha");
    node->red = percentToChannel(element, "red");
    node->green = percentToChannel(element, "green");
    node->blue = percentToChannel(element, "blue");
    node->width = element.attribute("width").as_float();
    node->height = element.attribute("height").as_float();
}
