// Scroll bars: the "scrollbar" control and the bars of windows made with WS_VSCROLL/WS_HSCROLL.
// As on the platform, a bar does not move by itself: it reports the action, and the window
// sets the new position.
#include "platform/controls_common.h"

#include <QScrollBar>
#include <algorithm>
#include <map>
#include <strings.h>

using plat::FindWindowObject;

namespace {

// Keeps range and position per window in one map and treats the QScrollBar widgets as views of it.
// The Set functions change the stored values and push them to the widget through Show. User
// actions go the other way: Connect turns Qt signals into WM_VSCROLL or WM_HSCROLL, and afterwards
// the widget is put back to the stored position, which moves only if the window called a Set
// function. A bar control sends to its parent with its own handle, a window's own bars send to
// that window with a null handle.
struct Bar {
    QScrollBar* widget = nullptr;
    int min = 0;
    int max = 100;
    int pos = 0;
};

struct WindowBars {
    Bar vert;
    Bar horz;
};

std::map<HWND, WindowBars>& AllBars() {
    static std::map<HWND, WindowBars> bars;
    return bars;
}

bool IsBarControl(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr && strcasecmp(w->class_name.c_str(), "scrollbar") == 0;
}

// Returns null for a dead window or a bar code that does not fit. Otherwise the entry is made on
// first use, with range 0..100 and position 0, even if no widget exists yet. A control keeps its
// data in the vert slot whatever its direction. Map nodes do not move, so the pointer holds until
// the window's entry is erased.
Bar* FindBar(HWND hwnd, int bar) {
    if (FindWindowObject(hwnd) == nullptr) return nullptr;
    if (bar == SB_CTL && !IsBarControl(hwnd)) return nullptr;
    if (bar == SB_CTL) return &AllBars()[hwnd].vert;
    if (bar != SB_VERT && bar != SB_HORZ) return nullptr;
    WindowBars& wb = AllBars()[hwnd];
    return bar == SB_VERT ? &wb.vert : &wb.horz;
}

void Show(Bar& b) {
    if (b.widget == nullptr) return;
    // Signals are blocked because setSliderPosition can itself trigger a SliderMove action, which
    // would reach the window as a drag the user never made.
    b.widget->blockSignals(true);
    b.widget->setRange(b.min, std::max(b.min, b.max));
    b.widget->setSliderPosition(b.pos);
    b.widget->blockSignals(false);
}

// Reports a user action on a bar to the window that owns it.
void Connect(QScrollBar* widget, HWND target, UINT msg, HWND control, Bar* (*find)(HWND), HWND key) {
    QObject::connect(widget, &QScrollBar::actionTriggered, widget, [=](int action) {
        WORD code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        // Qt has already moved the slider position here but not yet the value, so this is the
        // proposed position. It travels in the high word, which holds 16 bits; the code is in the
        // low word.
        const int pos = widget->sliderPosition();
        SendMessage(target, msg, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(control));
        // While the thumb is dragged it follows the hand; the release reports where it ended.
        if (code == SB_THUMBTRACK) return;
        // The bar is looked up again by handle, since the message handler may have destroyed the
        // window. Example: at 10 an arrow click proposes 11; if the handler sets nothing, the
        // slider returns to 10, and if it sets 15, it stays at 15.
        if (Bar* b = find(key); b != nullptr && b->widget != nullptr) b->widget->setSliderPosition(b->pos);
    });
    QObject::connect(widget, &QScrollBar::sliderReleased, widget, [=] {
        SendMessage(target, msg, MAKEWPARAM(SB_THUMBPOSITION, widget->sliderPosition()), reinterpret_cast<LPARAM>(control));
        SendMessage(target, msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control));
        // A drag leaves the thumb where the hand let go, so the stored position is restored unless
        // the window accepted the new one.
        if (Bar* b = find(key); b != nullptr) Show(*b);
    });
}

Bar* ControlBar(HWND hwnd) { return FindBar(hwnd, SB_CTL); }

QWidget* MakeScrollBar(HWND hwnd, QWidget* parent) {
    plat::Window* w = FindWindowObject(hwnd);
    const bool vertical = (w->style & SBS_VERT) != 0;
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
    Bar& b = AllBars()[hwnd].vert;
    b.widget = bar;
    Show(b);
    // Parent and direction are captured by value here, so later changes to the window's parent or
    // style do not redirect the messages.
    Connect(bar, w->parent, vertical ? WM_VSCROLL : WM_HSCROLL, hwnd, ControlBar, hwnd);
    return bar;
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case SBM_SETPOS: return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wparam), static_cast<BOOL>(lparam));
    case SBM_GETPOS: return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE: return SetScrollRange(hwnd, SB_CTL, static_cast<int>(wparam), static_cast<int>(lparam), FALSE);
    case SBM_GETRANGE:
        GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wparam), reinterpret_cast<int*>(lparam));
        return 0;
    case WM_NCDESTROY: AllBars().erase(hwnd); return 0;
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

Bar* VertOf(HWND hwnd) { return FindBar(hwnd, SB_VERT); }
Bar* HorzOf(HWND hwnd) { return FindBar(hwnd, SB_HORZ); }

} // namespace

namespace plat {

void RegisterScrollBarClass() { RegisterControlClass("scrollbar", ScrollBarProc, 0, MakeScrollBar); }

// The bars of a window with WS_VSCROLL or WS_HSCROLL, in the frame beside its client area.
void CreateWindowScrollBars(Window& w) {
    if ((w.style & (WS_VSCROLL | WS_HSCROLL)) == 0 || w.widget == nullptr || IsBarControl(w.handle)) return;
    // A range or position set before the widgets exist is already in this entry, and Show applies
    // it to the new bar.
    WindowBars& wb = AllBars()[w.handle];
    // The null check lets a repeated call keep the existing bar rather than add a second one.
    if ((w.style & WS_VSCROLL) != 0 && wb.vert.widget == nullptr) {
        wb.vert.widget = new QScrollBar(Qt::Vertical, w.widget);
        Show(wb.vert);
        Connect(wb.vert.widget, w.handle, WM_VSCROLL, nullptr, VertOf, w.handle);
    }
    if ((w.style & WS_HSCROLL) != 0 && wb.horz.widget == nullptr) {
        wb.horz.widget = new QScrollBar(Qt::Horizontal, w.widget);
        Show(wb.horz);
        Connect(wb.horz.widget, w.handle, WM_HSCROLL, nullptr, HorzOf, w.handle);
    }
    LayoutWindowScrollBars(w);
}

void LayoutWindowScrollBars(Window& w) {
    // Uses find, not the index operator, so laying out a window without bars adds no entry for it.
    auto it = AllBars().find(w.handle);
    if (it == AllBars().end() || IsBarControl(w.handle)) return;
    // The bars lie just outside the client area. With offset (4, 24), a 200 by 100 client and size
    // 17, the vertical bar starts at (204, 24) and the horizontal one at (4, 124).
    const POINT offset = ClientOffsetInWidget(w);
    const RECT client = ClientAreaInWindow(w);
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    if (it->second.vert.widget != nullptr)
        it->second.vert.widget->setGeometry(offset.x + Width(client), offset.y, size, Height(client));
    if (it->second.horz.widget != nullptr)
        it->second.horz.widget->setGeometry(offset.x, offset.y + Height(client), Width(client), size);
}

// Drops the stored values only; the widgets belong to their Qt parent.
void ForgetWindowScrollBars(HWND hwnd) { AllBars().erase(hwnd); }

} // namespace plat

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL) {
    Bar* b = FindBar(hwnd, bar);
    if (b == nullptr) return 0;
    const int old = b->pos;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. In 0..50 a request for 80 stores 50.
    b->pos = std::clamp(pos, b->min, std::max(b->min, b->max));
    Show(*b);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    Bar* b = FindBar(hwnd, bar);
    return b != nullptr ? b->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL) {
    Bar* b = FindBar(hwnd, bar);
    if (b == nullptr) return FALSE;
    b->min = min;
    // Stored as given, even below min, so GetScrollRange returns the same pair. With 20 and 5 the
    // position and the widget both settle at 20.
    b->max = max;
    b->pos = std::clamp(b->pos, min, std::max(min, max));
    Show(*b);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    Bar* b = FindBar(hwnd, bar);
    if (b == nullptr) return FALSE;
    if (min != nullptr) *min = b->min;
    if (max != nullptr) *max = b->max;
    return TRUE;
}
