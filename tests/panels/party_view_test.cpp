/*
 * Checks how the party windows colour their figures and which nation they show. ValueColor grades
 * a value against its maximum, and GetPartyValueColor finds both for a party before giving a
 * colour. One test resolves the caution colour through the loaded game palette and measures its
 * contrast against the row backgrounds. The view nation depends on the game-active word, which the
 * fixture clears after each test.
 */
#include "panels/party_view.h"

#include <algorithm>
#include <cmath>

#include "display/palettes.h"
#include "model/game_arenas.h"
#include "shell/game_state_words.h"
#include "support/panels_fixture.h"

namespace {

class PartyViewTest : public PanelsFixture {
protected:
    // The game-active word is shared state, so it is cleared even when a test stops early; the
    // next test may expect no game.
    void TearDown() override {
        SetGameActive(0);
        PanelsFixture::TearDown();
    }
};

// Both limits are whole-number divisions and belong to the lower band. With a maximum of 30 they
// are 6 and 18, so 6 is low, 18 is caution and 19 takes the text colour.
TEST_F(PartyViewTest, ValueColourFallsAtTwoAndSixTenths) {
    const COLORREF text = 0x123456;
    const struct { unsigned value, maximum; COLORREF colour; } cases[] = {
        {0, 10, kValueLowColor},  {2, 10, kValueLowColor},      {3, 10, PALETTEINDEX(0xF1)},
        {6, 10, PALETTEINDEX(0xF1)}, {7, 10, text},             {6, 30, kValueLowColor},
        {18, 30, PALETTEINDEX(0xF1)}, {19, 30, text},           {1, 4, PALETTEINDEX(0xF1)}, // 4 x 2 / 10 = 0
        {0, 0, kValueLowColor},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueColor(c.value, c.maximum, text), c.colour) << c.value << "/" << c.maximum;
}

// Relative luminance of a colour (sRGB), for a contrast ratio as print on a background has it.
double Luminance(int r, int g, int b) {
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
// Puts the lighter colour on top, so the order of the arguments does not matter; black and white
// give 1.05 / 0.05 = 21.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A figure running low is drawn in a game colour; as the built palette holds it, the figure reads
// on the white rows and the selected row (0xFFE096) of the party windows.
TEST_F(PartyViewTest, ALowFiguresColourReadsOnTheRowsItIsDrawnOn) {
    // 6 of 10 lies exactly on the upper limit and gives the caution colour. The index is checked
    // before the palette is loaded, so a failed assertion leaves no palette behind.
    const COLORREF caution = ValueColor(6, 10, 0);
    ASSERT_EQ(caution >> 24, 1u) << "a palette index";
    LoadGamePaletteFile(nullptr, VELMORA_GAME_DIR "/ter32.bmp");
    const RGBQUAD c = GetGameColorTable()[caution & 0xFF];
    const double figure = Luminance(c.rgbRed, c.rgbGreen, c.rgbBlue);
    EXPECT_GE(Contrast(figure, Luminance(255, 255, 255)), 3.0) << "on a white row";
    EXPECT_GE(Contrast(figure, Luminance(0x96, 0xE0, 0xFF)), 3.0) << "on the selected row";
    DeleteGamePalette();
}

TEST_F(PartyViewTest, PartyValueColourReadsTheKindsValueAndMaximum) {
    WeaponRecord& weapon = PutWeapon(3, "w", 20);
    weapon.loadouts[1].fuel = 100;
    PartyRecord& party = PutParty(7, 3, "p", 1, 1);
    party.strength = 2;
    party.morale = 30;
    // Selects loadouts[1], whose capacity is 100; fuel 50 is then above 20 and not above 60, which
    // gives the caution colour.
    party.loadout = 1;
    party.fuel = 50;
    EXPECT_EQ(GetPartyValueColor(nullptr, 7, kValueStrength), kValueLowColor);
    EXPECT_EQ(GetPartyValueColor(nullptr, 7, kValueMorale), GetPartyValueColor(nullptr, 8, kValueMorale)); // text colour
    EXPECT_EQ(GetPartyValueColor(nullptr, 7, kValueFuel), PALETTEINDEX(0xF1));
    const struct { uint16_t move, ability; COLORREF colour; } crossings[] = {
        {2, 0x20, 0xFF0000}, {2, 0x40, 0xFF0000}, {2, 0x90, 0xFF7700}, {2, 0x10, 0xFF7700}, {0, 0x20, 0}, {2, 0, 0}};
    // For this kind the number passed is the weapon's, 3, not a party slot. A colour of 0 in the
    // table stands for the plain text colour, read from free slot 8.
    for (const auto& c : crossings) {
        weapon.moveType = c.move;
        weapon.ability = c.ability;
        EXPECT_EQ(GetPartyValueColor(nullptr, 3, kValueCrossing), c.colour ? c.colour : GetPartyValueColor(nullptr, 8, kValueMorale));
    }
}

TEST_F(PartyViewTest, ViewNationIsTheNationOnMoveOnlyWhenAPersonPlaysIt) {
    NationRecord* nations = GetNationTable();
    nations[0].controller = kControllerComputer;
    nations[1].controller = kControllerPerson2;
    nations[2].controller = kControllerPerson;
    nations[3].controller = kControllerPerson;
    EXPECT_EQ(GetViewNation(), 0); // no game
    SetGameActive(2);
    // Nations count from 1 but records from 0. With 2 or 1 on the move the answer is 3, the first
    // nation under kControllerPerson; kControllerPerson2 does not count as one.
    const struct { uint16_t onMove; int view; } cases[] = {{4, 4}, {3, 3}, {2, 3}, {1, 3}};
    for (const auto& c : cases) {
        GetMapHeader()->nationOnMove = c.onMove;
        EXPECT_EQ(GetViewNation(), c.view) << c.onMove;
    }
    nations[2].controller = kControllerComputer;
    nations[3].controller = kControllerComputer;
    GetMapHeader()->nationOnMove = 1;
    EXPECT_EQ(GetViewNation(), 5); // nobody plays here
}

} // namespace
