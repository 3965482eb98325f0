#include "rules/battle_seed.h"

#include "model/random_sources.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"

namespace {

uint32_t gBattleSeed = 0;

// Whether this machine acts for the nation on move and so fixes the seed of its battles.
bool ActsForNationOnMove() {
    const MapHeader* header = GetMapHeader();
    const int nation = header ? header->nationOnMove : 0;
    if (IsHumanNation(nation))
        return true;
    const NationRecord* record = GetNationRecord(nation);
    return IsSingleOrHost() && record && record->controller == kControllerComputer;
}

} // namespace

uint32_t GetBattleSeed() {
    return gBattleSeed;
}

void SetBattleSeed(uint32_t seed) {
    gBattleSeed = seed;
}

void SeedBattleRandom() {
    if (IsSingleGame())
        return;
    if (ActsForNationOnMove())
        gBattleSeed = ClockSeconds();
    SeedRandom(gBattleSeed);
}
