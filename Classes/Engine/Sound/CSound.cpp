/*
 * Puts the user's effect and music switches between the game and an owned back-end. Effects are
 * filtered before they reach the back-end, while music is always started and then paused when
 * switched off, so it can be resumed later. Both switches are loaded when shared() creates the
 * service and written back on each change.
 */
#include "CSound.h"

#include <cstdlib>

#include "CDefaultSound.h"
#include "io/UserDefault.h"

CSound* CSound::_sound = nullptr;

CSound* CSound::shared() {
    if (!_sound) {
        _sound = new CSound();
        // The constructor leaves both switches on, so the saved choice has to be read before
        // anyone uses the service.
        _sound->loadSetting();
    }
    return _sound;
}

void CSound::purge() {
    delete _sound;
    // Cleared so that the next shared() builds a new service instead of returning a deleted one.
    _sound = nullptr;
}

CSound::CSound() : player(new CDefaultSound()) {}

CSound::~CSound() { delete player; }

void CSound::setPlayer(CCommonSound* fresh) {
    // Setting the current back-end again must do nothing, or the delete below would destroy the
    // object about to be kept.
    if (fresh == player) return;
    delete player;
    // A null argument brings back the default back-end, so player is never left null.
    player = fresh ? fresh : new CDefaultSound();
}

void CSound::loadSetting() {
    stage::UserDefault* store = stage::UserDefault::getInstance();
    canPlaySound = store->getBoolForKey(kSettingEffects, true);
    canPlayMusic = store->getBoolForKey(kSettingMusic, true);
}

void CSound::saveSetting() {
    stage::UserDefault* store = stage::UserDefault::getInstance();
    store->setBoolForKey(kSettingEffects, canPlaySound);
    store->setBoolForKey(kSettingMusic, canPlayMusic);
    // The store keeps values in memory until a flush; a switch the player
    // just changed must survive the app being killed.
    store->flush();
}

void CSound::setSound(bool on) {
    // Only later requests are affected; effects already playing go on.
    canPlaySound = on;
    saveSetting();
}

void CSound::setMusic(bool on) {
    canPlayMusic = on;
    if (on) {
        player->resumeBackgroundMusic();
    } else {
        player->pauseBackgroundMusic();
    }
    saveSetting();
}

unsigned int CSound::playEffect(const char* path, bool loop) {
    if (!canPlaySound) return kNoEffect;
    return player->playEffect(path, loop);
}

size_t CSound::pickIndex(float r, size_t n) {
    // Single precision as in the draw itself; r can be exactly 1, and n - 0.1
    // keeps that inside the list.
    const float index = r * (static_cast<float>(n) - 0.1f);
    const size_t i = index > 0 ? static_cast<size_t>(index) : 0;
    // For very large n the 0.1 is lost in float rounding, so the index could reach n; this brings
    // it back to the last entry. n must be at least 1, which playEffectById() ensures by turning
    // away empty groups.
    return i < n ? i : n - 1;
}

unsigned int CSound::playEffectById(const char* group, bool loop) {
    if (!group) return kNoEffect;
    auto found = effectGroups.find(group);
    if (found == effectGroups.end() || found->second.empty()) return kNoEffect;
    // A copy, so the chosen path stays valid during the call even if the group is changed
    // meanwhile.
    const std::vector<std::string> paths = found->second;
    // lrand48() yields 0 to 2147483647; converted to float, the top values round up to 2147483648,
    // which is how the draw can be exactly 1.
    const float r = static_cast<float>(lrand48()) / 2147483648.0f;
    return playEffect(paths[pickIndex(r, paths.size())].c_str(), loop);
}

unsigned int CSound::playEffectById(const stage::Point& where, const char* group) {
    return playEffectById(group, false);
}

void CSound::stopEffectById(int id) { player->stopEffect(static_cast<unsigned int>(id)); }

bool CSound::stopAllEffect() {
    player->stopAllEffects();
    return true;
}

void CSound::playMusic(const char* path, bool loop) {
    player->playBackgroundMusic(path, loop);
    // Starting first and pausing afterwards leaves a loaded track for setMusic(true) to resume.
    if (!canPlayMusic) player->pauseBackgroundMusic();
}

bool CSound::stopBackgroundMusic() {
    player->stopBackgroundMusic();
    return true;
}

void CSound::preloadEffect(const char* path) { player->preloadEffect(path); }

void CSound::preloadMusic(const char* path) { player->preloadBackgroundMusic(path); }

void CSound::preloadAll() {
    for (const auto& [name, paths] : effectGroups) {
        // Goes straight to the back-end, so effects are preloaded even while they are switched
        // off.
        for (const std::string& path : paths) player->preloadEffect(path.c_str());
    }
    player->preloadBackgroundMusic(kIntroductionMusic);
}

void CSound::loadListEffect() {}

void CSound::setEffectGroup(const std::string& group, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        // An empty list removes the name, so the groups stored here always have at least one path.
        effectGroups.erase(group);
    } else {
        effectGroups[group] = paths;
    }
}

// Leaves canPlayMusic alone, as the return to the foreground reads it to decide whether to resume.
void CSound::onEnterBackground() { player->pauseBackgroundMusic(); }

void CSound::onResumeFromBackground() {
    if (canPlayMusic) player->resumeBackgroundMusic();
}
