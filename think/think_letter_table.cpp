// The handler table of the think letters. Entries whose letter is not built yet pass the party
// over, like J, P, T, U, Y and Z.
#include "think/think_letters.h"

int ThinkLetterNothing() {
    return 0;
}

const ThinkLetterHandler kThinkLetterTable[kThinkLetterCount] = {
    ThinkLetterNothing, // A occupy or repair
    ThinkLetterNothing, // B advance (category group 10)
    ThinkLetterNothing, // C refit
    ThinkLetterNothing, // D supply party
    ThinkLetterNothing, // E fire in place
    ThinkLetterNothing, // F attack; munition flight
    ThinkLetterNothing, // G move toward a target
    ThinkLetterNothing, // H route toward a target
    ThinkLetterNothing, // I board a carrier
    ThinkLetterNothing, // J
    ThinkLetterNothing, // K transport home
    ThinkLetterNothing, // L transport to the target's side
    ThinkLetterNothing, // M occupy within several turns
    ThinkLetterNothing, // N defend or advance
    ThinkLetterNothing, // O defend or advance (ranged)
    ThinkLetterNothing, // P
    ThinkLetterNothing, // Q advance (category group 6)
    ThinkLetterNothing, // R advance
    ThinkLetterNothing, // S occupy in place
    ThinkLetterNothing, // T
    ThinkLetterNothing, // U
    ThinkLetterNothing, // V withdraw to replenish
    ThinkLetterNothing, // W route toward a target (air)
    ThinkLetterNothing, // X move toward a target (air)
    ThinkLetterNothing, // Y
    ThinkLetterNothing, // Z
};
