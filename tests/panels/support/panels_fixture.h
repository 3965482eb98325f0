#pragma once
// A game state for the information windows' tests: the blocks allocated and zeroed, the string
// table of the built program, every weapon and party slot free.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "model/game_arenas.h"

class PanelsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Weapon `index` with the name (UTF-8) and class code; the rest of the record is zero.
    WeaponRecord& PutWeapon(uint16_t index, const char* name, uint16_t classCode);
    // Party `index` of the weapon at (x, y), full strength; the rest of the record is zero.
    PartyRecord& PutParty(uint16_t index, uint16_t weapon, const char* name, uint16_t x, uint16_t y);
};

// A CP932 buffer as UTF-8, for comparing with the texts of the cases.
std::string Utf8(const char* cp932);
