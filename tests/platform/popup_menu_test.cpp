// Popup menus shown for real: owner-drawn items measured and drawn by the owner, nested menus.
#include "platform/win_menu.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

// Copies of the draw requests, filled by OwnerProc while the menu is up and read by the test once
// it has closed. The list outlives a single menu, so it is cleared before each showing.
std::vector<DRAWITEMSTRUCT> g_menu_draws;
LRESULT OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        mis->itemWidth = 120;
        // The height depends on the item data, so a right size proves the data reached the owner:
        // 4 gives 24, 6 gives 26.
        mis->itemHeight = 20 + static_cast<UINT>(mis->itemData);
        return TRUE;
    }
    if (m == WM_DRAWITEM) {
        // Copied by value, because the struct belongs to the sender and is valid only during the
        // message.
        g_menu_draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
        return TRUE;
    }
    return DefWindowProc(h, m, w, l);
}

TEST(PopupMenu, OwnerDrawnItemsAreMeasuredDrawnAndChosen) {
    SetScriptedAnswersOnly(FALSE); // this popup is shown for real and closed by the timer below
    HWND owner = MakeTestWindow(TestClass("TestMenuOwnerClass", OwnerProc), WS_POPUP | WS_VISIBLE, 200, 200);
    HMENU popup = CreatePopupMenu();
    HMENU nested = CreatePopupMenu();
    // With MF_OWNERDRAW the last argument is no text but a number, which comes back as itemData.
    AppendMenu(popup, MF_OWNERDRAW, 2100, reinterpret_cast<const char*>(uintptr_t{4}));
    AppendMenu(popup, MF_OWNERDRAW | MF_GRAYED, 2101, reinterpret_cast<const char*>(uintptr_t{6}));
    AppendMenu(nested, MF_STRING, 2102, "deeper");
    AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), "more");
    g_menu_draws.clear();
    QSize first_size;
    // Armed before TrackPopupMenu, which blocks until the menu closes; the lambda runs inside that
    // call, so its references to locals still hold.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) menu = m;
        }
        ASSERT_NE(menu, nullptr);
        auto* item = qobject_cast<QWidgetAction*>(menu->actions().at(0))->defaultWidget();
        first_size = item->size();
        // Rendering into a pixmap forces a paint, so a draw request arrives even if the screen has
        // not painted yet.
        item->grab();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item, &release);
        // The release may already have closed the menu by choosing the item; otherwise closing it
        // here lets TrackPopupMenu return.
        if (menu->isVisible()) menu->close();
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 2100);
    EXPECT_EQ(first_size, QSize(120, 24)) << "measured by the owner with the item data";
    ASSERT_FALSE(g_menu_draws.empty());
    EXPECT_EQ(g_menu_draws[0].CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(g_menu_draws[0].itemID, 2100u);
    EXPECT_EQ(g_menu_draws[0].itemData, 4u);
    EXPECT_EQ(g_menu_draws[0].rcItem.bottom, 24);
    // For menus, hwndItem carries the menu handle instead of a window, hence the cast.
    EXPECT_EQ(reinterpret_cast<HMENU>(g_menu_draws[0].hwndItem), popup);
    EXPECT_NE(g_menu_draws[0].hDC, nullptr);
    EXPECT_EQ(PumpWaiting(), 0) << "TPM_RETURNCMD posts nothing";
    DestroyMenu(popup);
    ResetPlatformState();
}

} // namespace
