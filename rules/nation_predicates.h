#pragma once
// Who plays a nation, whether it takes part, and who is allied with whom.
#include <cstdint>

#include "model/game_arenas.h"

// The record of nation 1 to 4; nullptr for any other number (0 neutral, 5 none) or without a game.
inline NationRecord* GetNationRecord(int nation) {
    NationRecord* nations = GetNationTable();
    return nations && nation >= 1 && nation <= kNationCount ? &nations[nation - 1] : nullptr;
}
// 1 when nation 1 to 4 takes part (controller kind not 0 or 1) and has not fallen.
int IsNationActive(int nation);
// 1 when a nation of this controller kind is played by a person at this machine: kinds 2 and 4
// in a game on this machine, kind 5 + own slot in a network game. Kinds 0, 1 and 3 never are.
int IsHumanNationKind(int controllerKind);
// IsHumanNationKind of nation 1 to 4's controller; 0 for any other nation.
int IsHumanNation(int nation);
// 1 when a person plays nation 1 to 4, at this machine or at another of a network game (the
// rules that must come out alike on every machine ask this, not IsHumanNation).
int IsPlayedByPerson(int nation);
// 1 when a is b, or nation a's alliance mask has nation b's bit.
int IsSameOrAlliedNation(int a, int b);
// 1 when both are nations 1 to 4 and a's alliance mask (low 8 bits) has b's bit.
int IsAlliedNation(int a, int b);
// The first nation 1 to 4 whose controller kind is 2 (a person here); 5 when there is none.
int FindHumanNation();
// The nation of the person at this machine: in a game here FindHumanNation; in a network game,
// where no nation has that controller, the nation this machine plays (its viewing nation). 5 when
// there is none.
int FindNationPlayedHere();
// On this machine: the active nations not played by the computer. In a network game: 1 while
// this machine's nation has not fallen, else 0.
int CountHumanNations();
// The first capital (site type 27) nation 1 to 4 owns, its hex packed as x + y * 65536 into
// `hex`; without one, nullptr and the nation's HQ hex (off the map, 0xFFFF both, for another number).
SiteRecord* GetCapitalPos(int nation, uint32_t* hex);
// The bit of nation 1 to 4 in alliance masks and sighting words; 0 for any other number.
inline uint16_t NationBit(int nation) {
    return static_cast<uint16_t>(nation >= 1 && nation <= kNationCount ? 1u << (nation - 1) : 0u);
}
