// The "static" class: texts, rectangles, frames and owner-drawn statics.
#include "platform/controls_common.h"

#include <QPainter>

using plat::FindWindowObject;

namespace {

inline constexpr UINT ODT_STATIC = 5;
inline constexpr WORD STN_CLICKED = 0;

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    plat::Window* w = FindWindowObject(hwnd);
    if (w == nullptr) return 0;
    const DWORD kind = w->style & SS_TYPEMASK;
    switch (msg) {
    case WM_PAINT: {
        if (kind == SS_OWNERDRAW) {
            ValidateRect(hwnd, nullptr);
            RECT r{};
            GetClientRect(hwnd, &r);
            plat::SendDrawItem(hwnd, ODT_STATIC, 0, ODA_DRAWENTIRE, IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED, r, 0);
            return 0;
        }
        plat::PaintWithQt(hwnd, [&](QPainter& p, const QRect& area) {
            const QColor face(200, 200, 200);
            switch (kind) {
            case SS_BLACKRECT: p.fillRect(area, Qt::black); return;
            case SS_GRAYRECT: p.fillRect(area, QColor(128, 128, 128)); return;
            case SS_WHITERECT: p.fillRect(area, Qt::white); return;
            case SS_BLACKFRAME:
            case SS_GRAYFRAME:
            case SS_WHITEFRAME:
                p.fillRect(area, face);
                p.setPen(kind == SS_BLACKFRAME ? Qt::black : kind == SS_GRAYFRAME ? QColor(128, 128, 128) : Qt::white);
                p.drawRect(area.adjusted(0, 0, -1, -1));
                return;
            default: break;
            }
            const plat::ControlColors colors = plat::AskControlColors(hwnd, WM_CTLCOLORSTATIC);
            if (colors.transparent) plat::FillWithParentBackground(p, hwnd);
            else p.fillRect(area, face);
            p.setPen(IsWindowEnabled(hwnd) ? colors.text : QColor(128, 128, 128));
            const Qt::Alignment align = kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
            const bool wrap = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
            const Qt::Alignment vertical = (w->style & SS_CENTERIMAGE) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
            p.drawText(area, static_cast<int>(align | vertical) | (wrap ? Qt::TextWordWrap : 0), plat::ControlText(hwnd).remove('&'));
        });
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT:
        return plat::SetTextAndRepaint(hwnd, wparam, lparam, true);
    case WM_LBUTTONDOWN:
        if ((w->style & SS_NOTIFY) != 0) plat::NotifyParent(hwnd, STN_CLICKED);
        return 0;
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
