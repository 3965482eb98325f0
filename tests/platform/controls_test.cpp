// Owner-drawn buttons and list rows, list box selection and data, the tab control, combo boxes.
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/dib_section.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/window_surface.h"
#include "platform/win_dialog.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QImage>
#include <QToolButton>
#include <QComboBox>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <filesystem>
#include <fstream>
#include "platform/window_object.h"
#include <gtest/gtest.h>

namespace {

// A copy of one WM_DRAWITEM, taken by value because the sender's structure need not outlive the
// message. The DC is reduced to a flag, since its handle has no use once the drawing is over.
struct DrawCall {
    UINT type, id, item, action, state;
    RECT rect;
    uintptr_t data;
    bool has_dc;
};
// Filled by OwnerDialogProc in the order the messages arrive. Showing and updating controls adds
// entries too, so a test clears it just before the step whose draws it counts.
std::vector<DrawCall> g_draws;
std::vector<std::pair<int, int>> g_commands; // id, notification
std::vector<UINT> g_notify_codes;

// SetUp does not reset this flag, so a test that turns it on has to turn it off again before it
// ends.
bool g_transparent_statics = false;

// Serves as the parent of the template's controls and of those the tests create as children of
// dlg. It draws nothing itself: it answers the questions about size and colour and records the
// rest in the globals above.
INT_PTR OwnerDialogProc(HWND, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CTLCOLORSTATIC:
        if (!g_transparent_statics) return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wparam), RGB(255, 0, 0));
        SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
        // The returned brush is the one the control clears its background with. The null brush
        // paints nothing, so what lies below stays visible, while the non-zero handle still counts
        // as an answer.
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_MEASUREITEM:
        // The list and combo tests rely on this height: list row i starts at 18 * i, and the
        // closed combo field is 18 + 6 pixels high.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)->itemHeight = 18;
        return TRUE;
    case WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        // The values fill DrawCall by position, so their order has to follow the order of its
        // fields.
        g_draws.push_back({d->CtlType, d->CtlID, d->itemID, d->itemAction, d->itemState, d->rcItem, d->itemData, d->hDC != nullptr});
        return TRUE;
    }
    // The low word is the control's id and the high word its notification. The filter looks at the
    // code alone, so a notification of another kind of control with the same number is left out as
    // well.
    case WM_COMMAND:
        // Focus notifications are not what these tests look at.
        if (HIWORD(wparam) != LBN_SETFOCUS && HIWORD(wparam) != LBN_KILLFOCUS) g_commands.emplace_back(LOWORD(wparam), HIWORD(wparam));
        return TRUE;
    case WM_NOTIFY:
        // Notification structures begin with an NMHDR, so this one cast serves the tab control and
        // the up-down control alike.
        g_notify_codes.push_back(reinterpret_cast<const NMHDR*>(lparam)->code);
        return TRUE;
    default:
        return FALSE;
    }
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to be set before the dialog is created, because the template is looked up
        // there by name.
        SetResourceFolder(VELMORA_SOURCE_DIR "/tests/platform/fixtures");
        // The records are globals and outlive a test, so what the previous one left has to go
        // before this dialog sends its first message.
        g_draws.clear();
        g_commands.clear();
        g_notify_codes.clear();
        dlg = CreateDialogParam(nullptr, "OwnerDrawnDialogBox", nullptr, OwnerDialogProc, 0);
        ASSERT_NE(dlg, nullptr);
        ShowWindow(dlg, SW_SHOWNA);
        PumpWaiting();
        // Showing the dialog has already drawn its owner-drawn controls. Dropping those draws lets
        // a test expect an exact number from its own updates.
        g_draws.clear();
    }
    void TearDown() override { ResetPlatformState(); }
    HWND dlg = nullptr;
};

TEST_F(ControlsTest, OwnerDrawnButtonAsksItsParentToDrawEachState) {
    HWND button = GetDlgItem(dlg, 20041);
    InvalidateRect(button, nullptr, FALSE);
    UpdateWindow(button);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].type, ODT_BUTTON);
    EXPECT_EQ(g_draws[0].id, 20041u);
    EXPECT_EQ(g_draws[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(g_draws[0].state & ODS_SELECTED, 0u);
    EXPECT_TRUE(g_draws[0].has_dc);
    // Horizontal dialog units are quarters of the base unit: 22 * 6 / 4 = 33 pixels with a base
    // unit of 6.
    EXPECT_EQ(g_draws[0].rect.right, 33) << "22 dialog units wide";

    g_draws.clear();
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    // SendMessage returns only after the press is handled, so its draw is already recorded. The
    // assertion also keeps back() from being called on an empty vector.
    ASSERT_FALSE(g_draws.empty());
    EXPECT_EQ(g_draws.back().state & ODS_SELECTED, ODS_SELECTED) << "pressed draws selected";
    EXPECT_EQ(g_draws.back().action, ODA_SELECT);
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    // Nothing was cleared since the press, so without a new draw on release the last entry would
    // still be the selected one and this would fail.
    EXPECT_EQ(g_draws.back().state & ODS_SELECTED, 0u);
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0], std::make_pair(20041, static_cast<int>(BN_CLICKED)));

    g_commands.clear();
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    // The button is 33 pixels wide, so x = 300 lies well outside it, although the message still
    // goes to the button.
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(300, 3));
    EXPECT_TRUE(g_commands.empty()) << "released outside: no click";
    EnableWindow(button, FALSE);
    // Cleared after EnableWindow, so the draw checked below has to come from UpdateWindow:
    // disabling must leave the button waiting for a repaint.
    g_draws.clear();
    UpdateWindow(button);
    ASSERT_FALSE(g_draws.empty());
    EXPECT_EQ(g_draws.back().state & ODS_DISABLED, ODS_DISABLED);
}

TEST_F(ControlsTest, OwnerDrawnListRowsCarryTheirDataAndSelection) {
    HWND list = GetDlgItem(dlg, 24004);
    // This list keeps no strings, so the argument of LB_ADDSTRING is stored as the row's data and
    // never read as a pointer. With a list that has strings, 100 would be taken for an address.
    for (uintptr_t d : {100u, 200u, 300u}) SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 18) << "measured by the parent";
    // Changing the selection has to leave the rows invalid, as the UpdateWindow below is expected
    // to draw all three.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    g_draws.clear();
    UpdateWindow(list);
    ASSERT_EQ(g_draws.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g_draws[i].type, ODT_LISTBOX);
        EXPECT_EQ(g_draws[i].item, i);
        EXPECT_EQ(g_draws[i].data, 100u * (i + 1));
        EXPECT_EQ(g_draws[i].rect.top, static_cast<LONG>(18 * i));
        EXPECT_EQ((g_draws[i].state & ODS_SELECTED) != 0, i == 1);
    }
    EXPECT_TRUE(g_commands.empty()) << "LB_SETCURSEL sends no notification";
    // y = 18 * 2 + 3 = 39 falls in row 2, which covers 36 to 53.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 18 * 2 + 3));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // Row 2 is already selected, so the double click adds LBN_DBLCLK without a second
    // LBN_SELCHANGE.
    SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 18 * 2 + 3));
    EXPECT_EQ(g_commands, (std::vector<std::pair<int, int>>{{24004, LBN_SELCHANGE}, {24004, LBN_DBLCLK}}));
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 300);
    // The valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);
}

TEST_F(ControlsTest, PlainListBoxStringsSortingAndMultipleSelection) {
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT | WS_VSCROLL, 0, 0, 100, 40,
                               dlg, reinterpret_cast<HMENU>(500), nullptr, nullptr);
    // LBS_SORT puts each string in its place as it is added: apple is 0, fig is 1 and pear is 2.
    // The indexes below refer to this order, not to the order of adding.
    for (const char* s : {"pear", "apple", "fig"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    char text[16];
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "apple");
    // A start of -1 searches from the first row. The exact search compares the whole string but
    // ignores case, while LB_FINDSTRING below is content with a matching beginning.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FIG")), 1);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pe")), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // With nothing selected, the first press of the down key lands on row 0 instead of skipping to
    // row 1.
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    // Two rows fit into the height of 40, so the last possible top is 3 - 2 = 1 and the request
    // for 2 is held there.
    SendMessage(list, LB_SETTOPINDEX, 2, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1) << "the top stops where the last row is at the bottom";
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);

    HWND multi = CreateWindowEx(0, "listbox", "", WS_CHILD | LBS_MULTIPLESEL, 0, 0, 100, 100, dlg,
                                reinterpret_cast<HMENU>(501), nullptr, nullptr);
    for (int i = 0; i < 5; ++i) SendMessage(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    // LB_SETSEL takes the new state first and the row second, the reverse of the index-first order
    // of most calls here.
    SendMessage(multi, LB_SETSEL, TRUE, 1);
    SendMessage(multi, LB_SETSEL, TRUE, 3);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 2);
    int items[40];
    // The first argument is the room in the array, counted in items. The answer is how many were
    // written, in ascending order.
    EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 40, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)), 1) << "never more than asked";
    // LB_SETCURSEL belongs to single-selection lists, so a multiple-selection list refuses even a
    // valid index.
    EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 0, 0), LB_ERR);
}


TEST_F(ControlsTest, TabControlSwitchesPagesOnTheSelectionChange) {
    HWND tab = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 4, 4, 200, 120, dlg,
                              reinterpret_cast<HMENU>(3600), nullptr, nullptr);
    ASSERT_NE(tab, nullptr);
    // Writable arrays, because pszText is a pointer to non-const characters and cannot take a
    // string literal.
    char labels[2][8] = {"one", "two"};
    for (int i = 0; i < 2; ++i) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = labels[i];
        EXPECT_EQ(SendMessage(tab, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
    }
    EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 2);
    HWND pages[2];
    for (HWND& p : pages) {
        // The pages are children of the tab control and start hidden, so only the one passed to
        // ShowWindow becomes visible.
        p = CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 4, 20, 150, 80, tab, nullptr, nullptr, nullptr);
        ASSERT_NE(p, nullptr);
    }
    ShowWindow(pages[0], SW_SHOW);
    // The first tab inserted becomes the current one by itself. TCM_SETCURSEL then answers the tab
    // that was current before, hence 0 when moving to tab 1.
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 1, 0), 0);
    EXPECT_TRUE(g_notify_codes.empty()) << "TCM_SETCURSEL does not notify";
    // Back to the first tab, so that the click on the second is a real change. This move must stay
    // silent too, since exactly one code is expected afterwards.
    SendMessage(tab, TCM_SETCURSEL, 0, 0);

    // The person picks the second tab: the parent hears TCN_SELCHANGE and switches the pages.
    ClickTab(tab, 1);
    ASSERT_EQ(g_notify_codes, (std::vector<UINT>{TCN_SELCHANGE}));
    const int sel = static_cast<int>(SendMessage(tab, TCM_GETCURSEL, 0, 0));
    EXPECT_EQ(sel, 1);
    // The control only reports the change. Showing and hiding the pages is the parent's part,
    // which the test plays here.
    for (int i = 0; i < 2; ++i) ShowWindow(pages[i], i == sel ? SW_SHOW : SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(pages[0]));
    EXPECT_TRUE(IsWindowVisible(pages[1]));
    EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 5, 0), -1);
}

TEST_F(ControlsTest, ComboBoxItemsSelectionAndNotification) {
    HWND combo = CreateWindowEx(0, "combobox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 100, 20, dlg,
                                reinterpret_cast<HMENU>(3643), nullptr, nullptr);
    for (int i = 1; i <= 10; ++i) {
        // The string dies at the end of each pass, so the combo box must keep its own copy for the
        // CB_GETLBTEXT below to find.
        const std::string s = std::to_string(i);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        // Index i - 1 gets the data i * 10, so the last item, index 9, has the text "10" and the
        // data 100.
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(i - 1), i * 10);
    }
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "nothing selected at first";
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 9, 0), 100);
    char text[8];
    SendMessage(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "10");
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 10, 0), CB_ERR);
    // Adding items and setting the selection from code, even with a bad index, must not notify the
    // parent. Only the pick below counts as the user's choice.
    EXPECT_TRUE(g_commands.empty());
    PickComboItem(combo, 4);
    EXPECT_EQ(g_commands, (std::vector<std::pair<int, int>>{{3643, CBN_SELCHANGE}}));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 4);
}

TEST_F(ControlsTest, EditTextIsCp932AndItsLimitCountsBytes) {
    HWND edit = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, dlg, reinterpret_cast<HMENU>(23000),
                               nullptr, nullptr);
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    // Creating the control or setting its limit may already have notified the parent, and those
    // entries are of no interest here.
    g_commands.clear();
    TypeIntoEdit(edit, "\x83\x65\x83\x58"); // two double-byte characters: 4 bytes
    EXPECT_EQ(g_commands.back(), std::make_pair(23000, static_cast<int>(EN_CHANGE)));
    TypeIntoEdit(edit, "\x83\x65\x83\x58\x83\x67"); // 6 bytes: refused
    EXPECT_EQ(g_commands.back(), std::make_pair(23000, static_cast<int>(EN_MAXTEXT)));
    char text[16];
    // The length counts bytes without the terminator. The 4 bytes of the first text remain, so the
    // longer one was refused as a whole and not cut to fit.
    EXPECT_EQ(GetWindowText(edit, text, sizeof text), 4);
    EXPECT_STREQ(text, "\x83\x65\x83\x58");
}

TEST_F(ControlsTest, StaticTextTakesTheParentsColoursAndShowsItsBackgroundWhenTransparent) {
    HWND label = CreateWindowEx(0, "static", "\x82\xa0\x82\xa0\x82\xa0", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 60, 16, dlg,
                                reinterpret_cast<HMENU>(21055), nullptr, nullptr);
    // The blue goes straight into the dialog's surface, not through a paint. No messages are
    // pumped before the label is drawn, so the dialog has no occasion to paint over it.
    GetWindowSurface(dlg)->fill(QColor(0, 0, 255));
    g_transparent_statics = true;
    InvalidateRect(label, nullptr, TRUE);
    UpdateWindow(label);
    g_transparent_statics = false;
    const QImage& img = *GetWindowSurface(label);
    // The label is 60 x 16, so this is its bottom right pixel, away from the text that starts at
    // the left.
    EXPECT_EQ(img.pixelColor(59, 15), QColor(0, 0, 255)) << "the dialog's picture shows through";
    // The blue background has no red in it, so any strongly red pixel must belong to the text. The
    // threshold of 200 leaves room for softened glyph edges.
    bool red = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) red = red || img.pixelColor(x, y).red() > 200;
    EXPECT_TRUE(red) << "the text in the colour the parent chose";
    // The same label is painted again with the flag off. The parent now answers FALSE and the
    // control falls back on its own background.
    InvalidateRect(label, nullptr, TRUE);
    UpdateWindow(label);
    EXPECT_NE(GetWindowSurface(label)->pixelColor(59, 15), QColor(0, 0, 255)) << "without an answer: the face colour";
}

TEST_F(ControlsTest, UpDownStepsWithinItsRangeAndTellsTheParent) {
    HWND spin = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE, 120, 4, 16, 24, dlg, reinterpret_cast<HMENU>(21081),
                               nullptr, nullptr);
    ASSERT_NE(spin, nullptr);
    // The low word is the upper end and the high word the lower, so this is the range 1 to 4.
    SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(4, 1));
    SendMessage(spin, UDM_SETPOS, 0, MAKELPARAM(3, 0));
    // The control is built from two Qt buttons, found in the order they were created: the first
    // counts up, the second down. Clicking them takes the same way as a user's click.
    const auto arrows = plat::FindWindowObject(spin)->widget->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    arrows[0]->click();
    // The first click went from 3 to 4, and this one has nowhere to go.
    arrows[0]->click();
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS, 0, 0), 4) << "clamped to the top of the range";
    arrows[1]->click();
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS, 0, 0), 3);
    // Three clicks give three notifications: the parent is told of the click at the end of the
    // range too, although the position did not move.
    EXPECT_EQ(g_notify_codes, (std::vector<UINT>{UDN_DELTAPOS, UDN_DELTAPOS, UDN_DELTAPOS}));
}

TEST_F(ControlsTest, DirectoryListingsShowFilesFoldersAndTheDrive) {
    // mkdtemp writes the unique name over the X characters, so the template has to be a writable
    // array.
    char tmpl[] = "/tmp/velmora-dirlist-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    // One plain match, one that differs only in case, one with another extension and one hidden
    // file, to tell the listing rules apart.
    for (const char* f : {"a.vez", "b.VEZ", "c.txt", ".hidden.vez"}) std::ofstream(root + "/" + f) << "x";
    std::filesystem::create_directory(root + "/sub");
    char cwd[4096];
    // DlgDirList makes the listed folder the current one for the whole process, so the old folder
    // is kept and put back at the end.
    GetCurrentDirectory(sizeof cwd, cwd);
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD, 0, 0, 100, 100, dlg, reinterpret_cast<HMENU>(24000), nullptr, nullptr);
    // Reads the list back on each call, so it can be used again after every new listing.
    auto rows = [&] {
        std::vector<std::string> out;
        char text[256];
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    };
    std::string spec = root + "/*.vez";
    // DlgDirList rewrites the specification in place and needs a terminated, writable buffer,
    // which the vector with its added NUL provides.
    std::vector<char> buf(spec.begin(), spec.end());
    buf.push_back('\0');
    ASSERT_TRUE(DlgDirList(dlg, buf.data(), 24000, 0, DDL_DIRECTORY));
    EXPECT_STREQ(buf.data(), "*.vez") << "the folder is taken off the pattern";
    // The pattern ignores case and applies to files only: c.txt is left out, yet the folders are
    // listed in brackets. The hidden file is missing although its ending matches.
    EXPECT_EQ(rows(), (std::vector<std::string>{"a.vez", "b.VEZ", "[..]", "[sub]"}));
    // Without a folder in it, this pattern lists the current one, which the call above has set to
    // root.
    char pattern[] = "*";
    // DDL_EXCLUSIVE leaves only the kinds asked for, so the plain files are gone even though "*"
    // matches them.
    DlgDirList(dlg, pattern, 24000, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
    EXPECT_EQ(rows(), (std::vector<std::string>{"[..]", "[sub]", "[-/-]"}));
    SendMessage(list, LB_SETCURSEL, 1, 0);
    char chosen[16];
    // A true answer means that the row is a folder or a drive. Its brackets are replaced by a
    // closing slash, so a pattern can be appended directly.
    EXPECT_TRUE(DlgDirSelectEx(dlg, chosen, sizeof chosen, 24000));
    EXPECT_STREQ(chosen, "sub/");
    SendMessage(list, LB_SETCURSEL, 2, 0);
    EXPECT_TRUE(DlgDirSelectEx(dlg, chosen, sizeof chosen, 24000));
    EXPECT_STREQ(chosen, "/");
    char missing[] = "/no/such/folder/*.vez";
    EXPECT_FALSE(DlgDirList(dlg, missing, 24000, 0, 0));
    // Leave the temporary folder before deleting it, so that later tests do not run in a folder
    // that no longer exists.
    SetCurrentDirectory(cwd);
    std::filesystem::remove_all(root);
}

TEST_F(ControlsTest, OwnerDrawnComboRowsAreDrawnByTheParentWithTheirData) {
    HWND combo = CreateWindowEx(0, "combobox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 100, 20,
                                dlg, reinterpret_cast<HMENU>(25001), nullptr, nullptr);
    // Without CBS_HASSTRINGS the argument is stored as the item's data, here 40, 41 and 42.
    for (uintptr_t nation = 0; nation < 3; ++nation) SendMessage(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(nation + 40));
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), 42) << "without strings the argument is the item data";
    auto* box = qobject_cast<QComboBox*>(plat::FindWindowObject(combo)->widget);
    ASSERT_NE(box, nullptr);
    // The delegate is called directly with a made-up option, as the drop-down's view would call
    // it, so the list need not be opened.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 18);
    option.state = QStyle::State_Selected;
    EXPECT_EQ(box->itemDelegate()->sizeHint(option, box->model()->index(0, 0)).height(), 18) << "measured by the parent";
    // A picture outside the control: the parent must get a DC that draws wherever Qt is painting
    // at the moment.
    QImage target(80, 18, QImage::Format_RGB32);
    QPainter painter(&target);
    g_draws.clear();
    box->itemDelegate()->paint(&painter, option, box->model()->index(1, 0));
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].type, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(g_draws[0].item, 1u);
    EXPECT_EQ(g_draws[0].data, 41u);
    EXPECT_EQ(g_draws[0].state & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(g_draws[0].rect.bottom, 18);
    EXPECT_TRUE(g_draws[0].has_dc);
    RECT field{};
    GetClientRect(combo, &field);
    // The window was asked for with a height of 20, but the measured row decides: 18 + 6 = 24.
    EXPECT_EQ(field.bottom, 18 + 6) << "the closed field holds one measured row";
    // Painting the row on the outside picture must not leave that picture, 18 pixels high, in
    // place of the control's surface of 24.
    EXPECT_EQ(GetWindowSurface(combo)->height(), field.bottom) << "the control keeps its own surface afterwards";
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    g_draws.clear();
    // grab() renders the widget at once, which draws the closed field. ODS_COMBOBOXEDIT is how the
    // parent tells that draw from a row of the list.
    box->grab();
    ASSERT_EQ(g_draws.size(), 1u) << "the closed field shows the selected row";
    EXPECT_EQ(g_draws[0].item, 2u);
    EXPECT_EQ(g_draws[0].state & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
}

TEST_F(ControlsTest, ControlsTakeTheFontGivenWithSetFont) {
    HWND edit = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, dlg, reinterpret_cast<HMENU>(23001), nullptr,
                               nullptr);
    QWidget* widget = plat::FindWindowObject(edit)->widget;
    const int before = widget->font().pixelSize();
    // A negative height asks for the character height without internal leading, so -16 becomes a
    // pixel size of 16. The face name is given in CP932 bytes.
    HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
    ASSERT_NE(font, nullptr);
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)), font);
    EXPECT_NE(widget->font().pixelSize(), before);
    EXPECT_EQ(widget->font().pixelSize(), 16);
    // WM_SETFONT does not hand the font over, so the caller deletes it, and only after the control
    // using it is gone.
    DestroyWindow(edit);
    DeleteObject(font);
}

TEST_F(ControlsTest, ExtendedSelectionFollowsClicksWithCtrlAndShift) {
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL | LBS_NOTIFY, 0, 0, 100, 160, dlg,
                               reinterpret_cast<HMENU>(502), nullptr, nullptr);
    for (int i = 0; i < 8; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    const int row = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The clicks build on each other, so their order matters. A plain or Ctrl click moves the
    // anchor and a Shift click selects from it: after Ctrl on 2 the anchor is 2, so Shift on 0
    // replaces the selection with 0, 1 and 2.
    struct Click {
        int index;
        WPARAM keys;
        std::vector<int> selected;
    } clicks[] = {
        {1, 0, {1}},
        {4, MK_SHIFT, {1, 2, 3, 4}},
        {6, MK_CONTROL, {1, 2, 3, 4, 6}},
        {2, MK_CONTROL, {1, 3, 4, 6}},
        {0, MK_SHIFT, {0, 1, 2}},
        {5, 0, {5}},
    };
    for (const Click& c : clicks) {
        // Two pixels below the top of the row, using the height the list itself reported, since
        // that can change with the font.
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON | c.keys, MAKELPARAM(3, c.index * row + 2));
        int items[8];
        const int n = static_cast<int>(SendMessage(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)));
        EXPECT_EQ(std::vector<int>(items, items + n), c.selected) << "click on " << c.index;
    }
}

TEST_F(ControlsTest, BitmapButtonsShowTheirPictureInTheMiddle) {
    HWND button = CreateWindowEx(0, "button", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, 0, 0, 40, 30, dlg,
                                 reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, picture);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 8, 8};
    FillRect(mem, &all, red);
    // The bitmap has to leave the memory DC before the DC is deleted and before the button uses
    // it.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    // BM_SETIMAGE answers the previous picture, and there was none.
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)), 0);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0)), picture);
    UpdateWindow(button);
    const QImage& img = *GetWindowSurface(button);
    // Centred in 40 x 30, the 8 x 8 picture covers x 16 to 23 and y 11 to 18. This point lies
    // inside it and (2, 2) far outside.
    EXPECT_EQ(img.pixelColor(20, 15), QColor(255, 0, 0)) << "the picture in the middle";
    EXPECT_NE(img.pixelColor(2, 2), QColor(255, 0, 0)) << "the button's face around it";
    DeleteObject(red);
    // The picture still belongs to the test, so the button that shows it goes first.
    DestroyWindow(button);
    DeleteObject(picture);
}

TEST_F(ControlsTest, PushLikeRadioButtonsLookLikePushButtonsThatStayInWhileChecked) {
    // The buttons share size, position and caption, so a difference between their surfaces can
    // only come from the style. Lying on top of each other does no harm, as each has a surface of
    // its own.
    auto make = [&](DWORD style, int id) {
        HWND b = CreateWindowEx(0, "button", "Kind", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 22, dlg,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        UpdateWindow(b);
        return b;
    };
    HWND push = make(BS_PUSHBUTTON, 1001);
    HWND like = make(BS_AUTORADIOBUTTON | BS_PUSHLIKE, 1002);
    HWND radio = make(BS_AUTORADIOBUTTON, 1003);
    EXPECT_EQ(*GetWindowSurface(like), *GetWindowSurface(push)) << "unchecked: an ordinary push button";
    EXPECT_NE(*GetWindowSurface(radio), *GetWindowSurface(push));
    // Held by value: QImage shares its pixels until one side is written to, so the repaint below
    // does not change this copy.
    const QImage raised = *GetWindowSurface(like);
    SendMessage(like, BM_SETCHECK, BST_CHECKED, 0);
    UpdateWindow(like);
    EXPECT_NE(*GetWindowSurface(like), raised) << "checked: pressed in";
    for (HWND b : {push, like, radio}) DestroyWindow(b);
}

} // namespace
