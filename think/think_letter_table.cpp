// The handler table of the think letters. J, P, T, U, Y and Z pass the party over.
#include "think/think_letter_handlers.h"
#include "think/think_letters.h"

int ThinkLetterNothing() {
    return 0;
}

const ThinkLetterHandler kThinkLetterTable[kThinkLetterCount] = {
    ThinkLetterA, // A occupy or repair
    ThinkLetterB, // B advance (category group 10)
    ThinkLetterC, // C refit
    ThinkLetterD, // D supply party
    ThinkLetterE, // E fire in place
    ThinkLetterF, // F attack; munition flight
    ThinkLetterG, // G move toward a target
    ThinkLetterH, // H route toward a target
    ThinkLetterI, // I board a carrier
    ThinkLetterNothing, // J
    ThinkLetterK, // K transport home
    ThinkLetterL, // L transport to the target's side
    ThinkLetterM, // M occupy within several turns
    ThinkLetterN, // N defend or advance
    ThinkLetterO, // O defend or advance (ranged)
    ThinkLetterNothing, // P
    ThinkLetterQ, // Q advance (category group 6)
    ThinkLetterR, // R advance
    ThinkLetterS, // S occupy in place
    ThinkLetterNothing, // T
    ThinkLetterNothing, // U
    ThinkLetterV, // V withdraw to replenish
    ThinkLetterW, // W route toward a target (air)
    ThinkLetterX, // X move toward a target (air)
    ThinkLetterNothing, // Y
    ThinkLetterNothing, // Z
};
