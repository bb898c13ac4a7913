/*
 * Declares the back-end that CSound creates when it is given no other. It adds no fields to the
 * interface, so an object is cheap to make and replace.
 */
#pragma once

#include "CCommonSound.h"

// The back-end over the engine's audio player: every operation is the player's
// operation of the same name.
class CDefaultSound : public CCommonSound {
public:
    // Public here, while the interface keeps its own constructor protected, so this class can be
    // created directly.
    CDefaultSound() = default;

    // Deleting the object does not call this; the player keeps running until end() is called
    // explicitly.
    void end() override;
    void preloadBackgroundMusic(const char* path) override;
    void playBackgroundMusic(const char* path, bool loop) override;
    // Both overloads are declared because overriding just one would hide the other from callers
    // using this type.
    void playBackgroundMusic(const char* path) override;
    void stopBackgroundMusic(bool releaseData) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool willPlayBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    float getBackgroundMusicVolume() override;
    void setBackgroundMusicVolume(float volume) override;
    float getEffectsVolume() override;
    void setEffectsVolume(float volume) override;
    unsigned int playEffect(const char* path, bool loop) override;
    unsigned int playEffect(const char* path) override;
    void pauseEffect(unsigned int id) override;
    void pauseAllEffects() override;
    void resumeEffect(unsigned int id) override;
    void resumeAllEffects() override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;
    void preloadEffect(const char* path) override;
    void unloadEffect(const char* path) override;
};
