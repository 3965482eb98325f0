#pragma once
// The building blocks the effects are made of: noise, oscillators, envelopes and filters over
// mono sample buffers (floats in -1..1).
#include <cstdint>
#include <vector>

using Samples = std::vector<float>;

inline constexpr int kEffectRate = 22050;

// Repeatable white noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();

private:
    uint32_t state_;
};

// `seconds` long, all zero.
Samples Silence(double seconds);
// White noise.
Samples WhiteNoise(double seconds, uint32_t seed);
// A tone whose frequency glides from `from_hz` to `to_hz` (exponentially); `harmonics` adds
// the partials 2..n at 1/k strength (1: a sine).
Samples Tone(double seconds, double from_hz, double to_hz, int harmonics);

// One-pole low-pass and high-pass filters; the cut-off may glide over the sound.
void LowPass(Samples& s, double from_hz, double to_hz);
void HighPass(Samples& s, double hz);
// Resonant band-pass around `hz`.
void BandPass(Samples& s, double hz, double q);

// Envelopes: a rise of `attack` seconds then an exponential fall with the time constant
// `decay`; and a linear fade-in and fade-out at the ends.
void Decay(Samples& s, double attack, double decay);
void Fade(Samples& s, double in_seconds, double out_seconds);
// Multiplies by 1 - depth + depth * (0.5 + 0.5 sin) at `hz` (chopping, throbbing).
void Throb(Samples& s, double hz, double depth);

// Adds `other` into `s` from `at_seconds` on, times gain (s grows when needed).
void Mix(Samples& s, const Samples& other, double at_seconds, double gain);
// Scales so that the loudest sample is `peak`.
void Normalise(Samples& s, double peak);
// Soft saturation (grit of engines and blasts).
void Drive(Samples& s, double amount);
