#pragma once
// The tiny map made ready for commands: nation 1 (a person) against nation 2 (the computer),
// nation 3 allied with nation 1, every hex of the map seen by everyone and shown in the view,
// and helpers that pick a party and move it as the move rules leave the command state.
#include <cstring>

#include "rules/command_state.h"
#include "tests/rules/tiny_map.h"

// Weapons the action tests add to the fixture's own.
enum ActionWeapon : uint16_t {
    kLauncher = 20,  // ground launcher, armament 1 fires kMissile up to 4 hexes
    kMissile = 21,   // the munition it launches
    kBomber = 22,    // low air, bombs adjacent sites with a kind-11 armament
    kEngineer = 23,  // ground, repairs and demolishes sites in place
    kCarrier = 24,   // ship of class 42 with room for 2
};

class ActionTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        ResetCommand();
        SetNation(1, kControllerPerson, 0x04);
        SetNation(2, kControllerComputer);
        SetNation(3, kControllerComputer, 0x01);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                for (int c = 0; c < 6; ++c)
                    Cell(x, y).sightMask[c] = 0x0F;
                GetViewCellTable()[y * kMapGrid + x].flags = kViewVisible;
            }
        }
        WeaponRecord& launcher = MakeWeapon(kLauncher, kTank);
        launcher.armaments[1] = launcher.armaments[0];
        launcher.armaments[1].range = 4;
        launcher.armaments[1].munition = kMissile;
        launcher.loadouts[1].ammo[1] = 2;
        WeaponRecord& missile = MakeWeapon(kMissile, kJet);
        missile.ability = 0x1000;
        missile.partyValue = 77;
        missile.loadouts[0] = LoadoutRecord{{1, 0, 0, 0}, 8, 20};
        WeaponRecord& bomber = MakeWeapon(kBomber, kHeli);
        bomber.ability = 0x1000;
        bomber.armaments[2] = bomber.armaments[0];
        bomber.armaments[2].kind = 11;
        bomber.loadouts[1].ammo[2] = 2;
        MakeWeapon(kEngineer, kRifles).ability = 0x0800;
        WeaponRecord& carrier = MakeWeapon(kCarrier, kFrigate);
        carrier.classCode = 42;
        carrier.capacity = 2;
    }
    void TearDown() override {
        ResetCommand();
        TinyMapTest::TearDown();
    }
    // A fresh game for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }
    static void ResetCommand() {
        GetCommandState() = CommandState{0xFFFF, 5, 255, 255, 255, 255, 255, 255, kSelectNothing, kNoCommand,
                                         0xFFFF, 5, 255, 255, 0};
        SetTargetMarking(0);
    }

    // A copy of weapon `like` under a new index.
    WeaponRecord& MakeWeapon(uint16_t index, uint16_t like) {
        std::memcpy(&Weapon(index), &Weapon(like), sizeof(WeaponRecord));
        return Weapon(index);
    }
    // Party `u` picked where it stands, as the move rules leave it in state 1.
    void Pick(uint16_t u) {
        CommandState& command = GetCommandState();
        command.actingParty = u;
        command.actingNation = GetPartyNation(u);
        command.sourceX = command.targetX = Party(u).x;
        command.sourceY = command.targetY = Party(u).y;
        command.selection = kSelectParty;
        SetSavedStartCell(Cell(Party(u).x, Party(u).y));
    }
    // The picked party walked to (x, y): state 2, the cell saved as it was before it came.
    void WalkTo(int x, int y) {
        CommandState& command = GetCommandState();
        SetSavedDestinationCell(Cell(x, y));
        command.targetX = command.afterX = static_cast<uint16_t>(x);
        command.targetY = command.afterY = static_cast<uint16_t>(y);
        command.selection = kSelectDestination;
        Cell(x, y).party = command.actingParty;
    }
    // The command's target party, as a click on it sets it.
    void Target(uint16_t u) {
        CommandState& command = GetCommandState();
        command.targetParty = u;
        command.targetNation = GetPartyNation(u);
        command.targetPartyX = Party(u).x;
        command.targetPartyY = Party(u).y;
    }
    bool Marked(int x, int y) { return GetViewCellTable()[y * kMapGrid + x].flags & kViewTargetMark; }
};
