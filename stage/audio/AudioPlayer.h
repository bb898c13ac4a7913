#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace stage {

// Sound effects and one background music track over SDL2_mixer. Names go
// through FileUtils::fullPathForFilename, once per name while the search paths
// stay the same. The audio device opens on the first
// call that needs it; when the configured driver cannot open a device the
// player falls back to SDL's "dummy" driver (one log line), so sound never
// keeps the game from starting. Main thread only. One instance per process.
class AudioPlayer {
public:
    // The one player, made on first use.
    static AudioPlayer* getInstance();
    // Stops everything, frees every sound, closes the device and deletes the
    // player; the next getInstance() makes a fresh one.
    static void end();
    static void purge() { end(); }

    // --- effects ----------------------------------------------------------
    // Loads and keeps an effect (WAV, OGG, MP3...); false (and a log line) on failure.
    bool preloadEffect(const char* path);
    // Plays an effect (loading it first if needed), endlessly when `loop`.
    // Returns its effect id, never reused in the process, or 0 on failure.
    unsigned int playEffect(const char* path, bool loop = false);
    // These act on the effect while it still plays; a finished or unknown id is ignored.
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Whether the effect with `id` is still playing (paused counts as playing).
    bool isEffectPlaying(unsigned int id) const;
    // Stops every playing copy of the effect and frees its data.
    void unloadEffect(const char* path);
    // Volume of all effects, clamped to 0..1 (default 1).
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

    // --- background music -------------------------------------------------
    // Loads the track (replacing another loaded one, which stops).
    bool preloadBackgroundMusic(const char* path);
    // Loads the track if it is not the loaded one, then plays it from the start.
    void playBackgroundMusic(const char* path, bool loop = false);
    // Stops the track; with `releaseData` also frees it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Restarts the track from its beginning if it was started.
    void rewindBackgroundMusic();
    // A track is playing and not paused.
    bool isBackgroundMusicPlaying() const;
    // A track is loaded, so play/resume can make sound.
    bool willPlayBackgroundMusic() const { return _music != nullptr; }
    // Music volume, clamped to 0..1 (default 1).
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // --- device -----------------------------------------------------------
    // Opens the device now if it is not open; false when no driver works.
    bool openDevice();
    bool isDeviceOpen() const { return _deviceOpen; }
    // The SDL driver in use ("dummy" after a fallback), or empty.
    const std::string& getDriverName() const { return _driverName; }

private:
    AudioPlayer() = default;
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool tryOpen();
    void closeDevice();
    Mix_Chunk* loadEffect(const std::string& fullPath);
    // The effect asked for under `path`, loaded on first use; null on failure.
    Mix_Chunk* effectByName(const char* path);
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);
    // The channel playing effect `id`, or -1.
    int channelForId(unsigned int id) const;

    std::unordered_map<std::string, Mix_Chunk*> _effects;
    // Loaded effects by the name they were asked for, so that playing a known
    // effect neither resolves its path again nor builds a string.
    std::map<std::string, Mix_Chunk*, std::less<>> _effectsByName;
    unsigned int _namesGeneration = 0;  // FileUtils' lookup generation the names were resolved in
    // Effect id last started on each mixer channel (0: none).
    std::vector<unsigned int> _channelIds;
    unsigned int _nextId = 1;
    float _effectsVolume = 1;

    Mix_Music* _music = nullptr;
    std::string _musicPath;
    bool _musicLoop = false;
    bool _musicStarted = false;
    float _musicVolume = 1;

    bool _deviceOpen = false;
    bool _deviceFailed = false;
    bool _forcedDummy = false;
    std::string _driverName;
};

}  // namespace stage
