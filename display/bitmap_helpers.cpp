/*
 * Draws device bitmaps into a DC. The copying functions share one pattern: select the bitmap into
 * a temporary memory DC, blit, select the former object back, delete the DC. DrawWeaponPicture
 * combines them, using ChooseWeaponBackdrop for the file and the source corner, BlitBitmapPart for
 * the backdrop and BlitBitmapTransparent for the weapon. PaintFromBitmap instead handles a
 * complete paint message. Bitmaps passed in remain the caller's; those loaded here are deleted
 * here.
 */
#include "display/bitmap_helpers.h"

#include "display/device_bitmaps.h"
#include "display/graphics_messages.h"
#include "display/palettes.h"
#include "display/shape_helpers.h"
#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/gdi_blit.h"
#include "platform/palette.h"

#include <string>

namespace {

bool SizeOf(HBITMAP bitmap, BITMAP* bm) { return GetObject(bitmap, sizeof(*bm), bm) != 0; }

// Treats -1 as no bitmap as well as null.
bool BadHandle(HBITMAP bitmap) {
    return bitmap == nullptr || bitmap == reinterpret_cast<HBITMAP>(static_cast<intptr_t>(-1));
}

} // namespace

int BlitBitmapColored(HDC dc, int x, int y, HBITMAP bitmap, COLORREF background, COLORREF text) {
    BITMAP bm{};
    if (dc == nullptr || BadHandle(bitmap) || !SizeOf(bitmap, &bm)) return 0;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(mem, bitmap);
    // In a copy from a monochrome bitmap to a colour DC, 1 bits take the background colour and 0
    // bits the text colour. Both are put back afterwards, as the DC belongs to the caller.
    const COLORREF oldBk = SetBkColor(dc, background);
    const COLORREF oldText = SetTextColor(dc, text);
    const BOOL ok = previous != nullptr && BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    // A bitmap still selected into a DC cannot be deleted, so the former object goes back before
    // the DC is destroyed.
    if (previous != nullptr) SelectObject(mem, previous);
    DeleteDC(mem);
    return ok ? 1 : 0;
}

void BlitBitmapPart(HDC dc, int x, int y, HBITMAP bitmap, int src_x, int src_y, int width, int height) {
    if (dc == nullptr || BadHandle(bitmap)) return;
    HDC mem = CreateCompatibleDC(dc);
    RealizeGamePalette(mem);
    HGDIOBJ previous = SelectObject(mem, bitmap);
    if (previous != nullptr) {
        BitBlt(dc, x, y, width, height, mem, src_x, src_y, SRCCOPY);
        SelectObject(mem, previous);
    }
    DeleteDC(mem);
}

void BlitBitmapTransparent(HDC dc, int x, int y, HBITMAP bitmap, int src_x, int src_y, int width, int height) {
    if (dc == nullptr || BadHandle(bitmap) || width <= 0 || height <= 0) return;
    HDC picture = CreateCompatibleDC(dc);
    HDC maskDC = CreateCompatibleDC(dc);
    RealizeGamePalette(picture);
    RealizeGamePalette(maskDC);
    // One bit per pixel: this makes the blit into it a colour comparison.
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldPicture = SelectObject(picture, bitmap);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    if (oldPicture != nullptr && oldMask != nullptr) {
        // Mask: 1 where the picture is black.
        SetBkColor(picture, PALETTEINDEX(0));
        // Copying colour to monochrome sets a bit to 1 where the source pixel equals the source
        // DC's background colour, here black, and to 0 elsewhere.
        BitBlt(maskDC, 0, 0, width, height, picture, src_x, src_y, SRCCOPY);
        // With these colours the mask expands to white (all bits set) where the picture is black,
        // and to black elsewhere.
        const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        // Take a destination byte 5A. Under a picture byte 3C the steps give 66, then 00 through
        // the black mask, then 3C: the picture. Under black they give 5A, 5A, 5A: the destination
        // is kept. This relies on black having all bits zero.
        BitBlt(dc, x, y, width, height, picture, src_x, src_y, SRCINVERT);
        BitBlt(dc, x, y, width, height, maskDC, 0, 0, SRCAND);
        BitBlt(dc, x, y, width, height, picture, src_x, src_y, SRCINVERT);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBk);
    }
    if (oldPicture != nullptr) SelectObject(picture, oldPicture);
    if (oldMask != nullptr) SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
    DeleteDC(picture);
}

int DrawBitmapAt(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y, DWORD rop) {
    // Shows the message and returns 0, so that each failing step can report and leave in one
    // statement. Bad arguments return 0 without a message.
    auto fail = [](const char* step) {
        ShowGraphicsMessage(std::string(step) + GraphicsErrorText(22021), "DrawBitmapAt", GraphicsIcon::Warning);
        return 0;
    };
    BITMAP bm{};
    if (dc == nullptr || BadHandle(bitmap) || !SizeOf(bitmap, &bm)) return 0;
    if (palette != nullptr) {
        // The palette stays selected in the caller's DC after the return.
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    HDC mem = CreateCompatibleDC(dc);
    if (mem == nullptr) return fail("BMP->CreateCompatibleDC");
    HGDIOBJ previous = SelectObject(mem, bitmap);
    if (previous == nullptr) {
        // The memory DC is deleted before the message is shown, so no failure path leaves it
        // behind.
        DeleteDC(mem);
        return fail("BMP->SelectObject");
    }
    const BOOL ok = BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, rop);
    SelectObject(mem, previous);
    DeleteDC(mem);
    return ok ? 1 : fail("BMP->BitBlt");
}

// Only classes 2 and 3 use the sizes. Class 2 takes the bottom of the backdrop: heights 200 and 80
// give srcY 120. Class 3 takes the middle: widths 300 and 100 give srcX 100. When the answer is
// false, *out is left as it was.
bool ChooseWeaponBackdrop(int target_class, int backdrop_width, int backdrop_height, int picture_width,
                          int picture_height, WeaponBackdrop* out) {
    switch (target_class) {
    case 0:
    case 1: *out = WeaponBackdrop{"back430b.bmp", 0, 0}; return true;
    case 2: *out = WeaponBackdrop{"back000f.bmp", 0, backdrop_height - picture_height}; return true;
    case 3:
        *out = WeaponBackdrop{"back030f.bmp", (backdrop_width - picture_width) / 2,
                              (backdrop_height - picture_height) / 2};
        return true;
    case 4: *out = WeaponBackdrop{"back030f.bmp", 0, 0}; return true;
    default: return false; // the sixth class has no backdrop: the picture stands alone
    }
}

int DrawWeaponPicture(HDC dc, HBITMAP picture, int target_class, int x, int y, const char* backdrop_folder) {
    BITMAP pic{};
    if (dc == nullptr || BadHandle(picture) || !SizeOf(picture, &pic)) return 0;
    WeaponBackdrop choice{};
    // The corner depends on the backdrop's size, which is known only after loading. This first
    // call, with zero sizes, is just for the file name; the second one below fills in the corner.
    if (ChooseWeaponBackdrop(target_class, 0, 0, 0, 0, &choice)) {
        std::string path = backdrop_folder != nullptr ? backdrop_folder : "";
        if (!path.empty() && path.back() != '/') path += '/';
        HPALETTE palette = nullptr;
        HBITMAP back = LoadBitmapFile((path + choice.file).c_str(), &palette);
        BITMAP bm{};
        // If the backdrop cannot be loaded, the weapon is still drawn, over whatever the DC
        // already shows.
        if (back != nullptr && SizeOf(back, &bm)) {
            ChooseWeaponBackdrop(target_class, bm.bmWidth, bm.bmHeight, pic.bmWidth, pic.bmHeight, &choice);
            BlitBitmapPart(dc, x, y, back, choice.srcX, choice.srcY, pic.bmWidth, pic.bmHeight);
        }
        DeleteBitmapAndPalette(back, palette);
    }
    BlitBitmapTransparent(dc, x, y, picture, 0, 0, pic.bmWidth, pic.bmHeight);
    return 1;
}

int PaintFromBitmap(HWND window, HBITMAP bitmap, const RECT* view) {
    PAINTSTRUCT ps{};
    // BeginPaint and EndPaint must stay paired. Together they mark the window as painted, even
    // when there is no bitmap; otherwise WM_PAINT would keep arriving.
    HDC dc = BeginPaint(window, &ps);
    if (dc == nullptr) return 0;
    if (bitmap != nullptr) {
        SelectGamePalette(dc);
        HDC mem = CreateCompatibleDC(dc);
        SelectGamePalette(mem);
        HGDIOBJ previous = SelectObject(mem, bitmap);
        const RECT& r = ps.rcPaint;
        if (previous != nullptr) {
            // Window and bitmap share one coordinate system, so the invalid rectangle serves as
            // both source and destination.
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, r.left, r.top, SRCCOPY);
            SelectObject(mem, previous);
        }
        DeleteDC(mem);
        if (view != nullptr) {
            // The right and bottom members hold a width and a height: {10, 20, 5, 4} gives the
            // frame (30, 60)-(45, 72). It is drawn after the copy, which would otherwise cover it.
            FrameRectColor(dc, 3 * view->left, 3 * view->top, 3 * (view->left + view->right),
                           3 * (view->top + view->bottom), RGB(255, 255, 255));
        }
    }
    EndPaint(window, &ps);
    return 1;
}

// Loads and deletes the resource on each call; the game palette stays selected in the DC.
void DrawBitmapResourcePart(HDC dc, int id, int x, int y, int width, int height) {
    HPALETTE palette = nullptr;
    HBITMAP bitmap = LoadBitmapResource(id, &palette);
    if (!bitmap) return;
    SelectGamePalette(dc);
    BlitBitmapPart(dc, x, y, bitmap, 0, 0, width, height);
    DeleteBitmapAndPalette(bitmap, palette);
}
