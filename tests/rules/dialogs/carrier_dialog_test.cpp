// The carrier choice: its candidates and their rows, what OK may choose, and how rows are painted.
#include <cstring>
#include <vector>

#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/gdi_draw.h"
#include "rules/command_state.h"
#include "rules/dialogs/carrier_dialog.h"
#include "rules/rule_constants.h"
#include "rules/rule_dialogs.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

constexpr uint16_t kCarrierShip = 20;   // class 42: takes parties carriable by flag 0x01
constexpr uint16_t kLandingShip = 21;   // class 44: only on shoals or in ports
constexpr uint16_t kSupplyTruck = 22;   // carries nothing
constexpr int kList = 24006;
constexpr int kOk = 20001;

// One list row as a test sees it: its text in UTF-8 and the unpacked value stored with it.
struct Row {
    std::string text;
    CarrierRowItem item;
};

// Reads the rows back from the list box itself. Its text is in code page 932 and is converted so
// that it can be compared with the UTF-8 literals of this file. A row's text must fit in 128 bytes
// with its terminator.
std::vector<Row> ListRows(HWND dialog) {
    std::vector<Row> rows;
    HWND list = GetDlgItem(dialog, kList);
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        const auto data = static_cast<uintptr_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        rows.push_back({Cp932ToUtf8(text), UnpackCarrierRowItem(data)});
    }
    return rows;
}

// LB_SETCURSEL does not make a list box send LBN_SELCHANGE, so the notification is sent by hand.
// Without it the dialog would not learn of the new row and OK would keep its old state.
void SelectRow(HWND dialog, int row) {
    SendDlgItemMessage(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, kList)));
}

class CarrierDialogTest : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        SetNation(1, kControllerPerson);
        Define(kCarrierShip, "carrier", 42, 4);
        // The weapons are defined before any party is added, so AddParty already works with the
        // new classes and capacities.
        Define(kLandingShip, "landing ship", 44, 2);
        Define(kSupplyTruck, "supply truck", 33, 0);
        // Flag 0x01 is what lets the acting helicopter board the two parties of class 42.
        Weapon(kHeli).carriableBy = 0x01 | 0x08;
        site = AddSite(kSmallCityType, 3, 3, 1);
        acting = AddParty(1, kHeli, 3, 3);
        onHex = AddParty(1, kCarrierShip, 3, 3);
        // The places 0, 1 and 2 set the order of the rows that follow the party on the hex.
        landing = AddInSite(kLandingShip, 0);
        truck = AddInSite(kSupplyTruck, 1);
        spare = AddInSite(kCarrierShip, 2);
        // This replaces the stowed status given by AddInSite. The party still holds its place in
        // the site, so it is listed, marked as having acted, and may be boarded all the same.
        Party(spare).status = kPartyActed;
        // The carrier on the hex already carries the acting party and one more.
        const uint16_t other = AddParty(1, kRifles, 3, 3);
        Party(onHex).cargo[0] = other;
        Party(onHex).cargo[1] = acting;
        // The count of 2 includes the acting party, which the list leaves out, so the row is
        // expected to read 1/4.
        Party(onHex).cargoCount = 2;
        Party(onHex).status = kPartyCarrying;

        CommandState& state = GetCommandState();
        // Source and target are the same hex and the selection is kSelectParty, so the order
        // stands before any move. The saved start cell then describes the hex.
        state.actingParty = acting;
        state.sourceX = state.targetX = 3;
        state.sourceY = state.targetY = 3;
        state.selection = kSelectParty;
        // AddInSite has cleared the party of the live cell, so the party on the hex is written
        // into the copy by hand before it is saved.
        CellRecord before = Cell(3, 3);
        before.party = onHex;
        before.site = site;
        SetSavedStartCell(before);
    }
    // Starts from a copy of the frigate, so fields not set here keep usable values. The name has
    // to fit in the 16 bytes cleared for it.
    void Define(uint16_t weapon, const char* name, uint16_t classCode, uint16_t capacity) {
        Weapon(weapon) = Weapon(kFrigate);
        std::memset(Weapon(weapon).name, 0, 16);
        std::memcpy(Weapon(weapon).name, name, std::strlen(name));
        Weapon(weapon).classCode = classCode;
        Weapon(weapon).capacity = capacity;
    }
    // Puts a party into a site place, overwriting what the place held. The cell is cleared
    // afterwards, so that the party counts as being in the site and not on the hex.
    uint16_t AddInSite(uint16_t weapon, int place) {
        const uint16_t u = AddParty(1, weapon, 3, 3);
        Party(u).status = kPartyStowed;
        Site(site).parties[place] = u;
        Cell(3, 3).party = kNoIndex;
        return u;
    }
    // The saved start cell without a party on the hex.
    void NoPartyOnHex() {
        CellRecord before = GetSavedStartCell();
        before.party = kNoIndex;
        SetSavedStartCell(before);
    }
    uint16_t site = 0, acting = 0, onHex = 0, landing = 0, truck = 0, spare = 0;
};

TEST_F(CarrierDialogTest, ListsTheHexPartyThenTheSitePlacesWithLoadAndEligibility) {
    ScriptDialogStep([this](HWND d) {
        const std::vector<Row> rows = ListRows(d);
        ASSERT_EQ(rows.size(), 4u);
        // The columns are name, strength, whether the party has acted, and load over capacity. A
        // carrier with capacity 0, like the truck, gets blanks for the load. The row of the party
        // on the hex ends in one more tab than the others.
        EXPECT_EQ(rows[0].text, "carrier\t10\t未\t1/4\t") << "the acting party aboard is not counted";
        EXPECT_EQ(rows[1].text, "landing ship\t10\t未\t0/2");
        EXPECT_EQ(rows[2].text, "supply truck\t10\t未\t     ");
        EXPECT_EQ(rows[3].text, "carrier\t10\t済\t0/4");
        const uint16_t parties[] = {onHex, landing, truck, spare};
        // The landing ship has room, but a small city is neither a shoal nor a port. The truck
        // carries nothing. Having acted does not rule out the last carrier.
        const uint8_t eligible[] = {1, 0, 0, 1};
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].item.party, parties[i]) << i;
            EXPECT_EQ(rows[i].item.eligible, eligible[i]) << i;
            EXPECT_EQ(rows[i].item.nation, 1) << i;
        }
        EXPECT_EQ(rows[1].item.classCode, 44);
        EXPECT_EQ(SendDlgItemMessage(d, kList, LB_GETCURSEL, 0, 0), 0) << "the first eligible row";
        EXPECT_TRUE(ItemEnabled(d, kOk));
    });
    // OK is pressed without touching the list, so the answer comes from the row selected at
    // opening.
    ScriptDialogPress(kOk);
    EXPECT_EQ(ChooseCarrier(), onHex);
    EXPECT_EQ(CallsStartingWith("tool and command").size(), 2u);
}

TEST_F(CarrierDialogTest, OkAndDoubleClickChooseOnlyEligibleRows) {
    ScriptDialogStep([](HWND d) {
        SelectRow(d, 1);
        EXPECT_FALSE(ItemEnabled(d, kOk)) << "a row that may not be boarded";
        // The command is sent straight to the dialog, since clicking a disabled button would send
        // none. This shows that the handler checks the row itself and does not rely on the
        // button's state.
        SendMessage(d, WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED), 0);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(kList, LBN_DBLCLK), 0);
        EXPECT_TRUE(IsWindowVisible(d)) << "nothing chosen";
        SelectRow(d, 3);
        EXPECT_TRUE(ItemEnabled(d, kOk));
        // On an eligible row a double click does the work of OK and closes the dialog, so this has
        // to be the last action of the step.
        SendMessage(d, WM_COMMAND, MAKEWPARAM(kList, LBN_DBLCLK), 0);
    });
    EXPECT_EQ(ChooseCarrier(), spare);

    ScriptDialogPress(20002);
    EXPECT_EQ(ChooseCarrier(), kDialogCancelled);
    ScriptDialogStep([](HWND d) { PressCloseBox(d); });
    EXPECT_EQ(ChooseCarrier(), kDialogCancelled);
    // An empty queue proves that each of the three calls opened a dialog and used up its script.
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(CarrierDialogTest, CaptionAndCancelFollowTheLanguage) {
    struct Case {
        WORD language;
        const char* caption;
        const char* cancel;
    };
    // The resource language outlives the test, so it is put back at the end. The checks in between
    // are not fatal, so a failed one does not skip that.
    const WORD before = GetResourceLanguage();
    // The English dialog is expected to have an empty caption, while its cancel button is
    // translated.
    for (const Case& c : {Case{LANG_JAPANESE, "搭載／着艦", "ｷｬﾝｾﾙ"}, Case{LANG_ENGLISH, "", "Cancel"}}) {
        SetResourceLanguage(c.language);
        ScriptDialogStep([&c](HWND d) {
            char caption[64] = {};
            GetWindowText(d, caption, sizeof caption);
            EXPECT_EQ(Cp932ToUtf8(caption), c.caption);
            EXPECT_EQ(ItemText(d, 20002), c.cancel);
        });
        ScriptDialogPress(20002);
        EXPECT_EQ(ChooseCarrier(), kDialogCancelled);
    }
    SetResourceLanguage(before);
}

TEST_F(CarrierDialogTest, TheActingPartyIsNoCandidateAndNoEligibleRowLeavesOkOff) {
    CellRecord before = GetSavedStartCell();
    // With the acting party recorded as the party on the hex, that row must drop out, since a
    // party cannot board itself. Removing the spare carrier then leaves two rows, neither of them
    // eligible.
    before.party = acting;
    SetSavedStartCell(before);
    Site(site).parties[2] = kNoIndex;
    ScriptDialogStep([](HWND d) {
        EXPECT_EQ(ListRows(d).size(), 2u) << "landing ship and truck";
        // LB_ERR means that no row is selected: the dialog does not fall back to an ineligible
        // one.
        EXPECT_EQ(SendDlgItemMessage(d, kList, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_FALSE(ItemEnabled(d, kOk));
        // OK sent by hand must leave the dialog open, so the close box is what ends it.
        SendMessage(d, WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED), 0);
        EXPECT_TRUE(IsWindowVisible(d));
        PressCloseBox(d);
    });
    EXPECT_EQ(ChooseCarrier(), kDialogCancelled);
}

TEST_F(CarrierDialogTest, RowsPaintSelectionAndEligibilityColours) {
    // An 8-bit picture whose colour table holds the row colours exactly (the rest far from them).
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 240, 18, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    // RGBQUAD lists blue, green, red, so the third entry is red and the fourth is blue 255, green
    // 224, red 150. As a COLORREF, with blue in the high byte, that is 0xFFE096, the background
    // expected for a selected row.
    const RGBQUAD table[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {255, 224, 150, 0}};
    RGBQUAD colors[256];
    for (int i = 0; i < 256; ++i) colors[i] = i < 4 ? table[i] : RGBQUAD{40, 120, 40, 0};
    std::memcpy(block.data() + sizeof(BITMAPINFOHEADER), colors, sizeof colors);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    // The DC's first bitmap is kept, because ours must be deselected before it can be deleted.
    HGDIOBJ old = SelectObject(dc, bitmap);
    ScriptDialogStep([&](HWND d) {
        struct Case {
            int row;
            UINT state;
            COLORREF background;
            bool redText;
        };
        // The four cases show that the two properties are independent: selection changes only the
        // background and eligibility only the text colour. They share one bitmap, so an unselected
        // row must also paint over the selected background left from the case before.
        const Case cases[] = {{0, ODS_SELECTED, 0xFFE096, false}, {0, 0, RGB(255, 255, 255), false},
                              {1, 0, RGB(255, 255, 255), true}, {1, ODS_SELECTED, 0xFFE096, true}};
        for (const Case& c : cases) {
            // The row is painted by calling DrawCarrierRow with a hand-made item, which directs it
            // to the test's bitmap. The item data comes from the real list, as eligibility is
            // stored there.
            DRAWITEMSTRUCT item{};
            item.CtlID = kList;
            item.itemID = static_cast<UINT>(c.row);
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = c.state;
            item.hwndItem = GetDlgItem(d, kList);
            item.hDC = dc;
            item.rcItem = RECT{0, 0, 240, 18};
            item.itemData = static_cast<uintptr_t>(SendDlgItemMessage(d, kList, LB_GETITEMDATA, item.itemID, 0));
            DrawCarrierRow(item);
            // The top right corner lies clear of the text, so it shows the plain background.
            EXPECT_EQ(GetPixel(dc, 239, 0), c.background) << c.row << " " << c.state;
            bool red = false;
            bool black = false;
            // Scans part of the row where the name is drawn. Exactly one of red and black must
            // turn up, so text in mixed colours fails as well.
            for (int x = 16; x < 60; ++x) {
                for (int y = 0; y < 18; ++y) {
                    red |= GetPixel(dc, x, y) == RGB(255, 0, 0);
                    black |= GetPixel(dc, x, y) == RGB(0, 0, 0);
                }
            }
            EXPECT_EQ(red, c.redText) << c.row << " " << c.state;
            EXPECT_EQ(black, !c.redText) << c.row << " " << c.state;
        }
        PressCloseBox(d);
    });
    // The answer is ignored, as the step does its checks while the dialog is open and then closes
    // it.
    ChooseCarrier();
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
