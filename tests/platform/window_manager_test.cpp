// Top-level windows as the window manager expects them: maximising asks the manager and the
// window takes the place it gives, the title bar offers only the buttons the style has, and only
// a window with a sizing frame can be sized by the person.
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "platform/window_object.h"
#include "support/platform_test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QWidget* WidgetOf(HWND hwnd) { return plat::FindWindowObject(hwnd)->widget; }

class WindowManagerTest : public ::testing::Test {
protected:
    void TearDown() override { ResetPlatformState(); }
    HWND MakeTop(DWORD style, HMENU menu = nullptr) {
        return CreateWindowEx(0, RecorderClass(), "top", style, 10, 20, 300, 200, nullptr, menu, nullptr, nullptr);
    }
};

TEST_F(WindowManagerTest, MaximisingAsksTheManagerAndKeepsTheTitleBarOnTheScreen) {
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 100, "item");
    HWND frame = MakeTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE, bar);
    Recorded().clear();
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(IsZoomed(frame));
    QWidget* widget = WidgetOf(frame);
    EXPECT_TRUE(widget->isMaximized()) << "the window manager is asked, not only given a size";
    QCoreApplication::processEvents(); // the manager's answer
    // The manager's frame fills the work area: the title bar is on the screen and no rows are
    // left unused below; the menu bar and client area take the place it gives.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(widget->frameGeometry(), area);
    const QRect given = widget->geometry();
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(origin.x, given.left());
    EXPECT_EQ(origin.y, given.top() + GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(client.right, given.width());
    EXPECT_EQ(origin.y + client.bottom, given.top() + given.height());
    EXPECT_TRUE(IsZoomed(frame));
    bool maximised_size = false;
    for (const RecordedMessage& m : Recorded())
        if (m.msg == WM_SIZE && m.wparam == SIZE_MAXIMIZED) maximised_size = true;
    EXPECT_TRUE(maximised_size);

    ShowWindow(frame, SW_RESTORE);
    EXPECT_FALSE(widget->isMaximized());
    RECT r{};
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(WindowManagerTest, TheTitleBarHasTheButtonsOfTheStyle) {
    struct Case {
        const char* name;
        DWORD style;
        bool minimise, maximise, close;
    } cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, true, true, true},
        {"tool window", WS_POPUPWINDOW | WS_DLGFRAME, false, false, true},
        {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, false, false, true},
        {"minimise box only", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, false, true},
        {"caption without system menu", WS_POPUP | WS_CAPTION, false, false, false},
    };
    HWND owner = MakeTop(WS_OVERLAPPEDWINDOW);
    for (const Case& c : cases) {
        // Owned or not: the popups of the game are owned by the main frame.
        for (HWND made : {MakeTop(c.style), CreateWindowEx(0, RecorderClass(), "owned", c.style, 10, 20, 300, 200, owner,
                                                          nullptr, nullptr, nullptr)}) {
            // Window managers that draw a utility window's buttons whatever its hints leave
            // minimise and maximise off a tool bar.
            QWindow* window = WidgetOf(made)->windowHandle();
            const QVariant type = window != nullptr ? window->property("_q_xcb_wm_window_type") : QVariant();
            EXPECT_EQ(type.isValid() && type.toInt() == 0x8, !c.minimise) << c.name << ": announced as a tool bar";
        }
        QWidget* widget = WidgetOf(MakeTop(c.style));
        const Qt::WindowFlags flags = widget->windowFlags();
        EXPECT_EQ(widget->minimumSize() == widget->maximumSize(), (c.style & WS_THICKFRAME) == 0)
            << c.name << ": only a sizing frame lets the person size it";
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise) << c.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close) << c.name;
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << c.name << ": no buttons but these";
    }
    EXPECT_TRUE(WidgetOf(MakeTop(WS_POPUP))->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// A message box has only the close box of its system menu: announced as a tool bar like a dialog.
TEST_F(WindowManagerTest, AMessageBoxIsAnnouncedAsAToolBar) {
    SetScriptedAnswersOnly(FALSE);
    QVariant type;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box == nullptr || !box->isVisible()) continue;
            seen = true;
            if (QWindow* window = box->windowHandle()) type = window->property("_q_xcb_wm_window_type");
            box->reject();
        }
    });
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK | MB_ICONEXCLAMATION), IDOK);
    SetScriptedAnswersOnly(TRUE);
    ASSERT_TRUE(seen) << "the box was shown";
    EXPECT_TRUE(type.isValid() && type.toInt() == 0x8) << "no minimise or maximise on its title bar";
}

TEST_F(WindowManagerTest, OnlyAWindowWithASystemMenuClosesFromTheManagersCloseBox) {
    HWND plain = MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    HWND closable = MakeTop(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    WidgetOf(plain)->close();
    WidgetOf(closable)->close();
    EXPECT_TRUE(IsWindow(plain)) << "a caption without a system menu has no close command";
    EXPECT_FALSE(IsWindow(closable));
}

// A title left empty the window system fills with the program's file name ("velmora"); a
// window without caption text, or whose text is cleared, shows a blank title bar instead.
TEST_F(WindowManagerTest, AWindowWithoutCaptionTextShowsABlankTitle) {
    HWND window = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_CAPTION, 0, 0, 100, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    const QString shown = WidgetOf(window)->windowTitle();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.trimmed().isEmpty());
    SetWindowText(window, "Battle");
    EXPECT_EQ(WidgetOf(window)->windowTitle(), QString("Battle"));
    SetWindowText(window, "");
    EXPECT_FALSE(WidgetOf(window)->windowTitle().isEmpty());
}

TEST_F(WindowManagerTest, AWindowWithoutMaximiseBoxRefusesTheManagersMaximise) {
    HWND tool = MakeTop(WS_POPUPWINDOW | WS_DLGFRAME | WS_VISIBLE);
    RECT before{};
    GetWindowRect(tool, &before);
    WidgetOf(tool)->setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(IsZoomed(tool));
    EXPECT_FALSE(WidgetOf(tool)->isMaximized());
    RECT after{};
    GetWindowRect(tool, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

} // namespace
