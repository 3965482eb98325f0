/*
 * Gives each test an empty game state and fills single weapon or party slots on request. SetUp
 * must allocate the arenas before it touches the tables, and TearDown frees them, so the
 * references handed out by the two Put methods are good for one test only.
 */
#include "support/panels_fixture.h"

#include <cstring>

#include "platform/codec/cp932.h"
#include "platform/win_resources.h"

void PanelsFixture::SetUp() {
    SetResourceFolder(VELMORA_GAME_DIR "/resources");
    ASSERT_EQ(AllocGameArenas(), 1);
    WeaponRecord* weapons = GetWeaponTable();
    // A zeroed slot would read as class 0 and a zeroed party as weapon 0, so free slots need
    // 0xFFFF.
    for (int i = 0; i < kWeaponCount; ++i) weapons[i].classCode = 0xFFFF;
    PartyRecord* parties = GetPartyTable();
    for (int i = 0; i < kPartyCount; ++i) parties[i].weapon = 0xFFFF;
}

void PanelsFixture::TearDown() { FreeGameArenas(); }

WeaponRecord& PanelsFixture::PutWeapon(uint16_t index, const char* name, uint16_t classCode) {
    WeaponRecord& weapon = GetWeaponTable()[index];
    weapon = WeaponRecord{};
    StringToFixedField(Utf8ToCp932(name), weapon.name, sizeof(weapon.name));
    weapon.classCode = classCode;
    return weapon;
}

PartyRecord& PanelsFixture::PutParty(uint16_t index, uint16_t weapon, const char* name, uint16_t x, uint16_t y) {
    PartyRecord& party = GetPartyTable()[index];
    party = PartyRecord{};
    StringToFixedField(Utf8ToCp932(name), party.name, sizeof(party.name));
    party.weapon = weapon;
    party.strength = 10;
    party.x = x;
    party.y = y;
    party.carrier = 0xFFFF;
    return party;
}

std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }
