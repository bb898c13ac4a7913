#pragma once

// The audio back-end interface of the sound service: one music track and
// effect channels with ids, with their volumes. Implementations forward to a
// real player (CDefaultSound) or stand in for one.
class CCommonSound {
public:
    // Deleting a back-end through this interface is allowed (CSound owns its back-end).
    virtual ~CCommonSound() = default;

    // Stops every sound and releases the player.
    virtual void end() = 0;
    virtual void preloadBackgroundMusic(const char* path) = 0;
    // Starts the track from its beginning, endlessly when `loop`.
    virtual void playBackgroundMusic(const char* path, bool loop) = 0;
    // playBackgroundMusic(path, false).
    virtual void playBackgroundMusic(const char* path) = 0;
    // Stops the track; with `releaseData` also frees it.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    // stopBackgroundMusic(false).
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    // A track is loaded.
    virtual bool willPlayBackgroundMusic() = 0;
    // A track is playing and not paused.
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual float getBackgroundMusicVolume() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getEffectsVolume() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Plays an effect; returns its id.
    virtual unsigned int playEffect(const char* path, bool loop) = 0;
    // playEffect(path, false).
    virtual unsigned int playEffect(const char* path) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const char* path) = 0;
    virtual void unloadEffect(const char* path) = 0;

protected:
    CCommonSound() = default;
};
