/*
 * Loads skeleton sets into the shared factory, creates animation nodes from them and starts their
 * movements. Movements are played either by name or through a catalogue that loadFromConfigById
 * fills: createAnimationById stamps the id on the node, and the ById play methods read it back to
 * find the movement list. A list is reduced to one random name before it reaches the node. Sets
 * and catalogue have to be loaded before the nodes that use them are made.
 */
#include "Animation/FlashAnimationMgr.h"

#include <cstdlib>

#include "Animation/Config.h"
#include "Data/ACSVParser.h"
#include "Globals.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "Libs/TavAnimation/factory/BaseFactory.h"
#include "ScreenUtils.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/TextureCache.h"

// Scales the fraction by a little less than count and truncates. With 3 names the factor is 2.9:
// 0.5 gives 1.45, so index 1, and 0.99 gives 2.871, so index 2.
int FlashAnimationMgr::pickIndex(double fraction, size_t count) {
    if (count == 0) return 0;
    int index = static_cast<int>(fraction * (double(count) - 0.1));
    // fraction is below 1, so this only guards callers that pass more.
    if (index < 0) index = 0;
    if (index >= static_cast<int>(count)) index = static_cast<int>(count) - 1;
    return index;
}

const std::string& FlashAnimationMgr::pick(const std::vector<std::string>& names) {
    // lrand48 yields 0 to 2^31 - 1, so the division keeps the fraction below 1. The result refers
    // into names, which must outlive its use.
    return names[size_t(pickIndex(double(lrand48()) / 2147483648.0, names.size()))];
}

bool FlashAnimationMgr::loadData() {
    if (config) {
        for (const auto& [id, base] : config->getAnimationConfig()) {
            // A source "hero" asks for hero.xml, hero.png and hero.plist. The result is not looked
            // at, so one set that fails does not keep the others from being tried.
            addArmaturesFromFile(base + ".xml", base + ".png", base + ".plist", true, false,
                                 ScreenUtils::textureRatio());
            stage::TextureCache::getInstance()->addImage(ScreenUtils::fileFull(base + ".png"));
        }
    }
    loadAllConfig();
    return true;
}

bool FlashAnimationMgr::loadAllConfig() { return true; }

bool FlashAnimationMgr::loadGuiData() { return false; }

bool FlashAnimationMgr::addArmaturesFromFile(const std::string& xmlFile, const std::string& textureFile,
                                             const std::string& plistFile, bool bucketPaths, bool bucketSkeleton,
                                             float textureRatio) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    std::string skeletonPath;
    // Without bucketPaths all three names are used as given and bucketSkeleton has no effect. With
    // it, texture and atlas go through fileFull, while bucketSkeleton chooses between fileFull and
    // fileCommon for the skeleton. Only the skeleton is resolved to a full path here.
    if (!bucketPaths) {
        skeletonPath = files->fullPathForFilename(xmlFile);
    } else if (bucketSkeleton) {
        skeletonPath = files->fullPathForFilename(ScreenUtils::fileFull(xmlFile));
    } else {
        const std::string common = ScreenUtils::fileCommon(xmlFile);
        stage::log("skeletonPath: '%s'", common.c_str());
        skeletonPath = files->fullPathForFilename(common);
    }
    const std::string texture = bucketPaths ? ScreenUtils::fileFull(textureFile) : textureFile;
    const std::string plist = bucketPaths ? ScreenUtils::fileFull(plistFile) : plistFile;
    return BaseFactory::shared()->addArmaturesFromFile(skeletonPath, texture, plist, textureRatio);
}

TavAnimation* FlashAnimationMgr::createAnimation(const std::string& armatureName) {
    return TavAnimation::create(armatureName);
}

TavAnimation* FlashAnimationMgr::createAnimationB(const std::string& armatureName, const stage::BlendFunc& blendFunc) {
    return TavAnimation::create(armatureName, blendFunc);
}

TavAnimation* FlashAnimationMgr::createGuiAnimation(const std::string& armatureName) {
    TavAnimation* node = createAnimation(armatureName);
    if (node) node->setScale(ScreenUtils::imageScale());
    return node;
}

TavAnimation* FlashAnimationMgr::addAnimation(const std::string& armatureName, const std::string& movementId, float x,
                                              float y, stage::Node* parent, int loop) {
    TavAnimation* node = createAnimation(armatureName);
    if (!node) return nullptr;
    node->setScale(ScreenUtils::imageScale());
    node->setPosition(x, y);
    // The node is autoreleased, so without a parent it is up to the caller to keep it.
    if (parent) parent->addChild(node);
    playA(node, movementId, loop);
    return node;
}

void FlashAnimationMgr::playA(TavAnimation* node, const std::string& movementId, int loop) {
    if (node) node->play(movementId, -1, 60, loop);
}

void FlashAnimationMgr::playA(TavAnimation* node, const std::vector<std::string>& movementIds, int loop) {
    // pick indexes the list without checking, so an empty one has to stop here.
    if (movementIds.empty()) return;
    playA(node, pick(movementIds), loop);
}

void FlashAnimationMgr::playRandomLoop(TavAnimation* node, const std::string& movementId) {
    if (node) node->playRandomLoop(movementId);
}

void FlashAnimationMgr::playRandomLoop(TavAnimation* node, const std::vector<std::string>& movementIds) {
    if (movementIds.empty()) return;
    playRandomLoop(node, pick(movementIds));
}

// Gathers consecutive rows into one group and files it when the next id or the end of the table is
// reached. With a third column headed "walk", the rows "hero,armA,w1" and ",,w2" become group
// hero, armature armA, walk -> w1, w2.
bool FlashAnimationMgr::loadFromConfigById(const std::string& file) {
    acsvparser::ACSVParser* parser = Config::readFileCSV(file);
    if (!parser) return false;
    const std::vector<std::string> headers = parser->GetHeaderList();
    // A cell the row does not have reads as empty.
    auto cell = [parser](unsigned row, unsigned column) {
        return column < parser->GetColumnCount(row) ? parser->GetContentAt(row, column).GetString() : std::string();
    };

    AnimationGroup group;
    std::string currentId;
    bool firstRow = true;
    bool pending = false;  // rows have gone into `group` since it was last filed
    auto fileGroup = [&]() {
        animationGroups.emplace(currentId, group);
        group = AnimationGroup();
        firstRow = true;
        pending = false;
    };

    const unsigned rows = parser->GetRowCount();
    for (unsigned i = 0; i < rows; ++i) {
        // An empty row neither ends the current group nor counts as its first row.
        if (parser->GetColumnCount(i) == 0) continue;
        const std::string id = cell(i, 0);
        if (!id.empty()) {
            // The finished group is filed under the old currentId, so this must come before the id
            // is replaced.
            if (pending) fileGroup();
            currentId = id;
            group.armatureName = cell(i, 1);
            STAGE_ASSERT(!group.armatureName.empty(), "Ten armature khong duoc trong");
        }
        for (unsigned j = 2; j < headers.size(); ++j) {
            const std::string name = cell(i, j);
            if (!name.empty()) {
                // Names from later rows append to the same key. Only a group's first row is
                // expected to fill every key column; after it, gaps are normal because the lists
                // differ in length.
                group.movements[headers[j]].push_back(name);
            } else if (firstRow) {
                STAGE_ASSERT(false, "O dau tien cua animation khong duoc trong");
            }
        }
        firstRow = false;
        pending = true;
    }
    // The last group ends with the table, whatever empty rows follow it.
    if (pending) fileGroup();
    delete parser;
    return true;
}

TavAnimation* FlashAnimationMgr::createAnimationById(const std::string& id) {
    auto it = animationGroups.find(id);
    if (it == animationGroups.end()) return nullptr;
    TavAnimation* node = TavAnimation::create(it->second.armatureName);
    // This id is the node's only link to its group; playAnimationById and playRandomLoopById look
    // up movements through it.
    if (node) node->setConfigId(id);
    return node;
}

std::vector<std::string> FlashAnimationMgr::getAnimationById(const std::string& id, const std::string& key) const {
    // find is used instead of indexing, so asking for an unknown id or key adds no entry.
    auto it = animationGroups.find(id);
    if (it == animationGroups.end()) return {};
    auto list = it->second.movements.find(key);
    return list == it->second.movements.end() ? std::vector<std::string>() : list->second;
}

void FlashAnimationMgr::playAnimationById(TavAnimation* node, const std::string& key, int loop) {
    // An unknown id or key gives an empty list, for which playA starts nothing.
    if (node) playA(node, getAnimationById(node->getConfigId(), key), loop);
}

void FlashAnimationMgr::playRandomLoopById(TavAnimation* node, const std::string& key) {
    if (node) playRandomLoop(node, getAnimationById(node->getConfigId(), key));
}
