/*
 * Composes a looping tune from a table of chords and melody notes and writes it as an MP3.
 * makeIntroMusic walks the bars, laying pad, bass, bell and drums into one Track at times counted
 * from each bar's start, then folds the tail, adds the echo and sets the level, in that order.
 * writeIntroMusic encodes the samples and hands the bytes to the writer.
 */
#include "Music.h"

#include <cmath>
#include <cstdio>

#include "Mp3Encoder.h"

namespace assetgen {
namespace {

// Seconds per beat at 140 beats a minute, about 0.429; an eighth is then 0.214, a bar 1.714 and
// the whole loop 13.71.
constexpr float kBeat = 60.0f / 140.0f;
constexpr float kEighth = kBeat / 2;
constexpr int kBars = 8;
constexpr float kBar = kBeat * 4;
constexpr float kLength = kBar * kBars;
constexpr int kMusicKbps = 112;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles it, so 81 gives 880, and 60
// gives about 261.6.
float midiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Per bar: the chord (three MIDI notes, root first) and eight eighth-note melody slots (-1 = rest).
struct Bar {
    int chord[3];
    int melody[8];
};

constexpr Bar kSong[kBars] = {
    {{60, 64, 67}, {76, -1, 79, -1, 84, 79, 76, -1}},  // C
    {{57, 60, 64}, {72, -1, 76, -1, 81, -1, 79, 76}},  // Am
    {{53, 57, 60}, {77, -1, 81, -1, 84, -1, 81, 77}},  // F
    {{55, 59, 62}, {79, -1, 74, -1, 71, 74, 79, -1}},  // G
    {{60, 64, 67}, {76, 79, 84, -1, 86, 84, 79, -1}},  // C
    {{57, 60, 64}, {81, -1, 84, 81, 76, -1, 72, -1}},  // Am
    {{53, 57, 60}, {77, 81, 84, -1, 81, -1, 77, 74}},  // F
    {{55, 59, 62}, {79, -1, -1, 74, 79, -1, 83, -1}},  // G, leading back to C
};

// One bar of four beats: kick on the first and third, snare on the second and fourth, and a hat
// half a beat after each.
void addDrums(Track& track, float barStart) {
    for (int beat = 0; beat < 4; ++beat) {
        float at = barStart + beat * kBeat;
        if (beat % 2 == 0) {
            Tone kick;
            kick.start = at;
            kick.duration = 0.25f;
            kick.freq = 120;
            kick.freqEnd = 45;
            kick.gain = 0.55f;
            kick.attack = 0.002f;
            kick.decay = 0.09f;
            kick.release = 0.04f;
            track.add(kick);
        } else {
            Noise snare;
            snare.start = at;
            snare.duration = 0.18f;
            snare.gain = 0.22f;
            snare.decay = 0.05f;
            snare.cutoff = 1800;
            snare.highPass = true;
            // The bar's time goes into the seed, so the snare's seed changes from bar to bar: beat
            // 1 has 1001 in the first bar and 1172 in the second. The hat's seed depends on the
            // beat alone.
            snare.seed = static_cast<uint32_t>(1000 + beat) + static_cast<uint32_t>(barStart * 100);
            track.add(snare);
        }
        Noise hat;
        hat.start = at + kEighth;
        hat.duration = 0.05f;
        hat.gain = 0.08f;
        hat.decay = 0.015f;
        hat.cutoff = 7000;
        hat.highPass = true;
        hat.seed = static_cast<uint32_t>(77 + beat);
        track.add(hat);
    }
}

}  // namespace

Track makeIntroMusic() {
    // Two seconds of room for the last notes to ring; foldTail carries them to the start.
    Track track(kLength + 2.0f);
    for (int b = 0; b < kBars; ++b) {
        const Bar& bar = kSong[b];
        float start = b * kBar;
        // Soft pad: the chord, an octave up, with a slow swell.
        for (int note : bar.chord) {
            Tone pad;
            pad.start = start;
            // Runs 0.15 s past the bar, so a chord overlaps the slow attack of the next one.
            pad.duration = kBar + 0.15f;
            pad.freq = midiHz(note + 12);
            pad.gain = 0.07f;
            pad.wave = Wave::kTriangle;
            pad.attack = 0.25f;
            pad.release = 0.3f;
            pad.vibratoRate = 4.5f;
            pad.vibratoDepth = 0.003f;
            track.add(pad);
        }
        // Bass: root, root, fifth, root on a syncopated eighth grid.
        const int slots[] = {0, 3, 4, 6};
        // Semitones above the root, matched by index with slots. In the first bar the root is 60 -
        // 24 = 36 (65.4 Hz) and the fifth 43 (98 Hz).
        const int offsets[] = {0, 0, 7, 0};
        for (int i = 0; i < 4; ++i) {
            Tone bass;
            bass.start = start + slots[i] * kEighth;
            // The second note gets a single eighth because the third starts right after it, at
            // slot 4; the others have at least two eighths of room.
            bass.duration = kEighth * (i == 1 ? 1.0f : 1.8f);
            bass.freq = midiHz(bar.chord[0] - 24 + offsets[i]);
            bass.gain = 0.32f;
            bass.wave = Wave::kSaw;
            bass.attack = 0.005f;
            bass.decay = 0.25f;
            bass.release = 0.05f;
            track.add(bass);
        }
        // Melody on a bell.
        for (int slot = 0; slot < 8; ++slot) {
            if (bar.melody[slot] < 0) continue;
            Tone bell;
            bell.start = start + slot * kEighth;
            bell.duration = 0.9f;
            bell.freq = midiHz(bar.melody[slot]);
            bell.gain = 0.22f;
            bell.attack = 0.003f;
            bell.decay = 0.28f;
            bell.release = 0.1f;
            bell.fmRatio = 2.0f;
            bell.fmIndex = 1.5f;
            bell.fmDecay = 0.12f;
            track.add(bell);
        }
        addDrums(track, start);
    }
    track.foldTail(kLength);
    track.echo(kEighth * 3, 0.28f, 3, true);
    // Comes last, since folding and echo both add sound and so move the peak.
    track.normalize(0.8f);
    return track;
}

bool writeIntroMusic(AssetWriter& writer) {
    const char* rel = "sound/music/music_introduction.mp3";
    std::vector<uint8_t> mp3 = encodeMp3(makeIntroMusic().samples(), kMusicKbps);
    if (mp3.empty()) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", rel);
        // encodeMp3 has no access to the writer, so its failure is recorded here.
        writer.fail();
        return false;
    }
    return writer.writeBytes(rel, mp3);
}

}  // namespace assetgen
