#pragma once
// Helpers shared by the layer's control classes (internal to the platform layer).
#include "platform/win_controls.h"
#include "platform/window_internal.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

class QPainter;

namespace plat {

template <typename State>
State* ControlStateOf(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr ? dynamic_cast<State*>(w->control.get()) : nullptr;
}

// Gives the control its state record (at WM_CREATE).
template <typename State>
State* AttachControlState(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return nullptr;
    w->control = std::make_unique<State>();
    return static_cast<State*>(w->control.get());
}
// WM_SETTEXT of a control that shows its text: stores it and repaints.
LRESULT SetTextAndRepaint(HWND hwnd, WPARAM wparam, LPARAM lparam, bool erase);
// WM_COMMAND with the control's id and the notification code, sent to the parent.
void NotifyParent(HWND control, WORD code);
// Paints the whole client area with Qt, then marks it valid and shows it.
void PaintWithQt(HWND hwnd, const std::function<void(QPainter&, const QRect&)>& paint);
// Sends WM_DRAWITEM to the parent with a device context on the control's surface.
void SendDrawItem(HWND control, UINT type, UINT item, UINT action, UINT state, const RECT& rect, uintptr_t data);
// Lets draw() paint through device contexts of `hwnd` into a picture of the given size instead
// of the window's own surface (owner-drawn rows of popups that have no window of their own).
QImage DrawThroughWindow(HWND hwnd, QSize size, const std::function<void()>& draw);
// The face that standard controls use for their texts (the dialog face at 12 pixels) ...
QFont ControlFont();
// ... or the font given to the window with WM_SETFONT while that font exists.
QFont ControlFontOf(HWND hwnd);
// The first item from after `start` on (wrapping) whose text starts with `want` (or equals it,
// without regard to case, when exact); -1 when none. List and combo boxes search this way.
int FindItemText(int count, int start, const std::function<const std::string&(int)>& text, const char* want, bool exact);
// What the parent answers to WM_CTLCOLORSTATIC / WM_CTLCOLORBTN: the text colour it set on the
// device context, and whether the background is transparent (null brush or TRANSPARENT mode).
struct ControlColors {
    QColor text = Qt::black;
    bool transparent = false;
};
ControlColors AskControlColors(HWND control, UINT msg);
// Fills the painter with what the parent's surface shows under the control (transparent statics).
void FillWithParentBackground(QPainter& p, HWND control);
// The control's text for Qt.
QString ControlText(HWND hwnd);
// A system colour (COLOR_BTNFACE, the face of dialogs and of the controls on them; COLOR_GRAYTEXT,
// the texts of disabled controls) for Qt.
QColor SystemQColor(int index);

} // namespace plat
