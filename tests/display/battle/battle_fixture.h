#pragma once
// Battles for the battle displays: two hostile nations (1 played by a person here, 2 by the
// computer) on a small plain, two weapons of their own, the built pictures and templates, the
// manual clock and forced activation, and a reader of the strength rows a picture shows.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "model/game_arenas.h"
#include "platform/win_types.h"
#include "rules/battle_record.h"

// A pixel reader of a picture: the colour (any form) at (x, y).
using PixelAt = std::function<uint32_t(int x, int y)>;

class BattleDisplayTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A party of `weapon` for nation 1 or 2 at (x, y) with that strength.
    // Frees every party slot.
    static void ClearParties();
    static uint16_t AddParty(int nation, uint16_t weapon, int x, int y, int strength);
    // A record of a battle between the two parties (defender 0xFFFF: none), with the machines
    // each side's fire destroys.
    static BattleRecord Record(uint16_t attacker, uint16_t defender, int attackerKills, int defenderKills);
    static void SetOption(int option, int value);
    // Whether the main frame (a stand-in window) and the program count as active.
    void SetActive(bool frameActive, bool appActive);

    static constexpr uint16_t kFighter = 1;
    static constexpr uint16_t kTank = 3;

private:
    HWND frame_ = nullptr;
};

// A battle of two tanks: nation 1's eight against nation 2's six; the attacker's fire destroys 3,
// the defender's 2.
class TankBattleTest : public BattleDisplayTest {
protected:
    void SetUp() override;
    BattleRecord record_{};
};

// What the window shows now (its pending paint done), copied.
QImage ShownOnScreen(HWND window);
PixelAt ScreenPixels(const QImage& image);

// How many of the ten 16-pixel squares at place(i) differ between two pictures.
using PlaceOf = POINT (*)(bool defender, int i);
int ChangedPlaces(const PixelAt& before, const PixelAt& after, PlaceOf place, bool defender);
// The same for the icon places of a strength row of the forecast or result face.
int ChangedIconPlaces(const PixelAt& before, const PixelAt& after, bool defender);
// How many icon places of the row hold anything but the row's white ground.
int FilledIconPlaces(const PixelAt& picture, uint32_t white, bool defender);
