/*
 * Loads skeleton files and builds armatures from them through one shared factory.
 * addArmaturesFromFile parses a skeleton, files it under its name and loads its atlas dictionary;
 * createArmature then looks an armature up in those skeletons, makes its bones and attaches
 * animation, textures and atlas regions. A successful createArmature also records the skeleton it
 * used, and getMovementList answers from that record. The factory owns the filed skeletons and
 * deletes them when it is purged, but keeps no pointer to the armatures it returns.
 */
#include "Libs/TavAnimation/factory/BaseFactory.h"

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/object/SkeletonData.h"
#include "Libs/TavAnimation/object/XMLDataParser.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/PropertyList.h"

bool BaseFactory::isInit = false;
BaseFactory* BaseFactory::baseFactory = nullptr;

BaseFactory* BaseFactory::shared() {
    if (!isInit) {
        baseFactory = new BaseFactory();
        isInit = true;
    }
    return baseFactory;
}

// Resets the flag along with the pointer, so the next shared() builds a new factory. Pointers got
// earlier from shared() or getSkeletonData are dead after this.
void BaseFactory::purgeShared() {
    delete baseFactory;
    baseFactory = nullptr;
    isInit = false;
}

BaseFactory::~BaseFactory() {
    for (auto& entry : skeletonDataMap) delete entry.second;
    plistDictionaries.clear();
}

bool BaseFactory::addArmaturesFromFile(const std::string& xmlPath, const std::string& textureFile,
                                       const std::string& plistFile, float textureRatio) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    std::vector<uint8_t> bytes;
    SkeletonData* skeleton = nullptr;
    if (files->getFileData(xmlPath, "r", bytes)) {
        skeleton = XMLDataParser::parseSkeletonDocument(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                                        textureRatio);
    }
    if (!skeleton) {
        stage::logAt(stage::LogLevel::kWarning, "Cant parse file: %s", xmlPath.c_str());
        return false;
    }
    skeleton->textureFile = textureFile;
    skeleton->plistFile = plistFile;
    // A name already filed keeps its first skeleton; the newcomer is not kept.
    if (!skeletonDataMap.emplace(skeleton->name, skeleton).second) delete skeleton;

    const std::string plistPath = files->fullPathForFilename(plistFile);
    if (!plistDictionaries.count(plistPath)) {
        stage::ValueMap dictionary = stage::dictionaryFromFile(plistPath);
        // An unreadable atlas is not remembered, so a later load may still find it.
        if (!dictionary.empty()) plistDictionaries.emplace(plistPath, std::move(dictionary));
    }
    // True means the skeleton parsed: it is also returned when the name was already filed or the
    // atlas could not be read.
    return true;
}

SkeletonData* BaseFactory::getSkeletonData(const std::string& skeletonName) const {
    auto it = skeletonDataMap.find(skeletonName);
    return it == skeletonDataMap.end() ? nullptr : it->second;
}

Armature* BaseFactory::createArmature(const std::string& armatureName, const std::string& skeletonName, bool noTween) {
    SkeletonData* skeleton = nullptr;
    ArmatureData* description = nullptr;
    if (!skeletonName.empty()) {
        skeleton = getSkeletonData(skeletonName);
        if (skeleton) description = skeleton->getArmatureData(armatureName);
    } else {
        // With no skeleton name, the first skeleton in map order that has the armature wins.
        for (auto& entry : skeletonDataMap) {
            description = entry.second->getArmatureData(armatureName);
            if (description) {
                skeleton = entry.second;
                break;
            }
        }
    }
    if (!description) return nullptr;

    // Reached only when the armature was found, so a failed lookup keeps the previous record. The
    // name is stored as passed, hence empty after a search, while the pointer is the skeleton
    // found.
    currentSkeletonName = skeletonName;
    currentSkeletonData = skeleton;

    AnimationData* animationData = skeleton->getAnimationData(armatureName);
    // The armature's own skeleton has priority; the others are searched only when it has no
    // animation under this name.
    for (auto it = skeletonDataMap.begin(); !animationData && it != skeletonDataMap.end(); ++it) {
        animationData = it->second->getAnimationData(armatureName);
    }

    auto* armature = new Armature();
    armature->name = armatureName;
    armature->animation->setAnimationData(animationData);
    armature->textureFile = skeleton->textureFile;

    for (const std::string& boneName : description->getBoneNames()) {
        BoneData* boneData = description->getBoneData(boneName);
        if (!boneData) continue;
        Bone* bone = createBone(boneData);
        bone->name = boneName;
        armature->addBone(bone, boneData->getParent());
    }

    armature->bonesDirty = true;
    armature->update();
    // Points at the skeleton's own map rather than a copy, so the skeleton must outlive the
    // armature's use of it.
    armature->subTextures = &skeleton->subTextures;
    armature->setPlistFile(skeleton->plistFile);
    armature->updateTextureRegion();
    armature->noTween = noTween;
    return armature;
}

Bone* BaseFactory::createBone(BoneData* boneData) {
    auto* bone = new Bone();
    if (boneData) bone->originNode.copy(boneData->node);
    bone->setBoneData(boneData);
    return bone;
}

std::vector<std::string> BaseFactory::getMovementList(const std::string& animationName) const {
    if (!currentSkeletonData) return {};
    AnimationData* data = currentSkeletonData->getAnimationData(animationName);
    return data ? data->getMovementList() : std::vector<std::string>();
}
