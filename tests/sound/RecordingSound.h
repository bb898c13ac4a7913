/*
 * Turns calls on the game's sound interface into lines of text, so a test can compare the order
 * and arguments of its calls with a list of strings. Calls that start, stop, pause, resume, rewind
 * or load sound go through note(), which appends to a log owned by the test. The overloads with
 * fewer arguments forward to the fuller ones, so both forms leave the same line. The volume and
 * state queries return fixed answers and log nothing.
 */
#pragma once

#include <string>
#include <vector>

#include "Sound/CCommonSound.h"

// A back-end that records every call as one line ("playEffect a.mp3 0") and
// answers effect ids 1, 2, 3...
class RecordingSound : public CCommonSound {
public:
    // The log is borrowed, not owned: it must be non-null and outlive this object, as note()
    // writes through the pointer unchecked.
    explicit RecordingSound(std::vector<std::string>* log) : calls(log) {}

    void end() override { note("end"); }
    void preloadBackgroundMusic(const char* path) override { note("preloadBackgroundMusic", path); }
    void playBackgroundMusic(const char* path, bool loop) override { note("playBackgroundMusic", path, loop); }
    void playBackgroundMusic(const char* path) override { playBackgroundMusic(path, false); }
    void stopBackgroundMusic(bool releaseData) override { note("stopBackgroundMusic", nullptr, releaseData); }
    void stopBackgroundMusic() override { stopBackgroundMusic(false); }
    void pauseBackgroundMusic() override { note("pauseBackgroundMusic"); }
    void resumeBackgroundMusic() override { note("resumeBackgroundMusic"); }
    void rewindBackgroundMusic() override { note("rewindBackgroundMusic"); }
    bool willPlayBackgroundMusic() override { return true; }
    bool isBackgroundMusicPlaying() override { return false; }
    float getBackgroundMusicVolume() override { return 1; }
    void setBackgroundMusicVolume(float) override {}
    float getEffectsVolume() override { return 1; }
    void setEffectsVolume(float) override {}
    unsigned int playEffect(const char* path, bool loop) override {
        note("playEffect", path, loop);
        // The count goes up even when the same path is played again, so a test can predict the id
        // it later passes to stopEffect.
        return ++lastId;
    }
    unsigned int playEffect(const char* path) override { return playEffect(path, false); }
    void pauseEffect(unsigned int id) override { note("pauseEffect " + std::to_string(id)); }
    void pauseAllEffects() override { note("pauseAllEffects"); }
    void resumeEffect(unsigned int id) override { note("resumeEffect " + std::to_string(id)); }
    void resumeAllEffects() override { note("resumeAllEffects"); }
    void stopEffect(unsigned int id) override { note("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { note("stopAllEffects"); }
    void preloadEffect(const char* path) override { note("preloadEffect", path); }
    void unloadEffect(const char* path) override { note("unloadEffect", path); }

private:
    void note(const std::string& line) { calls->push_back(line); }
    // A flag of -1 means the call has none; a bool arrives as 0 or 1. A null path is skipped, so
    // stopBackgroundMusic(true) logs "stopBackgroundMusic 1".
    void note(const char* what, const char* path, int flag = -1) {
        std::string line = what;
        if (path) line += std::string(" ") + path;
        if (flag >= 0) line += flag ? " 1" : " 0";
        calls->push_back(line);
    }

    std::vector<std::string>* calls;
    unsigned int lastId = 0;
};
