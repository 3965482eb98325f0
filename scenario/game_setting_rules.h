#pragma once
// The rules of the game-setting dialog, apart from its window: alliances made and broken with
// the rule that a nation must keep an enemy, the check before the game may start, which
// controls a nation's page enables, and the budget typed in.
#include <cstdint>
#include <string_view>

#include "model/map_records.h"

// Nation `k` (1 to 4) joins the alliance on nation `a`'s page: every member of a's group takes
// k into its mask and k takes it, every member of k's group takes a and a takes it, and a and k
// take each other (the groups' other members do not join each other). Refused (0, nothing
// changed) when it would leave a with no enemy: the nations taking part less k's group are
// exactly a's group.
int AllyNations(NationRecord* nations, int a, int k);
// Nation `k` leaves every alliance: every other nation loses k, and k loses them.
void LeaveAlliances(NationRecord* nations, int k);

enum class GameSettingCheck { kOk, kTooFewPlayers, kNoEnemy };
// Before the game starts: at least two nations played by a person here (kind 2), over the
// network (5 to 8) or by the computer (3); then nation `current` must still have an enemy.
GameSettingCheck CheckGameSetting(const NationRecord* nations, int current);

// What a nation's page lets the person change, by the start mode (2001 campaign, 2002 new game,
// 2003 saved game) and the nation's controller kind.
struct NationPageControls {
    bool name, speaker, anthem, info, fog, participation, level, productType, budget, alliances;
};
NationPageControls EnabledNationControls(int mode, uint16_t controller);

// The budget edit: up to eight decimal digits and nothing else, at most 9,999,999.
bool ParseBudget(std::string_view text, int32_t* funds);
