/*
 * Generates and shapes mono sample buffers at kEffectRate. Silence, WhiteNoise and Tone return new
 * buffers, while the filters, envelopes and level changes rewrite a buffer in place, so the order
 * in which they are applied shapes the sound. Lengths in seconds become sample counts in one
 * helper, and gliding frequencies share another. No state outlives a call except in a Noise
 * object, so equal arguments give equal samples.
 */
#include "tools/sounds/synth_kit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest sample: 0.001 s is 22.05, so 22. The time must not be negative.
size_t Count(double seconds) { return static_cast<size_t>(seconds * kEffectRate + 0.5); }

// Moves by an equal ratio per sample, so 100 to 400 passes 200 halfway. Both ends must be above
// zero, and the early return avoids dividing by zero for a single sample.
double Glide(double from, double to, size_t i, size_t n) {
    if (n < 2) return from;
    return from * std::pow(to / from, static_cast<double>(i) / static_cast<double>(n - 1));
}

} // namespace

// A xorshift step scaled to -1..1. A zero state would stay zero; seed 0 starts at 1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

Samples Silence(double seconds) { return Samples(Count(seconds), 0.0f); }

Samples WhiteNoise(double seconds, uint32_t seed) {
    Samples s(Count(seconds));
    Noise noise(seed);
    for (float& v : s) v = noise.Next();
    return s;
}

Samples Tone(double seconds, double from_hz, double to_hz, int harmonics) {
    Samples s(Count(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Adding up the phase keeps the wave continuous while the frequency changes. With several
        // harmonics the sum can pass 1.
        phase += 2.0 * kPi * Glide(from_hz, to_hz, i, s.size()) / kEffectRate;
        double v = 0.0;
        for (int k = 1; k <= std::max(1, harmonics); ++k) v += std::sin(phase * k) / k;
        s[i] = static_cast<float>(v);
    }
    return s;
}

void LowPass(Samples& s, double from_hz, double to_hz) {
    double y = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double a = 1.0 - std::exp(-2.0 * kPi * Glide(from_hz, to_hz, i, s.size()) / kEffectRate);
        y += a * (s[i] - y);
        s[i] = static_cast<float>(y);
    }
}

void HighPass(Samples& s, double hz) {
    const double a = std::exp(-2.0 * kPi * hz / kEffectRate);
    double low = 0.0;
    for (float& v : s) {
        // Tracks the low-pass part and subtracts it, leaving the highs.
        low = a * low + (1.0 - a) * v;
        v = static_cast<float>(v - low);
    }
}

void BandPass(Samples& s, double hz, double q) {
    const double w = 2.0 * kPi * hz / kEffectRate;
    const double alpha = std::sin(w) / (2.0 * q);
    // The x1 coefficient of this filter is zero, so x1 is only kept to become x2. The gain at `hz`
    // is 1; `q` must not be zero.
    const double b0 = alpha, b2 = -alpha, a0 = 1.0 + alpha, a1 = -2.0 * std::cos(w), a2 = 1.0 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        const double y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = static_cast<float>(y);
    }
}

void Decay(Samples& s, double attack, double decay) {
    const size_t rise = Count(attack);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        // Both branches meet at gain 1 when the attack ends. With no attack `rise` is 0 and the
        // division is never reached.
        const double g = i < rise ? static_cast<double>(i) / static_cast<double>(rise) : std::exp(-(t - attack) / decay);
        s[i] = static_cast<float>(s[i] * g);
    }
}

void Fade(Samples& s, double in_seconds, double out_seconds) {
    // Capping both lengths keeps the loops inside a short buffer. The fade-out counts back from
    // the end, so the very first and last samples become 0.
    const size_t in = std::min(Count(in_seconds), s.size());
    const size_t out = std::min(Count(out_seconds), s.size());
    for (size_t i = 0; i < in; ++i) s[i] = static_cast<float>(s[i] * static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] = static_cast<float>(s[s.size() - 1 - i] * static_cast<double>(i) / static_cast<double>(out));
}

void Throb(Samples& s, double hz, double depth) {
    for (size_t i = 0; i < s.size(); ++i) {
        // `m` runs from 0 to 1, so a depth of 0.4 swings the gain between 0.6 and 1.
        const double m = 0.5 + 0.5 * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kEffectRate);
        s[i] = static_cast<float>(s[i] * (1.0 - depth + depth * m));
    }
}

void Mix(Samples& s, const Samples& other, double at_seconds, double gain) {
    const size_t at = Count(at_seconds);
    if (s.size() < at + other.size()) s.resize(at + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) s[at + i] = static_cast<float>(s[at + i] + other[i] * gain);
}

void Normalise(Samples& s, double peak) {
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // An empty or silent buffer has no peak to scale by and stays as it is.
    if (loudest <= 0.0f) return;
    const double g = peak / loudest;
    for (float& v : s) v = static_cast<float>(v * g);
}

void Drive(Samples& s, double amount) {
    for (float& v : s) v = static_cast<float>(std::tanh(v * amount));
}
