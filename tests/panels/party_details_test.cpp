// The party details page: its values at their places from the party and weapon records.
#include "panels/party_details.h"

#include <string>

#include "panels/party_view.h"
#include "platform/codec/cp932.h"
#include "support/panels_fixture.h"

namespace {

// Party 10 is a helicopter unit off the map that carries parties 11 to 14. Its numbers are chosen
// to differ, so that a value taken from the wrong loadout or slot shows up as a wrong text.
class PartyDetailsTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        WeaponRecord& w = PutWeapon(1, "輸送ヘリ", 12);
        w.capacity = 6;
        w.moveType = 0;
        // 0xFFFF marks an armament slot as empty. Slots 1 to 3 stay that way, while slot 0 is
        // cleared and filled below.
        for (int k = 0; k < 4; ++k) w.armaments[k].kind = 0xFFFF;
        w.armaments[0] = ArmamentRecord{};
        StringToFixedField("gun", w.armaments[0].name, 16);
        w.armaments[0].kind = 4;
        w.armaments[0].range = 2;
        w.armaments[0].power[2] = 7;
        w.loadouts[0] = {{3, 0, 0, 0}, 6, 40};
        // The party uses loadout 2: ammunition 5, movement 9 and fuel 80. Reading loadout 0 by
        // mistake would give 3, 6 and 40.
        w.loadouts[2] = {{5, 0, 0, 0}, 9, 80};
        PutWeapon(2, "歩兵", 34).carriableBy = 0x040;
        // The reference is used again after further parties are put, so PutParty must leave
        // existing records where they are.
        PartyRecord& heli = PutParty(10, 1, "ヘリ隊", 255, 255);
        heli.loadout = 2;
        heli.fuel = 7;
        for (uint16_t i = 0; i < 4; ++i) {
            PutParty(static_cast<uint16_t>(11 + i), 2, ("cargo" + std::to_string(i)).c_str(), 255, 255);
            heli.cargo[i] = static_cast<uint16_t>(11 + i);
        }
        // Unused cargo slots hold 0xFFFF, because 0 is a valid party number.
        for (int i = 4; i < kMaxCargo; ++i) heli.cargo[i] = 0xFFFF;
        heli.cargoCount = 4;
    }
    // The text whose place starts at (x, y).
    std::string At(int x, int y) {
        for (const DetailsText& t : BuildPartyDetailsTexts(10))
            if (t.place.left == x && t.place.top == y) return Cp932ToUtf8(t.text);
        return "<none>";
    }
};

TEST_F(PartyDetailsTest, PartyValuesAndCarriedNamesStandAtTheirPlaces) {
    EXPECT_EQ(At(358, 3), "ヘリ隊");
    EXPECT_EQ(At(358, 19), "10");
    EXPECT_EQ(At(386, 52), "255") << "off the map";
    EXPECT_EQ(At(442, 52), "255");
    // Three names fit on a line, 140 apart, and the next line starts 19 lower, at 240.
    EXPECT_EQ(At(60, 221), "cargo0");
    EXPECT_EQ(At(200, 221), "cargo1");
    EXPECT_EQ(At(340, 221), "cargo2");
    EXPECT_EQ(At(60, 240), "cargo3") << "the fourth name goes on the second line";
    EXPECT_EQ(At(330, 69), "輸送ヘリ");
}

TEST_F(PartyDetailsTest, MovementFuelAndTheInvertedColumnFollowTheCurrentLoadout) {
    // The party has fuel 7 and its loadout allows movement 9, so the first number is 7.
    EXPECT_EQ(At(311, 126), "7/9") << "the smaller of fuel and movement, then movement";
    EXPECT_EQ(At(415, 127), "  7");
    EXPECT_EQ(At(433, 127), "/ 80");
    const RECT column = CurrentLoadoutColumn(2);
    // Columns are 20 wide, so loadout 2 starts at 382 + 2 * 20 = 422. The next test finds that
    // loadout's values at the same x.
    EXPECT_EQ(column.left, 382 + 40);
    EXPECT_EQ(column.right - column.left, 20);
    EXPECT_EQ(column.top, 264);
    EXPECT_EQ(column.bottom, 400);
}

TEST_F(PartyDetailsTest, EmptyArmamentsShowNashiAndDashes) {
    EXPECT_EQ(At(34, 286), "gun");
    EXPECT_EQ(At(206, 283), "7") << "power against ground";
    EXPECT_EQ(At(326, 283), "○") << "armament kind 4 splashes";
    EXPECT_EQ(At(422, 283), "5") << "ammunition of loadout 2";
    // Armament rows are 19 apart, with names 3 lower than the numbers: slot 1 has its name at y
    // 305 and its dashes at 302. The ammunition boxes run sideways instead, 42 apart.
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(At(34, 286 + 19 * k), "なし") << k;
        EXPECT_EQ(At(146, 283 + 19 * k), "--") << k;
        EXPECT_EQ(At(296, 283 + 19 * k), "--") << k;
        EXPECT_EQ(At(306 + 42 * k, 106), "--") << "ammunition box " << k;
    }
    // Movement and fuel of loadout 2 stand below the armament rows in the same column.
    EXPECT_EQ(At(422, 364), "9");
    EXPECT_EQ(At(422, 383), "80");
}

TEST_F(PartyDetailsTest, CargoSentenceIsCarryThenBoardingCutAfterTwoLines) {
    EXPECT_EQ(At(60, 184), "歩兵･民間人が、6部隊搭載可能です");
    // The weapon table is indexed by the weapon number itself, so entry 1 is the helicopter;
    // nation 1, by contrast, is entry 0 of its table.
    GetWeaponTable()[1].carriableBy = 0x7FF; // boards everything: the sentence runs past two lines
    const std::vector<std::string> lines = PartyCargoLines(10);
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this checks how the line
    // begins.
    EXPECT_EQ(Cp932ToUtf8(lines[0]).rfind("ﾍﾘｺﾌﾟﾀｰ･歩兵･民間人が、6部隊搭載可能です。空母･", 0), 0u) << "the helicopter now boards itself";
    // The lines are still CP932 here, so the limit of 66 counts bytes, which is 33 full-width
    // characters.
    EXPECT_LE(lines[1].size(), 66u);
    EXPECT_TRUE(BuildPartyDetailsTexts(0).empty()) << "a free slot";
    EXPECT_TRUE(BuildPartyDetailsTexts(900).empty());
}

} // namespace

#include "display/category_icons.h"
#include "display/palettes.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "shell/settings.h"
#include "support/info_window_fixture.h"

#include <QImage>

namespace {

// Based on the window fixture, unlike the page tests above, because the dialog needs the frame as
// its owner.
class PartyDetailsDialogTest : public InfoWindowFixture {};

// The dialog takes the page's size and ends with OK. With VELMORA_SHOT_HOLD_MS set it stays up
// that long first, so a real display can be captured.
TEST_F(PartyDetailsDialogTest, TakesThePagesSizeAndEndsWithOk) {
    WeaponRecord& w = PutWeapon(1, "M1A2 ｴｲﾌﾞﾗﾑｽ", 20);
    w.moveType = 3;
    w.ability = 0x81;
    w.handling = 0x09;
    w.targetClass = 2;
    for (int c = 0; c < 5; ++c) w.sight[c] = static_cast<uint16_t>(c + 1);
    for (int k = 0; k < 4; ++k) w.armaments[k].kind = 0xFFFF;
    StringToFixedField("120mm", w.armaments[0].name, 16);
    w.armaments[0].kind = 2;
    w.armaments[0].range = 1;
    w.armaments[0].power[2] = 9;
    w.loadouts[0] = {{20, 0, 0, 0}, 6, 50};
    // Party number 0 is a real party once its slot is filled; the page tests above leave that slot
    // free and get no texts for it.
    PartyRecord& p = PutParty(0, 1, "第1戦車中隊", 12, 15);
    p.fuel = 50;
    p.morale = 25;
    p.experience = 60;
    p.ammo[0] = 20;
    w.picture = 0; // the data set's real000f.bmp, 56 x 36
    SetDataPath(PATH_WEAPON, std::string(VELMORA_GAME_DIR) + "/real");
    SetDataPath(PATH_BACKGROUND, std::string(VELMORA_GAME_DIR) + "/realbg");
    LoadGamePalettes(frame_);
    LoadCategoryBitmap();
    RECT client{};
    int pictured = 0;
    ScriptDialogStep([&](HWND dialog) {
        GetClientRect(dialog, &client);
        // Marks the whole dialog for repainting, and UpdateWindow then paints it at once, so the
        // surface is complete before its pixels are read.
        InvalidateRect(dialog, nullptr, TRUE);
        UpdateWindow(dialog);
        // A reference to the dialog's own surface, not a copy, so it is used only inside this step
        // while the dialog is open.
        const QImage& page = *GetWindowSurface(dialog);
        const QRgb frame = page.pixel(150, 60); // the picture's frame beside the picture
        // Counts the pixels of the 56 x 36 picture area that differ from the frame colour. More
        // than half must differ, that is over 1008 of 2016, which leaves room for picture pixels
        // that happen to match.
        for (int y = 8; y < 8 + 36; ++y)
            for (int x = 30; x < 30 + 56; ++x) pictured += page.pixel(x, y) != frame ? 1 : 0;
        HoldForShot();
    });
    ScriptDialogPress(20001);
    EXPECT_EQ(ShowPartyDetails(frame_, 0), 0);
    EXPECT_EQ(client.right, 489);
    EXPECT_EQ(client.bottom, 436);
    EXPECT_GT(pictured, 56 * 36 / 2) << "the weapon's picture over its backdrop at (30, 8)";
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

} // namespace
