/*
 * Brings the canvas up to date with the back buffer by sending only the pixels that changed.
 * ShowBackBuffer compares each buffer row with the bytes recorded in gCopy, joins differing rows
 * into bands and hands each band to Copy, which updates canvas and record together. The record
 * describes one canvas, buffer, size and palette at a time; a change in any of them starts it
 * afresh. Code that draws on the canvas by another route must call MarkCanvasStale, or the
 * comparison will trust bytes that are no longer on screen.
 */
#include "display/canvas_copy.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/back_buffer.h"
#include "display/palettes.h"
#include "platform/palette.h"
#include "platform/wing.h"

namespace {

struct CanvasCopy {
    HWND canvas = nullptr;
    const uint8_t* bits = nullptr; // the back buffer copied from
    int width = 0;
    int height = 0;
    // Part of the comparison because equal index bytes show different colours under another
    // palette.
    std::array<PALETTEENTRY, 256> colours{};
    std::vector<uint8_t> rows; // top row first, `width` bytes a row
    // Where `rows` may not match the canvas, in canvas coordinates; empty when the whole record
    // holds.
    RECT stale{0, 0, 0, 0};
};
CanvasCopy gCopy;

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

std::array<PALETTEENTRY, 256> GameColours() {
    std::array<PALETTEENTRY, 256> colours{};
    // With no palette the entries stay zero, so two showings without one compare as equal.
    if (HPALETTE palette = GetGamePalette()) GetPaletteEntries(palette, 0, 256, colours.data());
    return colours;
}

bool SameColours(const std::array<PALETTEENTRY, 256>& a, const std::array<PALETTEENTRY, 256>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(PALETTEENTRY) * a.size()) == 0;
}

// The back buffer's row `y` counted from the top.
const uint8_t* BufferRow(const BITMAPINFOHEADER& h, const uint8_t* bits, int y) {
    // Rows are padded to a multiple of 4 bytes: a width of 637 gives a stride of 640.
    const int stride = (h.biWidth + 3) & ~3;
    const int height = std::abs(h.biHeight);
    // A positive height means the bottom row comes first in memory, so with 480 rows, row 0 from
    // the top is stored row 479.
    return bits + static_cast<size_t>(h.biHeight < 0 ? y : height - 1 - y) * static_cast<size_t>(stride);
}

// Copies columns [left, right) of rows [top, bottom) onto the canvas and into the copy.
void Copy(HDC dc, HDC backBuffer, const BITMAPINFOHEADER& h, const uint8_t* bits, int left, int top, int right,
          int bottom) {
    if (right <= left || bottom <= top) return;
    // The blit and the record must cover the same rectangle. It has to lie inside the buffer, as
    // the row copies below do no clipping.
    WinGBitBlt(dc, left, top, right - left, bottom - top, backBuffer, left, top);
    for (int y = top; y < bottom; ++y)
        std::memcpy(gCopy.rows.data() + static_cast<size_t>(y) * static_cast<size_t>(gCopy.width) + left,
                    BufferRow(h, bits, y) + left, static_cast<size_t>(right - left));
}

} // namespace

void ShowBackBuffer(HWND canvas, HDC canvasDc, HDC backBuffer, const RECT& area) {
    const BITMAPINFOHEADER* h = GetBackBufferHeader();
    const uint8_t* bits = GetBackBufferBits();
    if (h == nullptr || bits == nullptr) {
        WinGBitBlt(canvasDc, area.left, area.top, area.right - area.left, area.bottom - area.top, backBuffer, area.left,
                   area.top);
        return;
    }
    const int width = h->biWidth;
    const int height = std::abs(h->biHeight);
    // Clipping to the buffer keeps every row and column index below inside both the buffer and
    // gCopy.rows.
    const RECT r{std::max(0, area.left), std::max(0, area.top), std::min(width, area.right),
                 std::min(height, area.bottom)};
    if (IsEmpty(r)) return;
    const std::array<PALETTEENTRY, 256> colours = GameColours();
    // The zeros put in `rows` are not compared with the buffer, because the stale rectangle covers
    // everything until a showing has copied it all.
    if (gCopy.canvas != canvas || gCopy.bits != bits || gCopy.width != width || gCopy.height != height ||
        !SameColours(gCopy.colours, colours)) {
        gCopy.canvas = canvas;
        gCopy.bits = bits;
        gCopy.width = width;
        gCopy.height = height;
        gCopy.colours = colours;
        gCopy.rows.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        gCopy.stale = RECT{0, 0, width, height};
    }
    // Each row of the area is copied where it differs from the copy (a stale row over the whole
    // area), in bands of neighbouring rows over the columns that differ in any of them.
    int bandTop = -1, bandLeft = 0, bandRight = 0;
    // Runs one step past the last row: there the span is empty, which flushes a band that reaches
    // the bottom.
    for (int y = r.top; y <= r.bottom; ++y) {
        int left = r.left, right = r.left;
        if (y < r.bottom) {
            right = r.right;
            // Only a row that misses the stale rectangle is compared; one that touches it keeps
            // the full width of the area.
            if (y < gCopy.stale.top || y >= gCopy.stale.bottom || r.right <= gCopy.stale.left ||
                r.left >= gCopy.stale.right) {
                const uint8_t* now = BufferRow(*h, bits, y);
                const uint8_t* held = gCopy.rows.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
                // Equal rows leave an empty span at once. Otherwise both ends close in on the
                // changes: differences at columns 40 and 43 give the span 40 to 44, right end
                // excluded.
                if (std::memcmp(now + left, held + left, static_cast<size_t>(right - left)) == 0) left = right;
                while (left < right && now[left] == held[left]) ++left;
                while (right > left && now[right - 1] == held[right - 1]) --right;
            }
        }
        if (left < right) {
            // The band widens to hold every row's span: 40 to 44 and then 30 to 42 make 30 to 44.
            bandLeft = bandTop < 0 ? left : std::min(bandLeft, left);
            bandRight = bandTop < 0 ? right : std::max(bandRight, right);
            if (bandTop < 0) bandTop = y;
            continue;
        }
        if (bandTop >= 0) Copy(canvasDc, backBuffer, *h, bits, bandLeft, bandTop, bandRight, y);
        bandTop = -1;
    }
    const RECT& st = gCopy.stale;
    // Cleared only when this showing covered all of it. A partly covered rectangle stays whole, so
    // its parts are copied again next time.
    if (st.left >= r.left && st.right <= r.right && st.top >= r.top && st.bottom <= r.bottom) gCopy.stale = RECT{};
}

void MarkCanvasStale(const RECT& area) {
    if (IsEmpty(area)) return;
    RECT& s = gCopy.stale;
    // An empty rectangle is replaced, not merged, since its zeros would stretch the result to the
    // corner. Otherwise the result encloses both: {10,10,20,20} and {50,40,60,45} give
    // {10,10,60,45}.
    s = IsEmpty(s) ? area
                   : RECT{std::min(s.left, area.left), std::min(s.top, area.top), std::max(s.right, area.right),
                          std::max(s.bottom, area.bottom)};
}

// The buffer pointer becomes null, which no buffer reaching the comparison can match, so the next
// showing copies its whole area.
void ForgetCanvasCopy() { gCopy = CanvasCopy{}; }
