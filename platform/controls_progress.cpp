// The progress bar ("msctls_progress32") on Qt's progress bar.
#include "platform/controls_common.h"

#include <QProgressBar>
#include <algorithm>

using plat::FindWindowObject;

namespace {

// Translates the progress bar messages into calls on a QProgressBar, which holds the range and
// position and paints itself, so the attached state adds just the step. WM_CREATE attaches that
// state. Later messages need both the state and the widget, and go to DefWindowProc when either is
// absent. Registration ties the widget maker and the procedure to the class name.
struct ProgressState : plat::ControlState {
    int step = 10;
};

QProgressBar* Bar(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr ? qobject_cast<QProgressBar*>(w->widget) : nullptr;
}

QWidget* MakeProgress(HWND, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_CREATE) {
        plat::AttachControlState<ProgressState>(hwnd);
        return 0;
    }
    QProgressBar* bar = Bar(hwnd);
    ProgressState* s = plat::ControlStateOf<ProgressState>(hwnd);
    if (bar == nullptr || s == nullptr) return DefWindowProc(hwnd, msg, wparam, lparam);
    const int old = bar->value();
    switch (msg) {
    case PBM_SETRANGE:
        bar->setRange(LOWORD(static_cast<uintptr_t>(lparam)), std::max<int>(LOWORD(static_cast<uintptr_t>(lparam)), HIWORD(static_cast<uintptr_t>(lparam))));
        return MAKELPARAM(bar->minimum(), bar->maximum());
    // QProgressBar ignores a value outside its range, so without the clamp 150 in 0..100 would
    // leave the bar unmoved instead of full.
    case PBM_SETPOS: bar->setValue(std::clamp(static_cast<int>(wparam), bar->minimum(), bar->maximum())); return old;
    case PBM_SETSTEP: {
        const int before = s->step;
        s->step = static_cast<int>(wparam);
        return before;
    }
    case PBM_STEPIT: {
        int next = old + s->step;
        // Past the maximum the bar wraps and keeps the excess: in 0..100, position 95 with step 10
        // gives 105, which becomes 5. The lower bound of 1 avoids a modulo by zero when both ends
        // of the range are equal.
        if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum()) % std::max(1, bar->maximum() - bar->minimum());
        bar->setValue(next);
        return old;
    }
    case PBM_GETPOS: return old;
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterProgressClass() { RegisterControlClass("msctls_progress32", ProgressProc, 0, MakeProgress); }
} // namespace plat
