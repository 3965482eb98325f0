// Window creation and destruction, the default window procedure, captions and window words.
#include "platform/codec/cp932.h"
#include "platform/window_internal.h"

#include <algorithm>
#include <strings.h>

using plat::FindWindowObject;
using plat::Window;

namespace {

// Builds windows from registered classes, tears them down, and answers the messages a window
// procedure leaves alone. Creation fills a Window object, gives it a native widget and then sends
// WM_CREATE, WM_SIZE and WM_MOVE before showing it; destruction runs in two passes, one announcing
// the end and one freeing the objects. Caption calls go through SendMessage, so a window's own
// procedure can answer them before DefWindowProc does. A handler may destroy the window it serves,
// so code that sends a message looks the handle up again before touching the object.
int g_default_position = 0;

// A default position cascades top-level windows; a default size is two thirds of the screen.
void ResolveDefaults(int& x, int& y, int& width, int& height) {
    // A default x decides both coordinates and overrides a given y. The step is 24 pixels and
    // wraps after eight windows: the first lands at (0, 0), the second at (24, 24), the eighth at
    // (168, 168) and the ninth at (0, 0) again.
    if (x == CW_USEDEFAULT) {
        x = 24 * (g_default_position % 8);
        y = x;
        ++g_default_position;
    }
    if (y == CW_USEDEFAULT) y = 0;
    // A default width replaces the height as well, so on a 1920 by 1080 screen the window becomes
    // 1280 by 720. A default height alone, handled below, leaves the given width in place.
    if (width == CW_USEDEFAULT) {
        width = GetSystemMetrics(SM_CXSCREEN) * 2 / 3;
        height = GetSystemMetrics(SM_CYSCREEN) * 2 / 3;
    }
    if (height == CW_USEDEFAULT) height = GetSystemMetrics(SM_CYSCREEN) * 2 / 3;
    width = std::max(0, width);
    height = std::max(0, height);
}

void DestroyTree(HWND hwnd);

// First pass of destruction. It walks from the top down and frees nothing, so a WM_DESTROY handler
// still finds its children alive.
void SendDestroyMessages(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    // Iterate over a copy, because a handler may create or destroy children and so change the list
    // during the loop. A child that has gone meanwhile fails the lookup and is skipped.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        Window* c = FindWindowObject(child);
        if (c == nullptr) continue;
        // The flag goes up before the child hears WM_DESTROY, so a handler calling DestroyWindow
        // on that child does not start a second teardown.
        c->destroying = true;
        plat::KillWindowTimers(child);
        plat::ForgetWindowState(child);
        SendDestroyMessages(child);
    }
}

// Second pass of destruction. The recursion frees the deepest windows first, so each WM_NCDESTROY
// arrives while the window's parent object still exists.
void SendNcDestroyAndFree(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    // The copy is required here: each freed child erases itself from this window's own list.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) SendNcDestroyAndFree(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    plat::DialogWindowDestroyed(*w);
    plat::DetachMenuBar(*w);
    plat::ReleaseWidget(*w);
    // The handle leaves the parent's list before the object is deleted, so the parent keeps no
    // stale entry. Top-level windows have no parent and skip this.
    if (Window* p = FindWindowObject(w->parent)) {
        auto& list = p->children;
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    }
    plat::DeleteWindowObject(hwnd);
}

void DestroyTree(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    // Makes destruction safe to re-enter: a DestroyWindow call from within a WM_DESTROY handler
    // finds the flag set and returns at once.
    if (w == nullptr || w->destroying) return;
    w->destroying = true;
    // Windows it owns go first.
    for (HWND other : plat::AllWindows()) {
        Window* o = FindWindowObject(other);
        // Owned windows are complete windows of their own, so they go through DestroyWindow and
        // receive their full message sequence before the owner's begins.
        if (o != nullptr && o->owner == hwnd && !o->destroying) DestroyWindow(other);
    }
    // The window is hidden by setting the flag directly, without SetVisible, so this path sends no
    // WM_SHOWWINDOW.
    if (w->visible) {
        w->visible = false;
        plat::ApplyWidgetVisibility(*w);
        if (plat::IsTopLevel(*w)) plat::TopLevelHidden(hwnd);
    }
    plat::KillWindowTimers(hwnd);
    plat::ForgetWindowState(hwnd);
    SendDestroyMessages(hwnd);
    SendNcDestroyAndFree(hwnd);
}

} // namespace

HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    plat::EnsureApplication();
    // Must precede the class lookup, so that the system classes can be found by name even for the
    // first window.
    plat::RegisterSystemClasses();
    if (class_name == nullptr) return nullptr;
    const plat::WindowClass* cls = plat::FindWindowClass(class_name);
    if (cls == nullptr) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    Window* parent_window = FindWindowObject(parent);
    // A child needs a live parent. Refusing here, before NewWindowObject, leaves nothing to clean
    // up.
    if (child && parent_window == nullptr) return nullptr;

    Window* w = plat::NewWindowObject();
    const HWND hwnd = w->handle;
    w->class_name = cls->name;
    w->class_style = cls->style;
    w->proc = cls->proc;
    // The window starts hidden whatever the caller asked for; WS_VISIBLE is honoured by the
    // ShowWindow call at the end, after the creation messages.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance;
    w->background = cls->background;
    w->cursor = cls->cursor;
    w->enabled = (style & WS_DISABLED) == 0;
    w->text = window_name != nullptr ? window_name : "";
    w->extra_size = cls->wnd_extra;
    // One slot is allotted for each extra byte, so a byte offset serves directly as the index and
    // each slot holds a whole LONG_PTR.
    w->extra_longs.assign(static_cast<size_t>(cls->wnd_extra), 0);
    w->extra_words.assign(static_cast<size_t>(cls->wnd_extra), 0);
    if (child) {
        w->parent = parent;
        w->id = reinterpret_cast<UINT_PTR>(menu);
        parent_window->children.push_back(hwnd);
    } else {
        // Ownership is between top-level windows: when a dialog is given a button as its parent,
        // the top-level window containing that button becomes the owner.
        w->owner = parent != nullptr ? plat::TopLevelOf(parent) : nullptr;
        w->menu = menu;
    }
    if (!child) ResolveDefaults(x, y, width, height);
    else {
        // Children take no part in the cascade. A default position becomes (0, 0) and a default
        // size becomes empty.
        if (x == CW_USEDEFAULT) x = 0, y = 0;
        if (width == CW_USEDEFAULT) width = 0, height = 0;
    }
    // Children bypass ResolveDefaults, so negative sizes are clamped here too. Right and bottom
    // are exclusive: x 10 with width 100 gives a right edge of 110.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->restore_rect = w->rect;
    if (!child) plat::AttachMenuBar(*w);
    plat::CreateWindowWidget(*w);
    plat::ResizeSurface(*w);
    // The update area is read from the surface, so ResizeSurface has to run first. Starting with
    // everything invalid makes the first paint cover the whole client area.
    w->update = RECT{0, 0, w->surface.width(), w->surface.height()};
    w->erase_pending = true;

    // The members run in the structure's own order, with height before width and y before x.
    // Position and size are those left after the defaults were resolved.
    CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                    window_name, class_name, ex_style};
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // The ordinary teardown is used, so a procedure that refuses creation still receives
        // WM_DESTROY and WM_NCDESTROY.
        DestroyWindow(hwnd);
        return nullptr;
    }
    w = FindWindowObject(hwnd);
    if (w == nullptr) return nullptr;
    // From here on SetRectNotify asks for size limits. A resize made inside WM_CREATE is taken as
    // requested, without WM_GETMINMAXINFO.
    w->created = true;
    RECT client{};
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (FindWindowObject(hwnd) == nullptr) return nullptr;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // WM_MOVE carries the corner of the client area, relative to the parent for a child. A child
    // placed at (10, 20) with only WS_BORDER reports (11, 21).
    if (child) ScreenToClient(parent, &origin);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (FindWindowObject(hwnd) == nullptr) return nullptr;
    if ((style & WS_VISIBLE) != 0) {
        // When both state bits are given, maximised wins over minimised.
        const int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        ShowWindow(hwnd, cmd);
    }
    return FindWindowObject(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    if (FindWindowObject(hwnd) == nullptr) return FALSE;
    DestroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowObject(hwnd) != nullptr ? TRUE : FALSE; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (proc == nullptr) return 0;
    return proc(hwnd, msg, wparam, lparam);
}

// The fallback for messages a procedure does not handle. Messages without a case answer 0, and so
// does a handle that no longer names a window.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return 0;
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        w->text = lparam != 0 ? reinterpret_cast<const char*>(lparam) : "";
        plat::ApplyWidgetTitle(*w);
        return TRUE;
    case WM_GETTEXT:
        return static_cast<LRESULT>(CopyCp932ToBuffer(w->text, reinterpret_cast<char*>(lparam), static_cast<size_t>(wparam)));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wparam);
        plat::ApplyControlFont(*w);
        if (LOWORD(static_cast<uintptr_t>(lparam)) != 0) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_PAINT:
        // Marks the client area as painted. Without this the area would stay invalid and the
        // window would go on needing WM_PAINT.
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_ERASEBKGND: {
        plat::EraseBackground(*w, RECT{0, 0, w->surface.width(), w->surface.height()});
        return 1;
    }
    case WM_SETREDRAW:
        w->redraw = wparam != 0;
        return 0;
    case WM_SETCURSOR: {
        // A child's parent may choose first; otherwise the class cursor of the window under the
        // mouse (wparam) shows over its client area, whichever window's default gets there.
        if ((w->style & WS_CHILD) != 0 && w->parent != nullptr && SendMessage(w->parent, WM_SETCURSOR, wparam, lparam) != 0)
            return TRUE;
        const Window* under = FindWindowObject(reinterpret_cast<HWND>(wparam));
        if (under == nullptr) under = w;
        WNDCLASS wc{};
        if (LOWORD(static_cast<uintptr_t>(lparam)) != HTCLIENT ||
            GetClassInfo(under->instance, under->class_name.c_str(), &wc) == FALSE || wc.hCursor == nullptr)
            return FALSE;
        SetCursor(wc.hCursor);
        return TRUE;
    }
    case WM_SYSCOMMAND:
        // The low four bits of the command are reserved for the system, so they are masked off
        // before comparing: 0xF063 is treated as SC_CLOSE, 0xF060.
        switch (wparam & 0xFFF0) {
        case SC_CLOSE:
            // Only a window with a system menu has the close command (a window manager may
            // draw a close box on any window).
            if ((w->style & WS_SYSMENU) != 0) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        default: return 0;
        }
    case WM_ACTIVATE:
        // Activation leaves the focus alone when a descendant already has it; otherwise a focused
        // edit field would lose it to its frame.
        if (LOWORD(wparam) != WA_INACTIVE && !IsChild(hwnd, GetFocus())) SetFocus(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_MOUSEACTIVATE:
        // A child asks its parent first, as the platform does.
        if (w->parent != nullptr) {
            const LRESULT parent_answer = SendMessage(w->parent, WM_MOUSEACTIVATE, wparam, lparam);
            // Zero means the parent has no opinion, and the default applies. A parent that also
            // ends up here asks its own parent, so the question can climb to the top-level window.
            if (parent_answer != 0) return parent_answer;
        }
        return MA_ACTIVATE;
    case WM_GETMINMAXINFO:
        // The structure is left untouched, so the limits prepared by ApplySizeLimits stand.
        return 0;
    default:
        return 0;
    }
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    if (FindWindowObject(hwnd) == nullptr) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE
                                                                                                          : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    // The buffer is terminated before anything can fail, so a caller who ignores the answer still
    // reads an empty string.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    if (FindWindowObject(hwnd) == nullptr || buffer == nullptr || size <= 0) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (FindWindowObject(hwnd) == nullptr) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    // The current state is held in separate flags and merged into the answer, so a window shown
    // after creation reports WS_VISIBLE although the stored style lacks it.
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0) | (w->enabled ? 0 : WS_DISABLED) |
                                                 (w->iconic ? WS_MINIMIZE : 0) | (w->zoomed ? WS_MAXIMIZE : 0));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->ex_style);
    case GWL_USERDATA: return w->user_data;
    default: break;
    }
    // An index must leave room for four bytes: with 8 extra bytes the last valid one is 4. Offsets
    // 0 and 4 are separate slots, so each can hold a full pointer.
    if (index < 0 || index + 4 > w->extra_size) return 0;
    return w->extra_longs[static_cast<size_t>(index)];
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return 0;
    // Read through GetWindowLong, so the previous style comes back with its state bits. For
    // GWL_WNDPROC the answer is the replaced procedure, which a subclass can pass to
    // CallWindowProc.
    const LONG_PTR old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); return old;
    // State bits are dropped, so writing a style neither shows, disables, minimises nor maximises
    // the window; ShowWindow and EnableWindow do that.
    case GWL_STYLE: w->style = static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE); return old;
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); return old;
    case GWL_USERDATA: w->user_data = value; return old;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    default: break;
    }
    if (index < 0 || index + 4 > w->extra_size) return 0;
    w->extra_longs[static_cast<size_t>(index)] = value;
    return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = FindWindowObject(hwnd);
    // A word needs two bytes, so with 4 extra bytes the last valid index is 2. Words are kept
    // apart from the longs: read an offset with the same width it was written.
    if (w == nullptr || index < 0 || index + 2 > w->extra_size) return 0;
    return w->extra_words[static_cast<size_t>(index)];
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || index < 0 || index + 2 > w->extra_size) return 0;
    const WORD old = w->extra_words[static_cast<size_t>(index)];
    w->extra_words[static_cast<size_t>(index)] = value;
    return old;
}

HWND GetParent(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return nullptr;
    return w->parent != nullptr ? w->parent : w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return nullptr;
    // For a top-level window this is nullptr, whereas GetParent would answer its owner. Other
    // flags give the root, which may be the window itself.
    if (flags == GA_PARENT) return w->parent;
    return plat::TopLevelOf(hwnd);
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return nullptr;
    if (cmd == GW_HWNDPREV) return plat::MdiChildAbove(hwnd);
    return cmd == GW_OWNER ? w->owner : nullptr;
}

// Climbs from hwnd through its parents, so any depth of nesting counts. A window is not its own
// child, and ownership is ignored.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    while (w != nullptr && w->parent != nullptr) {
        if (w->parent == parent) return TRUE;
        w = FindWindowObject(w->parent);
    }
    return FALSE;
}

HWND FindWindow(const char* class_name, const char* window_name) {
    for (HWND h : plat::AllWindows()) {
        Window* w = FindWindowObject(h);
        if (w == nullptr || w->destroying || !plat::IsTopLevel(*w)) continue;
        // A class given as a resource number is not a string and must not be dereferenced, so it
        // does not filter. Class names compare without regard to case, captions byte for byte.
        if (class_name != nullptr && !IS_INTRESOURCE(class_name) && strcasecmp(class_name, w->class_name.c_str()) != 0)
            continue;
        if (window_name != nullptr && w->text != window_name) continue;
        return h;
    }
    return nullptr;
}
