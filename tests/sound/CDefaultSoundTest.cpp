/*
 * Plays a generated WAV file through the `CCommonSound` interface of `CDefaultSound` and checks
 * the effects on the engine's shared `AudioPlayer`. The calls build on each other: an effect is
 * started before it is stopped, and music is played, paused, resumed and then stopped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Sound/CDefaultSound.h"
#include "audio/AudioPlayer.h"

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// A short silent mono 16-bit WAV.
void writeWav(const std::filesystem::path& path) {
    // 2205 samples at 22050 a second last 0.1 seconds.
    const uint32_t samples = 2205;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size excludes the first 8 bytes: 4 + 24 + 8 = 36 header bytes, then two per sample.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) put16(out, 0);
}

// The back-end over the engine's player, on SDL's dummy audio driver.
TEST(CDefaultSound, ForwardsToTheEnginePlayer) {
    // The process id keeps parallel runs apart.
    const std::filesystem::path wav =
        std::filesystem::temp_directory_path() / ("default_sound_" + std::to_string(::getpid()) + ".wav");
    writeWav(wav);
    {
        // The inner block destroys the back-end before the file is removed.
        CDefaultSound backend;
        CCommonSound& sound = backend;
        const std::string path = wav.string();
        sound.preloadEffect(path.c_str());
        const unsigned int id = sound.playEffect(path.c_str());
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(stage::AudioPlayer::getInstance()->isEffectPlaying(id));
        sound.stopEffect(id);
        EXPECT_FALSE(stage::AudioPlayer::getInstance()->isEffectPlaying(id));
        // A file that cannot be played yields id 0, which the first effect's id must differ from.
        EXPECT_EQ(sound.playEffect("no/such/effect.wav", false), 0u);

        sound.setEffectsVolume(0.25f);
        EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.25f);
        EXPECT_FLOAT_EQ(stage::AudioPlayer::getInstance()->getEffectsVolume(), 0.25f);
        sound.setBackgroundMusicVolume(0.5f);
        EXPECT_FLOAT_EQ(sound.getBackgroundMusicVolume(), 0.5f);

        EXPECT_FALSE(sound.willPlayBackgroundMusic());
        sound.playBackgroundMusic(path.c_str(), true);
        EXPECT_TRUE(sound.willPlayBackgroundMusic());
        EXPECT_TRUE(sound.isBackgroundMusicPlaying());
        sound.pauseBackgroundMusic();
        EXPECT_FALSE(sound.isBackgroundMusicPlaying());
        sound.resumeBackgroundMusic();
        EXPECT_TRUE(sound.isBackgroundMusicPlaying());
        sound.stopBackgroundMusic(true);
        EXPECT_FALSE(sound.willPlayBackgroundMusic());
        sound.unloadEffect(path.c_str());
        sound.end();
    }
    std::filesystem::remove(wav);
}

}  // namespace
