/*
 * Connects the control classes with their parent windows, with Qt painting and with fonts.
 * PaintWithQt and SendDrawItem both draw on the window's own surface and then flush it, the first
 * with a painter, the second by letting the parent draw through a device context.
 * DrawThroughWindow puts a picture in that surface's place while a callback runs, so a
 * SendDrawItem made inside it lands in the picture. Fonts are resolved by ControlFontOf, which
 * falls back on ControlFont when the window has no usable font.
 */
#include "platform/controls_common.h"

#include "platform/dc.h"
#include "platform/font_face.h"
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/window_surface.h"

#include <QPainter>
#include <QTabBar>
#include <strings.h>

namespace plat {

void NotifyParent(HWND control, WORD code) {
    Window* w = FindWindowObject(control);
    if (w == nullptr || w->parent == nullptr) return;
    SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(w->id), code), reinterpret_cast<LPARAM>(control));
}

LRESULT SetTextAndRepaint(HWND hwnd, WPARAM wparam, LPARAM lparam, bool erase) {
    const LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wparam, lparam);
    InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE);
    return r;
}

void PaintWithQt(HWND hwnd, const std::function<void(QPainter&, const QRect&)>& paint) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return;
    {
        // The inner block ends the painter before the surface is flushed.
        QPainter p(&w->surface);
        p.setFont(ControlFontOf(hwnd));
        paint(p, QRect(0, 0, w->surface.width(), w->surface.height()));
    }
    ValidateWindowUpdate(hwnd);
    FlushWindowSurface(hwnd, RECT{0, 0, w->surface.width(), w->surface.height()});
}

void SendDrawItem(HWND control, UINT type, UINT item, UINT action, UINT state, const RECT& rect, uintptr_t data) {
    Window* w = FindWindowObject(control);
    if (w == nullptr || w->parent == nullptr) return;
    DRAWITEMSTRUCT dis{type, static_cast<UINT>(w->id), item, action, state, control, nullptr, rect, data};
    // The device context is taken only for the length of the message, so the parent must not keep
    // it.
    dis.hDC = GetDC(control);
    SendMessage(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
    if (dis.hDC != nullptr) ReleaseDC(control, dis.hDC);
    FlushWindowSurface(control, rect);
}

QImage DrawThroughWindow(HWND hwnd, QSize size, const std::function<void()>& draw) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return picture;
    // The window's real surface waits in picture while draw() runs, and the second swap puts it
    // back.
    std::swap(w->surface, picture);
    draw();
    // Looked up again because draw() may send messages whose handlers destroy the window.
    if ((w = FindWindowObject(hwnd)) != nullptr) std::swap(w->surface, picture);
    return picture;
}

QFont ControlFont() {
    // Built once, at the first call, and shared after that.
    static const QFont font = [] {
        QFont f(gdi::FamilyForFace(Utf8ToCp932("ＭＳ ゴシック").c_str(), 0x31));
        f.setPixelSize(12);
        return f;
    }();
    return font;
}

int FindItemText(int count, int start, const std::function<const std::string&(int)>& text, const char* want, bool exact) {
    const std::string w = want != nullptr ? want : "";
    for (int k = 0; k < count; ++k) {
        // Visits each item once and the start item last: with 5 items and start 3 the order is 4,
        // 0, 1, 2, 3. Adding count keeps the index from going negative when start is below -1.
        const int i = ((start + 1 + k) % count + count) % count;
        const std::string& t = text(i);
        // Without exact, an empty want matches the first item visited.
        if (exact ? strcasecmp(t.c_str(), w.c_str()) == 0 : strncasecmp(t.c_str(), w.c_str(), w.size()) == 0) return i;
    }
    return -1;
}

ControlColors AskControlColors(HWND control, UINT msg) {
    ControlColors colors;
    Window* w = FindWindowObject(control);
    if (w == nullptr || w->parent == nullptr) return colors;
    HDC dc = GetDC(control);
    if (dc == nullptr) return colors;
    const auto brush = reinterpret_cast<HGDIOBJ>(SendMessage(w->parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // No brush means that the parent gave no answer, so the defaults (black, not transparent)
    // stay.
    if (brush != nullptr) {
        const COLORREF text = GetTextColor(dc);
        // A value with its top byte set, such as CLR_INVALID, is no plain RGB colour and is passed
        // over.
        if ((text >> 24) == 0) colors.text = QColor(GetRValue(text), GetGValue(text), GetBValue(text));
        colors.transparent = brush == GetStockObject(NULL_BRUSH) || GetBkMode(dc) == TRANSPARENT;
    }
    ReleaseDC(control, dc);
    return colors;
}

void FillWithParentBackground(QPainter& p, HWND control) {
    Window* w = FindWindowObject(control);
    Window* parent = w != nullptr ? FindWindowObject(w->parent) : nullptr;
    if (parent == nullptr) return;
    const RECT c = ClientAreaInWindow(*w);
    // The control's place in the parent plus its client offset selects the part to copy: a control
    // at 10 with an offset of 2 reads from 12.
    p.drawImage(0, 0, parent->surface, w->rect.left + c.left, w->rect.top + c.top, Width(c), Height(c));
}

QFont ControlFontOf(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    if (w == nullptr || w->font == nullptr) return ControlFont();
    gdi::Font* font = gdi::As<gdi::Font>(w->font, gdi::ObjKind::Font);
    return font != nullptr ? gdi::FaceOf(*font).font : ControlFont();
}

void ApplyControlFont(Window& w) {
    if (w.widget == nullptr) return;
    const QFont font = ControlFontOf(w.handle);
    w.widget->setFont(font);
    // Tab bars that are direct children are given the font explicitly as well.
    for (QTabBar* bar : w.widget->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->setFont(font);
}

QColor SystemQColor(int index) {
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QString ControlText(HWND hwnd) {
    Window* w = FindWindowObject(hwnd);
    return w != nullptr ? Cp932ToQString(w->text) : QString();
}

} // namespace plat
