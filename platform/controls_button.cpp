// The "button" class: push, default, check, radio (also drawn push-like), group and owner-drawn buttons.
#include "platform/controls_common.h"
#include "platform/dc.h"
#include "platform/gdi_blit.h"
#include "platform/window_surface.h"
#include "platform/win_input.h"

#include <QApplication>
#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

using plat::FindWindowObject;

namespace {

// Implements the button window class as one window procedure over a per-window ButtonState. Mouse,
// space key and BM_CLICK lead to Click, which changes the check through BM_SETCHECK for the
// automatic kinds and then sends the parent BN_CLICKED. Owner-drawn buttons ask for drawing
// through SendDrawItem, while the others are painted in PaintStandard with any picture laid on
// top. The state is attached at WM_CREATE, so code that can run without it tests for null. The
// kind is read from the window style at each use, which lets BM_SETSTYLE change it later.
struct ButtonState : plat::ControlState {
    HBITMAP image = nullptr; // BS_BITMAP: the picture shown in place of the text
    WPARAM check = BST_UNCHECKED;
    bool pushed = false;
    // True from the mouse press to its release, even while the pointer is outside; `pushed`
    // follows the pointer in the meantime.
    bool tracking = false;
};

DWORD Kind(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    // A missing window gives 0, which is the same value as BS_PUSHBUTTON.
    return w != nullptr ? (w->style & BS_TYPEMASK) : 0;
}

bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE; }
// A check box or radio button with BS_PUSHLIKE looks like a push button, pressed while checked.
bool IsPushLike(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    return w != nullptr && (w->style & BS_PUSHLIKE) != 0;
}

UINT OwnerState(HWND hwnd, const ButtonState& s) {
    UINT state = 0;
    if (s.pushed) state |= ODS_SELECTED;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    if (GetFocus() == hwnd) state |= ODS_FOCUS;
    // Only the checked state is reported to the owner; an indeterminate box sets no flag.
    if (s.check == BST_CHECKED) state |= ODS_CHECKED;
    return state;
}

void DrawOwner(HWND hwnd, UINT action) {
    ButtonState* s = plat::ControlStateOf<ButtonState>(hwnd);
    RECT r{};
    GetClientRect(hwnd, &r);
    if (s != nullptr) plat::SendDrawItem(hwnd, ODT_BUTTON, 0, action, OwnerState(hwnd, *s), r, 0);
}

// The button's picture, centred (pressed: one pixel down and right), through device contexts.
void DrawImage(HWND hwnd, const ButtonState& s) {
    BITMAP bm{};
    if (s.image == nullptr || GetObject(s.image, sizeof bm, &bm) == 0) return;
    RECT r{};
    GetClientRect(hwnd, &r);
    const int shift = s.pushed ? 1 : 0;
    HDC dc = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, s.image);
    // SelectObject answers null if the bitmap cannot be selected, and nothing is drawn then. After
    // the copy the old bitmap goes back in, so the picture is no longer held by the context when
    // that is deleted.
    if (old != nullptr) {
        // In a client area 80 wide, a picture 16 wide starts at (80 - 16) / 2 = 32, or at 33 while
        // pressed.
        BitBlt(dc, (r.right - bm.bmWidth) / 2 + shift, (r.bottom - bm.bmHeight) / 2 + shift, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
    }
    DeleteDC(mem);
    ReleaseDC(hwnd, dc);
    FlushWindowSurface(hwnd, r);
}

// Qt's style draws from the option's palette: a disabled button takes its disabled group, with
// grey texts and marks and a box of the face colour, as dialogs show controls they have greyed.
void SetButtonPalette(QPalette& palette, bool enabled, const QColor& text) {
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    // The colours below go into this same group, so the style picks them up when it draws from the
    // current group.
    palette.setCurrentColorGroup(group);
    const QColor face = plat::SystemQColor(COLOR_BTNFACE);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        palette.setColor(group, role, text);
    palette.setColor(group, QPalette::Button, face);
    palette.setColor(group, QPalette::Window, face);
    palette.setColor(group, QPalette::Base, enabled ? QColor(Qt::white) : face);
}

void PaintStandard(HWND hwnd, const ButtonState& s) {
    const DWORD kind = Kind(hwnd);
    plat::PaintWithQt(hwnd, [&](QPainter& p, const QRect& area) {
        QStyle* style = QApplication::style();
        const bool push_like = (IsCheck(kind) || IsRadio(kind)) && IsPushLike(hwnd);
        // Whatever is not a group box, check box or radio button is drawn as a push button; check
        // boxes and radio buttons join only with BS_PUSHLIKE.
        const bool push = kind != BS_GROUPBOX && (push_like || (!IsCheck(kind) && !IsRadio(kind)));
        const plat::ControlColors colors = plat::AskControlColors(hwnd, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
        // WM_ERASEBKGND erases nothing, so the background has to be laid down here before anything
        // else.
        if (colors.transparent) plat::FillWithParentBackground(p, hwnd);
        else p.fillRect(area, plat::SystemQColor(COLOR_BTNFACE));
        QStyleOptionButton opt;
        opt.rect = area;
        // The mnemonic mark is dropped, so "&OK" is drawn as "OK" without an underline.
        opt.text = plat::ControlText(hwnd).replace('&', QString());
        const bool enabled = IsWindowEnabled(hwnd) != FALSE;
        opt.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        if (GetFocus() == hwnd) opt.state |= QStyle::State_HasFocus;
        const QColor text = enabled ? colors.text : plat::SystemQColor(COLOR_GRAYTEXT);
        if (kind == BS_GROUPBOX) {
            p.setPen(QColor(128, 128, 128));
            // The frame's top edge is 6 pixels down, level with the middle of the caption. The
            // right and bottom are pulled in by one because drawRect's outline reaches one pixel
            // past the rectangle's size.
            p.drawRect(area.adjusted(0, 6, -1, -1));
            // Blanks the stretch of the frame behind the caption, which would otherwise run
            // through the text. With a transparent background there is no plain colour to blank it
            // with.
            if (!colors.transparent) p.fillRect(QRect(6, 0, p.fontMetrics().horizontalAdvance(opt.text) + 4, 12), plat::SystemQColor(COLOR_BTNFACE));
            p.setPen(text);
            p.drawText(QRect(8, 0, area.width() - 8, 14), Qt::AlignLeft | Qt::AlignTop, opt.text);
            return;
        }
        SetButtonPalette(opt.palette, enabled, text);
        if (!push) {
            opt.state |= s.check == BST_CHECKED ? QStyle::State_On : s.check == BST_INDETERMINATE ? QStyle::State_NoChange : QStyle::State_Off;
            if (s.pushed) opt.state |= QStyle::State_Sunken;
            style->drawControl(IsRadio(kind) ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &opt, &p);
            return;
        }
        // A push-like check box or radio button stays down while checked or indeterminate, not
        // only while pressed.
        const bool down = s.pushed || (push_like && s.check != BST_UNCHECKED);
        opt.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        if (kind == BS_DEFPUSHBUTTON) opt.features |= QStyleOptionButton::DefaultButton;
        // The style then draws just the button face, and DrawImage adds the picture after the Qt
        // painting is over.
        if (s.image != nullptr) opt.text.clear();
        style->drawControl(QStyle::CE_PushButton, &opt, &p);
    });
    if (s.image != nullptr) DrawImage(hwnd, s);
}

// Checking an automatic radio button clears the others of its group (up to the next WS_GROUP).
void CheckInGroup(HWND hwnd) {
    plat::Window* w = FindWindowObject(hwnd);
    plat::Window* parent = w != nullptr ? FindWindowObject(w->parent) : nullptr;
    if (parent == nullptr) return;
    const auto& kids = parent->children;
    const auto at = std::find(kids.begin(), kids.end(), hwnd) - kids.begin();
    auto group_start = at;
    // Walks back to the nearest control with WS_GROUP, the button itself included, or to the
    // parent's first child if there is none.
    while (group_start > 0) {
        plat::Window* c = FindWindowObject(kids[static_cast<size_t>(group_start)]);
        if (c != nullptr && (c->style & WS_GROUP) != 0) break;
        --group_start;
    }
    for (auto i = group_start; i < static_cast<decltype(i)>(kids.size()); ++i) {
        plat::Window* c = FindWindowObject(kids[static_cast<size_t>(i)]);
        // The first control's own WS_GROUP opens the group, so only a later one ends it. With
        // WS_GROUP on children 2 and 5 and a click on 4, the loop visits 2 to 4 and stops at 5.
        if (i > group_start && c != nullptr && (c->style & WS_GROUP) != 0) break;
        // Only automatic radio buttons are cleared; other controls in the same group keep their
        // state.
        if (c != nullptr && kids[static_cast<size_t>(i)] != hwnd && (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessage(kids[static_cast<size_t>(i)], BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // Done after the others are cleared, so the group does not show two checked buttons in
    // between.
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

void Click(HWND hwnd) {
    const DWORD kind = Kind(hwnd);
    ButtonState* s = plat::ControlStateOf<ButtonState>(hwnd);
    if (s == nullptr) return;
    // An automatic check box turns unchecked or indeterminate into checked. The three-state kind
    // cycles 0, 1, 2, 0. Kinds that are not automatic keep their check, and changing it is left to
    // the parent.
    if (kind == BS_AUTOCHECKBOX) SendMessage(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (kind == BS_AUTO3STATE) SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
    else if (kind == BS_AUTORADIOBUTTON) CheckInGroup(hwnd);
    // Comes last, so a parent that asks BM_GETCHECK in its handler sees the new state, and the
    // button's state is not touched here after the handler returns.
    plat::NotifyParent(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, bool pushed) {
    ButtonState* s = plat::ControlStateOf<ButtonState>(hwnd);
    // An unchanged state returns early, so mouse moves during a press and repeated space key-downs
    // cause no repainting.
    if (s == nullptr || s->pushed == pushed) return;
    s->pushed = pushed;
    // An owner-drawn button is redrawn at once with ODA_SELECT; the others wait for their next
    // WM_PAINT.
    if (Kind(hwnd) == BS_OWNERDRAW) DrawOwner(hwnd, ODA_SELECT);
    else InvalidateRect(hwnd, nullptr, FALSE);
}

bool Inside(HWND hwnd, LPARAM lparam) {
    RECT r{};
    GetClientRect(hwnd, &r);
    // The coordinates are read as signed, since with the capture held the pointer can be left of
    // or above the button. The right and bottom edges are already outside.
    const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    ButtonState* s = plat::ControlStateOf<ButtonState>(hwnd);
    switch (msg) {
    case WM_CREATE:
        plat::AttachControlState<ButtonState>(hwnd);
        return 0;
    case WM_PAINT:
        if (s == nullptr) break;
        if (Kind(hwnd) == BS_OWNERDRAW) {
            // The owner is asked for the drawing directly, so the update region has to be cleared
            // here. Left invalid, it would keep bringing WM_PAINT back.
            ValidateRect(hwnd, nullptr);
            DrawOwner(hwnd, ODA_DRAWENTIRE);
        } else {
            PaintStandard(hwnd, *s);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second press of a quick pair arrives as a double click. It is handled
    // like a press, so both clicks count.
    case WM_LBUTTONDBLCLK:
        if (s == nullptr || Kind(hwnd) == BS_GROUPBOX) return 0;
        s->tracking = true;
        SetCapture(hwnd);
        SetPushed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (s != nullptr && s->tracking) SetPushed(hwnd, Inside(hwnd, lparam));
        return 0;
    case WM_LBUTTONUP:
        if (s == nullptr || !s->tracking) return 0;
        s->tracking = false;
        ReleaseCapture();
        // The button is up again before Click runs, so the parent's handler does not find it
        // pressed.
        SetPushed(hwnd, false);
        // Letting go outside the button cancels the click.
        if (Inside(hwnd, lparam)) Click(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE) SetPushed(hwnd, true);
        return 0;
    case WM_KEYUP:
        // The space key clicks on release, and only if the button is still pressed at that moment.
        if (wparam == VK_SPACE && s != nullptr && s->pushed) {
            SetPushed(hwnd, false);
            Click(hwnd);
        }
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd)) Click(hwnd);
        return 0;
    case BM_GETCHECK:
        return s != nullptr ? static_cast<LRESULT>(s->check) : 0;
    case BM_SETCHECK:
        if (s != nullptr && s->check != wparam) {
            // Larger values are cut to BST_INDETERMINATE, so a request for 5 is stored as 2.
            s->check = std::min<WPARAM>(wparam, BST_INDETERMINATE);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        // The check is in the low two bits and BST_PUSHED is 4, so a checked button held down
        // answers 1 | 4 = 5.
        return s == nullptr ? 0 : static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, wparam != 0);
        return 0;
    case BM_SETIMAGE: {
        if (s == nullptr || wparam != IMAGE_BITMAP) return 0;
        const HBITMAP old = s->image;
        // Only the handle is stored and no bitmap is deleted here. The caller gets the previous
        // handle back and must keep the new bitmap alive while the button shows it.
        s->image = reinterpret_cast<HBITMAP>(lparam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return s != nullptr && wparam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->image) : 0;
    case BM_SETSTYLE: {
        plat::Window* w = FindWindowObject(hwnd);
        // Button styles occupy the low 16 bits and are replaced as a whole. The window styles
        // above them, such as WS_VISIBLE and WS_GROUP, stay.
        w->style = (w->style & ~0xFFFFu) | (static_cast<DWORD>(wparam) & 0xFFFFu);
        if (LOWORD(static_cast<uintptr_t>(lparam)) != 0) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_SETTEXT:
        return plat::SetTextAndRepaint(hwnd, wparam, lparam, false);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus mark is part of the painted picture, so gaining or losing the focus needs a
        // repaint.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

} // namespace

namespace plat {
void RegisterButtonClass() { RegisterControlClass("button", ButtonProc, 0, nullptr, CS_DBLCLKS); }
} // namespace plat
