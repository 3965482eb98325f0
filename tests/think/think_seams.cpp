// Answers of the window calls the rules make that the rules' own seam files leave to their tests.
#include "rules/hex_blink.h"
#include "rules/replenish_dialog.h"
#include "tests/rules/rule_seams.h"

// A computer nation never asks: the rules only reach this for a person here.
int ShowReplenishDialog(const ReplenishRequest&) {
    Seams().calls.push_back("replenish dialog");
    return 0;
}

void BlinkHex(int x, int y, int) {
    Seams().calls.push_back("blink " + std::to_string(x) + "," + std::to_string(y));
}
