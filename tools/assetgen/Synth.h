#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// Oscillator shapes, built from a few harmonics so that they stay free of aliasing.
enum class Wave { kSine, kTriangle, kSquare, kSaw };

// One note: a pitch (optionally gliding), a shape and an envelope (linear attack,
// exponential decay, linear release at the end). Times in seconds, pitch in Hz.
struct Tone {
    float start = 0;
    float duration = 0.1f;
    float freq = 440;
    float freqEnd = 0;  // 0: no glide; otherwise an exponential glide to this pitch
    float gain = 1;
    Wave wave = Wave::kSine;
    float attack = 0.005f;
    float decay = 0;  // time constant of the decay after the attack; 0: sustain
    float release = 0.01f;
    float fmRatio = 0;  // a sine modulator at freq * fmRatio, for bells; 0: none
    float fmIndex = 0;  // modulation depth, fading with fmDecay
    float fmDecay = 0.2f;
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // fraction of the pitch
};

// A burst of white noise through a one-pole low-pass whose cut-off glides.
struct Noise {
    float start = 0;
    float duration = 0.1f;
    float gain = 1;
    float attack = 0.002f;
    float decay = 0;  // 0: sustain
    float release = 0.01f;
    float cutoff = 8000;  // Hz at the start
    float cutoffEnd = 0;  // 0: fixed
    bool highPass = false;
    uint32_t seed = 1;
};

// A mono buffer at kSampleRate that notes are mixed into. Every operation is plain
// arithmetic on fixed inputs, so the same calls give the same samples.
class Track {
public:
    explicit Track(float seconds);

    void add(const Tone& tone);
    void add(const Noise& noise);
    // Adds echoes of the current mix: `taps` copies, each `delay` s later and `feedback` softer.
    // With wrap, echoes past the end come back in at the start (for a loop).
    void echo(float delay, float feedback, int taps, bool wrap);
    // Scales so that the largest magnitude is `peak` (nothing for silence).
    void normalize(float peak);
    // Ramps the first `in` and the last `out` seconds linearly from and to silence,
    // so that the sound starts and stops without a click.
    void fadeEdges(float in, float out);
    // Adds everything after `seconds` back onto the start and cuts there, so that a
    // loop's ringing notes carry over its seam.
    void foldTail(float seconds);

    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
};

}  // namespace assetgen
