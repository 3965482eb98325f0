#pragma once
// The program's sound effects, synthesised: movement sounds, fire, explosions, the bomb, the
// result fanfares, the tool button and the chimes of the turn alarm.
#include <string>
#include <vector>

#include "tools/sounds/synth_kit.h"

struct EffectSpec {
    std::string folder; // under the program folder: "", "fire/" or "chime/"
    std::string name;   // the file name, as the program asks for it
    double seconds;     // the sound's length
    Samples (*make)(int variant);
    int variant;
};

// Every effect the program plays.
const std::vector<EffectSpec>& EffectTable();
// The effect's samples at kEffectRate, exactly its length.
Samples MakeEffect(const EffectSpec& spec);
