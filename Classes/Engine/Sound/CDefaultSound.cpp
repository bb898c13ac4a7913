/*
 * Passes each sound operation on to the engine's shared audio player. The class holds no state of
 * its own, so volumes, the current track and effect ids all live in that player, and two objects
 * of this class would control the same sound. The shorter overloads fill in a default and call the
 * longer ones, which leaves one place that reaches the player for each operation.
 */
#include "CDefaultSound.h"

#include "audio/AudioPlayer.h"

namespace {

// Fetched anew for each call, so no pointer is kept that could outlive end().
stage::AudioPlayer* player() { return stage::AudioPlayer::getInstance(); }

}  // namespace

// Uses the static end() of the player class instead of going through player().
void CDefaultSound::end() { stage::AudioPlayer::end(); }

void CDefaultSound::preloadBackgroundMusic(const char* path) { player()->preloadBackgroundMusic(path); }

void CDefaultSound::playBackgroundMusic(const char* path, bool loop) { player()->playBackgroundMusic(path, loop); }

// Plays the track once, without looping.
void CDefaultSound::playBackgroundMusic(const char* path) { playBackgroundMusic(path, false); }

void CDefaultSound::stopBackgroundMusic(bool releaseData) { player()->stopBackgroundMusic(releaseData); }

// Stops the track without asking for its data to be released.
void CDefaultSound::stopBackgroundMusic() { stopBackgroundMusic(false); }

void CDefaultSound::pauseBackgroundMusic() { player()->pauseBackgroundMusic(); }

void CDefaultSound::resumeBackgroundMusic() { player()->resumeBackgroundMusic(); }

void CDefaultSound::rewindBackgroundMusic() { player()->rewindBackgroundMusic(); }

bool CDefaultSound::willPlayBackgroundMusic() { return player()->willPlayBackgroundMusic(); }

bool CDefaultSound::isBackgroundMusicPlaying() { return player()->isBackgroundMusicPlaying(); }

float CDefaultSound::getBackgroundMusicVolume() { return player()->getBackgroundMusicVolume(); }

void CDefaultSound::setBackgroundMusicVolume(float volume) { player()->setBackgroundMusicVolume(volume); }

float CDefaultSound::getEffectsVolume() { return player()->getEffectsVolume(); }

void CDefaultSound::setEffectsVolume(float volume) { player()->setEffectsVolume(volume); }

// The returned id is the player's own, and pauseEffect(), resumeEffect() and stopEffect() hand it
// back unchanged.
unsigned int CDefaultSound::playEffect(const char* path, bool loop) { return player()->playEffect(path, loop); }

unsigned int CDefaultSound::playEffect(const char* path) { return playEffect(path, false); }

void CDefaultSound::pauseEffect(unsigned int id) { player()->pauseEffect(id); }

void CDefaultSound::pauseAllEffects() { player()->pauseAllEffects(); }

void CDefaultSound::resumeEffect(unsigned int id) { player()->resumeEffect(id); }

void CDefaultSound::resumeAllEffects() { player()->resumeAllEffects(); }

void CDefaultSound::stopEffect(unsigned int id) { player()->stopEffect(id); }

void CDefaultSound::stopAllEffects() { player()->stopAllEffects(); }

void CDefaultSound::preloadEffect(const char* path) { player()->preloadEffect(path); }

void CDefaultSound::unloadEffect(const char* path) { player()->unloadEffect(path); }
