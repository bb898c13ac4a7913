#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Geometry.h"

class CCommonSound;

// The shared sound service: keeps the user's two switches (effects, music) in
// the settings store, gates every play request by them, holds the music paused
// while the app is in the background, and plays a random member of a named
// group of effects. Main thread only.
class CSound {
public:
    // Settings keys of the two switches (Booleans, default true).
    static constexpr const char* kSettingEffects = "sound_effect";
    static constexpr const char* kSettingMusic = "sound_music";
    // Answer of a play request that plays nothing.
    static constexpr unsigned int kNoEffect = 0xFFFFFFFFu;
    // Track preloaded by preloadAll().
    static constexpr const char* kIntroductionMusic = "sound/music/music_introduction.mp3";

    // The shared service, made (with a CDefaultSound back-end, switches read
    // from the store) on the first call and the first call after purge().
    static CSound* shared();
    // Deletes the shared service and its back-end; the next shared() makes a new one.
    static void purge();

    // A service over a CDefaultSound back-end; the switches start on until loadSetting().
    CSound();
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Replaces the back-end; the service owns `player` and deletes the old one.
    void setPlayer(CCommonSound* player);
    CCommonSound* getPlayer() const { return player; }

    // Reads the switches from the store.
    void loadSetting();
    // Writes both switches to the store and flushes it.
    void saveSetting();
    // Effects on or off; saved at once.
    void setSound(bool on);
    // Music on or off: resumes or pauses the track; saved at once.
    void setMusic(bool on);
    bool isCanPlaySound() const { return canPlaySound; }
    bool isCanPlayMusic() const { return canPlayMusic; }

    // Plays the effect when effects are on and answers its id; kNoEffect otherwise.
    unsigned int playEffect(const char* path, bool loop);
    // Plays a random member of the group (as playEffect); kNoEffect for an
    // unknown or empty group.
    unsigned int playEffectById(const char* group, bool loop);
    // playEffectById(group, false); the point is not used.
    unsigned int playEffectById(const stage::Point& where, const char* group);
    void stopEffectById(int id);
    // Stops every effect; true.
    bool stopAllEffect();
    // Starts the track; with music off it is held paused at once, so that
    // switching music on resumes it.
    void playMusic(const char* path, bool loop);
    // Stops the track; true.
    bool stopBackgroundMusic();
    void preloadEffect(const char* path);
    void preloadMusic(const char* path);
    // Preloads every effect of every group (groups in name order), then kIntroductionMusic.
    void preloadAll();
    // Nothing: the groups come from setEffectGroup.
    void loadListEffect();
    // Sets (or, with no paths, removes) a named group of alternative effects.
    void setEffectGroup(const std::string& group, const std::vector<std::string>& paths);
    const std::map<std::string, std::vector<std::string>>& getEffectGroups() const { return effectGroups; }

    // The app went to the background: the music pauses.
    void onEnterBackground();
    // The app came back: the music resumes when it is switched on.
    void onResumeFromBackground();

    // Index into a group of n paths for a draw `r` of 0..1 of the 48-bit generator.
    static size_t pickIndex(float r, size_t n);

private:
    std::map<std::string, std::vector<std::string>> effectGroups;
    CCommonSound* player;
    bool canPlaySound = true;
    bool canPlayMusic = true;

    static CSound* _sound;
};
