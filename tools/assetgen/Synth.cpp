/*
 * Mixes enveloped oscillator notes and filtered noise bursts into one mono float buffer, then
 * reshapes that buffer in place. Both kinds of source run sample by sample: the glide sets pitch
 * or cut-off, the source value is scaled by the shared envelope, and the result is added to what
 * is already there. Nothing clips while mixing, so sums may pass 1 until normalize scales them.
 * Call order matters, because echo, the fades and foldTail act only on what has been mixed so far.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Attack, decay and release multiply. With duration 0.1, attack 0.005, release 0.01 and no decay,
// the level is 0.5 at t = 0.0025, 1 in the middle and 0.5 again at t = 0.095. Decay counts from
// the end of the attack, so the level does not jump there.
double envelope(double t, double duration, double attack, double decay, double release) {
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0 && t > attack) e *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > duration - release) e *= std::max(0.0, (duration - t) / release);
    return e;
}

// One period of the shape at phase p (radians), from harmonics below about 18 kHz.
double waveAt(Wave wave, double p, double freq) {
    // Highest harmonic allowed: 40 at 440 Hz, where the caps below take over, but 3 at 6000 Hz, so
    // a square keeps only harmonics 1 and 3. The fundamental always stays, and the inner max
    // prevents division by zero.
    int limit = std::max(1, static_cast<int>(18000.0 / std::max(freq, 1.0)));
    double v = 0;
    switch (wave) {
        case Wave::kSine: return std::sin(p);
        case Wave::kTriangle:
            for (int k = 1, sign = 1; k <= std::min(limit, 9); k += 2, sign = -sign)
                v += sign * std::sin(k * p) / (k * k);
            // Five harmonics peak at about 1.18, which this brings down to about 0.96.
            return v * 0.81;
        case Wave::kSquare:
            for (int k = 1; k <= std::min(limit, 9); k += 2) v += std::sin(k * p) / k;
            return v * 0.9;
        case Wave::kSaw:
            for (int k = 1; k <= std::min(limit, 8); ++k) v += std::sin(k * p) / k;
            return v * 0.6;
    }
    return 0;
}

// Xorshift generator: a state of zero would stay zero for ever, so callers must seed it with
// something else.
uint32_t nextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

Track::Track(float seconds) : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f) {}

void Track::add(const Tone& tone) {
    long first = std::lround(tone.start * kSampleRate);
    long count = std::lround(tone.duration * kSampleRate);
    double phase = 0;
    double modPhase = 0;
    // Log of the pitch ratio, so equal times give equal intervals: 440 to 880 Hz passes 622 Hz
    // halfway. Zero leaves the pitch fixed.
    double glide = tone.freqEnd > 0 ? std::log(tone.freqEnd / tone.freq) : 0.0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<long>(samples_.size())) break;
        double t = static_cast<double>(i) / kSampleRate;
        double freq = tone.freq * std::exp(glide * t / tone.duration);
        if (tone.vibratoDepth > 0) freq *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
        // The modulation shifts only this sample's phase, not the running one, so the carrier
        // keeps its pitch.
        double p = phase;
        if (tone.fmRatio > 0) {
            p += tone.fmIndex * std::exp(-t / tone.fmDecay) * std::sin(modPhase);
            modPhase += kTwoPi * freq * tone.fmRatio / kSampleRate;
        }
        double v = waveAt(tone.wave, p, freq) * envelope(t, tone.duration, tone.attack, tone.decay, tone.release);
        samples_[static_cast<size_t>(at)] += static_cast<float>(v * tone.gain);
        // Phase is accumulated because the pitch may change at each sample; computing it from t
        // would make it jump. Wrapping at a full turn is inaudible since the harmonics are whole
        // multiples.
        phase = std::fmod(phase + kTwoPi * freq / kSampleRate, kTwoPi);
    }
}

void Track::add(const Noise& noise) {
    long first = std::lround(noise.start * kSampleRate);
    long count = std::lround(noise.duration * kSampleRate);
    uint32_t state = noise.seed ? noise.seed : 1;
    double low = 0;
    double glide = noise.cutoffEnd > 0 ? std::log(noise.cutoffEnd / noise.cutoff) : 0.0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= static_cast<long>(samples_.size())) break;
        double t = static_cast<double>(i) / kSampleRate;
        // Maps the 32-bit value onto -1 to just under 1.
        double white = static_cast<double>(nextRandom(state)) / 2147483648.0 - 1.0;
        double cutoff = noise.cutoff * std::exp(glide * t / noise.duration);
        // One-pole coefficient, about 0.68 at 8000 Hz. It stays between 0 and 1 for a positive
        // cut-off, so the filter never overshoots its input.
        double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        low += a * (white - low);
        double v = noise.highPass ? white - low : low;
        // Skipped only after the generator and filter have moved on, so a burst that starts before
        // the buffer enters it in mid-course.
        if (at < 0) continue;
        samples_[static_cast<size_t>(at)] +=
            static_cast<float>(v * noise.gain * envelope(t, noise.duration, noise.attack, noise.decay, noise.release));
    }
}

void Track::echo(float delay, float feedback, int taps, bool wrap) {
    // Echoes are read from this copy, so they don't echo each other: feedback 0.5 gives taps at
    // 0.5, 0.25 and 0.125.
    std::vector<float> dry = samples_;
    size_t n = dry.size();
    size_t step = static_cast<size_t>(std::lround(delay * kSampleRate));
    if (n == 0 || step == 0) return;
    double gain = 1;
    for (int k = 1; k <= taps; ++k) {
        gain *= feedback;
        size_t offset = step * static_cast<size_t>(k);
        for (size_t i = 0; i < n; ++i) {
            size_t to = i + offset;
            if (to >= n) {
                if (!wrap) break;
                to %= n;
            }
            samples_[to] += static_cast<float>(dry[i] * gain);
        }
    }
}

void Track::normalize(float peak) {
    float largest = 0;
    for (float s : samples_) largest = std::max(largest, std::fabs(s));
    if (largest <= 0) return;
    float scale = peak / largest;
    for (float& s : samples_) s *= scale;
}

// The outermost samples become exactly 0. Lengths are clamped to the buffer, and where the two
// ramps overlap they multiply.
void Track::fadeEdges(float in, float out) {
    const size_t n = samples_.size();
    const size_t head = std::min(n, static_cast<size_t>(std::lround(in * kSampleRate)));
    const size_t tail = std::min(n, static_cast<size_t>(std::lround(out * kSampleRate)));
    for (size_t i = 0; i < head; ++i) samples_[i] *= static_cast<float>(i) / head;
    for (size_t i = 0; i < tail; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / tail;
}

void Track::foldTail(float seconds) {
    size_t n = static_cast<size_t>(std::lround(seconds * kSampleRate));
    if (n == 0 || n >= samples_.size()) return;
    // The modulo lets a tail longer than the loop wrap repeatedly: with n = 3 and 8 samples, 3 to
    // 7 land on 0, 1, 2, 0, 1.
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n);
}

}  // namespace assetgen
