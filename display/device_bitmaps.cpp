/*
 * Converts between packed DIBs, device bitmaps and palettes, and writes bitmaps out as BMP files.
 * Loading goes from resource or file to a packed DIB, then to a bitmap matched to the game
 * palette, with the picture's own palette handed back separately. Saving runs the other way: a
 * temporary palette supplies the colour table, DibFromBitmap reads the pixels, and WriteBmpFile
 * stores the block behind a file header. Bitmaps and palettes returned here belong to the caller.
 */
#include "display/device_bitmaps.h"

#include "display/bitmap_resources.h"
#include "display/bmp_reader.h"
#include "display/palettes.h"
#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/palette.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

HPALETTE PaletteOfEntries(const std::vector<PALETTEENTRY>& entries) {
    // The 4 bytes before the entries hold the version and the entry count of LOGPALETTE.
    std::vector<uint8_t> block(4 + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    std::memcpy(lp->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(lp);
}

// Clears the palette output first, so that a failure leaves no stale handle there. The picture's
// palette is made once the bitmap exists, so a failed bitmap leaves no palette to delete.
HBITMAP BitmapAndPalette(const PackedDib* dib, HPALETTE* palette) {
    if (palette != nullptr) *palette = nullptr;
    if (dib == nullptr) return nullptr;
    HBITMAP bm = CreateBitmapFromDib(dib, GetGamePalette(), DIB_RGB_COLORS);
    if (bm != nullptr && palette != nullptr) *palette = CreatePaletteFromDib(dib);
    return bm;
}

} // namespace

HBITMAP LoadBitmapResource(int id, HPALETTE* palette) {
    const auto data = FindBitmapResource(MAKEINTRESOURCE(id));
    if (!data) {
        if (palette != nullptr) *palette = nullptr;
        return nullptr;
    }
    const PackedDibPtr dib = ReadDibFromMemory(data->data(), data->size());
    return BitmapAndPalette(dib.get(), palette);
}

HBITMAP LoadBitmapFile(const char* path, HPALETTE* palette) {
    const PackedDibPtr dib = path != nullptr ? LoadDibFile(path) : nullptr;
    return BitmapAndPalette(dib.get(), palette);
}

// Either handle may be null and is then skipped; the result is 1 in every case.
int DeleteBitmapAndPalette(HBITMAP bitmap, HPALETTE palette) {
    if (palette != nullptr) DeleteObject(palette);
    if (bitmap != nullptr) DeleteObject(bitmap);
    return 1;
}

HPALETTE CreatePaletteFromDib(const PackedDib* dib) {
    if (dib == nullptr) return nullptr;
    std::vector<PALETTEENTRY> entries;
    if (dib->ColorCount() > 0) {
        // A LOGPALETTE for this use holds at most 256 colours, so a longer table is cut there.
        for (int i = 0; i < dib->ColorCount() && i < 256; ++i) {
            const RGBQUAD q = dib->Colors()[i];
            entries.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
        }
    } else if (dib->Header()->biBitCount == 24) {
        for (int i = 0; i < 256; ++i) {
            // The index bits are split as 3 red, 3 green and 2 blue: i = 77 gives red 5 * 32 =
            // 160, green 1 * 32 = 32 and blue 1 * 64 = 64.
            entries.push_back(PALETTEENTRY{static_cast<BYTE>((i & 7) * 32), static_cast<BYTE>(((i >> 3) & 7) * 32),
                                           static_cast<BYTE>(((i >> 6) & 3) * 64), 0});
        }
    } else {
        return nullptr;
    }
    return PaletteOfEntries(entries);
}

HBITMAP CreateBitmapFromDib(const PackedDib* dib, HPALETTE palette, UINT usage) {
    if (dib == nullptr) return nullptr;
    HDC screen = GetDC(nullptr);
    HPALETTE previous = nullptr;
    if (palette != nullptr) {
        // CreateDIBitmap matches colours through the palette of the DC, so it has to be selected
        // and realized before the call. The earlier palette goes back before the DC is released.
        previous = SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    auto* info = reinterpret_cast<const BITMAPINFO*>(dib->Block());
    HBITMAP bm = CreateDIBitmap(screen, dib->Header(), CBM_INIT, dib->Bits(), info, usage);
    if (previous != nullptr) SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    return bm;
}

PackedDibPtr DibFromBitmap(HBITMAP bitmap, DWORD compression, int bit_count, HPALETTE palette, UINT usage) {
    // Plain RGB requests take their colours straight from the palette. The rest of this method
    // serves other usages, and there just uncompressed 8-bit output is accepted.
    if (compression == BI_RGB && usage == DIB_RGB_COLORS) return DibFromBitmapPalette(bitmap, bit_count, palette);
    if (bitmap == nullptr || compression != BI_RGB || bit_count != 8) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (palette != nullptr) {
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    std::vector<uint8_t> probe(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(probe.data());
    PackedDibPtr dib;
    if (GetDIBits(dc, bitmap, 0, 0, nullptr, info, usage) != 0) {
        info->bmiHeader.biBitCount = 8;
        info->bmiHeader.biCompression = BI_RGB;
        info->bmiHeader.biClrUsed = 256;
        const int h = info->bmiHeader.biHeight;
        dib = std::make_unique<PackedDib>(info->bmiHeader, 256,
                                          DibImageSize(info->bmiHeader.biWidth, h, 8));
        // GetDIBits returns the number of rows copied; a short read discards the whole DIB.
        if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), dib->Bits(), dib->Info(), usage) != h) dib.reset();
    }
    DeleteDC(dc);
    return dib;
}

// Returns null unless the result is 8-bit, the palette has entries and every row could be read.
// The palette stays with the caller.
PackedDibPtr DibFromBitmapPalette(HBITMAP bitmap, int bit_count, HPALETTE palette) {
    BITMAP bm{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof(bm), &bm) == 0) return nullptr;
    // The stock palette stands in for a missing one; stock objects need no deletion.
    if (palette == nullptr) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    const UINT n = std::min(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
    // With bit count 0 the palette size decides: 16 entries give 4 bits, which the next test
    // rejects, while 17 or more give 8.
    if (bit_count == 0) bit_count = n <= 16 ? 4 : 8;
    if (bit_count != 8 || n == 0) return nullptr;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(DibImageSize(bm.bmWidth, bm.bmHeight, 8));
    h.biClrUsed = n;
    auto dib = std::make_unique<PackedDib>(h, static_cast<int>(n), h.biSizeImage);
    // Read the pixels as they are: indices into the palette (the program's pictures and palettes
    // share one layout, so no colour matching takes place).
    std::vector<uint8_t> work(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    // With DIB_PAL_COLORS the colour table receives 16-bit palette indices instead of RGBQUADs.
    // The read therefore uses this scratch header, and the table of the result is filled from the
    // palette afterwards.
    auto* info = reinterpret_cast<BITMAPINFO*>(work.data());
    info->bmiHeader = h;
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(h.biHeight), dib->Bits(), info, DIB_PAL_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != h.biHeight) return nullptr;
    std::vector<PALETTEENTRY> entries(n);
    GetPaletteEntries(palette, 0, n, entries.data());
    for (UINT i = 0; i < n; ++i) {
        dib->Colors()[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    }
    return dib;
}

// Leaves the file open for the caller. A result of 1 covers the writes into the stream; data still
// buffered can fail later, at fclose.
int WriteBmpFile(std::FILE* file, const PackedDib* dib) {
    if (file == nullptr || dib == nullptr) return 0;
    BITMAPFILEHEADER fh{};
    fh.bfType = BMP_FILE_TYPE;
    // The offset counts from the start of the file: with a 40-byte header and 256 colours the
    // pixels begin at 14 + 40 + 1024 = 1078.
    fh.bfOffBits = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + dib->PixelOffset());
    fh.bfSize = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + dib->BlockSize());
    if (WriteFileChunked(file, &fh, sizeof(fh)) != sizeof(fh)) return 0;
    return WriteFileChunked(file, dib->Block(), dib->BlockSize()) == dib->BlockSize() ? 1 : 0;
}

int SaveBitmapAsBmp(const char* path, HBITMAP bitmap, const RGBQUAD* colors) {
    if (path == nullptr || bitmap == nullptr || colors == nullptr) return 0;
    std::vector<PALETTEENTRY> entries(256);
    for (size_t i = 0; i < 256; ++i) entries[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    HPALETTE palette = PaletteOfEntries(entries);
    PackedDibPtr dib = DibFromBitmap(bitmap, BI_RGB, 8, palette, DIB_RGB_COLORS);
    // The DIB already holds its own copy of the colours, so the palette can go before the result
    // is checked.
    DeleteObject(palette);
    if (dib == nullptr) return 0;
    const std::string temp = std::string(path) + ".new";
    // Removes a leftover from an interrupted save, since O_EXCL makes open fail when the name
    // exists. The temporary file sits beside the target so that rename stays within one file
    // system.
    unlink(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    std::FILE* f = fdopen(fd, "wb");
    // Until fdopen succeeds the descriptor has to be closed by hand; afterwards fclose closes it
    // along with the stream.
    if (f == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return 0;
    }
    const int written = WriteBmpFile(f, dib.get());
    const bool closed = std::fclose(f) == 0;
    // The order of the tests matters: rename runs only after a full write and a successful close,
    // so the target is never replaced by a partial file. On each failure the temporary file is
    // removed.
    if (written == 0 || !closed || std::rename(temp.c_str(), path) != 0) {
        unlink(temp.c_str());
        return 0;
    }
    return 1;
}
