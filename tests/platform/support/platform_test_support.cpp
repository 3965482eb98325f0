/*
 * Supplies windows, recorded messages and simulated user actions to the platform tests. Messages
 * sent to a recorder window are appended to one shared list before the default handling runs, and
 * RecordedIds() reads its order from there. ResetPlatformState() brings this list and the other
 * state shared by the tests back to a known start. The last helpers act on the Qt widget behind a
 * window handle and do nothing if the handle has no fitting widget.
 */
#include "support/platform_test_support.h"

#include "platform/win_test_seams.h"

#include <gtest/gtest.h>

namespace {

// No platform test waits for a person: boxes and dialogs without a scripted answer end at once.
class HeadlessAnswers : public ::testing::Environment {
public:
    void SetUp() override { SetScriptedAnswersOnly(TRUE); }
};
// Runs before main(), so the environment is registered before the tests start. The test framework
// takes ownership of the object.
const auto* const g_headless = ::testing::AddGlobalTestEnvironment(new HeadlessAnswers);

} // namespace

std::vector<RecordedMessage>& Recorded() {
    static std::vector<RecordedMessage> list;
    return list;
}

std::vector<UINT> RecordedIds() {
    std::vector<UINT> ids;
    for (const auto& m : Recorded()) ids.push_back(m.msg);
    return ids;
}

static LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Recorded().push_back({hwnd, msg, wparam, lparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* RecorderClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = RecorderProc;
        wc.cbWndExtra = 8;
        wc.lpszClassName = "TestRecorderClass";
        RegisterClass(&wc);
        registered = true;
    }
    return "TestRecorderClass";
}

const char* TestClass(const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    return name;
}

HWND MakeTestWindow(const char* class_name, DWORD style, int width, int height) {
    return CreateWindowEx(0, class_name, "", style, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

int PumpWaiting() {
    int n = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is dropped and not counted, so messages behind it are still dispatched.
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++n;
    }
    return n;
}

void ResetPlatformState() {
    HWND h;
    while ((h = FindWindow(nullptr, nullptr)) != nullptr) DestroyWindow(h);
    PumpWaiting();
    // Destroying windows sends messages that the recorder stores, so the list is cleared only
    // after the windows are gone and the queue is empty.
    Recorded().clear();
    ClearMessageBoxScript();
    ClearDialogScript();
    SetManualClock(FALSE);
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_RBUTTON}) SetTestKeyState(vk, FALSE);
    ReleaseForcedActiveState();
    SetScriptedAnswersOnly(TRUE);
}

#include "platform/text_cp932_qt.h"
#include "platform/window_object.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

void ClickTab(HWND tab, int index) {
    plat::Window* w = plat::FindWindowObject(tab);
    if (w == nullptr) return;
    if (auto* bar = w->widget->findChild<QTabBar*>()) bar->setCurrentIndex(index);
}

void PickComboItem(HWND combo, int index) {
    plat::Window* w = plat::FindWindowObject(combo);
    auto* box = w != nullptr ? qobject_cast<QComboBox*>(w->widget) : nullptr;
    if (box == nullptr) return;
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so it
    // is emitted by hand.
    emit box->activated(index);
}

void TypeIntoEdit(HWND edit, const char* cp932) {
    plat::Window* w = plat::FindWindowObject(edit);
    auto* line = w != nullptr ? qobject_cast<QLineEdit*>(w->widget) : nullptr;
    if (line == nullptr) return;
    const QString text = plat::Cp932ToQString(cp932);
    line->setText(text);
    // setText() likewise leaves out textEdited(), the signal for typing.
    emit line->textEdited(text);
}
