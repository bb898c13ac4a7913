#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Color.h"

namespace stage {
class Node;
}

class TavAnimation;

// The program's front door to skeletal animation: loads the skeleton sets that
// the configuration table names (through BaseFactory), makes animation nodes
// by armature name or by catalogue id, and plays movements, optionally picked
// at random from a list. The catalogue of ids comes from tables read by
// loadFromConfigById. One instance behind the global `animationMgr`; main thread only.
class FlashAnimationMgr {
public:
    // What one catalogue id plays; a value.
    struct AnimationGroup {
        std::string armatureName;
        std::map<std::string, std::vector<std::string>> movements;  // key -> names, in table order

        bool has(const std::string& key) const { return movements.count(key) != 0; }
        // A copy of the key's list (an absent key is added, empty).
        std::vector<std::string> get(const std::string& key) { return movements[key]; }
    };

    FlashAnimationMgr() = default;
    virtual ~FlashAnimationMgr() = default;
    FlashAnimationMgr(const FlashAnimationMgr&) = delete;
    FlashAnimationMgr& operator=(const FlashAnimationMgr&) = delete;

    // Loads every skeleton set of the global config's table (skeleton from
    // "common/", texture and atlas from the bucket folder), preloads each
    // texture, then loadAllConfig(); true. Nothing is loaded without `config`.
    bool loadData();
    // true; nothing more.
    bool loadAllConfig();
    // false; nothing.
    bool loadGuiData();
    // Resolves the three names (see the source for the folder rules) and hands
    // them to BaseFactory::addArmaturesFromFile; its result.
    bool addArmaturesFromFile(const std::string& xmlFile, const std::string& textureFile, const std::string& plistFile,
                              bool bucketPaths, bool bucketSkeleton, float textureRatio);

    // TavAnimation::create(armatureName): autoreleased, or null.
    TavAnimation* createAnimation(const std::string& armatureName);
    TavAnimation* createAnimationB(const std::string& armatureName, const stage::BlendFunc& blendFunc);
    // createAnimation, scaled by the image scale.
    TavAnimation* createGuiAnimation(const std::string& armatureName);
    // createAnimation, scaled by the image scale, placed at (x, y), added to
    // parent (when given) and played with playA; the node, or null.
    TavAnimation* addAnimation(const std::string& armatureName, const std::string& movementId, float x, float y,
                               stage::Node* parent, int loop);

    // The node's play(movementId, -1, 60, loop): the movement's own entering
    // time, advancing even when culled. Nothing for a null node.
    void playA(TavAnimation* node, const std::string& movementId, int loop);
    // playA with one name picked at random; nothing for an empty list.
    void playA(TavAnimation* node, const std::vector<std::string>& movementIds, int loop);
    // The node's playRandomLoop. Nothing for a null node.
    void playRandomLoop(TavAnimation* node, const std::string& movementId);
    void playRandomLoop(TavAnimation* node, const std::vector<std::string>& movementIds);

    // Reads a catalogue table ("common/" + file): column 0 the id (a non-empty
    // cell starts a group), column 1 the armature, every further column a key
    // whose non-empty cells add movement names. Ids already known keep their
    // first group. False with "Failed to parse file!- %s" when unreadable.
    bool loadFromConfigById(const std::string& file);
    // A node of the id's armature with its configId set, or null for an unknown id.
    TavAnimation* createAnimationById(const std::string& id);
    // A copy of the key's list in the id's group; empty when either is unknown.
    std::vector<std::string> getAnimationById(const std::string& id, const std::string& key) const;
    // playA / playRandomLoop with the list under key for the node's configId.
    void playAnimationById(TavAnimation* node, const std::string& key, int loop);
    void playRandomLoopById(TavAnimation* node, const std::string& key);

    const std::map<std::string, AnimationGroup>& getAnimationGroups() const { return animationGroups; }

    // Index picked from n names by a fraction f in [0, 1): f * (n - 0.1),
    // truncated; the last index is slightly less likely.
    static int pickIndex(double fraction, size_t count);

private:
    // A random entry of a non-empty list (lrand48).
    static const std::string& pick(const std::vector<std::string>& names);

    std::map<std::string, AnimationGroup> animationGroups;  // by id
};
