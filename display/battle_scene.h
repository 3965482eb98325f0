#pragma once
// The real-fight scene: the state one battle fills (both sides with their weapons, terrains and
// losses), the layout of each side's formation and backdrop, and the timed steps of the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "model/weapon_records.h"
#include "platform/gdi_types.h"
#include "rules/battle_record.h"

inline constexpr int kSceneWidth = 520;
inline constexpr int kSceneHeight = 376;
inline constexpr int kSceneViewWidth = 320;
inline constexpr int kSceneViewHeight = 176;
inline constexpr int kFormationPlaces = 10;

// One side of the scene.
struct SceneSide {
    uint16_t party = 0xFFFF;
    int nation = 0;
    int strength = 0;
    int losses = 0;        // machines this side loses (at most its strength)
    int attack = 0;
    int defence = 0;
    int terrainTerm = 0;
    int slot = 0;
    int terrain = 0;
    int x = 0;
    int y = 0;
    uint16_t weapon = 0xFFFF; // the weapon drawn (the attacker's for an empty target)
    POINT places[kFormationPlaces] = {};
    POINT blasts[kFormationPlaces] = {};
};

struct SceneState {
    SceneSide attacker;
    SceneSide defender;
    int distance = 1;
    int ordered = 0;
};

// The scene of a battle record: strengths from the parties, each side's losses from the
// opponent's result capped at its own strength, the rest from its own result.
SceneState FillSceneState(const BattleRecord& record);
// The test entry's scene from typed values: losses capped, distance 1, no values, hexes (0, 0).
SceneState SceneFromValues(uint16_t attacker, int attackerStrength, int attackerLosses, int attackerTerrain,
                           uint16_t defender, int defenderStrength, int defenderLosses, int defenderTerrain);

// The weapon's formation row 1 to 7 (0 counts as 1, anything past 7 as 7).
int FormationRow(const WeaponRecord& weapon);
// 1 when the weapon is drawn as one picture (flag 0x02 or a formation past 4).
bool IsOnePictureWeapon(const WeaponRecord& weapon);
// The ten picture places of the weapon's formation and where each explosion bursts, relative to
// the side's view.
void SetBattleSpritePositions(const WeaponRecord& weapon, bool attacker, POINT places[kFormationPlaces],
                              POINT blasts[kFormationPlaces]);
// The backdrop file of a side by its weapon's target class and its hex: "back%02d%1d%s.bmp".
// `exists` answers whether a file of that name stands in the background folder (for the road
// variant's fallback).
std::string MakeBattleBackName(const WeaponRecord& weapon, int terrain, int edgeLinks, bool attacker,
                               bool (*exists)(const std::string& name));

// The timed steps of the explosions and loss markers: each draws one thing and then waits.
struct SceneStep {
    enum Kind { kBlastFrame, kBlastRestore, kMarker } kind;
    bool defender;
    int index;  // formation place or marker number
    int frame;  // explosion frame 0 to 6
    int waitMs; // before the next step
    bool bang;  // the first frame of an explosion: the bomb sound plays
};
// The plan of the explosions: per place i, the defender's then the attacker's blast when i is
// below its losses (a one-picture weapon only at place 0), each frames 0 to 6 (only 6 when
// `lastFrameOnly`); then the defender's markers (when it exists) and the attacker's, 100 ms apart
// unless `lastFrameOnly`.
std::vector<SceneStep> PlanSceneSteps(const SceneState& scene, bool lastFrameOnly);
