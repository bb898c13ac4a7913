#pragma once

#include <map>
#include <string>
#include <vector>

#include "Libs/TavAnimation/display/PListCache.h"
#include "base/Value.h"

class Armature;
class Bone;
class BoneData;
class SkeletonData;

// The process-wide store of loaded skeletons and atlas dictionaries, and the
// builder of armatures from them. Created by the first shared(); lives until
// the process ends (purgeShared drops it). Main thread only; not locked.
class BaseFactory {
public:
    static bool isInit;
    static BaseFactory* baseFactory;

    // The single instance.
    static BaseFactory* shared();
    // Deletes the instance with every skeleton and dictionary (tests,
    // shutdown); armatures built from it must be gone first.
    static void purgeShared();

    BaseFactory() = default;
    ~BaseFactory();
    BaseFactory(const BaseFactory&) = delete;
    BaseFactory& operator=(const BaseFactory&) = delete;

    // Reads the skeleton XML at xmlPath (lengths times textureRatio) and files
    // it under its name (a name already filed keeps its first skeleton), with
    // the texture and property-list names; caches the property list's
    // dictionary by its full path. False with "Cant parse file: %s" logged when
    // the file is unreadable or malformed (nothing added).
    bool addArmaturesFromFile(const std::string& xmlPath, const std::string& textureFile, const std::string& plistFile,
                              float textureRatio);
    // A new armature (owned by the caller) of that name from the skeleton named
    // skeletonName, or from the first filed skeleton (by name) that has it when
    // skeletonName is empty; null when none describes it.
    Armature* createArmature(const std::string& armatureName, const std::string& skeletonName, bool noTween);
    // A new bone (owned by the caller) with the description's default pose.
    Bone* createBone(BoneData* boneData);
    // Movement names of that animation in the skeleton of the last
    // createArmature; empty when there is none.
    std::vector<std::string> getMovementList(const std::string& animationName) const;
    // Atlas dictionaries by full path (TextureRegionMng reads and fills it);
    // kept in PListCache's store and emptied when the factory goes.
    std::map<std::string, stage::ValueMap>& getPListDict() { return plistDictionaries; }

    // The skeleton filed under that name, or null.
    SkeletonData* getSkeletonData(const std::string& skeletonName) const;
    size_t getSkeletonCount() const { return skeletonDataMap.size(); }
    const std::string& getCurrentSkeletonName() const { return currentSkeletonName; }

private:
    std::map<std::string, SkeletonData*> skeletonDataMap;  // owned, ordered by name
    std::string currentSkeletonName;
    SkeletonData* currentSkeletonData = nullptr;
    std::map<std::string, stage::ValueMap>& plistDictionaries = PListCache::shared();
};
