/*
 * Builds a live MDI frame and client for window tests and takes them down again. SetUp registers
 * the classes once per process, then makes fresh windows and a running game with nation 1 played
 * by a person. TearDown closes the children before the frame and drains the queue. PumpAndPaint
 * and HoldForShot let a test deliver messages or keep its windows on screen.
 */
#include "support/info_window_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>

#include "panels/info_windows.h"
#include "platform/win_mdi.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "platform/windows.h"
#include "shell/child_windows.h"
#include "shell/game_state_words.h"
#include "shell/startup_checks.h"

namespace {

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefFrameProc(hwnd, GetMdiClientWindow(), msg, wparam, lparam);
}

} // namespace

void InfoWindowFixture::SetUp() {
    PanelsFixture::SetUp();
    SetScriptedAnswersOnly(TRUE);
    // Window classes last as long as the process and a name can be registered only once, while
    // SetUp runs for each test.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "InfoTestFrame";
        RegisterClass(&wc);
        InstallInfoWindows();
        ASSERT_EQ(RegisterChildClasses(GetAppInstance()), 1);
        registered = true;
    }
    ResetChildWindowTable();
    frame_ = CreateWindowEx(0, "InfoTestFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr,
                            nullptr, nullptr);
    CLIENTCREATESTRUCT ccs{nullptr, 2950};
    client_ = CreateWindowEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, frame_, nullptr,
                             nullptr, &ccs);
    // Must precede MoveWindow: FrameProc passes this handle to DefFrameProc, which sizes the
    // client, created at 0 by 0, when the frame's size changes.
    SetMdiClientWindow(client_);
    SetChildWindow(WIN_MAIN, frame_);
    MoveWindow(frame_, 0, 0, 900, 660, TRUE); // a new size: the frame fills itself with the client
    GetNationTable()[0].controller = kControllerPerson;
    GetMapHeader()->nationOnMove = 1;
    SetGameActive(2);
}

void InfoWindowFixture::TearDown() {
    for (int index = 0; index < kChildWindowFlags; ++index) CloseChildWindow(index);
    DestroyWindow(frame_);
    PumpAndPaint();
    ResetChildWindowTable();
    SetGameActive(0);
    PanelsFixture::TearDown();
}

void PumpAndPaint() {
    MSG msg{};
    // The limit keeps a window that goes on producing messages from hanging the test.
    for (int i = 0; i < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

void HoldForShot() {
    const char* hold = std::getenv("VELMORA_SHOT_HOLD_MS");
    if (hold == nullptr) return;
    QElapsedTimer timer;
    timer.start();
    // Text that is not a number reads as 0, so the loop ends at once.
    while (timer.elapsed() < std::atoi(hold)) {
        PumpAndPaint();
        QCoreApplication::processEvents();
    }
}
