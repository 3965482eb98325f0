// The menu bar on Qt: item states and texts change on the live menus, menus opened again and
// again hold no more Qt menus and items than the first time, added items show at the next opening.
#include "platform/win_menu.h"
#include "platform/win_test_seams.h"
#include "platform/window_object.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

constexpr int kMenus = 3;
constexpr int kItemsPerMenu = 30;
constexpr UINT kFirstId = 5000;

// Counts the WM_INITMENUPOPUP messages. Its parity picks the texts and states, so a test can tell
// from the number of openings what it must find.
int g_openings = 0;

// Menus are 100 ids apart and hold 30 items, so no two items share an id; item 5 of menu 2 is
// 5205. UpdatingProc needs that, as it addresses items by command through the bar.
UINT ItemId(int menu, int item) { return kFirstId + static_cast<UINT>(menu * 100 + item); }

// Every opening sets the state and text of every item, as the program's menu update does.
LRESULT UpdatingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_INITMENUPOPUP) {
        ++g_openings;
        const bool odd = g_openings % 2 == 1;
        HMENU bar = GetMenu(h);
        // One opening rewrites the 90 items of all three menus, not just those of the menu being
        // opened. The text is set before the two states, because ModifyMenu sets an item's flags
        // anew and would undo them.
        for (int menu = 0; menu < kMenus; ++menu)
            for (int item = 0; item < kItemsPerMenu; ++item) {
                const UINT id = ItemId(menu, item);
                ModifyMenu(bar, id, MF_BYCOMMAND | MF_STRING, id, odd ? "odd" : "even");
                EnableMenuItem(bar, id, MF_BYCOMMAND | (odd && item == 0 ? MF_GRAYED : MF_ENABLED));
                CheckMenuItem(bar, id, MF_BYCOMMAND | (odd && item == 1 ? MF_CHECKED : MF_UNCHECKED));
            }
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

HMENU MakeBar() {
    HMENU bar = CreateMenu();
    for (int menu = 0; menu < kMenus; ++menu) {
        HMENU popup = CreatePopupMenu();
        for (int item = 0; item < kItemsPerMenu; ++item) {
            // A separator goes in before item 15, so each popup has 31 entries. Positions and item
            // numbers differ from there on, which is why the tests look items up by id.
            if (item == kItemsPerMenu / 2) AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
            AppendMenu(popup, MF_STRING, ItemId(menu, item), "item");
        }
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "menu");
    }
    return bar;
}

// The handle must belong to a live window that has a menu bar; neither lookup is checked for null.
QMenuBar* BarOf(HWND hwnd) { return plat::FindWindowObject(hwnd)->widget->findChild<QMenuBar*>(); }

// popup() returns at once, where exec() would block until the menu closes. The tests read texts
// and states right after this call, so the update for WM_INITMENUPOPUP must be done by then. The
// menu is fetched from the bar each time, as a change to the bar may replace it.
QMenu* OpenMenu(HWND hwnd, int index) {
    QMenu* menu = BarOf(hwnd)->actions().at(index)->menu();
    menu->popup(QPoint(0, 0));
    return menu;
}

// Compares with the command id kept in the action's data. Looks at the menu's own entries and not
// into submenus; null if none has the id.
QAction* ActionWithId(QMenu* menu, UINT id) {
    for (QAction* a : menu->actions())
        if (a->data().toULongLong() == id) return a;
    return nullptr;
}

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be 0 before the first opening, so that each test starts with an odd one.
        g_openings = 0;
        frame_ = CreateWindowEx(0, TestClass("TestMenuUpdatingClass", UpdatingProc), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                0, 0, 400, 300, nullptr, MakeBar(), nullptr, nullptr);
        ASSERT_NE(frame_, nullptr);
    }
    void TearDown() override { ResetPlatformState(); }
    HWND frame_ = nullptr;
};

TEST_F(MenuBarTest, OpeningTheMenusAgainAndAgainKeepsTheLiveMenusAndItemsFlat) {
    // Opens each menu once before counting, so that whatever the first opening creates is part of
    // the baseline.
    for (int menu = 0; menu < kMenus; ++menu) OpenMenu(frame_, menu)->hide();
    const LiveMenuCounts first = CountLiveMenus();
    for (int round = 0; round < 65; ++round)
        for (int menu = 0; menu < kMenus; ++menu) OpenMenu(frame_, menu)->hide();
    const LiveMenuCounts later = CountLiveMenus();
    // One opening of each menu before the count and 65 after it: 66 * 3 = 198. This shows the
    // update really ran each time.
    EXPECT_EQ(g_openings, 66 * kMenus);
    EXPECT_EQ(later.menus, first.menus);
    EXPECT_EQ(later.qt_menus, first.qt_menus);
    EXPECT_EQ(later.qt_items, first.qt_items);
    // Without this, counters stuck at zero would pass the three comparisons above.
    EXPECT_GE(first.qt_items, static_cast<size_t>(kMenus * kItemsPerMenu)) << "the items are counted";
}

TEST_F(MenuBarTest, StatesAndTextsReachTheOpenMenuInPlace) {
    QMenu* menu = OpenMenu(frame_, 0); // the first opening: odd
    // On an odd opening item 0 is greyed and item 1 checked; the even one below must undo both.
    QAction* first = ActionWithId(menu, ItemId(0, 0));
    QAction* second = ActionWithId(menu, ItemId(0, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isChecked());
    EXPECT_EQ(second->text(), "odd");
    menu->hide();
    menu = OpenMenu(frame_, 0); // even
    // Comparing pointers shows the action was kept; a rebuilt menu could show the right text with
    // a new one.
    EXPECT_EQ(ActionWithId(menu, ItemId(0, 0)), first) << "the same action, changed in place";
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(second->text(), "even");
    menu->hide();
    // A change while the menu is closed shows on its action at once.
    EnableMenuItem(GetMenu(frame_), ItemId(0, 5), MF_BYCOMMAND | MF_GRAYED);
    EXPECT_FALSE(ActionWithId(menu, ItemId(0, 5))->isEnabled());
}

TEST_F(MenuBarTest, ItemsAddedOrRemovedShowAtTheNextOpening) {
    HMENU popup = GetSubMenu(GetMenu(frame_), 1);
    QMenu* menu = OpenMenu(frame_, 1);
    const qsizetype shown = menu->actions().size();
    menu->hide();
    // Added through the menu handle while the popup is closed; the next opening has to bring the
    // Qt menu into line.
    AppendMenu(popup, MF_STRING, 7777, "added");
    menu = OpenMenu(frame_, 1);
    EXPECT_EQ(menu->actions().size(), shown + 1);
    EXPECT_NE(ActionWithId(menu, 7777), nullptr);
    menu->hide();
    // Counted while the added item still has its action, so its removal must lower the number by
    // exactly one.
    const LiveMenuCounts with_item = CountLiveMenus();
    DeleteMenu(popup, 7777, MF_BYCOMMAND);
    menu = OpenMenu(frame_, 1);
    EXPECT_EQ(menu->actions().size(), shown);
    menu->hide();
    EXPECT_EQ(CountLiveMenus().qt_items, with_item.qt_items - 1) << "the removed item's action is freed";
    // A menu added to the bar shows at once, and the bar's old menus are freed.
    const size_t qt_menus = CountLiveMenus().qt_menus;
    HMENU extra = CreatePopupMenu();
    AppendMenu(extra, MF_STRING, 7778, "extra");
    AppendMenu(GetMenu(frame_), MF_POPUP, reinterpret_cast<UINT_PTR>(extra), "extra");
    EXPECT_EQ(BarOf(frame_)->actions().size(), kMenus + 1);
    // Adding to the bar may rebuild its menus. A rise of exactly one shows that none of the
    // replaced ones stays alive.
    EXPECT_EQ(CountLiveMenus().qt_menus, qt_menus + 1);
}

} // namespace
