/*
 * Builds 8-bit pictures in DIB sections and gives access to their pixels and colours. OpenDIB
 * picks a resource or a file, reads the layout, lets Adopt create the section and then reads the
 * pixels straight into it. Adopt also keeps the header and colour table in header_, from which
 * size, colour count and colour lookups are answered. An empty header_ therefore means an empty
 * image.
 */
#include "display/dib_image.h"

#include "display/bitmap_resources.h"
#include "display/bmp_reader.h"
#include "display/graphics_messages.h"
#include "model/program_folder.h"
#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/palette.h"

#include <cstring>
#include <string_view>

namespace {

// A name the reader may open: a full path, or a bare file name for the program folder.
enum class NameKind { Bare, Path, Refused };

// Expects slashes already normalized. "/a/b.bmp" is a path, "b.bmp" is bare, and "a/b.bmp" or
// "..b.bmp" is refused.
NameKind KindOf(const std::string& name) {
    if (!name.empty() && name.front() == '/') return NameKind::Path;
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return NameKind::Refused;
    return NameKind::Bare;
}

std::string Normalized(const char* name) {
    std::string s(name);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

} // namespace

DibImage::DibImage(const char* name) {
    if (name != nullptr) name_ = name;
    OpenDIB(*this, name);
    valid_ = 1;
}

// A width or height of zero or less creates no section, and the image stays empty with valid_ 0.
DibImage::DibImage(HWND window, int width, int height, const RGBQUAD* table) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(DibImageSize(width, height, 8));
    h.biClrUsed = 256;
    h.biClrImportant = 256;
    RGBQUAD colors[256];
    if (table != nullptr) {
        std::memcpy(colors, table, sizeof(colors));
    } else {
        HDC dc = GetDC(window);
        PALETTEENTRY entries[256];
        GetSystemPaletteEntries(dc, 0, 256, entries);
        ReleaseDC(window, dc);
        for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    }
    if (width > 0 && height > 0) valid_ = Adopt(h, colors, 256) ? 1 : 0;
}

DibImage::~DibImage() {
    // Deleting a DIB section also frees its pixel memory, so pointers from GetBits or GetPixelPtr
    // end with the image.
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

// Call it on an empty image, as a bitmap already held is not deleted here. The fields change only
// after the section exists, so a failure leaves them as they were.
bool DibImage::Adopt(const BITMAPINFOHEADER& header, const RGBQUAD* table, int colors) {
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colors) * 4);
    std::memcpy(block.data(), &header, sizeof(header));
    std::memcpy(block.data() + sizeof(header), table, static_cast<size_t>(colors) * 4);
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(block.data()), DIB_RGB_COLORS, &bits,
                                  nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bm == nullptr) return false;
    header_ = std::move(block);
    bitmap_ = bm;
    pixels_ = static_cast<uint8_t*>(bits);
    return true;
}

const BITMAPINFO* DibImage::GetInfo() const {
    return header_.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(header_.data());
}

int DibImage::GetWidth() const { return header_.empty() ? 0 : GetInfo()->bmiHeader.biWidth; }

int DibImage::GetHeight() const { return header_.empty() ? 0 : GetInfo()->bmiHeader.biHeight; }

int DibImage::GetColorCount() const {
    // Derived from the block size: 40 + 1024 bytes give (1064 - 40) / 4 = 256 colours.
    return header_.empty() ? 0 : static_cast<int>((header_.size() - sizeof(BITMAPINFOHEADER)) / 4);
}

uint8_t* DibImage::GetPixelPtr(int x, int y) {
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return nullptr;
    // Rows are stored bottom first. In a picture 10 wide and 5 high the stride is 12, so pixel (3,
    // 1) lies at (5 - 1 - 1) * 12 + 3 = 39.
    return pixels_ + static_cast<ptrdiff_t>(GetHeight() - y - 1) * GetStride() + x;
}

COLORREF DibImage::GetPixelColor(int x, int y) const {
    uint8_t* p = const_cast<DibImage*>(this)->GetPixelPtr(x, y);
    if (p == nullptr) return 0;
    RGBQUAD q{};
    // An index beyond the colour table keeps the zeroed colour, giving palette-relative black,
    // 0x02000000, which differs from the 0 returned outside the picture.
    if (*p < GetColorCount()) std::memcpy(&q, header_.data() + sizeof(BITMAPINFOHEADER) + size_t{*p} * 4, 4);
    return 0x02000000u | RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Returns the number of entries copied, which is less than count when the table ends first and 0
// when first lies past its end.
int DibImage::GetPaletteEntries(int first, int count, RGBQUAD* out) const {
    if (header_.empty() || out == nullptr || first < 0) return 0;
    int n = 0;
    for (int i = first; i < GetColorCount() && n < count; ++i, ++n) {
        std::memcpy(&out[n], header_.data() + sizeof(BITMAPINFOHEADER) + static_cast<size_t>(i) * 4, 4);
    }
    return n;
}

HPALETTE DibImage::GetLogPalette() const {
    const int n = GetColorCount();
    if (header_.empty() || n <= 0) return nullptr;
    std::vector<uint8_t> block(4 + static_cast<size_t>(n) * sizeof(PALETTEENTRY), 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(n);
    // With PC_EXPLICIT the low word of the entry is an index into the system palette and not a
    // colour; {255, 0, 0} below likewise means index 255.
    lp->palPalEntry[0] = PALETTEENTRY{0, 0, 0, PC_EXPLICIT};
    for (int i = 1; i <= n - 2; ++i) {
        RGBQUAD q;
        std::memcpy(&q, header_.data() + sizeof(BITMAPINFOHEADER) + static_cast<size_t>(i) * 4, 4);
        // PC_NOCOLLAPSE asks for a system entry of its own instead of merging with an equal
        // colour, which keeps the picture's indices distinct.
        lp->palPalEntry[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, PC_NOCOLLAPSE};
    }
    if (n == 256) lp->palPalEntry[255] = PALETTEENTRY{255, 0, 0, PC_EXPLICIT};
    return CreatePalette(lp);
}

void OpenDIB(DibImage& image, const char* name) {
    if (name == nullptr || *name == '\0') return;
    BmpLayout layout;
    // A resource of that name wins over a file, and once one is found no file is tried, even if
    // reading it fails.
    if (const auto res = FindBitmapResource(name)) {
        MemorySource src(res->data(), res->size());
        // The order is fixed: the layout gives the size, Adopt allocates pixels_ from it, and only
        // then can the pixels be read.
        if (ReadBmpLayout(src, layout) != BmpResult::Ok || layout.header.biBitCount != 8 ||
            !image.Adopt(layout.header, layout.table.data(), layout.colors) ||
            !src.Read(image.pixels_, layout.imageSize)) {
            ShowGraphicsMessage("リード失敗", "OpenDIB", GraphicsIcon::None);
        }
        return;
    }
    const std::string wanted = Normalized(name);
    std::string path;
    std::FILE* f = nullptr;
    switch (KindOf(wanted)) {
    case NameKind::Path: path = wanted; break;
    case NameKind::Bare: path = MakeProgramPath(wanted); break;
    // A refused name leaves the path empty, so it ends in the same message as a file that cannot
    // be opened.
    case NameKind::Refused: break;
    }
    if (!path.empty()) f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        ShowGraphicsMessage(std::string("オープン失敗 ") + name, "OpenDIB", GraphicsIcon::None);
        return;
    }
    image.name_ = path;
    FileSource src(f);
    const bool ok = ReadBmpLayout(src, layout) == BmpResult::Ok && layout.header.biBitCount == 8 &&
                    image.Adopt(layout.header, layout.table.data(), layout.colors);
    if (!ok) {
        ShowGraphicsMessage("リード失敗", "OpenDIB", GraphicsIcon::None);
    } else if (!src.Read(image.pixels_, layout.imageSize)) {
        ShowGraphicsMessage("リード失敗", "OpenDIB", GraphicsIcon::None);
        // Adopt has already filled the image, so all of it is undone: the size returns to 0 and
        // the destructor finds no bitmap to delete again.
        DeleteObject(image.bitmap_);
        image.bitmap_ = nullptr;
        image.pixels_ = nullptr;
        image.header_.clear();
    }
    std::fclose(f);
}
