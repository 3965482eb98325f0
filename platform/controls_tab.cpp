// The tab control ("SysTabControl32"): a row of tabs over a page area that holds its children;
// TCN_SELCHANGE reaches the parent as WM_NOTIFY when the person picks a tab.
#include "platform/controls_common.h"
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/window_widget.h"

#include <QPainter>
#include <QTabBar>
#include <algorithm>

using plat::FindWindowObject;

namespace {

// Creation, WM_SIZE, WM_PAINT and TCM_ADJUSTRECT all use this height, so the strip, the frame
// below it and the page area stay in line.
constexpr int kTabRowHeight = 20;

// The params vector runs parallel to the bar: params[i] belongs to tab i, so an insert or delete
// must change both. While "setting" is true, a change of the current tab comes from a message and
// is not reported to the parent.
struct TabState : plat::ControlState {
    QTabBar* bar = nullptr;
    std::vector<LPARAM> params;
    bool setting = false;
};

// The header can live on the stack because SendMessage returns only after the parent has handled
// it.
void Notify(HWND hwnd, UINT code) {
    plat::Window* w = FindWindowObject(hwnd);
    if (w == nullptr || w->parent == nullptr) return;
    NMHDR hdr{hwnd, w->id, code};
    SendMessage(w->parent, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(&hdr));
}

LRESULT TabProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    plat::Window* w = FindWindowObject(hwnd);
    TabState* s = plat::ControlStateOf<TabState>(hwnd);
    if (msg == WM_CREATE) {
        auto state = std::make_unique<TabState>();
        state->bar = new QTabBar(w->widget);
        state->bar->setFont(plat::ControlFont());
        state->bar->setDrawBase(false);
        state->bar->setGeometry(0, 0, plat::Width(w->rect), kTabRowHeight);
        state->bar->show();
        // The lambda keeps the handle and looks the state up at each signal, so a signal that
        // comes when the state is gone does nothing.
        QObject::connect(state->bar, &QTabBar::currentChanged, state->bar, [hwnd](int) {
            TabState* st = plat::ControlStateOf<TabState>(hwnd);
            if (st != nullptr && !st->setting) Notify(hwnd, TCN_SELCHANGE);
        });
        w->control = std::move(state);
        return 0;
    }
    if (s == nullptr) return DefWindowProc(hwnd, msg, wparam, lparam);
    const int count = s->bar->count();
    // A caller's -1 arrives as a huge unsigned value; the casts make it -1 again for the range
    // checks below.
    const int index = static_cast<int>(static_cast<intptr_t>(wparam));
    // QTabBar emits currentChanged for changes made by code too, for instance when the first tab
    // is inserted. The guard keeps those from becoming TCN_SELCHANGE, and its destructor clears
    // the flag on each return path. It sets false instead of restoring the old value, so guards
    // must not be nested.
    struct Guard {
        TabState* t;
        explicit Guard(TabState* st) : t(st) { t->setting = true; }
        ~Guard() { t->setting = false; }
    };
    switch (msg) {
    case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lparam);
        if (item == nullptr) return -1;
        // With 3 tabs, an index of 99 becomes 3 (append) and -1 becomes 0; the caller gets the
        // place really used.
        const int at = std::clamp(index, 0, count);
        Guard g(s);
        const QString text = (item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr ? plat::Cp932ToQString(item->pszText) : QString();
        s->bar->insertTab(at, text);
        // A tab without TCIF_PARAM still stores a 0, or the later values would slip to the wrong
        // tabs.
        s->params.insert(s->params.begin() + at, (item->mask & TCIF_PARAM) != 0 ? item->lParam : 0);
        return at;
    }
    case TCM_GETITEMCOUNT: return count;
    case TCM_GETCURSEL: return s->bar->currentIndex();
    case TCM_SETCURSEL: {
        if (index < 0 || index >= count) return -1;
        const int old = s->bar->currentIndex();
        Guard g(s);
        s->bar->setCurrentIndex(index);
        return old;
    }
    case TCM_DELETEITEM: {
        if (index < 0 || index >= count) return FALSE;
        Guard g(s);
        s->bar->removeTab(index);
        s->params.erase(s->params.begin() + index);
        return TRUE;
    }
    case TCM_DELETEALLITEMS: {
        Guard g(s);
        while (s->bar->count() > 0) s->bar->removeTab(0);
        s->params.clear();
        return TRUE;
    }
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lparam);
        if (item == nullptr || index < 0 || index >= count) return FALSE;
        if ((item->mask & TCIF_PARAM) != 0) item->lParam = s->params[static_cast<size_t>(index)];
        // A size of zero or less is refused here, since the cast to size_t would turn a negative
        // one into a huge length.
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0)
            CopyCp932ToBuffer(plat::QStringToCp932(s->bar->tabText(index)), item->pszText, static_cast<size_t>(item->cchTextMax));
        return TRUE;
    }
    case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lparam);
        if (r == nullptr) return 0;
        // Zero turns the control's rectangle into its page area, anything else does the reverse:
        // {0, 0, 200, 100} becomes {2, 22, 198, 98} and back.
        if (wparam == 0) {
            r->top += kTabRowHeight + 2;
            r->left += 2;
            r->right -= 2;
            r->bottom -= 2;
        } else {
            r->top -= kTabRowHeight + 2;
            r->left -= 2;
            r->right += 2;
            r->bottom += 2;
        }
        return 0;
    }
    case WM_SIZE:
        s->bar->setGeometry(0, 0, LOWORD(static_cast<uintptr_t>(lparam)), kTabRowHeight);
        return 0;
    case WM_PAINT:
        plat::PaintWithQt(hwnd, [](QPainter& p, const QRect& area) {
            p.fillRect(area, plat::SystemQColor(COLOR_BTNFACE));
            p.setPen(QColor(128, 128, 128));
            // drawRect paints one pixel past the given width and height, hence the -1 on the right
            // and bottom edges.
            p.drawRect(area.adjusted(0, kTabRowHeight, -1, -1));
        });
        return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterTabClass() { RegisterControlClass("SysTabControl32", TabProc, 0, nullptr); }
} // namespace plat
