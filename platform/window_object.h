#pragma once
// The layer's own record of a window and of a window class (internal to the platform layer).
#include "platform/win_window.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace plat {

// Makes the Qt widget of a window of this class; nullptr: the layer's surface widget.
using WidgetFactory = QWidget* (*)(HWND hwnd, QWidget* parent);

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wnd_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu_name; // empty: none; "#id" for a numbered menu
    WidgetFactory make_widget = nullptr;
};

// State that a control class keeps beside the window (list rows, button check state, ...).
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window {
    HWND handle = nullptr;
    std::string class_name;
    UINT class_style = 0;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr; // children only
    HWND owner = nullptr;  // popups and overlapped windows
    UINT_PTR id = 0;
    HMENU menu = nullptr; // the menu bar of a top-level window
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    std::string text;     // CP932
    RECT rect{};          // window rectangle: parent client coordinates (children) or screen
    RECT restore_rect{};  // the normal rectangle while minimised or maximised
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    bool zoomed = false;
    bool redraw = true;
    bool destroying = false;
    bool created = false;
    // Extra window bytes: a whole pointer-sized value per 4-byte index (the game keeps pointers
    // there) and 16-bit words apart; both indexed by the byte offset within the class's count.
    int extra_size = 0;
    std::vector<LONG_PTR> extra_longs;
    std::vector<WORD> extra_words;
    LONG_PTR user_data = 0;
    HFONT font = nullptr;
    QImage surface;       // the client area, 32-bit RGB
    RECT update{};        // invalid part of the client area; empty when valid
    RECT unshown{};       // part of the surface drawn since it last went to the screen
    bool erase_pending = false;
    bool frame_pending = true; // WM_NCPAINT goes before the next paint (made, shown, resized)
    bool painting = false;    // WM_PAINT is being handled
    bool in_qt_paint = false; // the widget's paint event runs (it shows the surface afterwards)
    QWidget* widget = nullptr;
    std::vector<HWND> children; // in creation (z) order
    std::unique_ptr<ControlState> control;
    // Dialogs
    DLGPROC dialog_proc = nullptr;
    LONG_PTR dialog_msg_result = 0;
    bool dialog_ended = false;
    INT_PTR dialog_result = 0;
    int dialog_point_size = 9; // the template's font, for dialog units
};

// The window behind a handle, or nullptr when the handle is no (longer a) window.
Window* FindWindowObject(HWND hwnd);
// A new window record with a fresh handle that is never reused.
Window* NewWindowObject();
// Forgets the record; its handle is then no window.
void DeleteWindowObject(HWND hwnd);
// Every live window, in creation order.
std::vector<HWND> AllWindows();

const WindowClass* FindWindowClass(const std::string& name);
// Registers one of the layer's own control classes with its widget factory.
void RegisterControlClass(const char* name, WNDPROC proc, int wnd_extra, WidgetFactory make_widget, UINT style = 0);
// Registers the layer's own control classes once ("button", "static", "listbox", ...).
void RegisterSystemClasses();

// The frame sizes around the client area of a window with this style, for a menu bar or not.
RECT NonClientMargins(DWORD style, DWORD ex_style, bool has_menu);
// The client rectangle of the window in its own window coordinates.
RECT ClientAreaInWindow(const Window& w);
// Screen position of the client area's origin.
POINT ClientOriginOnScreen(const Window& w);

// Makes sure a Qt application object exists (the layer creates one when the program has none)
// and that the layer hears its activation and session-end signals.
void EnsureApplication();
void InstallApplicationHooks();
// Grows by one with every key, mouse button and focus event the application sees.
unsigned InputSerial();
// True on the thread that runs the windows.
bool OnUiThread();

inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT UnionRect(const RECT& a, const RECT& b);
RECT IntersectRect(const RECT& a, const RECT& b);
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace plat
