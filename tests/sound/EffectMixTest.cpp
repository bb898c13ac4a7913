// The play screen's sound effects as the mixer plays them: decoded from the
// game's files and added together the way the mixer adds its channels. A tap's
// click over the star's chime, or over the end-of-run jingle, never clips, and
// each effect is short and starts and stops on silence (no click of its own).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Sound/GameSound.h"

namespace {

constexpr int kRate = 44100;

// The play screen's effects, by their place in the game's table.
const char* clickFile() { return GameSound::kEffects[0]; }
const char* chimeFile() { return GameSound::kEffects[1]; }
const char* loseFile() { return GameSound::kEffects[3]; }
const char* winFile() { return GameSound::kEffects[5]; }

class EffectMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 1);
        ASSERT_EQ(rate, kRate);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The file decoded as the mixer holds it, in -1..1.
    static std::vector<float> decode(const char* effect) {
        const std::string path = std::string(TOBBLE_ASSET_DIR) + "/" + effect;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        std::vector<float> samples;
        if (!chunk) return samples;
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) samples.push_back(s[i] / 32768.0f);
        Mix_FreeChunk(chunk);
        return samples;
    }

    // The loudest sample of a + b with b starting `offset` samples after a (before it when negative).
    static float peakOfSum(const std::vector<float>& a, const std::vector<float>& b, long offset) {
        float peak = 0;
        const long end = std::max<long>(static_cast<long>(a.size()), offset + static_cast<long>(b.size()));
        for (long i = std::min<long>(0, offset); i < end; ++i) {
            const float x = i >= 0 && i < static_cast<long>(a.size()) ? a[i] : 0;
            const long j = i - offset;
            const float y = j >= 0 && j < static_cast<long>(b.size()) ? b[j] : 0;
            peak = std::max(peak, std::fabs(x + y));
        }
        return peak;
    }
};

// Full scale less a little, for the resampling and volume steps of a real device.
constexpr float kCeiling = 0.95f;

TEST_F(EffectMixTest, AClickOverTheChimeOrAJingleNeverClips) {
    const std::vector<float> click = decode(clickFile());
    const std::vector<float> chime = decode(chimeFile());
    const std::vector<float> win = decode(winFile());
    const std::vector<float> lose = decode(loseFile());
    ASSERT_FALSE(click.empty() || chime.empty() || win.empty() || lose.empty());
    struct Pair {
        const char* what;
        const std::vector<float>* first;
        const std::vector<float>* second;
    };
    // A tap lands on a star; a tap ends the run; a star is picked up just as the run ends.
    const Pair pairs[] = {{"chime + click", &chime, &click},
                          {"win + click", &win, &click},
                          {"lose + click", &lose, &click},
                          {"win + chime", &win, &chime},
                          {"lose + chime", &lose, &chime}};
    for (const Pair& p : pairs) {
        float worst = 0;
        const long step = kRate / 1000;  // every millisecond of overlap
        for (long offset = -static_cast<long>(p.second->size()); offset < static_cast<long>(p.first->size());
             offset += step) {
            worst = std::max(worst, peakOfSum(*p.first, *p.second, offset));
        }
        EXPECT_LT(worst, kCeiling) << p.what;
    }
}

TEST_F(EffectMixTest, EachEffectIsShortAndStartsAndStopsOnSilence) {
    struct Case {
        const char* file;
        float longest;  // seconds, with the decoder's padding
    };
    const Case cases[] = {
        {clickFile(), 0.15f},
        {chimeFile(), 0.7f},
        {winFile(), 1.4f},
        {loseFile(), 1.4f},
    };
    for (const Case& c : cases) {
        const std::vector<float> s = decode(c.file);
        ASSERT_GT(s.size(), 100u) << c.file;
        EXPECT_LE(s.size(), static_cast<size_t>(c.longest * kRate)) << c.file;
        // A sound that starts or stops on a loud sample clicks: it rises from
        // silence over its first half millisecond and dies out over its last two.
        float head = 0, tail = 0, sum = 0;
        for (size_t i = 0; i < kRate / 2000; ++i) head = std::max(head, std::fabs(s[i]));
        for (size_t i = 0; i < kRate / 500; ++i) tail = std::max(tail, std::fabs(s[s.size() - 1 - i]));
        for (float v : s) sum += v;
        EXPECT_LT(head, 0.05f) << c.file;
        EXPECT_LT(tail, 0.02f) << c.file;
        EXPECT_LT(std::fabs(sum / s.size()), 0.01f) << c.file << ": no offset from silence";
    }
}

}  // namespace
