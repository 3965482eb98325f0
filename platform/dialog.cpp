// Dialogs: made from templates, run modally or modeless, the default dialog procedure and the
// dialog keyboard.
#include "platform/resource_files.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_test_seams.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_dialog_template.h"
#include "platform/win_input.h"
#include "platform/window_internal.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <strings.h>

using plat::FindWindowObject;

namespace plat {
// A false answer makes the modal loop wait for a message, or give up when only scripted answers
// are allowed.
bool RunDialogScriptStep(HWND dialog);
void EndDialogScriptWait(HWND dialog);
}

namespace {

// Top-level dialogs made by CreateDialogParam. Each handle is taken out when its window is
// destroyed, and IsModelessDialogMessage offers messages to those that remain.
std::set<HWND> g_modeless;

// A window counts as a dialog once MakeDialog has given it a dialog procedure, not by its class
// name.
bool IsDialog(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr && w->dialog_proc != nullptr;
}

HWND FirstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, nullptr, FALSE); }

// The dialog manager's move of the focus to a control: an edit control's whole text is then
// selected, so that typing replaces it.
void FocusDialogControl(HWND control) {
    SetFocus(control);
    if ((SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) SendMessage(control, EM_SETSEL, 0, -1);
}

// Looks at direct children only and takes the first match. The mask drops the other style bits, so
// a button with extra styles is still found. A disabled button is found too; PressCommand then
// refuses it.
HWND DefaultButton(HWND dialog) {
    plat::Window* w = FindWindowObject(dialog);
    if (w == nullptr) return nullptr;
    for (HWND c : w->children) {
        plat::Window* cw = FindWindowObject(c);
        if (cw != nullptr && strcasecmp(cw->class_name.c_str(), "button") == 0 && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return c;
    }
    return nullptr;
}

// A disabled control swallows the command. A missing one does not: the dialog still gets
// WM_COMMAND with a null handle, so Escape works without a cancel button.
void PressCommand(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (item != nullptr && !IsWindowEnabled(item)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
}

// Builds the window hidden, then its controls, then sends WM_INITDIALOG, and shows it last. Null
// means that the template was not found, a window could not be made, or the dialog was destroyed
// during WM_INITDIALOG.
HWND MakeDialog(HINSTANCE instance, const char* template_name, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    const DialogTemplate* t = FindDialogTemplateIn(instance, template_name);
    if (t == nullptr || proc == nullptr) return nullptr;
    const RECT px = DialogUnitsToPixels(*t, t->rect);
    RECT frame{0, 0, plat::Width(px), plat::Height(px)};
    // WS_VISIBLE is held back so that the dialog does not appear before its controls are made and
    // filled in.
    const DWORD style = (t->style & ~WS_VISIBLE) | (t->style & WS_CHILD ? 0 : WS_POPUP);
    // The template gives the size of the client area; this adds the border and caption. Only the
    // width and height of the result are used.
    AdjustWindowRectEx(&frame, style, FALSE, t->ex_style);
    POINT origin{px.left, px.top};
    if ((style & WS_CHILD) == 0 && (t->style & DS_CENTER) != 0) {
        // On a screen 1024 wide, a frame of 400 starts at 312. A frame larger than the screen
        // starts at 0, which keeps its top left corner in view.
        origin.x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - plat::Width(frame)) / 2);
        origin.y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - plat::Height(frame)) / 2);
    } else if ((style & WS_CHILD) == 0 && owner != nullptr) {
        // The template's position counts from the owner's client area, while a popup window is
        // placed in screen coordinates.
        ClientToScreen(owner, &origin);
    }
    HWND dlg = CreateWindowEx(t->ex_style, "#32770", t->caption.c_str(), style, origin.x, origin.y, plat::Width(frame),
                              plat::Height(frame), owner, nullptr, nullptr, nullptr);
    if (dlg == nullptr) return nullptr;
    plat::Window* w = FindWindowObject(dlg);
    // The procedure is set before the controls are made, so it can already receive messages while
    // they are being created, ahead of WM_INITDIALOG.
    w->dialog_proc = proc;
    w->dialog_point_size = t->point_size;
    for (const auto& item : t->items) {
        const RECT r = DialogUnitsToPixels(*t, item.rect);
        // For a child window the menu argument carries the control's id, which GetDlgItem later
        // looks for.
        HWND c = CreateWindowEx(item.ex_style, item.class_name.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left, r.top,
                                plat::Width(r), plat::Height(r), dlg, reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)),
                                nullptr, nullptr);
        if (c == nullptr) {
            std::fprintf(stderr, "dialog %s: control %d of class \"%s\" cannot be made\n", t->name.c_str(), item.id,
                         item.class_name.c_str());
            // One missing control fails the whole dialog; destroying the window takes the controls
            // already made with it.
            DestroyWindow(dlg);
            return nullptr;
        }
    }
    const HWND first = FirstTabStop(dlg);
    // A nonzero answer asks for the focus to go to the first tab stop; a procedure that has set
    // the focus itself answers 0. The control is checked again because the procedure may have
    // destroyed it.
    if (SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) != 0 && IsWindow(first)) FocusDialogControl(first);
    if (!IsWindow(dlg)) return nullptr;
    // A dialog ended during WM_INITDIALOG is never shown. A modal one is otherwise shown even if
    // its template lacks WS_VISIBLE, since it could not be answered while hidden.
    if (!FindWindowObject(dlg)->dialog_ended && (modal || (t->style & WS_VISIBLE) != 0)) ShowWindow(dlg, SW_SHOW);
    return dlg;
}

LRESULT DialogClassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) { return DefDlgProc(hwnd, msg, wparam, lparam); }

} // namespace

namespace plat {

void RegisterDialogClass() { RegisterControlClass("#32770", DialogClassProc, DLGWINDOWEXTRA, nullptr); }

// Modal and child dialogs are not in the set, and erasing an absent handle does nothing.
void DialogWindowDestroyed(Window& w) { g_modeless.erase(w.handle); }

} // namespace plat

// The dialog's own procedure sees each message first; the defaults below run only for what it
// leaves unhandled.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    plat::Window* w = FindWindowObject(dialog);
    if (w == nullptr) return 0;
    if (w->dialog_proc != nullptr) {
        // Cleared before each call, so a procedure that handles a message without setting a result
        // answers 0 and not a value left from an earlier message.
        SetWindowLong(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = w->dialog_proc(dialog, msg, wparam, lparam);
        switch (msg) {
        case WM_INITDIALOG:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
            // For these messages the procedure's return value is itself the answer, so even 0 goes
            // straight back without the default handling.
            return handled;
        default:
            // The procedure may have destroyed the dialog, and then its stored result can no
            // longer be read.
            if (handled != 0) return IsWindow(dialog) ? GetWindowLong(dialog, DWLP_MSGRESULT) : 0;
        }
        if (!IsWindow(dialog)) return 0;
    }
    switch (msg) {
    case WM_CLOSE:
        PressCommand(dialog, IDCANCEL);
        return 0;
    case WM_INITDIALOG:
        return TRUE;
    case DM_GETDEFID: {
        const HWND def = DefaultButton(dialog);
        // The nonzero high word tells a found button, even one with id 0, from the plain 0 that
        // means there is none.
        return def != nullptr ? MAKELONG(GetDlgCtrlID(def), 0x534B) : 0;
    }
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SYSCOMMAND:
    case WM_ACTIVATE:
        return DefWindowProc(dialog, msg, wparam, lparam);
    default:
        return msg == WM_CREATE || msg == WM_DESTROY || msg == WM_NCDESTROY ? 0 : DefWindowProc(dialog, msg, wparam, lparam);
    }
}

// Only records the result and hides the window. The modal loop sees the flag, leaves, and
// DialogBoxParam then destroys the dialog, so the procedure can go on using its handle after this
// call.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    plat::Window* w = FindWindowObject(dialog);
    if (w == nullptr || w->dialog_proc == nullptr) return FALSE;
    w->dialog_ended = true;
    w->dialog_result = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

INT_PTR DialogBoxParam(HINSTANCE instance, const char* template_name, HWND owner, DLGPROC proc, LPARAM param) {
    plat::EnsureApplication();
    plat::RegisterSystemClasses();
    const HWND top_owner = owner != nullptr ? plat::TopLevelOf(owner) : nullptr;
    const HWND focus_before = GetFocus();
    // An owner that was already disabled, for instance by an outer dialog, is not enabled again at
    // the end.
    const bool disable_owner = top_owner != nullptr && IsWindowEnabled(top_owner);
    if (disable_owner) EnableWindow(top_owner, FALSE);
    HWND dlg = MakeDialog(instance, template_name, top_owner, proc, param, true);
    // Stays -1 if the dialog cannot be made, is destroyed from within, or is cut short by WM_QUIT.
    INT_PTR result = -1;
    if (dlg != nullptr) {
        // The window is looked up at each test because any handler run by the loop may destroy it.
        auto open = [dlg] { plat::Window* w = FindWindowObject(dlg); return w != nullptr && !w->dialog_ended; };
        // Each scripted step runs once the dialog is up; further steps wait until the queue is empty.
        if (open()) plat::RunDialogScriptStep(dlg);
        MSG msg;
        while (open()) {
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    // The quit message is posted again so that the outer message loop also sees it
                    // and ends.
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    break;
                }
                if (!IsDialogMessage(dlg, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                }
            } else if (!plat::RunDialogScriptStep(dlg)) {
                if (IsScriptedAnswersOnly()) {
                    std::fprintf(stderr, "dialog %s waited for an answer the script did not give; ended with -1\n",
                                 plat::ResourceKey(template_name).c_str());
                    EndDialog(dlg, -1);
                    break;
                }
                // Sleeps until a message arrives; without it the loop would spin on an empty
                // queue.
                WaitMessage();
            }
        }
        plat::EndDialogScriptWait(dlg);
        if (plat::Window* w = FindWindowObject(dlg)) {
            if (w->dialog_ended) result = w->dialog_result;
            // The owner is enabled before the dialog goes, so that it can take the activation.
            if (disable_owner) EnableWindow(top_owner, TRUE);
            DestroyWindow(dlg);
        } else if (disable_owner) {
            EnableWindow(top_owner, TRUE);
        }
    } else if (disable_owner) {
        EnableWindow(top_owner, TRUE);
    }
    if (IsWindow(top_owner) && IsWindowVisible(top_owner)) SetActiveWindow(top_owner);
    // The focus goes back to the window that had it (so the window system's restoring of the focus
    // does not bring another MDI child forward).
    if (focus_before != nullptr && IsWindow(focus_before) && IsWindowVisible(focus_before)) SetFocus(focus_before);
    return result;
}

HWND CreateDialogParam(HINSTANCE instance, const char* template_name, HWND owner, DLGPROC proc, LPARAM param) {
    plat::EnsureApplication();
    plat::RegisterSystemClasses();
    HWND dlg = MakeDialog(instance, template_name, owner, proc, param, false);
    // Child dialogs are left out; the set holds only those that stand as windows of their own.
    if (dlg != nullptr && (FindWindowObject(dlg)->style & WS_CHILD) == 0) g_modeless.insert(dlg);
    return dlg;
}

// TRUE means the message has been dealt with here, dispatch included, so the caller must not
// dispatch it again. FALSE means it was not for this dialog or a window inside it.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (msg == nullptr || !IsDialog(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        // The control that receives the key is asked first. With DLGC_WANTALLKEYS it gets Enter,
        // Escape and Tab itself, as a multi-line edit may need.
        const LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if ((code & DLGC_WANTALLKEYS) == 0) {
            switch (msg->wParam) {
            case VK_RETURN: {
                const HWND def = DefaultButton(dialog);
                // Without a default button Enter acts as IDOK, whether or not such a control
                // exists.
                PressCommand(dialog, def != nullptr ? GetDlgCtrlID(def) : IDOK);
                return TRUE;
            }
            case VK_ESCAPE:
                PressCommand(dialog, IDCANCEL);
                return TRUE;
            case VK_TAB:
                if ((code & DLGC_WANTTAB) == 0) {
                    // The high bit of the key state is set while the key is held, so Shift+Tab
                    // moves backwards.
                    const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                    if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), back ? TRUE : FALSE)) FocusDialogControl(next);
                    return TRUE;
                }
                break;
            default:
                break;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

BOOL IsModelessDialogMessage(MSG* msg) {
    // Walks a copy, because handling a message can destroy a dialog and so change the set during
    // the loop. IsWindow then skips handles that died on the way.
    for (HWND d : std::vector<HWND>(g_modeless.begin(), g_modeless.end()))
        if (IsWindow(d) && IsWindowVisible(d) && IsDialogMessage(d, msg)) return TRUE;
    return FALSE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    if (rect == nullptr || !IsDialog(dialog)) return FALSE;
    DialogTemplate units;
    // The conversion takes its scale from a template, so an otherwise empty one carries the point
    // size saved by MakeDialog.
    units.point_size = FindWindowObject(dialog)->dialog_point_size;
    *rect = DialogUnitsToPixels(units, *rect);
    return TRUE;
}
