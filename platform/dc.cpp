/*
 * Hands out device contexts and keeps track of which drawing objects are selected into them. A DC
 * comes from GetDC, BeginPaint or CreateCompatibleDC and goes back through ReleaseDC, EndPaint or
 * DeleteDC. Handles are checked for being live before use, so a stale one gives a failure value.
 * SelectObject counts the selections of each object, and DeleteObject relies on that count to
 * refuse an object still in use.
 */
#include "platform/dc.h"

#include "platform/gdi_objects.h"
#include "platform/window_surface.h"

#include <cstring>

using gdi::As;
using gdi::ObjKind;

namespace {

// A null window gives a screen DC tied to no window; a window without a surface gives no DC at
// all.
HDC WindowDC(HWND hwnd, HDC__::Kind kind) {
    if (hwnd == nullptr) return gdi::NewDC(HDC__::Kind::Screen, nullptr);
    if (GetWindowSurface(hwnd) == nullptr) return nullptr;
    return gdi::NewDC(kind, hwnd);
}

// Gives the address of the DC's slot so that SelectObject can both read and replace it. Palettes
// have no slot here, which makes SelectObject refuse them.
HGDIOBJ* SlotFor(HDC dc, ObjKind kind) {
    switch (kind) {
    case ObjKind::Bitmap: return &dc->bitmap;
    case ObjKind::Brush: return &dc->brush;
    case ObjKind::Pen: return &dc->pen;
    case ObjKind::Font: return &dc->font;
    case ObjKind::Palette: return nullptr;
    }
    return nullptr;
}

} // namespace

HDC GetDC(HWND hwnd) { return WindowDC(hwnd, HDC__::Kind::Window); }

HDC GetWindowDC(HWND hwnd) { return WindowDC(hwnd, HDC__::Kind::Window); }

int ReleaseDC(HWND, HDC dc) {
    // Memory DCs belong to DeleteDC and paint DCs to EndPaint, so both are turned away with 0.
    if (!gdi::IsLiveDC(dc) || dc->kind == HDC__::Kind::Memory || dc->kind == HDC__::Kind::Paint) return 0;
    gdi::FreeDC(dc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (ps == nullptr || hwnd == nullptr) return nullptr;
    HDC dc = WindowDC(hwnd, HDC__::Kind::Paint);
    if (dc == nullptr) return nullptr;
    std::memset(ps, 0, sizeof(*ps));
    ps->hdc = dc;
    ps->rcPaint = GetWindowUpdateRect(hwnd);
    // The clip is set to the update rectangle, so drawing is limited to the part that needs
    // painting.
    dc->hasClip = true;
    dc->clip = ps->rcPaint;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    // The DC is freed below, so a second call with the same structure fails this check.
    if (ps == nullptr || !gdi::IsLiveDC(ps->hdc) || ps->hdc->kind != HDC__::Kind::Paint) return FALSE;
    ValidateWindowUpdate(hwnd);
    gdi::FreeDC(ps->hdc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC dc) {
    // Null is accepted, but a dead handle is not. Apart from this check the source DC has no
    // effect on the new one.
    if (dc != nullptr && !gdi::IsLiveDC(dc)) return nullptr;
    return gdi::NewDC(HDC__::Kind::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
    if (!gdi::IsLiveDC(dc)) return FALSE;
    gdi::FreeDC(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    if (!gdi::IsLiveDC(dc) || obj == nullptr || !gdi::IsLiveObject(obj)) return nullptr;
    HGDIOBJ* slot = SlotFor(dc, obj->kind);
    if (slot == nullptr) return nullptr;
    if (obj->kind == ObjKind::Bitmap) {
        if (dc->kind != HDC__::Kind::Memory) return nullptr;
        // A bitmap held by another DC is refused. Stock bitmaps are exempt, and one already in
        // this DC's slot passes on to the next check.
        if (!obj->stock && obj->selections > 0 && *slot != obj) return nullptr;
    }
    HGDIOBJ previous = *slot;
    // Selecting the same object again must leave the count alone, or it would never return to
    // zero.
    if (previous == obj) return previous;
    if (previous != nullptr && gdi::IsLiveObject(previous)) --previous->selections;
    *slot = obj;
    ++obj->selections;
    return previous;
}

BOOL DeleteObject(HGDIOBJ obj) {
    if (obj == nullptr || !gdi::IsLiveObject(obj)) return FALSE;
    // Stock objects are shared, so success is reported and nothing is deleted.
    if (obj->stock) return TRUE;
    // A DC's slot still points at the object; the caller must select another one in its place
    // first.
    if (obj->selections > 0) return FALSE;
    // The object leaves the register before its memory is freed, so that its handle no longer
    // counts as live.
    gdi::UnregisterObject(obj);
    delete obj;
    return TRUE;
}

HGDIOBJ GetStockObject(int which) { return gdi::Stock(which); }

// A null buffer asks for the size needed; a buffer that is too short gets 0 and is not written to.
int GetObject(HGDIOBJ obj, int size, void* out) {
    if (obj == nullptr || !gdi::IsLiveObject(obj)) return 0;
    if (auto* b = As<gdi::Bitmap>(obj, ObjKind::Bitmap)) {
        if (out == nullptr) return static_cast<int>(sizeof(BITMAP));
        if (size < static_cast<int>(sizeof(BITMAP))) return 0;
        BITMAP bm{};
        bm.bmWidth = b->pixels.width;
        bm.bmHeight = b->pixels.height;
        bm.bmWidthBytes = b->pixels.stride;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = b->pixels.format == gdi::PixelFormat::Mono ? 1
                         : b->pixels.format == gdi::PixelFormat::Index8 ? 8 : 32;
        // Only a DIB section exposes its pixels. The pointer leads into the bitmap's own storage,
        // so it must not be used after the bitmap is deleted.
        bm.bmBits = b->dibSection ? b->pixels.bytes.data() : nullptr;
        std::memcpy(out, &bm, sizeof(bm));
        return static_cast<int>(sizeof(BITMAP));
    }
    if (auto* f = As<gdi::Font>(obj, ObjKind::Font)) {
        if (out == nullptr) return static_cast<int>(sizeof(LOGFONTA));
        if (size < static_cast<int>(sizeof(LOGFONTA))) return 0;
        std::memcpy(out, &f->logfont, sizeof(LOGFONTA));
        return static_cast<int>(sizeof(LOGFONTA));
    }
    if (auto* p = As<gdi::Palette>(obj, ObjKind::Palette)) {
        // For a palette only the number of entries is written, as a 2-byte WORD.
        if (out == nullptr || size < 2) return out == nullptr ? 2 : 0;
        const WORD n = static_cast<WORD>(p->entries.size());
        std::memcpy(out, &n, 2);
        return 2;
    }
    return 0;
}

int SetBkMode(HDC dc, int mode) {
    if (!gdi::IsLiveDC(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc) { return gdi::IsLiveDC(dc) ? dc->bkMode : 0; }

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!gdi::IsLiveDC(dc)) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color;
    return previous;
}

COLORREF GetTextColor(HDC dc) { return gdi::IsLiveDC(dc) ? dc->textColor : CLR_INVALID; }

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!gdi::IsLiveDC(dc)) return CLR_INVALID;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color;
    return previous;
}

COLORREF GetBkColor(HDC dc) { return gdi::IsLiveDC(dc) ? dc->bkColor : CLR_INVALID; }
