#pragma once
// The attack, explosion and bomb patterns drawn over the map after a battle: frames from the
// pattern sheets drawn into the back buffer at the hexes of the battle, each shown at once and
// held on the platform clock, the pixels under them put back afterwards.
#include <vector>

#include "platform/win_types.h"
#include "rules/battle_record.h"

// What an attack pattern shows: the attack frames (at the attacker's hex and, unless the
// attacker's armament kind is 2, 4 or 6, at the target's), then after a pause the explosion
// frames at the side or sides that did not survive. Type 2 leaves out the explosion, type 3 the
// attack; the real-fight scene replaces the attack, and the explosion needs `BombSw`.
struct AttackPatternPlan {
    int attackFrames = 0;
    bool attackAtTarget = false;
    int explosionFrames = 0;
    bool explodeAttacker = false;
    bool explodeDefender = false;
};
AttackPatternPlan PlanAttackPattern(const BattleRecord& record, int type, bool realFight, bool bombSw);

// The hexes a bomb falls on: the target, and in a blast (mode 2) each of its six neighbours in
// view; over water (terrain 5, 7, 9) the water pictures.
struct BombSlot {
    int x;
    int y;
    bool water;
};
std::vector<BombSlot> PlanBombSlots(const BattleRecord& record, int mode);

inline constexpr int kPatternFrames = 8;
inline constexpr int kBombFrames = 9;
inline constexpr DWORD kPatternFrameMs = 100;
inline constexpr DWORD kExplosionPauseMs = 500;
inline constexpr DWORD kBombFrameMs = 66;
