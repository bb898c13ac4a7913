#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioPlayer.h"
#include "base/Log.h"

namespace {

using stage::AudioPlayer;
namespace fs = std::filesystem;

// A mono 16-bit WAV with a sine at half amplitude.
void writeSineWav(const std::string& path, float seconds, int rate = 44100) {
    // The conversion drops any fraction of a frame; 0.5 seconds at 44100 gives 22050 frames.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    // Both helpers write integers in the host's byte order, which is the order WAV expects on a
    // little-endian machine.
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 header bytes plus two bytes per
    // frame, so 22050 frames give 44136.
    u32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // A 16-byte format chunk follows, with format 1 (PCM) and then one channel.
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, static_cast<uint32_t>(rate));
    // Bytes per second are rate times two for 16-bit mono, 88200 at 44100; the two values after it
    // are the frame size in bytes and the bits per sample.
    u32(out, static_cast<uint32_t>(rate * 2));
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

// Waits until `done` holds, for far longer than any of these waits should
// take on a loaded machine; false when it never did.
template <class Condition>
bool waitFor(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Bytes of the device's output (44.1 kHz, 16-bit stereo) that hold `ms`
// milliseconds of sound.
size_t bytesOfSound(int ms) { return size_t(ms) * 44100 / 1000 * 4; }

// Each test gets its own disk-audio file: the disk driver writes the mixed
// output there at the real-time pace.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends a player left by earlier code, so that the next device to open reads the
        // environment set below.
        AudioPlayer::end();
        // The process id and test name keep the folders apart when several test processes run at
        // once.
        _dir = fs::temp_directory_path() / ("stage_audio_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
        _disk = (_dir / "out.raw").string();
        _sine = (_dir / "sine.wav").string();
        _longSine = (_dir / "long.wav").string();
        writeSineWav(_sine, 0.5f);
        writeSineWav(_longSine, 3.0f);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _disk.c_str(), 1);
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed;
        // TearDown does that. Lines below warning level are dropped.
        _oldSink = stage::setLogSink([this](stage::LogLevel level, const std::string& line) {
            if (level >= stage::LogLevel::kWarning) _warnings.push_back(line);
        });
    }
    void TearDown() override {
        // The player ends before the folder is removed, and while the sink that refers to this
        // fixture is still in place.
        AudioPlayer::end();
        stage::setLogSink(_oldSink);
        // Selects the dummy driver for whatever runs next in the process instead of restoring the
        // earlier value.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    size_t diskSize() const {
        std::error_code ec;
        auto size = fs::file_size(_disk, ec);
        return ec ? 0 : static_cast<size_t>(size);
    }
    // Signed 16-bit stereo samples written since byte `from` (the device's default format).
    std::vector<int16_t> diskSamples(size_t from) const {
        std::ifstream in(_disk, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        from &= ~size_t(3);
        std::vector<int16_t> samples;
        for (size_t i = from; i + 1 < bytes.size(); i += 2) {
            samples.push_back(
                static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
        }
        return samples;
    }
    static int peak(const std::vector<int16_t>& samples) {
        int best = 0;
        for (int16_t s : samples) best = std::max(best, std::abs(static_cast<int>(s)));
        return best;
    }
    // Peak of the next `ms` milliseconds of sound the device writes, counted
    // in the file's bytes rather than by the clock, after skipping 80 ms of
    // it so that buffers mixed before the call are left out. -1 when the
    // device stops writing.
    int peakOfNext(int ms) {
        const size_t from = diskSize() + bytesOfSound(80);
        const size_t to = from + bytesOfSound(ms);
        if (!waitFor([&] { return diskSize() >= to; })) return -1;
        std::vector<int16_t> samples = diskSamples(from);
        samples.resize(std::min(samples.size(), (to - from) / 2));
        return peak(samples);
    }

    fs::path _dir;
    std::string _disk, _sine, _longSine;
    std::vector<std::string> _warnings;
    stage::LogSink _oldSink;
};

TEST_F(AudioPlayerTest, EffectWritesSoundAndPausedEffectWritesSilence) {
    AudioPlayer* player = AudioPlayer::getInstance();
    // The 3 second file needs no loop here: the five measurements below, each with its 80 ms
    // settle, take about 1.2 seconds together.
    unsigned int id = player->playEffect(_longSine.c_str());
    ASSERT_NE(id, 0u);
    EXPECT_EQ(player->getDriverName(), "disk");
    // The source peaks at 16000, so 4000 is far from silence yet leaves room for conversion and
    // mixing losses.
    EXPECT_GT(peakOfNext(150), 4000);

    player->pauseEffect(id);
    // A paused effect still counts as playing, because its id stays valid for resumeEffect.
    EXPECT_TRUE(player->isEffectPlaying(id));
    EXPECT_EQ(peakOfNext(200), 0);

    player->resumeEffect(id);
    EXPECT_GT(peakOfNext(150), 4000);

    player->pauseAllEffects();
    EXPECT_EQ(peakOfNext(150), 0);
    player->resumeAllEffects();
    EXPECT_GT(peakOfNext(150), 4000);
    EXPECT_TRUE(_warnings.empty());
}

TEST_F(AudioPlayerTest, VolumesClampAndZeroEffectsVolumeIsSilent) {
    AudioPlayer* player = AudioPlayer::getInstance();
    // Volumes are held between 0 and 1, so 2 reads back as 1 and -1 as 0.
    player->setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(player->getEffectsVolume(), 1.0f);
    player->setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), 0.0f);
    player->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), 0.25f);

    // Set before the device opens: applies to channels made later too.
    player->setEffectsVolume(0.0f);
    ASSERT_NE(player->playEffect(_longSine.c_str(), true), 0u);
    EXPECT_EQ(peakOfNext(150), 0);
    player->setEffectsVolume(0.5f);
    int half = peakOfNext(150);
    // Half of a 16000 peak is about 8000. The lower bound shows the running effect became audible
    // again, and the upper one rules out full volume.
    EXPECT_GT(half, 2000);
    EXPECT_LT(half, 12000);
}

TEST_F(AudioPlayerTest, IdsAreDistinctAndFollowTheirEffect) {
    AudioPlayer* player = AudioPlayer::getInstance();
    ASSERT_TRUE(player->preloadEffect(_longSine.c_str()));
    std::vector<unsigned int> ids;
    // More than the initial channel count: the mixer grows.
    for (int i = 0; i < 20; ++i) ids.push_back(player->playEffect(_longSine.c_str(), i == 0));
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        // Ids must strictly increase, which also proves that none is handed out twice.
        if (i > 0) {
            EXPECT_GT(ids[i], ids[i - 1]);
        }
        EXPECT_TRUE(player->isEffectPlaying(ids[i]));
    }
    player->stopEffect(ids[3]);
    EXPECT_FALSE(player->isEffectPlaying(ids[3]));
    EXPECT_TRUE(player->isEffectPlaying(ids[4]));
    // A stopped id stays dead even when its channel is reused.
    unsigned int fresh = player->playEffect(_sine.c_str());
    // The new effect may take over the channel that ids[3] used, so the old id must neither report
    // it as playing nor act on it.
    EXPECT_TRUE(player->isEffectPlaying(fresh));
    EXPECT_FALSE(player->isEffectPlaying(ids[3]));
    player->pauseEffect(ids[3]);
    EXPECT_TRUE(player->isEffectPlaying(fresh));

    player->stopAllEffects();
    for (unsigned int id : ids) EXPECT_FALSE(player->isEffectPlaying(id));
    EXPECT_EQ(peakOfNext(150), 0);

    // Unloading stops the copies that still play and forgets the data.
    unsigned int again = player->playEffect(_longSine.c_str(), true);
    player->unloadEffect(_longSine.c_str());
    EXPECT_FALSE(player->isEffectPlaying(again));
    // Playing the same path after an unload must work again, from freshly loaded data.
    EXPECT_NE(player->playEffect(_longSine.c_str()), 0u);
    EXPECT_TRUE(_warnings.empty());
}

TEST_F(AudioPlayerTest, MissingOrBadFilesFailWithZeroAndOneLine) {
    AudioPlayer* player = AudioPlayer::getInstance();
    std::string missing = (_dir / "missing.wav").string();
    EXPECT_EQ(player->playEffect(missing.c_str()), 0u);
    ASSERT_EQ(_warnings.size(), 1u);
    EXPECT_NE(_warnings[0].find("missing.wav"), std::string::npos);

    std::string junk = (_dir / "junk.wav").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the player reads them.
    std::ofstream(junk) << "RIFF not really a wave";
    EXPECT_FALSE(player->preloadEffect(junk.c_str()));
    EXPECT_EQ(player->playEffect(nullptr), 0u);
    EXPECT_FALSE(player->preloadBackgroundMusic(missing.c_str()));
    EXPECT_FALSE(player->willPlayBackgroundMusic());
    // One warning for each failed call: the missing effect, the junk file, the null name and the
    // missing music.
    EXPECT_EQ(_warnings.size(), 4u);
    // Operations on unknown ids are ignored.
    player->pauseEffect(12345);
    // Zero is what a failed playEffect returns, so passing it on must do no harm.
    player->stopEffect(0);
}

TEST_F(AudioPlayerTest, BackgroundMusicStates) {
    AudioPlayer* player = AudioPlayer::getInstance();
    EXPECT_FALSE(player->willPlayBackgroundMusic());
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();  // nothing loaded: ignored
    player->rewindBackgroundMusic();

    ASSERT_TRUE(player->preloadBackgroundMusic(_longSine.c_str()));
    EXPECT_TRUE(player->willPlayBackgroundMusic());
    EXPECT_FALSE(player->isBackgroundMusicPlaying());

    player->playBackgroundMusic(_longSine.c_str(), true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_GT(peakOfNext(150), 4000);

    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(peakOfNext(150), 0);
    // Rewinding a paused track keeps it paused.
    player->rewindBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());

    player->stopBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_TRUE(player->willPlayBackgroundMusic());
    player->rewindBackgroundMusic();  // stopped: stays stopped
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->playBackgroundMusic(_longSine.c_str(), false);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->stopBackgroundMusic(true);
    EXPECT_FALSE(player->willPlayBackgroundMusic());

    // A short track without loop ends by itself.
    player->playBackgroundMusic(_sine.c_str(), false);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_TRUE(waitFor([&] { return !player->isBackgroundMusicPlaying(); }));
    EXPECT_TRUE(_warnings.empty());
}

TEST_F(AudioPlayerTest, FallsBackToDummyDriverWithOneLine) {
    // Replaces the driver chosen in SetUp; this works because no device has been opened yet.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioPlayer* player = AudioPlayer::getInstance();
    EXPECT_NE(player->playEffect(_sine.c_str()), 0u);
    EXPECT_EQ(player->getDriverName(), "dummy");
    // A second effect reuses the fallback device, so the warning count below stays at one.
    EXPECT_NE(player->playEffect(_sine.c_str()), 0u);
    ASSERT_EQ(_warnings.size(), 1u);
    EXPECT_NE(_warnings[0].find("dummy"), std::string::npos);

    // The fallback does not outlive the player: the next one uses the named driver.
    AudioPlayer::end();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    ASSERT_TRUE(AudioPlayer::getInstance()->openDevice());
    EXPECT_EQ(AudioPlayer::getInstance()->getDriverName(), "disk");
}

TEST_F(AudioPlayerTest, UnwritableDiskFileAlsoFallsBack) {
    // The parent folder is never created, so the disk driver cannot open its output file although
    // the driver itself exists.
    std::string bad = (_dir / "no_such_folder" / "out.raw").string();
    setenv("SDL_DISKAUDIOFILE", bad.c_str(), 1);
    ASSERT_TRUE(AudioPlayer::getInstance()->openDevice());
    EXPECT_EQ(AudioPlayer::getInstance()->getDriverName(), "dummy");
    EXPECT_EQ(_warnings.size(), 1u);
}

}  // namespace
