// The "static" class: texts, rectangles, frames, pictures and owner-drawn statics.
#include "platform/controls_common.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/icons.h"
#include "platform/win_icons.h"
#include "platform/window_surface.h"

#include <QPainter>

using plat::FindWindowObject;

namespace {

// Handles static controls, whose style kind selects one of three paint paths: pictures, owner
// drawing through the parent, or rectangles, frames and text drawn with Qt. Only picture kinds get
// a PictureState, attached in WM_CREATE and filled from the control's text. STM_SETIMAGE and
// STM_SETICON later replace its content through SetPicture, which resizes the control and asks for
// a repaint. PictureSize is shared by the sizing and painting steps, so both work from the same
// dimensions.
inline constexpr UINT ODT_STATIC = 5;

// SS_BITMAP and SS_ICON statics: the picture their text names, or the one set by message.
struct PictureState : plat::ControlState {
    QImage resource;          // the bitmap resource of the text
    HBITMAP bitmap = nullptr; // STM_SETIMAGE IMAGE_BITMAP (the caller keeps it)
    // Taken from the text of an SS_ICON control or set by message. Setting an icon clears the
    // bitmap and the other way round, so at most one of the two handles is held.
    HICON icon = nullptr;
};

bool IsPicture(DWORD kind) { return kind == SS_BITMAP || kind == SS_ICON; }

// Tries the bitmap, then the icon, then the text's resource. A bitmap that GetObject cannot
// describe falls through to the next source, and with no picture at all the size is empty.
QSize PictureSize(const PictureState& s) {
    BITMAP bm{};
    if (s.bitmap != nullptr && GetObject(s.bitmap, sizeof bm, &bm) != 0) return {bm.bmWidth, bm.bmHeight};
    if (const QImage* icon = plat::IconPicture(s.icon)) return icon->size();
    return s.resource.size();
}

// The control takes the picture's size unless it centres the picture in its own rectangle.
void FitToPicture(HWND hwnd, DWORD style, const PictureState& s) {
    const QSize size = PictureSize(s);
    // An empty size must stop here, or a control without a picture would shrink to nothing.
    if ((style & SS_CENTERIMAGE) != 0 || size.isEmpty()) return;
    SetWindowPos(hwnd, nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER);
}

void PaintPicture(HWND hwnd, DWORD style, const PictureState& s) {
    const QSize size = PictureSize(s);
    RECT r{};
    GetClientRect(hwnd, &r);
    const bool centre = (style & SS_CENTERIMAGE) != 0;
    // A 32 by 32 picture in a 100 by 60 client lands at (34, 14). A picture larger than the client
    // gets a negative offset, so it is cropped on both sides.
    const QPoint at = centre ? QPoint((r.right - size.width()) / 2, (r.bottom - size.height()) / 2) : QPoint(0, 0);
    plat::PaintWithQt(hwnd, [&](QPainter& p, const QRect& area) {
        const plat::ControlColors colors = plat::AskControlColors(hwnd, WM_CTLCOLORSTATIC);
        if (colors.transparent) plat::FillWithParentBackground(p, hwnd);
        else p.fillRect(area, plat::SystemQColor(COLOR_BTNFACE));
        if (const QImage* icon = plat::IconPicture(s.icon)) p.drawImage(at, *icon);
        else if (s.bitmap == nullptr && !s.resource.isNull()) p.drawImage(at, s.resource);
    });
    // Icons and resource images were drawn by the painter above. An HBITMAP is drawn through
    // device contexts instead, after the painter has laid down the background it sits on.
    if (s.bitmap == nullptr || size.isEmpty()) return;
    HDC dc = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(dc);
    if (HGDIOBJ old = SelectObject(mem, s.bitmap); old != nullptr) {
        BitBlt(dc, at.x(), at.y(), size.width(), size.height(), mem, 0, 0, SRCCOPY);
        // The caller's bitmap must be out of the memory DC before that is deleted, as it stays in
        // use afterwards.
        SelectObject(mem, old);
    }
    DeleteDC(mem);
    ReleaseDC(hwnd, dc);
    // The blit took place outside PaintWithQt, so its pixels need a flush of their own.
    FlushWindowSurface(hwnd, r);
}

// STM_SETIMAGE / STM_SETICON: answers the picture shown before of the same kind.
LRESULT SetPicture(HWND hwnd, DWORD style, WPARAM type, LPARAM picture) {
    PictureState* s = plat::ControlStateOf<PictureState>(hwnd);
    if (s == nullptr) return 0;
    LRESULT old = 0;
    if (type == IMAGE_BITMAP) {
        old = reinterpret_cast<LRESULT>(s->bitmap);
        s->bitmap = reinterpret_cast<HBITMAP>(picture);
        s->icon = nullptr;
    } else if (type == IMAGE_ICON) {
        old = reinterpret_cast<LRESULT>(s->icon);
        s->icon = reinterpret_cast<HICON>(picture);
        s->bitmap = nullptr;
    } else {
        // An unknown type leaves before anything is changed, so the current picture stays.
        return 0;
    }
    // A picture set by message replaces the one from the text for good: setting null later leaves
    // the control empty, at its last size.
    s->resource = QImage();
    FitToPicture(hwnd, style, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    plat::Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return 0;
    const DWORD kind = w->style & SS_TYPEMASK;
    switch (msg) {
    case WM_CREATE:
        if (IsPicture(kind)) {
            PictureState* s = plat::AttachControlState<PictureState>(hwnd);
            if (kind == SS_ICON) s->icon = plat::IconForText(w->text);
            else if (const std::string file = plat::BitmapFileForText(w->text); !file.empty())
                s->resource.load(QString::fromStdString(file));
            FitToPicture(hwnd, w->style, *s);
        }
        return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_PAINT: {
        // A picture control without attached state falls through to the paths below.
        if (const PictureState* s = IsPicture(kind) ? plat::ControlStateOf<PictureState>(hwnd) : nullptr) {
            PaintPicture(hwnd, w->style, *s);
            return 0;
        }
        if (kind == SS_OWNERDRAW) {
            // Validated here because the parent does the drawing, and an area left invalid would
            // bring WM_PAINT again.
            ValidateRect(hwnd, nullptr);
            RECT r{};
            GetClientRect(hwnd, &r);
            plat::SendDrawItem(hwnd, ODT_STATIC, 0, ODA_DRAWENTIRE, IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED, r, 0);
            return 0;
        }
        plat::PaintWithQt(hwnd, [&](QPainter& p, const QRect& area) {
            const QColor face = plat::SystemQColor(COLOR_BTNFACE);
            switch (kind) {
            case SS_BLACKRECT: p.fillRect(area, Qt::black); return;
            case SS_GRAYRECT: p.fillRect(area, QColor(128, 128, 128)); return;
            case SS_WHITERECT: p.fillRect(area, Qt::white); return;
            case SS_BLACKFRAME:
            case SS_GRAYFRAME:
            case SS_WHITEFRAME:
                p.fillRect(area, face);
                p.setPen(kind == SS_BLACKFRAME ? Qt::black : kind == SS_GRAYFRAME ? QColor(128, 128, 128) : Qt::white);
                // A one-pixel outline reaches one pixel beyond the rectangle's width and height.
                // Shrinking a 100 by 20 area to 99 by 19 keeps the right and bottom edges visible.
                p.drawRect(area.adjusted(0, 0, -1, -1));
                return;
            default: break;
            }
            const plat::ControlColors colors = plat::AskControlColors(hwnd, WM_CTLCOLORSTATIC);
            if (colors.transparent) plat::FillWithParentBackground(p, hwnd);
            else p.fillRect(area, face);
            p.setPen(IsWindowEnabled(hwnd) ? colors.text : plat::SystemQColor(COLOR_GRAYTEXT));
            const Qt::Alignment align = kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
            const bool path = (w->style & SS_ELLIPSISMASK) == SS_PATHELLIPSIS;
            // Only the plain left, centred and right kinds wrap. A path ellipsis turns wrapping
            // off, since the text is shortened in the middle to fit one line of the area's width.
            const bool wrap = !path && (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
            const Qt::Alignment vertical = (w->style & SS_CENTERIMAGE) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
            QString text = plat::ControlText(hwnd).remove('&');
            if (path) text = p.fontMetrics().elidedText(text, Qt::ElideMiddle, area.width());
            p.drawText(area, static_cast<int>(align | vertical) | (wrap ? Qt::TextWordWrap : 0), text);
        });
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the erase as done, because the paint paths lay down their own background; erasing
        // first would only add flicker.
        return 1;
    case WM_SETTEXT:
        return plat::SetTextAndRepaint(hwnd, wparam, lparam, true);
    case WM_LBUTTONDOWN:
        if ((w->style & SS_NOTIFY) != 0) plat::NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case STM_SETIMAGE:
        return IsPicture(kind) ? SetPicture(hwnd, w->style, wparam, lparam) : 0;
    case STM_SETICON:
        // Takes the handle from wparam, unlike STM_SETIMAGE, which has the type there and the
        // handle in lparam. An SS_BITMAP control answers 0 and keeps its picture.
        return kind == SS_ICON ? SetPicture(hwnd, w->style, IMAGE_ICON, static_cast<LPARAM>(wparam)) : 0;
    case STM_GETIMAGE:
    case STM_GETICON: {
        const PictureState* s = IsPicture(kind) ? plat::ControlStateOf<PictureState>(hwnd) : nullptr;
        if (s == nullptr) return 0;
        const bool icon = msg == STM_GETICON || wparam == IMAGE_ICON;
        // Reports handles only, so a bitmap loaded from the control's text gives 0, as does an
        // image type other than these two.
        return icon ? reinterpret_cast<LRESULT>(s->icon) : wparam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : 0;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

namespace plat {
void RegisterStaticClass() { RegisterControlClass("static", StaticProc, 0, nullptr); }
} // namespace plat
