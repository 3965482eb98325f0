// The battle display settings, read from the option bytes of the settings.
#include "rules/battle_options.h"
#include "shell/settings.h"

int GetRealFightSw() {
    return GetOptionFlags()[kOptRealFightSw];
}
int GetRealFightStatus() {
    return GetOptionFlags()[kOptRealFightStatus];
}
int GetOthercountriesRealFightSw() {
    return GetOptionFlags()[kOptOtherRealFightSw];
}
