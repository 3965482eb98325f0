#include "tools/sounds/effects.h"

#include <cmath>
#include <cstdio>

namespace {

// A gun's report: a bright crack, a body of filtered noise and a low thump.
Samples Report(double seconds, double bright_hz, double body_hz, double tail, uint32_t seed) {
    Samples crack = WhiteNoise(0.05, seed);
    HighPass(crack, 1500);
    Decay(crack, 0.0005, 0.008);
    Samples body = WhiteNoise(seconds, seed + 1);
    LowPass(body, bright_hz, body_hz);
    Decay(body, 0.002, tail);
    Samples thump = Tone(std::min(seconds, 0.4), body_hz * 0.6, body_hz * 0.25, 2);
    Decay(thump, 0.002, 0.06 + tail * 0.3);
    Samples s = Silence(seconds);
    Mix(s, body, 0, 1.0);
    Mix(s, crack, 0, 0.6);
    Mix(s, thump, 0, 0.8);
    Drive(s, 1.8);
    return s;
}

// A blast: noise whose brightness falls, a rumbling tail and a sub thump.
Samples Blast(double seconds, double size, uint32_t seed) {
    Samples s = WhiteNoise(seconds, seed);
    LowPass(s, 4000.0 / size, 120.0);
    Decay(s, 0.004, 0.25 * size);
    Samples rumble = WhiteNoise(seconds, seed + 7);
    LowPass(rumble, 180, 60);
    Decay(rumble, 0.05, 0.45 * size);
    Samples sub = Tone(seconds * 0.6, 70, 28, 3);
    Decay(sub, 0.003, 0.18 * size);
    Mix(s, rumble, 0, 2.5);
    Mix(s, sub, 0, 0.9);
    Drive(s, 2.2);
    return s;
}

// A rocket's whoosh: band-passed noise that swells and sweeps.
Samples Whoosh(double seconds, double from_hz, double to_hz, uint32_t seed) {
    Samples s = WhiteNoise(seconds, seed);
    LowPass(s, from_hz, to_hz);
    HighPass(s, 120);
    Decay(s, seconds * 0.15, seconds * 0.5);
    return s;
}

Samples Repeat(const Samples& one, int count, double every, double seconds) {
    Samples s = Silence(seconds);
    for (int i = 0; i < count; ++i) Mix(s, one, i * every, 1.0 - 0.04 * i);
    return s;
}

// A bell: inharmonic partials, the higher ones dying first.
Samples Bell(double hz, double seconds) {
    static const double kRatios[] = {0.5, 1.0, 1.19, 1.56, 2.0, 2.51, 2.66, 3.01, 4.1};
    static const double kLevels[] = {0.35, 1.0, 0.45, 0.35, 0.5, 0.25, 0.2, 0.15, 0.1};
    Samples s = Silence(seconds);
    for (int k = 0; k < 9; ++k) {
        Samples p = Tone(seconds, hz * kRatios[k], hz * kRatios[k], 1);
        Decay(p, 0.002, seconds * 0.45 / (1.0 + k * 0.35));
        Mix(s, p, 0, kLevels[k]);
    }
    return s;
}

// A brass note: a bright tone that opens up as it sounds.
Samples Brass(double hz, double seconds) {
    Samples s = Tone(seconds, hz, hz * 1.002, 10);
    LowPass(s, hz * 2, hz * 6);
    Decay(s, 0.04, seconds * 1.5);
    Fade(s, 0.0, 0.08);
    return s;
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Samples Fire(int n) {
    switch (n) {
    case 0: return Report(0.6, 6000, 900, 0.06, 11);                      // rifle
    case 1: return Repeat(Report(0.5, 6000, 800, 0.05, 12), 3, 0.22, 1.2); // rifle volley
    case 2: return Repeat(Report(0.2, 7000, 1200, 0.025, 13), 10, 0.075, 1.0); // machine gun
    case 3: return Repeat(Report(0.3, 4000, 500, 0.04, 14), 7, 0.14, 1.3);  // heavy machine gun
    case 4: {                                                                // mortar
        Samples s = Report(1.2, 1500, 250, 0.18, 15);
        Mix(s, Tone(0.5, 900, 500, 1), 0.45, 0.08);
        return s;
    }
    case 5: return Report(1.4, 2500, 300, 0.3, 16);  // field gun
    case 6: return Report(1.5, 3500, 260, 0.35, 17); // tank gun
    case 7: return Report(2.0, 1200, 140, 0.6, 18);  // howitzer
    case 8: {                                        // rocket launcher
        Samples s = Report(1.2, 3000, 400, 0.05, 19);
        Mix(s, Whoosh(1.1, 5000, 900, 20), 0.05, 0.7);
        return s;
    }
    case 9: return Repeat(Whoosh(0.6, 6000, 1200, 21), 6, 0.22, 1.8); // rocket salvo
    case 10: return Repeat(Report(0.25, 3000, 600, 0.05, 22), 8, 0.12, 1.2); // anti-aircraft cannon
    case 11: {                                                               // air-to-air missile
        Samples s = Whoosh(1.4, 2000, 8000, 23);
        Mix(s, Tone(1.4, 700, 1900, 3), 0, 0.05);
        return s;
    }
    case 12: return Report(2.0, 900, 110, 0.8, 24); // naval gun
    case 13: {                                      // torpedo launch: a splash and bubbles
        Samples s = Whoosh(0.5, 3000, 600, 25);
        for (int i = 0; i < 14; ++i) {
            Samples b = Tone(0.05, 300 + 40 * (i % 5), 600 + 50 * (i % 3), 1);
            Decay(b, 0.003, 0.015);
            Mix(s, b, 0.3 + i * 0.07, 0.3);
        }
        s.resize(static_cast<size_t>(1.4 * kEffectRate), 0.0f);
        return s;
    }
    case 14: { // depth charge: a muffled blast under water
        Samples s = Blast(1.8, 1.4, 26);
        LowPass(s, 400, 150);
        return s;
    }
    case 15: { // bomb release: a falling whistle
        Samples s = Tone(1.5, 1800, 500, 2);
        Decay(s, 0.3, 1.2);
        Throb(s, 7, 0.15);
        return s;
    }
    default: { // surface-to-air missile: a long roar
        Samples s = WhiteNoise(2.0, 27);
        LowPass(s, 900, 3500);
        Throb(s, 23, 0.3);
        Decay(s, 0.1, 1.0);
        return s;
    }
    }
}

Samples Explosion(int size) { return Blast(1.5 + 0.75 * size, 1.0 + 0.6 * size, 40u + size); }

Samples Bomb(int) {
    Samples s = Tone(1.0, 2200, 600, 2);
    Decay(s, 0.2, 0.9);
    Mix(s, Blast(1.5, 1.8, 51), 0.95, 1.6);
    return s;
}

struct Pulse {
    double cutoff_hz, hz, depth, gain;
};
struct Drone {
    double hz;
    int harmonics;
    double gain;
};
// Low noise beating at a steady pulse, over a steady tone.
Samples Churn(double seconds, uint32_t seed, Pulse pulse, Drone drone) {
    Samples noise = WhiteNoise(seconds, seed);
    LowPass(noise, pulse.cutoff_hz, pulse.cutoff_hz);
    Throb(noise, pulse.hz, pulse.depth);
    Samples s = Silence(seconds);
    Mix(s, noise, 0, pulse.gain);
    Mix(s, Tone(seconds, drone.hz, drone.hz, drone.harmonics), 0, drone.gain);
    return s;
}

// Move sounds of the weapons: feet, wheels, tracks, rotors, jets, propellers, screws, a boat
// under water.
Samples Move(int kind) {
    constexpr double kLength = 2.0;
    Samples s = Silence(kLength);
    switch (kind) {
    case 0: // marching feet
        for (int i = 0; i < 6; ++i) {
            Samples step = WhiteNoise(0.12, 60u + i);
            LowPass(step, 900, 300);
            Decay(step, 0.004, 0.03);
            Mix(s, step, 0.1 + i * 0.31, 1.0);
        }
        break;
    case 1: { // wheels: a truck's engine
        Samples engine = Tone(kLength, 48, 62, 12);
        Throb(engine, 24, 0.4);
        Samples road = WhiteNoise(kLength, 61);
        LowPass(road, 500, 500);
        Mix(s, engine, 0, 0.6);
        Mix(s, road, 0, 0.5);
        break;
    }
    case 2: { // tracks: engine and the clank of the links
        Samples engine = Tone(kLength, 38, 44, 14);
        Throb(engine, 18, 0.5);
        Mix(s, engine, 0, 0.6);
        for (int i = 0; i < 22; ++i) {
            Samples clank = Tone(0.05, 1100 + 90 * (i % 3), 900, 3);
            Decay(clank, 0.001, 0.012);
            Mix(s, clank, 0.05 + i * 0.09, 0.25);
        }
        break;
    }
    case 3: // rotor blades chopping the air over the turbine's whine
        s = Churn(kLength, 63, {700, 11, 0.95, 1.0}, {1200, 2, 0.03});
        break;
    case 4: { // jet: a roar and a whine passing over
        Samples roar = WhiteNoise(kLength, 64);
        LowPass(roar, 600, 2500);
        Samples whine = Tone(kLength, 2600, 1900, 2);
        Mix(s, roar, 0, 1.0);
        Mix(s, whine, 0, 0.04);
        Decay(s, 0.9, 0.8);
        break;
    }
    case 5: { // propeller aircraft: a buzzing engine
        Samples buzz = Tone(kLength, 85, 92, 16);
        Throb(buzz, 34, 0.5);
        LowPass(buzz, 1500, 1500);
        Mix(s, buzz, 0, 1.0);
        break;
    }
    case 6: // ship screw: a slow churning wash over the engine's hum
        s = Churn(kLength, 66, {300, 3.2, 0.7, 1.4}, {40, 6, 0.25});
        break;
    default: { // under water: a sonar ping over the hull's hum
        Samples hum = Tone(kLength, 55, 55, 4);
        LowPass(hum, 200, 200);
        Samples ping = Tone(1.2, 1450, 1440, 1);
        Decay(ping, 0.005, 0.25);
        Mix(s, hum, 0, 0.4);
        Mix(s, ping, 0.2, 0.5);
        break;
    }
    }
    Fade(s, 0.08, 0.25);
    return s;
}

// The chimes: short bell tunes, each its own.
constexpr int kChimeTunes[10][5] = {
    {76, 72, 0, 0, 0},    {72, 76, 79, 0, 0},   {79, 76, 72, 67, 0},  {72, 72, 79, 79, 0}, {84, 79, 76, 72, 0},
    {67, 72, 76, 84, 0},  {81, 77, 72, 77, 81}, {74, 79, 83, 86, 0},  {88, 84, 0, 0, 0},   {64, 67, 71, 76, 79},
};
constexpr double kChimeStep = 0.32;
constexpr double kBellLength = 1.4;

int ChimeNotes(int n) {
    int notes = 0;
    while (notes < 5 && kChimeTunes[n][notes] != 0) ++notes;
    return notes;
}
double ChimeSeconds(int n) { return kChimeStep * (ChimeNotes(n) - 1) + kBellLength; }

Samples Chime(int n) {
    Samples s = Silence(ChimeSeconds(n));
    for (int i = 0; i < ChimeNotes(n); ++i) Mix(s, Bell(Midi(kChimeTunes[n][i]), kBellLength), i * kChimeStep, 1.0);
    return s;
}

Samples Fanfare(int win) {
    // Win: a rising major call; lose: a falling minor line over a low drone.
    static const int kWin[] = {60, 64, 67, 72, 67, 72};
    static const int kLose[] = {67, 63, 62, 58, 55};
    static const double kWinTimes[] = {0, 0.25, 0.5, 0.75, 1.25, 1.5};
    Samples s = Silence(3.0);
    if (win != 0) {
        for (int i = 0; i < 6; ++i) Mix(s, Brass(Midi(kWin[i]), i == 5 ? 1.5 : 0.45), kWinTimes[i], 0.8);
        Mix(s, Brass(Midi(48), 1.5), 1.5, 0.5);
    } else {
        for (int i = 0; i < 5; ++i) Mix(s, Brass(Midi(kLose[i]), i == 4 ? 1.4 : 0.55), i * 0.4, 0.8);
        Samples drone = Tone(3.0, Midi(31), Midi(31), 6);
        LowPass(drone, 200, 200);
        Fade(drone, 0.5, 0.6);
        Mix(s, drone, 0, 0.5);
    }
    return s;
}

Samples Button(int) {
    Samples s = Tone(0.06, 2400, 1800, 2);
    Decay(s, 0.0005, 0.008);
    Samples tick = WhiteNoise(0.06, 90);
    HighPass(tick, 3000);
    Decay(tick, 0.0002, 0.003);
    Mix(s, tick, 0, 0.5);
    return s;
}

std::string Numbered(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::vector<EffectSpec> BuildTable() {
    static const double kFireLength[17] = {0.6, 1.2, 1.0, 1.3, 1.2, 1.4, 1.5, 2.0, 1.2, 1.8, 1.2, 1.4, 2.0, 1.4, 1.8, 1.5, 2.0};
    std::vector<EffectSpec> t;
    for (int i = 0; i < 8; ++i) t.push_back({"", Numbered("tkse%02d.wav", i), 2.0, Move, i});
    for (int i = 0; i < 17; ++i) t.push_back({"fire/", Numbered("fire%02d.wav", i), kFireLength[i], Fire, i});
    for (int i = 0; i < 3; ++i) t.push_back({"", Numbered("exp%d.wav", i), 1.5 + 0.75 * i, Explosion, i});
    t.push_back({"", "bomb.wav", 2.5, Bomb, 0});
    t.push_back({"", "win.wav", 3.0, Fanfare, 1});
    t.push_back({"", "lose.wav", 3.0, Fanfare, 0});
    t.push_back({"", "button.wav", 0.06, Button, 0});
    for (int i = 0; i < 10; ++i) t.push_back({"chime/", Numbered("chime%02d.wav", i), ChimeSeconds(i), Chime, i});
    return t;
}

} // namespace

const std::vector<EffectSpec>& EffectTable() {
    static const std::vector<EffectSpec> table = BuildTable();
    return table;
}

Samples MakeEffect(const EffectSpec& spec) {
    Samples s = spec.make(spec.variant);
    s.resize(static_cast<size_t>(spec.seconds * kEffectRate + 0.5), 0.0f);
    Fade(s, 0.0, std::min(0.02, spec.seconds / 4));
    Normalise(s, 0.85);
    return s;
}
