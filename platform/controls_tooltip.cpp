// The tooltip control ("tooltips_class32"): tools by window (the tip shows over that window)
// or by a rectangle of a window.
#include "platform/controls_common.h"
#include "platform/text_cp932_qt.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

using plat::FindWindowObject;

namespace {

// The pair of hwnd and id names a tool. With TTF_IDISHWND the id is itself the handle of the
// window that shows the tip, and rect is not used; otherwise rect is in client coordinates of
// hwnd.
struct Tool {
    HWND hwnd;
    UINT_PTR id;
    UINT flags;
    RECT rect;
    std::string text;
};

struct TipState : plat::ControlState {
    std::vector<Tool> tools;
    bool active = true;
};

// Shows the tip of the rectangle tool under the mouse of a window with rectangle tools.
class RectToolWatcher : public QObject {
public:
    // The watched widget is passed as the parent, so the watcher is deleted along with it. It
    // holds handles and finds the tip's state anew at each event.
    RectToolWatcher(HWND tip, HWND window, QObject* parent) : QObject(parent), tip_(tip), window_(window) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return false;
        TipState* s = plat::ControlStateOf<TipState>(tip_);
        if (s == nullptr || !s->active) return false;
        auto* help = static_cast<QHelpEvent*>(e);
        POINT pt{help->globalPos().x(), help->globalPos().y()};
        // The tools' rectangles are in client coordinates, while the help event gives a screen
        // position.
        ScreenToClient(window_, &pt);
        for (const Tool& t : s->tools) {
            if (t.hwnd != window_ || (t.flags & TTF_IDISHWND) != 0) continue;
            // The right and bottom edges are outside: a rectangle from 10 to 20 takes 19 but not
            // 20. Where rectangles overlap, the tool added first wins.
            if (pt.x >= t.rect.left && pt.x < t.rect.right && pt.y >= t.rect.top && pt.y < t.rect.bottom) {
                QToolTip::showText(help->globalPos(), plat::Cp932ToQString(t.text));
                return true;
            }
        }
        // The mouse is over none of the rectangles, so a tip left from one of them is taken down.
        QToolTip::hideText();
        return true;
    }

private:
    HWND tip_;
    HWND window_;
};

// Brings one tool into effect. A window tool's text is copied into the Qt widget, so it must be
// applied again after each change of text or of the active flag. A rectangle tool only needs a
// watcher, which reads the list when a tip is due.
void Apply(HWND tip, const Tool& t) {
    TipState* s = plat::ControlStateOf<TipState>(tip);
    if ((t.flags & TTF_IDISHWND) != 0) {
        plat::Window* target = FindWindowObject(reinterpret_cast<HWND>(t.id));
        if (target != nullptr && target->widget != nullptr)
            target->widget->setToolTip(s != nullptr && s->active ? plat::Cp932ToQString(t.text) : QString());
        return;
    }
    plat::Window* target = FindWindowObject(t.hwnd);
    // The property marks a widget that already has a watcher; without it each further rectangle
    // tool would install another filter on the same widget.
    if (target != nullptr && target->widget != nullptr && target->widget->property("velmora_rect_tips").isNull()) {
        target->widget->setProperty("velmora_rect_tips", true);
        target->widget->installEventFilter(new RectToolWatcher(tip, t.hwnd, target->widget));
    }
}

LRESULT TipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    TipState* s = plat::ControlStateOf<TipState>(hwnd);
    if (msg == WM_CREATE) {
        plat::AttachControlState<TipState>(hwnd);
        return 0;
    }
    if (s == nullptr) return DefWindowProc(hwnd, msg, wparam, lparam);
    const auto* info = reinterpret_cast<const TOOLINFO*>(lparam);
    switch (msg) {
    case TTM_ADDTOOL: {
        if (info == nullptr || FindWindowObject(info->hwnd) == nullptr) return FALSE;
        // A std::string cannot be built from a null pointer, so a missing text is stored as an
        // empty one.
        Tool t{info->hwnd, info->uId, info->uFlags, info->rect, info->lpszText != nullptr ? info->lpszText : ""};
        s->tools.push_back(t);
        Apply(hwnd, t);
        return TRUE;
    }
    case TTM_DELTOOL:
    case TTM_UPDATETIPTEXT: {
        if (info == nullptr) return 0;
        for (auto it = s->tools.begin(); it != s->tools.end(); ++it) {
            // Both messages act on the first tool that matches and then leave the loop.
            if (it->hwnd != info->hwnd || it->id != info->uId) continue;
            if (msg == TTM_UPDATETIPTEXT) {
                it->text = info->lpszText != nullptr ? info->lpszText : "";
                Apply(hwnd, *it);
            } else {
                // A copy with its text cleared goes through Apply, which empties the tip of a
                // window tool. For a rectangle tool the removal from the list is enough; its
                // watcher stays and no longer finds it.
                Tool gone = *it;
                gone.text.clear();
                Apply(hwnd, gone);
                // The erase makes the iterator invalid, so the break below must come before the
                // loop can advance it.
                s->tools.erase(it);
            }
            break;
        }
        return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_ACTIVATE:
        // The flag is set before the loop because Apply reads it to choose between the text and an
        // empty tip.
        s->active = wparam != 0;
        for (const Tool& t : s->tools) Apply(hwnd, t);
        return 0;
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterToolTipClass() { RegisterControlClass("tooltips_class32", TipProc, 0, nullptr); }
} // namespace plat
