// The up-down control ("msctls_updown32"): two arrows that step a position within a range; the
// parent hears UDN_DELTAPOS (and may refuse the step) and then WM_VSCROLL with the position.
#include "platform/controls_common.h"
#include "platform/win_input.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using plat::FindWindowObject;

namespace {

// min may be greater than max, as it is by default, so code that needs the lower and upper bound
// must sort the two first.
struct UpDownState : plat::ControlState {
    int min = 100; // the platform's default range runs from 100 down to 0
    int max = 0;
    int pos = 0;
    HWND buddy = nullptr;
};

// One step from an arrow button or key. The parent is asked first, then the position changes, then
// the buddy's text, and last the parent hears WM_VSCROLL.
void Step(HWND hwnd, int delta) {
    plat::Window* w = FindWindowObject(hwnd);
    UpDownState* s = plat::ControlStateOf<UpDownState>(hwnd);
    if (w == nullptr || s == nullptr || !IsWindowEnabled(hwnd)) return;
    // With the default range and position 5, the up arrow's 1 becomes -1 and gives 4.
    if (s->min > s->max) delta = -delta; // a reversed range counts down with the up arrow
    NMUPDOWN nm{{hwnd, w->id, UDN_DELTAPOS}, s->pos, delta};
    // A nonzero answer ends the step with the position unchanged and no WM_VSCROLL.
    if (w->parent != nullptr && SendMessage(w->parent, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(&nm)) != 0) return;
    // The parent's handler may have destroyed the control, so the state is looked up again before
    // it is used.
    if ((s = plat::ControlStateOf<UpDownState>(hwnd)) == nullptr) return;
    const int lo = std::min(s->min, s->max), hi = std::max(s->min, s->max);
    // The step is read back from the structure, because the parent may have changed it while
    // handling the notification.
    int next = s->pos + nm.iDelta;
    // Wrapping goes to the opposite end whatever the overshoot: in 0 to 10, a step of 5 from 9
    // gives 0. Without UDS_WRAP the clamp below gives 10.
    if ((w->style & UDS_WRAP) != 0) next = next > hi ? lo : next < lo ? hi : next;
    s->pos = std::clamp(next, lo, hi);
    if ((w->style & UDS_SETBUDDYINT) != 0 && IsWindow(s->buddy)) SetWindowText(s->buddy, std::to_string(s->pos).c_str());
    if (w->parent != nullptr)
        SendMessage(w->parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s->pos), reinterpret_cast<LPARAM>(hwnd));
}

QWidget* MakeUpDown(HWND hwnd, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int delta : {1, -1}) {
        auto* arrow = new QToolButton(box);
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The handle and delta are captured by value, since the lambda runs long after this loop
        // has ended.
        QObject::connect(arrow, &QToolButton::clicked, arrow, [hwnd, delta] { Step(hwnd, delta); });
        layout->addWidget(arrow);
    }
    return box;
}

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    UpDownState* s = plat::ControlStateOf<UpDownState>(hwnd);
    if (msg == WM_CREATE) {
        plat::AttachControlState<UpDownState>(hwnd);
        return 0;
    }
    if (s == nullptr) return DefWindowProc(hwnd, msg, wparam, lparam);
    switch (msg) {
    case UDM_SETRANGE:
        // The low word is max and the high word min. The cast to short restores the sign, so
        // 0xFFFB is read as -5. The position is not touched here; the next step or UDM_SETPOS
        // clamps it.
        s->max = static_cast<short>(LOWORD(static_cast<uintptr_t>(lparam)));
        s->min = static_cast<short>(HIWORD(static_cast<uintptr_t>(lparam)));
        return 0;
    case UDM_GETRANGE: return MAKELPARAM(s->max, s->min);
    case UDM_SETPOS: {
        const int old = s->pos;
        // In a range of 0 to 50, a request for 80 stores 50.
        s->pos = std::clamp(static_cast<int>(static_cast<short>(LOWORD(static_cast<uintptr_t>(lparam)))), std::min(s->min, s->max),
                            std::max(s->min, s->max));
        return old;
    }
    case UDM_GETPOS: return s->pos;
    case UDM_SETBUDDY: {
        const HWND old = s->buddy;
        s->buddy = reinterpret_cast<HWND>(wparam);
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy);
    case WM_KEYDOWN:
        if (wparam == VK_UP || wparam == VK_DOWN) Step(hwnd, wparam == VK_UP ? 1 : -1);
        return 0;
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterUpDownClass() { RegisterControlClass(UPDOWN_CLASS, UpDownProc, 0, MakeUpDown); }
} // namespace plat
