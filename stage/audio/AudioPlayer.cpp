/*
 * Plays short effects and one background music track through SDL_mixer. The device is opened when
 * the first sound is loaded, falling back to SDL's dummy driver, so that a machine without sound
 * can still run the same code. Effects pass from name to full path to a cached chunk, then to a
 * free mixer channel; the caller gets an id, and later calls turn it back into a channel through
 * _channelIds. Volumes are stored even while no device is open and applied when it opens.
 */
#include "audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string_view>

#include "base/Log.h"
#include "io/FileUtils.h"

namespace stage {

namespace {

// Made on first use and deleted by end(); a getInstance after that builds a fresh player.
AudioPlayer* gInstance = nullptr;

constexpr int kInitialChannels = 16;
// Enough for any burst of short effects; past this a new effect is refused.
constexpr int kMaxChannels = 64;
// About 12 ms at 44.1 kHz, so a tap's click follows the finger; the mixer
// thread fills it well within that even on two busy cores.
constexpr int kChunkSamples = 512;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and so 90.
int toMixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

std::string resolve(const char* path) { return FileUtils::getInstance()->fullPathForFilename(path); }

}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    if (!gInstance) gInstance = new AudioPlayer();
    return gInstance;
}

void AudioPlayer::end() {
    delete gInstance;
    gInstance = nullptr;
}

AudioPlayer::~AudioPlayer() { closeDevice(); }

// --- device ----------------------------------------------------------------

bool AudioPlayer::tryOpen() {
    // SDL counts these calls, so each success needs one quit: below if the mixer does not open,
    // otherwise in closeDevice.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioPlayer::openDevice() {
    if (_deviceOpen) return true;
    // A failure is remembered, so later sounds return at once instead of trying both drivers and
    // logging again.
    if (_deviceFailed) return false;
    if (!tryOpen()) {
        // Copied now, because the second attempt can replace SDL's error text.
        std::string reason = SDL_GetError();
        // An override outranks SDL_AUDIODRIVER from the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Tells closeDevice to take the hint back, so that the override does not outlive this
        // device.
        _forcedDummy = true;
        if (!tryOpen()) {
            logAt(LogLevel::kError, "AudioPlayer: no audio device, sound is off (%s)", SDL_GetError());
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            _forcedDummy = false;
            _deviceFailed = true;
            return false;
        }
        logAt(LogLevel::kWarning, "AudioPlayer: cannot open an audio device (%s); using the dummy driver",
              reason.c_str());
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    _deviceOpen = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driverName = driver ? driver : "";
    Mix_AllocateChannels(kInitialChannels);
    // One slot per mixer channel, at the same index; 0 means that no effect id belongs to it.
    _channelIds.assign(kInitialChannels, 0);
    // Applies volumes that were set before the device was open.
    Mix_Volume(-1, toMixVolume(_effectsVolume));
    Mix_VolumeMusic(toMixVolume(_musicVolume));
    return true;
}

// Playback is halted first, then chunks and music are freed while the mixer is still open, and
// only then are the mixer and the SDL subsystem closed. Without an open device the calls that need
// one are skipped.
void AudioPlayer::closeDevice() {
    if (_deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& entry : _effects) Mix_FreeChunk(entry.second);
    _effects.clear();
    // These entries point to the chunks just freed, so they must go as well.
    _effectsByName.clear();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath.clear();
    _musicStarted = false;
    _channelIds.clear();
    if (_deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _deviceOpen = false;
    }
    if (_forcedDummy) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        _forcedDummy = false;
    }
    _driverName.clear();
}

// --- effects ---------------------------------------------------------------

Mix_Chunk* AudioPlayer::loadEffect(const std::string& fullPath) {
    // Keyed by full path, so different names for the same file share one chunk.
    auto found = _effects.find(fullPath);
    if (found != _effects.end()) return found->second;
    // The device must be open before loading, because Mix_LoadWAV converts the sound to the
    // device's format.
    if (!openDevice()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        logAt(LogLevel::kWarning, "AudioPlayer: cannot load effect %s (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    _effects.emplace(fullPath, chunk);
    return chunk;
}

bool AudioPlayer::preloadEffect(const char* path) {
    if (!path || !*path) {
        logAt(LogLevel::kWarning, "AudioPlayer: preloadEffect without a file name");
        return false;
    }
    return effectByName(path) != nullptr;
}

Mix_Chunk* AudioPlayer::effectByName(const char* path) {
    // A new lookup generation means that a name may now lead to another file, so the names are
    // resolved again. The chunks stay, as their full paths still identify them.
    if (_namesGeneration != FileUtils::getLookupGeneration()) {
        _effectsByName.clear();
        _namesGeneration = FileUtils::getLookupGeneration();
    }
    auto known = _effectsByName.find(std::string_view(path));
    if (known != _effectsByName.end()) return known->second;
    Mix_Chunk* chunk = loadEffect(resolve(path));
    // A failed load is not stored, so the next call tries again.
    if (chunk) _effectsByName.emplace(path, chunk);
    return chunk;
}

// Lets the mixer pick a free channel and doubles the channels when there is none: 16, 32, 64, then
// -1. For effects the loop count is the number of repeats, so 0 plays once and -1 repeats without
// end.
int AudioPlayer::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // An argument of -1 only asks for the count and changes nothing.
        int count = Mix_AllocateChannels(-1);
        if (count >= kMaxChannels) return -1;
        count = std::min(count * 2, kMaxChannels);
        Mix_AllocateChannels(count);
        // Grows together with the channels, so that each new channel has a slot for its id.
        _channelIds.resize(static_cast<size_t>(count), 0);
        // New channels start at full volume, so the setting is applied again.
        Mix_Volume(-1, toMixVolume(_effectsVolume));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    return channel;
}

unsigned int AudioPlayer::playEffect(const char* path, bool loop) {
    if (!path || !*path) {
        logAt(LogLevel::kWarning, "AudioPlayer: playEffect without a file name");
        return 0;
    }
    Mix_Chunk* chunk = effectByName(path);
    if (!chunk) return 0;
    int channel = playOnFreeChannel(chunk, loop);
    if (channel < 0 || static_cast<size_t>(channel) >= _channelIds.size()) {
        logAt(LogLevel::kWarning, "AudioPlayer: no free channel for %s", path);
        return 0;
    }
    unsigned int id = _nextId++;
    // Skips 0 when the counter wraps, since 0 tells callers that nothing was played.
    if (_nextId == 0) _nextId = 1;
    // Overwrites the id of the effect that used this channel before, so an old id cannot pause or
    // stop the new sound.
    _channelIds[static_cast<size_t>(channel)] = id;
    return id;
}

// An id stays in its slot after the sound ends by itself, so the channel is also checked for
// activity. A paused channel counts as playing, which lets resumeEffect find it and makes
// isEffectPlaying true for it.
int AudioPlayer::channelForId(unsigned int id) const {
    if (id == 0 || !_deviceOpen) return -1;
    for (size_t i = 0; i < _channelIds.size(); ++i) {
        if (_channelIds[i] == id) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void AudioPlayer::pauseEffect(unsigned int id) {
    int channel = channelForId(id);
    if (channel >= 0) Mix_Pause(channel);
}

void AudioPlayer::resumeEffect(unsigned int id) {
    int channel = channelForId(id);
    if (channel >= 0) Mix_Resume(channel);
}

void AudioPlayer::stopEffect(unsigned int id) {
    int channel = channelForId(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channelIds[static_cast<size_t>(channel)] = 0;
}

void AudioPlayer::pauseAllEffects() {
    if (_deviceOpen) Mix_Pause(-1);
}

void AudioPlayer::resumeAllEffects() {
    if (_deviceOpen) Mix_Resume(-1);
}

void AudioPlayer::stopAllEffects() {
    if (!_deviceOpen) return;
    Mix_HaltChannel(-1);
    std::fill(_channelIds.begin(), _channelIds.end(), 0u);
}

bool AudioPlayer::isEffectPlaying(unsigned int id) const { return channelForId(id) >= 0; }

void AudioPlayer::unloadEffect(const char* path) {
    if (!path) return;
    auto found = _effects.find(resolve(path));
    if (found == _effects.end()) return;
    for (size_t i = 0; i < _channelIds.size(); ++i) {
        int channel = static_cast<int>(i);
        // The effect may be on several channels at once, so all of them are checked, halted and
        // given up.
        if (Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
            _channelIds[i] = 0;
        }
    }
    // Several names may lead to this chunk; one left behind would hand out a freed pointer on the
    // next play.
    std::erase_if(_effectsByName, [&](const auto& entry) { return entry.second == found->second; });
    Mix_FreeChunk(found->second);
    _effects.erase(found);
}

void AudioPlayer::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_deviceOpen) Mix_Volume(-1, toMixVolume(_effectsVolume));
}

// --- background music ------------------------------------------------------

bool AudioPlayer::preloadBackgroundMusic(const char* path) {
    if (!path || !*path) {
        logAt(LogLevel::kWarning, "AudioPlayer: preloadBackgroundMusic without a file name");
        return false;
    }
    std::string fullPath = resolve(path);
    // Asking for the loaded track again leaves it as it is, even while it plays.
    if (_music && _musicPath == fullPath) return true;
    if (!openDevice()) return false;
    // The new track is loaded before the old one is let go, so a failed load leaves the old music
    // playing.
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        logAt(LogLevel::kWarning, "AudioPlayer: cannot load music %s (%s)", fullPath.c_str(), Mix_GetError());
        return false;
    }
    if (_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
    }
    _music = music;
    _musicPath = fullPath;
    _musicStarted = false;
    return true;
}

void AudioPlayer::playBackgroundMusic(const char* path, bool loop) {
    if (!preloadBackgroundMusic(path)) return;
    Mix_VolumeMusic(toMixVolume(_musicVolume));
    // For music the count is the number of plays, so once is 1 here, not 0 as for effects.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
        logAt(LogLevel::kWarning, "AudioPlayer: cannot play music %s (%s)", _musicPath.c_str(), Mix_GetError());
        _musicStarted = false;
        return;
    }
    _musicLoop = loop;
    _musicStarted = true;
}

void AudioPlayer::stopBackgroundMusic(bool releaseData) {
    if (_deviceOpen) Mix_HaltMusic();
    _musicStarted = false;
    // Without releaseData the track stays loaded, and playing it again needs no reading from disk.
    if (releaseData && _music) {
        Mix_FreeMusic(_music);
        _music = nullptr;
        _musicPath.clear();
    }
}

void AudioPlayer::pauseBackgroundMusic() {
    if (_deviceOpen && _music) Mix_PauseMusic();
}

void AudioPlayer::resumeBackgroundMusic() {
    if (_deviceOpen && _music) Mix_ResumeMusic();
}

void AudioPlayer::rewindBackgroundMusic() {
    // _musicStarted stays set when a track runs out by itself, so rewinding then plays it again;
    // after stopBackgroundMusic it does nothing.
    if (!_deviceOpen || !_music || !_musicStarted) return;
    // Halting and replaying works for every decoder, unlike seeking.
    bool paused = Mix_PausedMusic() != 0;
    Mix_HaltMusic();
    if (Mix_PlayMusic(_music, _musicLoop ? -1 : 1) != 0) {
        _musicStarted = false;
        return;
    }
    // Replaying starts unpaused, so a paused track is paused again, now at its beginning.
    if (paused) Mix_PauseMusic();
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic is also true for paused music, hence the second test; unlike an effect, a
    // paused track does not count as playing.
    return _deviceOpen && _music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    // Limited to 0..1 and kept, so that openDevice can apply it if no device is open yet.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_deviceOpen) Mix_VolumeMusic(toMixVolume(_musicVolume));
}

}  // namespace stage
