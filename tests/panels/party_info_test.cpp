// The selected-party popup: which party it shows, its texts and level bar, and the window made
// through the window table, painting its background and blank in fog.
#include "panels/party_info.h"

#include <QImage>

#include "platform/codec/cp932.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "rules/command_state.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "support/info_window_fixture.h"

namespace {

// Both parties start on cells that are in sight, party 3 free to move and party 4 bound to a site,
// so a test can take away one condition at a time.
class PartyInfoTest : public InfoWindowFixture {
protected:
    void SetUp() override {
        InfoWindowFixture::SetUp();
        GetAllianceAndFog();
        WeaponRecord& w = PutWeapon(1, "戦車", 20);
        // The target class picks the word of a cell's sight mask that counts for this weapon,
        // which is why See writes word 2.
        w.targetClass = 2;
        w.loadouts[0] = {{0, 0, 0, 0}, 6, 50};
        PartyRecord& p = PutParty(3, 1, "moving", 5, 5);
        // Fuel 4 is below the loadout's movement of 6, so the popup has to show the fuel.
        p.fuel = 4;
        p.morale = 30;
        PutParty(4, 1, "bound", 6, 6).status = kPartySiteBound;
        See(5, 5);
        See(6, 6);
    }
    void TearDown() override {
        // The command state is global; without the reset the next test would start with a party
        // already selected.
        GetCommandState() = CommandState{};
        InfoWindowFixture::TearDown();
    }
    static void GetAllianceAndFog() {
        GetMapHeader()->fogOfWar = 1;
        // Bit 0 is the bit that See sets in a cell, so a cell marked that way is in sight for
        // nation 1.
        GetNationTable()[0].allianceMask = 1;
    }
    static void See(int x, int y) { GetCellPtr(x, y)->sightMask[2] = 1; }
    // Moves nothing on the map: it makes the party the acting one, as if the player had selected
    // it.
    static void Move(uint16_t party) {
        GetCommandState().selection = kSelectParty;
        GetCommandState().actingParty = party;
    }
};

TEST_F(PartyInfoTest, ShowsTheMovingPartyUnlessItIsInFogOrSiteBound) {
    EXPECT_EQ(ChoosePartyInfoParty(), 0xFFFF) << "nothing moves and no party is pointed at";
    Move(3);
    EXPECT_EQ(ChoosePartyInfoParty(), 3);
    GetCellPtr(5, 5)->sightMask[2] = 0;
    EXPECT_EQ(ChoosePartyInfoParty(), 0xFFFF) << "in fog for the nation on move";
    GetCellPtr(5, 5)->sightMask[0] = 1;
    EXPECT_EQ(ChoosePartyInfoParty(), 0xFFFF) << "seen only in another class's word";
    // Party 4 stands on (6, 6), which is still in sight, so its status is the one reason left to
    // hide it.
    Move(4);
    EXPECT_EQ(ChoosePartyInfoParty(), 0xFFFF) << "site-bound";
    // Word 2 of the mask on (5, 5) is still 0, so party 3 shows again purely because fog is off.
    GetMapHeader()->fogOfWar = 0;
    Move(3);
    EXPECT_EQ(ChoosePartyInfoParty(), 3) << "no fog";
}

TEST_F(PartyInfoTest, TextsAndLevelBarOfTheShownParty) {
    const std::vector<InfoText> texts = BuildPartyInfoTexts(3);
    auto at = [&](int x, int y) {
        for (const InfoText& t : texts)
            if (t.at.x == x && t.at.y == y) return Cp932ToUtf8(t.text);
        // Wrapped in std::string because both returns of the lambda must have the same type.
        return std::string("<none>");
    };
    EXPECT_EQ(at(48, 6), "moving");
    EXPECT_EQ(at(48, 24), "戦車");
    EXPECT_EQ(at(132, 58), " 4") << "the smaller of fuel and movement";
    EXPECT_EQ(at(28, 74), "30");
    EXPECT_EQ(at(76, 74), "  4");
    EXPECT_EQ(at(132, 74), "10");
    EXPECT_TRUE(BuildPartyInfoTexts(0xFFFF).empty());
    // One box stands for 25 points of experience, so 250 fills all ten.
    const struct { uint16_t experience; int boxes; } levels[] = {{0, 0}, {25, 1}, {250, 10}};
    for (const auto& l : levels) {
        GetPartyTable()[3].experience = l.experience;
        EXPECT_EQ(PartyInfoLevelBoxes(3), l.boxes) << l.experience;
    }
}

TEST_F(PartyInfoTest, PopupOpensThroughTheTablePaintsAndRemembersTheShownParty) {
    Move(3);
    GetPartyTable()[3].experience = 250;
    ASSERT_EQ(OpenChildWindow(WIN_PARTYINFO), 1);
    HWND popup = GetChildWindow(WIN_PARTYINFO);
    ASSERT_NE(popup, nullptr);
    RECT client{};
    GetClientRect(popup, &client);
    EXPECT_EQ(client.right, kPartyInfoWidth);
    EXPECT_EQ(client.bottom, kPartyInfoHeight);
    // The refresh chooses the party again and UpdateWindow paints it; both must have run before
    // the shown party and the pixels are checked.
    SendMessage(popup, TKWM_REFRESH, 0, 0);
    UpdateWindow(popup);
    EXPECT_EQ(GetShownInfoParty(), 3);
    HoldForShot();
    // The pointer is used again after the second paint, so the popup has to keep the same surface
    // while it is open.
    const QImage* s = GetWindowSurface(popup);
    ASSERT_NE(s, nullptr);
    // Boxes are 8 apart starting at x 68, so the tenth begins at 68 + 72 = 140, and 4 more lands
    // inside it.
    const QRgb box = s->pixel(68 + 8 * 9 + 4, 48);
    EXPECT_NE(box & 0xFFFFFF, s->pixel(150, 86) & 0xFFFFFF) << "the tenth level box is filled";
    GetCellPtr(5, 5)->sightMask[2] = 0;
    SendMessage(popup, TKWM_REFRESH, 0, 0);
    UpdateWindow(popup);
    EXPECT_EQ(GetShownInfoParty(), 0xFFFF);
    EXPECT_NE(s->pixel(68 + 8 * 9 + 4, 48), box) << "blank in fog";
    // The window is open at this point, so toggling closes it.
    ToggleChildWindow(WIN_PARTYINFO);
    EXPECT_EQ(IsChildWindow(WIN_PARTYINFO), 0);
}

} // namespace
