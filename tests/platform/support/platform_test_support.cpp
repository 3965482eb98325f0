#include "support/platform_test_support.h"

#include "platform/win_test_seams.h"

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

int PumpWaiting() {
    int n = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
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
    Recorded().clear();
    ClearMessageBoxScript();
    ClearDialogScript();
    SetManualClock(FALSE);
    ReleaseForcedActiveState();
}
