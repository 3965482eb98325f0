// Where a side's pictures stand and which backdrop it has.
#include <algorithm>
#include <cstdio>

#include "display/battle_scene.h"
#include "model/game_arenas.h"
#include "rules/cell_info.h"

namespace {

constexpr uint16_t kOnePictureFlag = 0x02;
constexpr int kHighAirClass = 0;
constexpr int kLowAirClass = 1;
constexpr int kGroundClass = 2;
constexpr int kSeaClass = 3;
constexpr int kUnderseaClass = 4;

// Top left corners of the pictures in a side's view, and the width of one picture, used to centre
// the explosion on it.
struct Formation {
    POINT places[kFormationPlaces];
    int width;
};
// Row n of FormationRow is entry n - 1. The last three rows hold one wide picture centred in the
// 320-pixel view, as (320 - 160) / 2 = 80; their other nine places are (0, 0).
constexpr Formation kFormations[7] = {
    {{{172, 64}, {92, 64}, {132, 112}, {52, 112}, {212, 112}, {132, 16}, {52, 16}, {212, 16}, {12, 64}, {252, 64}}, 56},
    {{{168, 64}, {88, 64}, {128, 112}, {48, 112}, {208, 112}, {128, 16}, {48, 16}, {208, 16}, {8, 64}, {248, 64}}, 64},
    {{{160, 64}, {80, 64}, {120, 112}, {40, 112}, {200, 112}, {120, 16}, {40, 16}, {200, 16}, {0, 64}, {240, 64}}, 80},
    {{{140, 88}, {188, 88}, {140, 128}, {92, 128}, {188, 128}, {115, 48}, {164, 48}, {235, 128}, {43, 128}, {92, 88}}, 40},
    {{{80, 80}}, 160},
    {{{64, 80}}, 192},
    {{{40, 80}}, 240},
};

int Clamp(int v, int high) { return std::clamp(v, 0, high); }

SceneSide SideOf(uint16_t party, const CombatResult& own, const CombatResult& opponent, int terrain) {
    SceneSide side;
    side.party = party;
    const PartyView view = ViewParty(party);
    // Without a party the side keeps its defaults: weapon 0xFFFF, no strength and no losses.
    if (!view) return side;
    side.nation = GetPartyNation(party);
    side.strength = view.record->strength;
    // A strength of 6 against 8 losses in the opponent's result gives 6.
    side.losses = std::min<int>(opponent.losses, side.strength);
    side.attack = own.rolledAttack;
    side.defence = own.defence;
    side.terrainTerm = own.terrainTerm;
    side.slot = own.slot;
    side.terrain = terrain;
    side.x = own.x;
    side.y = own.y;
    side.weapon = view.record->weapon;
    return side;
}

} // namespace

SceneState FillSceneState(const BattleRecord& record) {
    SceneState scene;
    scene.attacker = SideOf(record.attacker, record.attackerResult, record.defenderResult, record.attackerTerrain);
    scene.defender = SideOf(record.defender, record.defenderResult, record.attackerResult, record.targetTerrain);
    // SideOf returned early for this side, so the hex values are filled in here; strength and
    // losses stay 0.
    if (!ViewParty(record.defender)) {
        // An empty target shows its hex's backdrop for the attacker's weapon.
        scene.defender.weapon = scene.attacker.weapon;
        scene.defender.terrain = record.targetTerrain;
        scene.defender.terrainTerm = record.defenderResult.terrainTerm;
        scene.defender.x = record.defenderResult.x;
        scene.defender.y = record.defenderResult.y;
    }
    scene.distance = record.distance & 0xFF;
    scene.ordered = record.orderedAttack != 0 ? 1 : 0;
    return scene;
}

SceneState SceneFromValues(uint16_t attacker, int attackerStrength, int attackerLosses, int attackerTerrain,
                           uint16_t defender, int defenderStrength, int defenderLosses, int defenderTerrain) {
    const auto side = [](uint16_t party, int strength, int losses, int terrain) {
        SceneSide s;
        s.party = party;
        s.nation = GetPartyNation(party);
        s.strength = Clamp(strength, 10);
        // Strength 7 with 12 typed losses: the losses are first held to 10, then to 7. Negative
        // input becomes 0.
        s.losses = std::min(Clamp(losses, 10), s.strength);
        s.terrain = terrain;
        const PartyView view = ViewParty(party);
        s.weapon = view ? view.record->weapon : 0xFFFF;
        return s;
    };
    SceneState scene;
    scene.attacker = side(attacker, attackerStrength, attackerLosses, attackerTerrain);
    scene.defender = side(defender, defenderStrength, defenderLosses, defenderTerrain);
    if (!ViewParty(defender)) scene.defender.weapon = scene.attacker.weapon;
    return scene;
}

int FormationRow(const WeaponRecord& weapon) { return std::clamp<int>(weapon.formation, 1, 7); }

bool IsOnePictureWeapon(const WeaponRecord& weapon) {
    return (weapon.flags & kOnePictureFlag) != 0 || weapon.formation > 4;
}

void SetBattleSpritePositions(const WeaponRecord& weapon, bool attacker, POINT places[kFormationPlaces],
                              POINT blasts[kFormationPlaces]) {
    const Formation& row = kFormations[FormationRow(weapon) - 1];
    // For a 56-pixel picture at x = 172, a 40-pixel blast starts at 172 + 8 = 180 and a 48-pixel
    // one at 172 + 4 = 176.
    const int blastWidth = weapon.targetClass == kHighAirClass ? 48 : 40;
    // The defender's blasts burst 12 pixels higher, except for the high air and sea classes.
    const bool lifted = !attacker && weapon.targetClass != kHighAirClass && weapon.targetClass != kSeaClass;
    for (int i = 0; i < kFormationPlaces; ++i) {
        places[i] = row.places[i];
        blasts[i] = {row.places[i].x + (row.width - blastWidth) / 2, row.places[i].y - (lifted ? 12 : 0)};
    }
}

std::string MakeBattleBackName(const WeaponRecord& weapon, int terrain, int edgeLinks, bool attacker,
                               bool (*exists)(const std::string& name)) {
    const char* letter = attacker ? "b" : "f";
    // Terrain 1 gives number 0 and terrain 42 gives 41; terrain 0 shares number 0.
    int number = Clamp(terrain - 1, 41);
    int variant = 0;
    switch (weapon.targetClass) {
    // Both air classes ignore the terrain and use the "b" picture for either side; the undersea
    // class ignores the terrain but keeps the side's letter.
    case kHighAirClass: number = 42, letter = "b"; break;
    case kLowAirClass: number = 43, letter = "b"; break;
    case kUnderseaClass: number = 44; break;
    case kGroundClass:
        // Edge links win over the terrain: a ground attacker on terrain 6 gets "back052b.bmp"
        // without links and "back051b.bmp" with them.
        if (edgeLinks != 0) variant = 1;
        else if (terrain >= 5 && terrain <= 8) variant = 2;
        else if (terrain == 31) variant = 1;
        break;
    default: break;
    }
    char name[32];
    std::snprintf(name, sizeof name, "back%02d%1d%s.bmp", number, variant, letter);
    // Variant 1 falls back to variant 0 when its file is absent or no check was passed; variant 2
    // has no such fallback.
    if (variant == 1 && (exists == nullptr || !exists(name))) std::snprintf(name, sizeof name, "back%02d0%s.bmp", number, letter);
    return name;
}

std::vector<SceneStep> PlanSceneSteps(const SceneState& scene, bool lastFrameOnly) {
    // Waits after frames 0 to 5, together 240 ms for one explosion.
    static constexpr int kFrameWaits[6] = {16, 16, 16, 32, 32, 128};
    const WeaponRecord* table = GetWeaponTable();
    const auto onePicture = [table](const SceneSide& side) {
        return table != nullptr && side.weapon < kWeaponCount && IsOnePictureWeapon(table[side.weapon]);
    };
    std::vector<SceneStep> steps;
    const auto blast = [&](const SceneSide& side, bool defender, int i) {
        // A one-picture weapon with 3 losses gets one explosion but still three markers.
        if (i >= side.losses || (i > 0 && onePicture(side))) return;
        const int first = lastFrameOnly ? 6 : 0;
        for (int frame = first; frame <= 6; ++frame) {
            steps.push_back({SceneStep::kBlastFrame, defender, i, frame, frame < 6 ? kFrameWaits[frame] : 0, frame == first});
            // Frames 0 to 5 are each taken away again before the next is drawn; frame 6 has no
            // restore step and no wait of its own.
            if (frame < 6) steps.push_back({SceneStep::kBlastRestore, defender, i, frame, 0, false});
        }
    };
    // With 2 defender losses and 1 attacker loss the order is defender 0, attacker 0, defender 1;
    // the markers of both sides follow after all explosions.
    for (int i = 0; i < kFormationPlaces; ++i) {
        blast(scene.defender, true, i);
        blast(scene.attacker, false, i);
    }
    const auto markers = [&](const SceneSide& side, bool defender) {
        for (int i = 0; i < std::min(side.losses, 10); ++i)
            steps.push_back({SceneStep::kMarker, defender, i, 0, lastFrameOnly ? 0 : 100, false});
    };
    // The check matters for typed values, where a side without a party can still carry losses.
    if (ViewParty(scene.defender.party)) markers(scene.defender, true);
    markers(scene.attacker, false);
    return steps;
}
