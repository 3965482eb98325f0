// Fuzzing what a peer's game-setting block does to the game: the input is the block of
// messages 7 and 9 (the slot now editing, four players' choices and the host's settings),
// taken in as the host takes a choice and a joiner the host's general and final settings.
// A refused record leaves everything as it was; one taken in leaves only values the game can
// hold: controller kinds the game knows, alliances among four nations with the own bit,
// anthems 0 to 3, production types 0 to 22, funds 0 to 9,999,999, names ending inside their
// field, a turn limit of 1 to 100 and fog 0 or 1.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "net/condition_exchange.h"

namespace {

using fuzz::Require;

void MapNations(NationRecord* nations) {
    std::memset(nations, 0, sizeof(NationRecord) * kNationCount);
    const uint16_t kinds[kNationCount] = {kControllerPerson, kControllerComputer, kControllerAbsent, kControllerNone};
    for (int n = 0; n < kNationCount; ++n) {
        nations[n].controller = kinds[n];
        nations[n].allianceMask = static_cast<uint16_t>(1 << n);
        nations[n].computerLevel = 2;
        nations[n].funds = 1000;
        nations[n].productType = 10;
        std::memcpy(nations[n].name, "Nation", 6);
    }
}

void RequireSound(const NationRecord* nations, const NationRecord* before) {
    for (int n = 0; n < kNationCount; ++n) {
        const NationRecord& nation = nations[n];
        if (std::memcmp(&nation, &before[n], sizeof nation) == 0) continue;
        const uint16_t kind = nation.controller;
        Require(kind == kControllerAbsent || kind == kControllerComputer ||
                (kind >= kControllerNetSlot0 && kind <= kControllerNetSlot3));
        Require(before[n].controller != kControllerNone);
        if (kind == kControllerAbsent) continue;
        Require((nation.allianceMask & ~0x0F) == 0 && (nation.allianceMask & (1 << n)) != 0);
        Require(nation.musicIndex <= 3 && nation.computerLevel <= 3 && nation.productType < 23);
        Require(nation.funds >= 0 && nation.funds <= 9999999);
        Require(std::memchr(nation.name, 0, sizeof nation.name) != nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameSettingBlock block{};
    std::memcpy(&block, data, size < sizeof block ? size : sizeof block);
    NationRecord nations[kNationCount], before[kNationCount];
    MapNations(nations);
    for (int slot = -1; slot <= 4; ++slot) {
        std::memcpy(before, nations, sizeof nations);
        const PlayerSettingRecord& choice = block.players[(slot + 4) % 4];
        if (!ApplyPlayerChoice(nations, slot, choice)) Require(std::memcmp(before, nations, sizeof nations) == 0);
        RequireSound(nations, before);
    }
    MapHeader header{};
    ConditionRecord general{};
    if (ApplyHostGeneral(block.game, &header, &general)) {
        Require(header.turnLimit >= 1 && header.turnLimit <= 100 && header.fogOfWar <= 1);
        Require(general.partyLimit <= 40);
    }
    MapNations(nations);
    std::memcpy(before, nations, sizeof nations);
    MapHeader final{};
    if (ApplyFinalSettings(block.game, &final, nations)) {
        Require(final.turnLimit >= 1 && final.turnLimit <= 100 && final.fogOfWar <= 1);
        RequireSound(nations, before);
    } else {
        Require(std::memcmp(before, nations, sizeof nations) == 0 && final.turnLimit == 0);
    }
    return 0;
}
