// Input from Qt: mouse messages with packed client coordinates and key flags, capture, keys
// through translation and the accelerator table of the loop.
#include "platform/win_message_loop.h"
#include "platform/win_test_seams.h"
#include "platform/window_object.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Feeds Qt events straight to the widget behind a window handle and checks the Win32 messages,
// commands and window states that come out. Window procedures leave their traces in shared state,
// the Recorded() list or g_command, so a test pumps and clears that state before the input it
// wants to judge. The later tests change window states through Qt, as a title bar button would,
// and read the result back with IsZoomed, IsIconic and IsWindow. Platform state is reset after
// each test.
class InputTest : public ::testing::Test {
protected:
    void TearDown() override { ResetPlatformState(); }
    static QWidget* WidgetOf(HWND h) { return plat::FindWindowObject(h)->widget; }
    // The point is in the widget's own coordinates, and the global position is derived from it so
    // that the two agree. sendEvent delivers before it returns, which is why the event can live on
    // the stack. Here button is the one that changed, and buttons are those held after the event.
    static void Mouse(HWND h, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = WidgetOf(h);
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesKeyFlagsAndFollowTheCapture) {
    HWND top = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 50, 40, 100, 100, top, nullptr, nullptr, nullptr);
    PumpWaiting();
    // Creating and showing the windows records messages too; they are pumped out first and dropped
    // here.
    Recorded().clear();
    Mouse(child, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(child, QEvent::MouseButtonRelease, QPoint(7, 8), Qt::RightButton, Qt::NoButton);
    SetCapture(top);
    Mouse(child, QEvent::MouseMove, QPoint(1, 2), Qt::NoButton, Qt::NoButton);
    ReleaseCapture();
    PumpWaiting();
    std::vector<RecordedMessage> mouse;
    for (const auto& m : Recorded())
        if (m.msg >= WM_MOUSEMOVE && m.msg <= WM_MBUTTONUP) mouse.push_back(m);
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[0].hwnd, child);
    EXPECT_EQ(mouse[0].msg, WM_LBUTTONDOWN);
    EXPECT_EQ(mouse[0].wparam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(mouse[0].lparam), 5);
    EXPECT_EQ(GET_Y_LPARAM(mouse[0].lparam), 6);
    EXPECT_EQ(mouse[1].msg, WM_RBUTTONUP);
    EXPECT_EQ(mouse[2].hwnd, top) << "the capture window takes the mouse";
    // The child stands at (50, 40) in top, so its point (1, 2) becomes (51, 42) in the coordinates
    // of the capture window.
    EXPECT_EQ(GET_X_LPARAM(mouse[2].lparam), 51);
    EXPECT_EQ(GET_Y_LPARAM(mouse[2].lparam), 42);
}

int g_command = 0;
LRESULT FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The low word of WM_COMMAND's wparam is the command number; the high word tells where it came
    // from and is ignored here.
    if (m == WM_COMMAND) g_command = LOWORD(w);
    return DefWindowProc(h, m, w, l);
}

TEST_F(InputTest, KeysReachTheAcceleratorTableOfTheLoopAsCommands) {
    // The accelerator table is read from the game's own resources, so the command numbers expected
    // below must follow that data.
    SetResourceFolder(VELMORA_GAME_DIR "/resources");
    HWND frame = MakeTestWindow(TestClass("TestAccelFrameClass", FrameProc), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
    HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(300));
    ASSERT_NE(accel, nullptr);
    PumpWaiting();
    // The text is what Qt reports with the key, such as the control character \x06 for Ctrl+F. A
    // command of 0 means none is expected: a plain E must pass through as an ordinary key.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int command;
    } cases[] = {
        {Qt::Key_F1, Qt::ControlModifier, "", 2014},  // end of phase, by virtual key
        {Qt::Key_E, Qt::ControlModifier, "", 2014},   // end of phase, by character
        {Qt::Key_F, Qt::ControlModifier, "\x06", 2010},
        {Qt::Key_F5, Qt::ShiftModifier, "", 2036},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "", 2005},
        {Qt::Key_E, Qt::NoModifier, "e", 0},
    };
    for (const Case& c : cases) {
        // Reset for each key, or a command left by the case before could pass for this one.
        g_command = 0;
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        QCoreApplication::sendEvent(plat::FindWindowObject(frame)->widget, &press);
        // Several passes let the key message, and whatever follows from it, run through the loop
        // before the result is read.
        for (int i = 0; i < 4; ++i) RunOneLoopPass(nullptr, frame, accel);
        EXPECT_EQ(g_command, c.command) << "key " << c.key;
    }
    DestroyAcceleratorTable(accel);
}

} // namespace

namespace {

// Answers the activation question with "do not activate and discard the click", and gives tracking
// limits of 100 x 80 to 400 x 300. Both messages return before the recording, so neither shows up
// in Recorded().
LRESULT EatingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATEANDEAT;
    if (m == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMinTrackSize = POINT{100, 80};
        mmi->ptMaxTrackSize = POINT{400, 300};
        return 0;
    }
    Recorded().push_back({h, m, w, l});
    return DefWindowProc(h, m, w, l);
}

TEST_F(InputTest, MouseActivationCanKeepTheClickAndSizeLimitsHold) {
    TestClass("TestEatingClass", EatingProc);
    HWND other = CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND eater = CreateWindowEx(0, "TestEatingClass", "", WS_POPUP | WS_VISIBLE, 100, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    // Makes another window active first; otherwise GetActiveWindow could not show that the click
    // left activation alone.
    ForceActiveState(other, TRUE);
    PumpWaiting();
    Recorded().clear();
    Mouse(eater, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    PumpWaiting();
    EXPECT_EQ(GetActiveWindow(), other) << "not activated";
    for (const auto& m : Recorded()) EXPECT_NE(m.msg, WM_LBUTTONDOWN) << "the click was eaten";

    // 50 x 40 lies below the minimum on both axes and is raised to 100 x 80; the 900 asked for
    // further down is cut to the maximum width of 400.
    MoveWindow(eater, 100, 0, 50, 40, TRUE);
    RECT r{};
    GetWindowRect(eater, &r);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 80);
    MoveWindow(eater, 100, 0, 900, 900, TRUE);
    GetWindowRect(eater, &r);
    EXPECT_EQ(r.right - r.left, 400);
}

} // namespace

#include <QMdiSubWindow>

namespace {

LRESULT NoMaximizeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The low four bits of a WM_SYSCOMMAND wparam belong to the system, so they are masked off
    // before comparing: 0xF032 still counts as SC_MAXIMIZE, 0xF030. Returning without calling
    // DefWindowProc is what refuses the command.
    if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_MAXIMIZE) return 0; // the map view refuses it
    return DefWindowProc(h, m, w, l);
}

TEST_F(InputTest, WindowButtonsArriveAsSystemCommandsThatMayBeRefused) {
    HWND refusing = MakeTestWindow(TestClass("TestNoMaximizeClass", NoMaximizeProc), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
    HWND plain = MakeTestWindow(RecorderClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
    // Both windows get the same request from the Qt side, so the different outcome can only come
    // from their window procedures.
    WidgetOf(refusing)->setWindowState(Qt::WindowMaximized);
    WidgetOf(plain)->setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(IsZoomed(refusing));
    EXPECT_TRUE(IsZoomed(plain));
    WidgetOf(plain)->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(IsIconic(plain));

    // No window menu, and 2950 as the identifier of the first MDI child.
    CLIENTCREATESTRUCT ccs{nullptr, 2950};
    HWND client = CreateWindowEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 180, 120, refusing, nullptr, nullptr, &ccs);
    HWND child = CreateMDIWindow(RecorderClass(), "child", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, client, nullptr, 0);
    ASSERT_NE(child, nullptr);
    // The widget of an MDI child sits inside a QMdiSubWindow, and that outer frame is what a
    // person minimises, moves and closes.
    auto* sub = qobject_cast<QMdiSubWindow*>(WidgetOf(child)->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showMinimized();
    EXPECT_TRUE(IsIconic(child)) << "the sub-window's minimise button";
    sub->showNormal();
    sub->move(30, 20);
    RECT r{};
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    // GetWindowRect answers in screen coordinates, while sub->move works inside the MDI client, so
    // the corner is converted before comparing.
    ScreenToClient(client, &p);
    EXPECT_EQ(p.x, 30) << "moved by the person inside the client";
    EXPECT_EQ(p.y, 20);
    sub->close();
    EXPECT_FALSE(IsWindow(child)) << "the close box destroys the child through its procedure";
    // The handle is already dead here, but Qt objects released through deleteLater wait for this
    // event type; sending it by hand frees them within the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PumpWaiting();
}

TEST_F(InputTest, MdiChildrenOfferOnlyTheButtonsOfTheirStyle) {
    HWND frame = MakeTestWindow(RecorderClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    CLIENTCREATESTRUCT ccs{nullptr, 2950};
    // MDIS_ALLCHILDSTYLES makes the client take each child's style as given; without it, children
    // get the standard caption and boxes whatever they ask for, and the cases below would not
    // differ.
    HWND client = CreateWindowEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | MDIS_ALLCHILDSTYLES, 0, 0, 380, 280, frame,
                                 nullptr, nullptr, &ccs);
    const struct { DWORD style; bool minimise, maximise; } cases[] = {
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, true, false},
        {WS_OVERLAPPEDWINDOW, true, true},
        {WS_CAPTION | WS_SYSMENU, false, false}};
    for (const auto& c : cases) {
        HWND child = CreateMDIWindow(RecorderClass(), "child", c.style, 0, 0, 200, 150, client, nullptr, 0);
        auto* sub = qobject_cast<QMdiSubWindow*>(WidgetOf(child)->parentWidget());
        ASSERT_NE(sub, nullptr);
        const Qt::WindowFlags flags = sub->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise) << c.style;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << c.style;
        // Asks for maximising even where the button is absent: a child without the maximise box
        // must stay unzoomed.
        sub->showMaximized();
        EXPECT_EQ(IsZoomed(child) != FALSE, c.maximise) << c.style << ": maximised only with the box";
        // Each case starts without the child of the one before, whose maximised state could
        // otherwise carry over to the next.
        DestroyWindow(child);
    }
}

} // namespace
