/*
 * Keeps logical palettes and maps them onto one system colour table shared by all windows. A
 * palette is created, selected into a device context and then realised; only the last step changes
 * the shared table and tells the top-level windows. The query functions read either a palette's
 * own entries or the system table, while the system palette use is merely stored and handed back.
 */
#include "platform/palette.h"

#include "platform/gdi_objects.h"
#include "platform/window_internal.h"

#include <algorithm>

using gdi::As;
using gdi::ObjKind;

namespace {

UINT& SystemPaletteUse() {
    static UINT use = SYSPAL_STATIC;
    return use;
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    // Only version 0x300 with 1 to 256 entries is accepted, so the copy below has a bounded size.
    if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0 ||
        palette->palNumEntries > 256) {
        return nullptr;
    }
    auto* p = new gdi::Palette;
    p->entries.resize(palette->palNumEntries);
    std::memcpy(p->entries.data(), palette->palPalEntry, sizeof(PALETTEENTRY) * palette->palNumEntries);
    gdi::RegisterObject(p);
    return p;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background) {
    if (!gdi::IsLiveDC(dc) || As<gdi::Palette>(palette, ObjKind::Palette) == nullptr) return nullptr;
    HPALETTE previous = dc->palette;
    if (previous != palette) {
        // The previous palette may have been deleted while selected, so its count is touched only
        // if it is still live.
        if (previous != nullptr && gdi::IsLiveObject(previous)) --previous->selections;
        dc->palette = palette;
        ++palette->selections;
    }
    dc->paletteBackground = background != FALSE;
    return previous;
}

UINT RealizePalette(HDC dc) {
    if (!gdi::IsLiveDC(dc)) return GDI_ERROR;
    const gdi::Palette* p = As<gdi::Palette>(dc->palette, ObjKind::Palette);
    // Stock and background palettes leave the system colours alone and count as no change.
    if (p == nullptr || p->stock || dc->paletteBackground) return 0;
    // This must be a copy: a reference would follow the table as it is replaced, and no difference
    // would be found.
    const gdi::ColorTable before = gdi::SystemColors();
    gdi::SetSystemColorsFrom(*p);
    const gdi::ColorTable& after = gdi::SystemColors();
    UINT changed = 0;
    for (size_t i = 0; i < 256; ++i) changed += before.rgb[i] != after.rgb[i] ? 1u : 0u;
    // The colours every window shows through changed: the top-level windows hear of it, with the
    // window that realised the palette, so that they can realise their own again.
    if (changed != 0) plat::BroadcastPaletteChanged(dc->hwnd);
    return changed;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
    const gdi::Palette* p = As<gdi::Palette>(palette, ObjKind::Palette);
    if (p == nullptr) return 0;
    const UINT n = static_cast<UINT>(p->entries.size());
    if (out == nullptr) return n;
    if (start >= n) return 0;
    // Subtracting avoids the overflow that start + count could have: with 16 entries, start 10 and
    // count 20, 6 are copied.
    const UINT copied = std::min(count, n - start);
    std::memcpy(out, p->entries.data() + start, sizeof(PALETTEENTRY) * copied);
    return copied;
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, PALETTEENTRY* out) {
    if (out == nullptr) return 256;
    if (start >= 256) return 0;
    const UINT copied = std::min(count, 256u - start);
    const gdi::ColorTable& t = gdi::SystemColors();
    for (UINT i = 0; i < copied; ++i) {
        const uint32_t c = t.rgb[start + i];
        // The table holds red in the high byte: 0x112233 becomes red 0x11, green 0x22, blue 0x33.
        out[i] = PALETTEENTRY{static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), 0};
    }
    return copied;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    const gdi::Palette* p = As<gdi::Palette>(palette, ObjKind::Palette);
    if (p == nullptr || p->entries.empty()) return CLR_INVALID;
    return static_cast<UINT>(gdi::NearestIndex(p->Colors(), gdi::RgbWordOf(color)));
}

UINT SetSystemPaletteUse(HDC, UINT use) {
    if (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC) return SYSPAL_ERROR;
    const UINT previous = SystemPaletteUse();
    SystemPaletteUse() = use;
    return previous;
}

UINT GetSystemPaletteUse(HDC) { return SystemPaletteUse(); }
