#include "SoundEffects.h"

#include <cstdio>
#include <iterator>
#include <variant>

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

// A plain note's envelope edges.
constexpr float kNoteAttack = 0.004f, kNoteRelease = 0.03f;

Tone note(float start, float duration, float freq, float gain, Wave wave, float decay) {
    Tone t;
    t.start = start;
    t.duration = duration;
    t.freq = freq;
    t.gain = gain;
    t.wave = wave;
    t.attack = kNoteAttack;
    t.decay = decay;
    t.release = kNoteRelease;
    return t;
}

// A note of the win jingle's held chord: a slow swell, a long ring, a light vibrato.
Tone heldChordNote(float freq, float gain) {
    Tone t = note(0.36f, 0.86f, freq, gain, Wave::kSquare, 0.5f);
    t.attack = 0.01f;
    t.release = 0.25f;
    t.vibratoRate = 5.5f;
    t.vibratoDepth = 0.006f;
    return t;
}

// A note with a glide to `to` Hz.
Tone glide(Tone tone, float to) {
    tone.freqEnd = to;
    return tone;
}

// The effects in the game's table order. Voices are mixed in the order given.
const SoundEffect kEffects[] = {
    {"sounds/mobile/ButtonClick.mp3",
     kClickPeak,
     0.09f,
     {
         note(0, 0.06f, 1400, 1.0f, Wave::kSine, 0.012f),
         note(0, 0.08f, 700, 0.5f, Wave::kTriangle, 0.02f),
         Noise{.duration = 0.01f, .gain = 0.4f, .decay = 0.002f, .cutoff = 3000, .highPass = true, .seed = 11},
     }},
    {"sounds/mobile/Pass.mp3",
     kChimePeak,
     0.6f,
     {
         bell(0, kE6, 0.8f, 0.1f),
         bell(0.07f, kB6, 0.7f, 0.1f),
         note(0.07f, 0.45f, 2637.0f, 0.15f, Wave::kSine, 0.1f),
     }},
    {"sounds/mobile/checked.mp3",
     kOtherPeak,
     0.22f,
     {
         note(0, 0.07f, kA5, 0.8f, Wave::kSine, 0.03f),
         note(0.07f, 0.14f, 1318.5f, 0.8f, Wave::kSine, 0.04f),
     }},
    // A phone's speaker plays little below 300 Hz, so the blast is a noise burst
    // with a mid thump, not a sub-bass one; then a falling "wah-wah".
    {"sounds/mobile/Lose.mp3",
     kJinglePeak,
     1.2f,
     {
         Noise{.duration = 0.6f,
               .gain = 1.4f,
               .attack = 0.003f,
               .decay = 0.16f,
               .release = 0.15f,
               .cutoff = 3000,
               .cutoffEnd = 300,
               .seed = 7},
         glide(note(0, 0.25f, 340, 0.6f, Wave::kSine, 0.07f), 160),
         note(0.32f, 0.2f, kG4, 0.38f, Wave::kTriangle, 0.3f),
         note(0.52f, 0.2f, kF4, 0.38f, Wave::kTriangle, 0.3f),
         Tone{.start = 0.72f,
              .duration = 0.46f,
              .freq = kDs4,
              .freqEnd = 290,
              .gain = 0.4f,
              .wave = Wave::kTriangle,
              .attack = kNoteAttack,
              .decay = 0.35f,
              .release = 0.16f,
              .vibratoRate = 6,
              .vibratoDepth = 0.012f},
     }},
    {"sounds/mobile/move.mp3",
     kOtherPeak,
     0.32f,
     {
         Noise{.duration = 0.32f,
               .gain = 1.0f,
               .attack = 0.12f,
               .release = 0.2f,
               .cutoff = 500,
               .cutoffEnd = 3500,
               .seed = 3},
     }},
    // An arpeggio into a held chord with two bells over it.
    {"sounds/mobile/Win.mp3",
     kJinglePeak,
     1.25f,
     {
         note(0, 0.14f, kC5, 0.45f, Wave::kSquare, 0.12f),
         note(0.12f, 0.14f, kE5, 0.45f, Wave::kSquare, 0.12f),
         note(2 * 0.12f, 0.14f, kG5, 0.45f, Wave::kSquare, 0.12f),
         heldChordNote(kE5, 0.25f),
         heldChordNote(kG5, 0.25f),
         heldChordNote(kC6, 0.45f),
         bell(0.36f, kG6, 0.25f, 0.2f),
         bell(0.5f, kC6 * 2, 0.2f, 0.2f),
     }},
    {"sounds/mobile/myTurn.mp3",
     kOtherPeak,
     0.8f,
     {
         bell(0, kG5, 0.8f, 0.14f),
         bell(0.2f, kE5, 0.8f, 0.16f),
     }},
    // A rising run of five, the last held.
    {"sounds/mobile/StartGame.mp3",
     kOtherPeak,
     1.0f,
     {
         note(0, 0.1f, kC5, 0.5f, Wave::kTriangle, 0.08f),
         note(0.07f, 0.1f, kE5, 0.5f, Wave::kTriangle, 0.08f),
         note(2 * 0.07f, 0.1f, kG5, 0.5f, Wave::kTriangle, 0.08f),
         note(3 * 0.07f, 0.1f, kC6, 0.5f, Wave::kTriangle, 0.08f),
         note(4 * 0.07f, 0.6f, kE6, 0.5f, Wave::kTriangle, 0.25f),
     }},
    // Two rising pops.
    {"sounds/mobile/message.mp3",
     kOtherPeak,
     0.26f,
     {
         glide(note(0, 0.1f, 400, 0.8f, Wave::kSine, 0.05f), 1200),
         glide(note(0.09f, 0.1f, 600, 0.8f, Wave::kSine, 0.05f), 1600),
     }},
    {"sounds/mobile/TimeCountDown.mp3",
     kOtherPeak,
     0.2f,
     {
         Tone{.duration = 0.12f,
              .freq = 1000,
              .gain = 0.6f,
              .wave = Wave::kSquare,
              .attack = kNoteAttack,
              .decay = 0,
              .release = 0.04f},
     }},
    {"sounds/mobile/jump.mp3",
     kOtherPeak,
     0.2f,
     {
         glide(note(0, 0.18f, 330, 0.8f, Wave::kTriangle, 0.08f), 880),
         glide(note(0, 0.12f, 660, 0.25f, Wave::kSine, 0.05f), 1760),
     }},
};

}  // namespace

std::vector<SoundEffect> soundEffects() { return {std::begin(kEffects), std::end(kEffects)}; }

Track SoundEffect::make() const {
    Track track(seconds);
    for (const Voice& voice : voices) std::visit([&track](const auto& part) { track.add(part); }, voice);
    return track;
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
