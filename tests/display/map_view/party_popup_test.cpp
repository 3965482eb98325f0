// The popup of the parties at a hex, in a running game: which parties it lists, the carriers'
// submenus, the choice through the canvas's messages, and the cases that show no popup.
#include <gtest/gtest.h>

#include <set>

#include "display/current_hex.h"
#include "display/map_view.h"
#include "display/dib_image.h"
#include "display/party_popup.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "rules/command_state.h"
#include "support/map_view_game.h"

namespace {

// Checks which parties the popup of a hex lists, which id stands for which party, and what a
// choice does to the command state. The fixture finds an empty Blue site and gathers four Blue
// parties there; each test then puts them on the hex, into the site or aboard a carrier, sets the
// current hex and builds the popup. The last test needs no game and draws one menu item into an
// image. Pump dispatches queued messages, so that a choice still in the queue takes effect before
// the checks.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

class PartyPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Begun());
        // A Blue site without a built-in party (not a missile base or fortress) and nothing on it,
        // and four Blue parties brought to it.
        for (int i = 0; i < kMapGrid * kMapGrid && siteHex_ < 0; ++i) {
            // The site number has to be below kSiteCount, because Cell().site indexes the site
            // table from here on.
            const CellRecord& c = GetCellTable()[i];
            if (c.siteOwner == 1 && c.site < kSiteCount && c.party == kNoIndex && c.terrain != 38 && c.terrain != 41)
                siteHex_ = i;
        }
        // Stops before a siteHex_ of -1 is turned into coordinates and used as a cell index.
        ASSERT_GE(siteHex_, 0);
        x_ = siteHex_ % kMapGrid;
        y_ = siteHex_ / kMapGrid;
        SiteRecord& site = GetSiteTable()[Cell().site];
        // Empties the site, so the popup can list just the parties a test puts in.
        for (uint16_t& slot : site.parties) slot = kNoIndex;
        for (uint16_t i = 0; i < 200 && free_.size() < 4; ++i) {
            PartyRecord& p = GetPartyTable()[i];
            // The test of p.x also protects the cell lookup below, which would otherwise run with
            // a column beyond the map.
            if (p.weapon == kNoIndex || p.x >= kMapGrid || (p.status & (kPartyHeld | kPartyDisabled | kPartySiteBound)))
                continue;
            // The old cell is cleared only if it names this party; another party may be standing
            // there while this one is inside a site.
            if (GetCellTable()[p.y * kMapGrid + p.x].party == i) GetCellTable()[p.y * kMapGrid + p.x].party = kNoIndex;
            // Flags and cargo are cleared together, so that no party claims to carry something its
            // cargo list no longer holds.
            p.status &= static_cast<uint16_t>(~(kPartyActed | kPartyNotOnMap | kPartyCarrying));
            p.cargoCount = 0;
            for (uint16_t& c : p.cargo) c = kNoIndex;
            // Only the party's own position changes. Neither the cell nor a site slot names it
            // until a test calls StandOnHex, PutInSite or Load.
            p.x = static_cast<uint16_t>(x_);
            p.y = static_cast<uint16_t>(y_);
            free_.push_back(i);
        }
        ASSERT_EQ(free_.size(), 4u);
    }
    CellRecord& Cell() { return GetCellTable()[siteHex_]; }
    SiteRecord& Site() { return GetSiteTable()[Cell().site]; }
    void StandOnHex(uint16_t party) { Cell().party = party; }
    // Slot and status flag are set together, so the site and the party agree that it is inside.
    void PutInSite(int slot, uint16_t party) {
        Site().parties[slot] = party;
        GetPartyTable()[party].status |= kPartyStowed;
    }
    // Links both sides: the carrier gets the cargo's index, a higher count and its flag, the cargo
    // gets its flag and the carrier's index. The next free place is cargoCount, so cargo fills the
    // list from 0 without gaps.
    void Load(uint16_t carrier, uint16_t cargo) {
        PartyRecord& k = GetPartyTable()[carrier];
        k.cargo[k.cargoCount++] = cargo;
        k.status |= kPartyCarrying;
        GetPartyTable()[cargo].status |= kPartyCarried;
        GetPartyTable()[cargo].carrier = carrier;
    }
    // Entries with id 0 are separators and are skipped. As a set it ignores order and repeats, so
    // a party listed twice counts once.
    std::set<uint16_t> Listed(const PartyPopup& popup, int menu) {
        std::set<uint16_t> parties;
        for (const PopupEntry& e : popup.menus[static_cast<size_t>(menu)])
            if (e.id != 0) parties.insert(e.party);
        return parties;
    }

    MapViewGame game_;
    // Row by row cell number, y_ * kMapGrid + x_; -1 until SetUp has found a site.
    int siteHex_ = -1;
    int x_ = 0;
    int y_ = 0;
    std::vector<uint16_t> free_;
};

TEST_F(PartyPopupTest, ListsTheHexPartyAndTheSitesPartiesAndReturnsTheOneChosen) {
    StandOnHex(free_[0]);
    PutInSite(0, free_[1]);
    PutInSite(3, free_[2]);
    SetCurrentHex(x_, y_, 0);
    PartyPopup popup;
    ASSERT_TRUE(BuildPartyPopup(free_[0], kNoIndex, &popup));
    EXPECT_EQ(Listed(popup, 0), (std::set<uint16_t>{free_[0], free_[1], free_[2]}));
    EXPECT_EQ(popup.menus[0][1].id, 0u) << "a separator between the hex and the site";

    // Through the canvas: the click shows it, the person chooses the second site party.
    UINT chosen = 0;
    // The id is read from the popup built above and used to answer the one the click builds, which
    // relies on equal ids for an unchanged hex.
    for (const PopupEntry& e : popup.menus[0])
        if (e.party == free_[2]) chosen = e.id;
    // The answer has to be waiting before the click, since the click brings up the menu.
    ScriptPopupMenuAnswer(chosen);
    MapViewGame::ClickHex(x_, y_);
    Pump();
    EXPECT_EQ(GetCommandState().actingParty, free_[2]);
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectParty});
    EXPECT_EQ(GetCurrentParty(), free_[2]);
}

TEST_F(PartyPopupTest, ACarriersCargoSitsInItsSubmenuWithEveryIdNamingItsOwnParty) {
    // A loaded carrier on its own site together with another party in the site: the ids of the
    // cargo do not shift with the site's count.
    StandOnHex(free_[0]);
    Load(free_[0], free_[1]);
    Load(free_[0], free_[2]);
    PutInSite(0, free_[3]);
    SetCurrentHex(x_, y_, 0);
    PartyPopup popup;
    ASSERT_TRUE(BuildPartyPopup(free_[0], kNoIndex, &popup));
    ASSERT_EQ(popup.menus.size(), 2u);
    // The value is an index into popup.menus: the carrier's entry in the main menu opens menus[1].
    EXPECT_EQ(popup.menus[0][0].submenu, 1);
    EXPECT_EQ(popup.menus[1][0].party, free_[0]) << "the carrier heads its own submenu";
    EXPECT_EQ(popup.menus[1][0].id, popup.menus[0][0].id) << "with its own id";
    EXPECT_EQ(Listed(popup, 1), (std::set<uint16_t>{free_[0], free_[1], free_[2]}));
    std::set<UINT> ids;
    // The carrier is left out because its id appears twice on purpose, in the main menu and at the
    // head of its submenu.
    for (const auto& menu : popup.menus)
        for (const PopupEntry& e : menu)
            if (e.id != 0 && e.party != free_[0]) {
                EXPECT_TRUE(ids.insert(e.id).second) << "ids are unique";
            }
    EXPECT_EQ(PickPopupParty(popup, popup.menus[1][0].id), free_[0]) << "choosing the head picks the carrier";
    // Ids just below the first one and far above the last one belong to no entry and give
    // kNoIndex.
    EXPECT_EQ(PickPopupParty(popup, kPopupFirstId - 1), kNoIndex);
    EXPECT_EQ(PickPopupParty(popup, kPopupFirstId + 50), kNoIndex);
}

TEST_F(PartyPopupTest, NoPopupForOnePartyAloneAndTheOnlySitePartyIsPickedDirectly) {
    StandOnHex(free_[0]);
    SetCurrentHex(x_, y_, 0);
    PartyPopup popup;
    EXPECT_FALSE(BuildPartyPopup(free_[0], kNoIndex, &popup)) << "one party on the hex, nothing in the site";

    // Now the hex is empty and one party is inside, in slot 2, with the slots before it empty. The
    // result is again false, but this time a party has been picked, so false alone does not mean
    // that nothing happened.
    Cell().party = kNoIndex;
    PutInSite(2, free_[1]);
    SetCurrentHex(x_, y_, 0);
    EXPECT_FALSE(BuildPartyPopup(kNoIndex, kNoIndex, &popup));
    EXPECT_EQ(GetCurrentParty(), free_[1]) << "the single party inside becomes the current party";
}

TEST_F(PartyPopupTest, HostilePartiesInsideTheSiteAreLeftOut) {
    uint16_t red = kNoIndex;
    for (uint16_t i = 200; i < 400 && red == kNoIndex; ++i)
        if (GetPartyTable()[i].weapon != kNoIndex) red = i;
    ASSERT_NE(red, kNoIndex);
    // Just bit 0 stays set, so Red is no ally of Blue, whatever the game began with.
    GetNationTable()[0].allianceMask = 0x1;
    StandOnHex(free_[0]);
    // Red's party is entered in the slot while its own position stays where it was; the popup has
    // to drop it even though the site names it.
    PutInSite(0, red);
    PutInSite(1, free_[1]);
    SetCurrentHex(x_, y_, 0);
    PartyPopup popup;
    ASSERT_TRUE(BuildPartyPopup(free_[0], kNoIndex, &popup));
    EXPECT_EQ(Listed(popup, 0), (std::set<uint16_t>{free_[0], free_[1]}));
}

// A name of sixteen half-width characters ("F-15E ｽﾄﾗｲｸｲｰｸﾞﾙ") is cut where the strength begins:
// the two columns before the strength stay blank and the strength is drawn.
TEST(PartyMenuItem, ALongNameStopsShortOfTheStrength) {
    // A grey ramp, so that each palette index is also its brightness.
    RGBQUAD table[256] = {};
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    DibImage image(nullptr, 172, 20, table);
    std::fill(image.GetBits(), image.GetBits() + image.GetStride() * 20, uint8_t{255});
    PopupEntry entry;
    entry.party = kNoIndex;
    // Tabs divide the fields: the name first, then the strength, 10.
    entry.text = Utf8ToCp932("F-15E ｽﾄﾗｲｸｲｰｸﾞﾙ\t10\t未\t");
    ASSERT_TRUE(DrawOnDib(&image, [&](HDC dc) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 172, 20};
        // The item carries the address of the entry, so the entry has to live until the drawing is
        // done.
        item.itemData = reinterpret_cast<uintptr_t>(&entry);
        DrawPartyMenuItem(&item);
    }));
    const uint8_t background = *image.GetPixelPtr(168, 18); // the filled window colour below the text
    // Comes to 126: the name is looked for in columns 20 to 59, the gap in 124 and 125, the
    // strength in 126 to 139.
    const int strengthX = 20 + 172 - 66;
    const auto inked = [&](int left, int right) {
        // Returns at the first pixel that differs from the background; the two top rows are not
        // looked at.
        for (int x = left; x < right; ++x)
            for (int y = 2; y < 20; ++y)
                if (*image.GetPixelPtr(x, y) != background) return true;
        return false;
    };
    EXPECT_TRUE(inked(20, 60)) << "the name is drawn";
    EXPECT_FALSE(inked(strengthX - 2, strengthX)) << "the name runs into the strength";
    EXPECT_TRUE(inked(strengthX, strengthX + 14)) << "the strength is drawn";
}

} // namespace
