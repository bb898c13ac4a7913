/*
 * Synthesizes the game's short sound effects and writes them as MP3 files. Each builder mixes
 * tones and noise bursts into a Track of fixed length, and soundEffects() pairs the builder with
 * an output path and a peak level. writeSoundEffects() walks that table, building, fading,
 * normalizing, encoding and writing one effect at a time. Because normalizing sets the final
 * level, the gains inside a builder only balance its own parts against each other.
 */
#include "SoundEffects.h"

#include <cstdio>

#include "Mp3Encoder.h"

namespace assetgen {
namespace {

constexpr int kEffectKbps = 96;
// Levels. The mixer adds its channels and clips what goes over full scale, so
// the effects that can sound together keep the sum of their peaks under it, with
// room for the encoder's overshoot: a tap's click over the star's chime or the
// end-of-run jingle, and a star's chime as a run ends. The click is the quietest,
// being the most frequent.
constexpr float kClickPeak = 0.25f;
constexpr float kChimePeak = 0.45f;
// The chime and a jingle together reach at most 0.45 + 0.45 = 0.9 of full scale, and a click over
// either one 0.25 + 0.45 = 0.7. Raise one of these levels only after redoing the sums.
constexpr float kJinglePeak = 0.45f;
// For the effects outside those pairs: 0.6 + 0.45 would already pass full scale.
constexpr float kOtherPeak = 0.6f;
// Every effect starts and stops on silence.
constexpr float kFadeIn = 0.003f, kFadeOut = 0.012f;

// Pitches of the equal-tempered scale, A4 = 440 Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kA5 = 880.00f, kC6 = 1046.50f, kE6 = 1318.51f,
                kG6 = 1567.98f, kB6 = 1975.53f, kG4 = 392.00f, kF4 = 349.23f, kDs4 = 311.13f;

// A struck tone made by frequency modulation. The ratio of 3.5 is not a whole number, which gives
// the inharmonic partials of metal, and the modulation gets half the tone's decay. The length
// follows the decay too: 0.1 lasts 0.5 s.
Tone bell(float start, float freq, float gain, float decay) {
    Tone t;
    t.start = start;
    t.duration = decay * 5;
    t.freq = freq;
    t.gain = gain;
    t.attack = 0.002f;
    t.decay = decay;
    t.release = 0.05f;
    t.fmRatio = 3.5f;
    t.fmIndex = 1.2f;
    t.fmDecay = decay * 0.5f;
    return t;
}

// The common starting point for unmodulated tones; callers then overwrite fields such as freqEnd,
// release or the vibrato on the returned copy before adding it.
Tone note(float start, float duration, float freq, float gain, Wave wave, float decay) {
    Tone t;
    t.start = start;
    t.duration = duration;
    t.freq = freq;
    t.gain = gain;
    t.wave = wave;
    t.attack = 0.004f;
    t.decay = decay;
    t.release = 0.03f;
    return t;
}

Track buttonClick() {
    Track track(0.09f);
    track.add(note(0, 0.06f, 1400, 1.0f, Wave::kSine, 0.012f));
    track.add(note(0, 0.08f, 700, 0.5f, Wave::kTriangle, 0.02f));
    // A 10 ms burst of high-passed noise gives the two short tones a sharp edge.
    Noise tick;
    tick.duration = 0.01f;
    tick.gain = 0.4f;
    tick.decay = 0.002f;
    tick.highPass = true;
    tick.cutoff = 3000;
    tick.seed = 11;
    track.add(tick);
    return track;
}

Track starChime() {
    Track track(0.6f);
    track.add(bell(0, kE6, 0.8f, 0.1f));
    track.add(bell(0.07f, kB6, 0.7f, 0.1f));
    // A quiet tone an octave above the first bell (2 x 1318.51 is about 2637), entering together
    // with the second one.
    track.add(note(0.07f, 0.45f, 2637.0f, 0.15f, Wave::kSine, 0.1f));
    return track;
}

Track checked() {
    Track track(0.22f);
    track.add(note(0, 0.07f, kA5, 0.8f, Wave::kSine, 0.03f));
    track.add(note(0.07f, 0.14f, 1318.5f, 0.8f, Wave::kSine, 0.04f));
    return track;
}

Track lose() {
    // A phone's speaker plays little below 300 Hz, so the blast is a noise burst
    // with a mid thump, not a sub-bass one.
    Track track(1.2f);
    Noise boom;
    boom.duration = 0.6f;
    // Above 1 so that the blast dominates the thump at 0.6 and the notes near 0.4; the finished
    // track is scaled to kJinglePeak.
    boom.gain = 1.4f;
    boom.attack = 0.003f;
    boom.decay = 0.16f;
    boom.release = 0.15f;
    boom.cutoff = 3000;
    boom.cutoffEnd = 300;
    boom.seed = 7;
    track.add(boom);
    Tone thump = note(0, 0.25f, 340, 0.6f, Wave::kSine, 0.07f);
    thump.freqEnd = 160;
    track.add(thump);
    // A falling "wah-wah" after the blast.
    track.add(note(0.32f, 0.2f, kG4, 0.38f, Wave::kTriangle, 0.3f));
    track.add(note(0.52f, 0.2f, kF4, 0.38f, Wave::kTriangle, 0.3f));
    // Follows on as the F4 ends at 0.72 and sags from 311 to 290 Hz. It stops at 1.18, just within
    // the 1.2 s track, so a longer note needs a longer track.
    Tone last = note(0.72f, 0.46f, kDs4, 0.4f, Wave::kTriangle, 0.35f);
    last.freqEnd = 290;
    last.vibratoRate = 6;
    last.vibratoDepth = 0.012f;
    last.release = 0.16f;
    track.add(last);
    return track;
}

Track move() {
    Track track(0.32f);
    Noise whoosh;
    whoosh.duration = 0.32f;
    whoosh.gain = 1.0f;
    // Attack and release add up to the whole 0.32 s, so the noise swells and dies away with no
    // steady part while its cutoff opens from 500 to 3500.
    whoosh.attack = 0.12f;
    whoosh.release = 0.2f;
    whoosh.cutoff = 500;
    whoosh.cutoffEnd = 3500;
    whoosh.seed = 3;
    track.add(whoosh);
    return track;
}

Track win() {
    Track track(1.25f);
    const float arpeggio[] = {kC5, kE5, kG5};
    // The notes start at 0, 0.12 and 0.24 and last 0.14, so neighbours overlap by 0.02 and the
    // chord takes over at 0.36.
    for (int i = 0; i < 3; ++i) track.add(note(i * 0.12f, 0.14f, arpeggio[i], 0.45f, Wave::kSquare, 0.12f));
    for (float f : {kE5, kG5, kC6}) {
        // The top C is louder than the two notes below it. The exact comparison works because f is
        // a copy of the same constant.
        Tone held = note(0.36f, 0.86f, f, f == kC6 ? 0.45f : 0.25f, Wave::kSquare, 0.5f);
        held.attack = 0.01f;
        held.release = 0.25f;
        held.vibratoRate = 5.5f;
        held.vibratoDepth = 0.006f;
        track.add(held);
    }
    track.add(bell(0.36f, kG6, 0.25f, 0.2f));
    track.add(bell(0.5f, kC6 * 2, 0.2f, 0.2f));
    return track;
}

Track myTurn() {
    Track track(0.8f);
    track.add(bell(0, kG5, 0.8f, 0.14f));
    track.add(bell(0.2f, kE5, 0.8f, 0.16f));
    return track;
}

Track startGame() {
    Track track(1.0f);
    const float rising[] = {kC5, kE5, kG5, kC6, kE6};
    for (int i = 0; i < 5; ++i) {
        // The last note starts at 4 x 0.07 = 0.28 and rings until 0.88, while the first four last
        // 0.1 and overlap slightly.
        float length = i == 4 ? 0.6f : 0.1f;
        track.add(note(i * 0.07f, length, rising[i], 0.5f, Wave::kTriangle, i == 4 ? 0.25f : 0.08f));
    }
    return track;
}

Track message() {
    Track track(0.26f);
    Tone pop = note(0, 0.1f, 400, 0.8f, Wave::kSine, 0.05f);
    pop.freqEnd = 1200;
    track.add(pop);
    // The second pop reuses the first one's length, gain and decay, but starts 10 ms before that
    // one ends and sweeps higher.
    pop.start = 0.09f;
    pop.freq = 600;
    pop.freqEnd = 1600;
    track.add(pop);
    return track;
}

Track countDown() {
    Track track(0.2f);
    Tone beep = note(0, 0.12f, 1000, 0.6f, Wave::kSquare, 0);
    beep.release = 0.04f;
    track.add(beep);
    return track;
}

Track jump() {
    Track track(0.2f);
    Tone hop = note(0, 0.18f, 330, 0.8f, Wave::kTriangle, 0.08f);
    hop.freqEnd = 880;
    track.add(hop);
    // Twice the hop's frequency at both ends of the slide, and shorter, so it colours mainly the
    // start.
    Tone shine = note(0, 0.12f, 660, 0.25f, Wave::kSine, 0.05f);
    shine.freqEnd = 1760;
    track.add(shine);
    return track;
}

}  // namespace

std::vector<SoundEffect> soundEffects() {
    // The table holds function pointers, so building it synthesizes nothing.
    return {
        {"sounds/mobile/ButtonClick.mp3", buttonClick, kClickPeak},
        {"sounds/mobile/Pass.mp3", starChime, kChimePeak},
        {"sounds/mobile/checked.mp3", checked, kOtherPeak},
        {"sounds/mobile/Lose.mp3", lose, kJinglePeak},
        {"sounds/mobile/move.mp3", move, kOtherPeak},
        {"sounds/mobile/Win.mp3", win, kJinglePeak},
        {"sounds/mobile/myTurn.mp3", myTurn, kOtherPeak},
        {"sounds/mobile/StartGame.mp3", startGame, kOtherPeak},
        {"sounds/mobile/message.mp3", message, kOtherPeak},
        {"sounds/mobile/TimeCountDown.mp3", countDown, kOtherPeak},
        {"sounds/mobile/jump.mp3", jump, kOtherPeak},
    };
}

bool writeSoundEffects(AssetWriter& writer) {
    bool ok = true;
    for (const SoundEffect& effect : soundEffects()) {
        Track track = effect.make();
        track.fadeEdges(kFadeIn, kFadeOut);
        // Comes after the fades, since they can lower the loudest sample: a click peaks within its
        // first milliseconds, where the fade-in acts, and normalizing first could leave it below
        // its target.
        track.normalize(effect.peak);
        std::vector<uint8_t> mp3 = encodeMp3(track.samples(), kEffectKbps);
        // An empty result counts as an encoding failure; the effect gets no file, and the loop
        // goes on to the next.
        if (mp3.empty()) {
            std::fprintf(stderr, "assetgen: cannot encode %s\n", effect.path.c_str());
            writer.fail();
            ok = false;
            continue;
        }
        ok = writer.writeBytes(effect.path, mp3) && ok;
    }
    return ok;
}

}  // namespace assetgen
