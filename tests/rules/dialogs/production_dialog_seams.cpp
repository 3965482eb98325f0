// Test answers of the details windows the production dialog opens.
#include <string>

#include "rules/dialogs/detail_windows.h"
#include "tests/rules/rule_seams.h"

int ShowPartyDetails(HWND, uint16_t party) {
    Seams().calls.push_back("party details " + std::to_string(party));
    return 0;
}
int ShowWeaponDetails(HWND, uint16_t weapon) {
    Seams().calls.push_back("weapon details " + std::to_string(weapon));
    return 0;
}
