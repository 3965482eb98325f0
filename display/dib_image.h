#pragma once
// DibImage: an 8-bit picture with its colour table in a DIB section whose pixels the program
// writes directly (rows bottom first, padded to 4 bytes). Loaded from a bitmap resource or a
// ".bmp" file by name, or made blank. A picture that failed to load has no header and no bitmap:
// its size is 0 and it has no pixels.
#include "platform/gdi_types.h"

#include <cstdint>
#include <string>
#include <vector>

class DibImage {
public:
    DibImage() = default;
    // Loads the picture with OpenDIB.
    explicit DibImage(const char* name);
    // A blank 8-bit picture of that size (rows bottom first, all pixels 0) with the given 256-entry
    // colour table, or the system palette's colours read through the window's DC.
    DibImage(HWND window, int width, int height, const RGBQUAD* table);
    ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    const BITMAPINFO* GetInfo() const;
    uint8_t* GetBits() { return pixels_; }
    // A new palette made from the colour table (owned by the caller): entry 0 the system's index 0
    // (PC_EXPLICIT), entries 1 to n - 2 the table's colours (PC_NOCOLLAPSE) and, for 256 colours,
    // entry 255 the system's index 255. Null without a header.
    HPALETTE GetLogPalette() const;
    HBITMAP GetBitmap() const { return bitmap_; }
    // Pixel (x, y), y counted from the top; null outside the picture.
    uint8_t* GetPixelPtr(int x, int y);
    // The pixel's colour as a palette-relative colour; 0 outside the picture.
    COLORREF GetPixelColor(int x, int y) const;
    // Copies colour-table entries from `first` while they exist, at most `count`.
    int GetPaletteEntries(int first, int count, RGBQUAD* out) const;
    int GetWidth() const;
    int GetHeight() const;
    int GetStride() const { return (GetWidth() + 3) & ~3; }
    int GetColorCount() const;
    const char* GetName() const { return name_.c_str(); }
    int IsValid() const { return valid_; }

    // Fills the image from a bitmap resource of that name or a ".bmp" file: a bare name is looked
    // for as a resource, then in the program folder (whose full path then becomes the name); a
    // path is opened as it stands. Failures show "オープン失敗 %s" or "リード失敗" captioned
    // "OpenDIB" and leave the image empty.
    friend void OpenDIB(DibImage& image, const char* name);

private:
    bool Adopt(const BITMAPINFOHEADER& header, const RGBQUAD* table, int colors);

    int valid_ = 0;
    std::vector<uint8_t> header_; // BITMAPINFOHEADER and colour table
    uint8_t* pixels_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    std::string name_;
};

void OpenDIB(DibImage& image, const char* name);
