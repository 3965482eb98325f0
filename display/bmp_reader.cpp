/*
 * Parses and checks an uncompressed .bmp image from any ByteSource and builds a PackedDib from it.
 * The loading functions wrap a file, a memory block or a resource in a source, and ReadBmpLayout
 * then does the checking and leaves the source at the first pixel byte. The caller allocates from
 * that layout and reads the pixels in a single Read, so nothing may move the source in between.
 * LoadDibResource goes through the same parser but adds stricter rules and reports a failure to
 * the user. File reads pass through the chunked transfer at the end.
 */
#include "display/bmp_reader.h"

#include "display/bitmap_resources.h"
#include "display/graphics_messages.h"

#include <cstring>

namespace {

constexpr size_t kChunk = 32768;

bool AllowedBits(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

} // namespace

bool MemorySource::Read(void* out, size_t n) {
    // Comparing with the bytes left, rather than adding n to pos_, cannot wrap for a huge n. The
    // subtraction holds because pos_ never passes size_. A refused read moves nothing.
    if (n > size_ - pos_) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
}

bool MemorySource::Seek(uint64_t pos) {
    // A position equal to size_ is accepted: it is the end, where only a read of 0 bytes succeeds.
    if (pos > size_) return false;
    pos_ = static_cast<size_t>(pos);
    return true;
}

// Measures the length by seeking to the end, then returns to where the file stood, so an image can
// start in the middle of a file. If the length cannot be found, size_ stays 0 and ReadBmpLayout
// refuses the image.
FileSource::FileSource(std::FILE* f) : f_(f) {
    const long here = std::ftell(f_);
    if (here >= 0 && std::fseek(f_, 0, SEEK_END) == 0) {
        const long end = std::ftell(f_);
        size_ = end >= 0 ? static_cast<uint64_t>(end) : 0;
        std::fseek(f_, here, SEEK_SET);
    }
}

// Unlike the memory source, a failed read here may have moved the file position and filled part of
// `out`, so a caller that wants to go on must seek first.
bool FileSource::Read(void* out, size_t n) { return ReadFileChunked(f_, out, n) == n || n == 0; }

bool FileSource::Seek(uint64_t pos) {
    if (pos > size_) return false;
    // The cast loses nothing, since pos is at most size_, which itself came from a long.
    return std::fseek(f_, static_cast<long>(pos), SEEK_SET) == 0;
}

uint64_t FileSource::Tell() const {
    const long p = std::ftell(f_);
    return p >= 0 ? static_cast<uint64_t>(p) : 0;
}

BmpResult ReadBmpLayout(ByteSource& src, BmpLayout& out) {
    const uint64_t start = src.Tell();
    BITMAPFILEHEADER fh{};
    bool hasFileHeader = false;
    // Without the type mark these bytes already belong to the info header, so the source goes back
    // to the start before parsing goes on.
    if (src.Read(&fh, sizeof(fh)) && fh.bfType == BMP_FILE_TYPE) {
        hasFileHeader = true;
    } else if (!src.Seek(start)) {
        return BmpResult::ReadFailed;
    }
    DWORD headerSize = 0;
    const uint64_t headerPos = src.Tell();
    // Only peeks at the size: the header structures begin with this same field, so the source is
    // put back before one is read whole.
    if (!src.Read(&headerSize, 4) || !src.Seek(headerPos)) return BmpResult::ReadFailed;
    BITMAPINFOHEADER h{};
    int colors = 0;
    bool core = false;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER c{};
        if (!src.Read(&c, sizeof(c))) return BmpResult::ReadFailed;
        core = true;
        h.biWidth = c.bcWidth;
        h.biHeight = c.bcHeight;
        h.biPlanes = c.bcPlanes;
        h.biBitCount = c.bcBitCount;
        h.biCompression = BI_RGB;
        // The old header has no colours-used field, so the table is always full: 16 entries for 4
        // bits, 256 for 8, none for 24.
        colors = c.bcBitCount <= 8 ? (1 << c.bcBitCount) : 0;
    } else if (headerSize == sizeof(BITMAPINFOHEADER)) {
        if (!src.Read(&h, sizeof(h))) return BmpResult::ReadFailed;
        // These two limits keep `colors` within the 256 entries of BmpLayout::table; a 4-bit image
        // may claim at most 16.
        if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) return BmpResult::BadFormat;
        if (h.biBitCount > 8 && h.biClrUsed > 256) return BmpResult::BadFormat;
        // A count of 0 means a full table up to 8 bits, and no table above that.
        colors = h.biClrUsed != 0 ? static_cast<int>(h.biClrUsed) : (h.biBitCount <= 8 ? 1 << h.biBitCount : 0);
    } else {
        return BmpResult::BadFormat;
    }
    if (h.biPlanes != 1 || h.biCompression != BI_RGB || !AllowedBits(h.biBitCount)) return BmpResult::BadFormat;
    if (h.biWidth <= 0 || h.biWidth > kMaxBmpSide || h.biHeight <= 0 || h.biHeight > kMaxBmpSide) {
        return BmpResult::BadFormat;
    }
    // Kept before biClrUsed is overwritten with the real count, because LoadDibResource judges the
    // stored value.
    const DWORD storedColorsUsed = core ? 0 : h.biClrUsed;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biClrUsed = static_cast<DWORD>(colors);
    if (core) h.biClrImportant = static_cast<DWORD>(colors);
    const size_t imageSize = DibImageSize(h.biWidth, h.biHeight, h.biBitCount);
    h.biSizeImage = static_cast<DWORD>(imageSize);
    const uint64_t tablePos = headerPos + headerSize;
    const uint64_t tableBytes = static_cast<uint64_t>(colors) * (core ? 3 : 4);
    // The file header's offset counts from the image's own start, which need not be position 0 of
    // the source. An 8-bit image with a 40-byte header and 256 colours has its pixels at 14 + 40 +
    // 1024 = 1078 or later.
    const uint64_t pixelPos = hasFileHeader ? start + fh.bfOffBits : tablePos + tableBytes;
    // Pixels may not overlap the headers or the table, though a gap before them is allowed. The
    // sums are 64-bit, so a large offset cannot wrap past the test.
    if (pixelPos < tablePos + tableBytes || pixelPos + imageSize > src.Size()) return BmpResult::BadFormat;
    // Up to here a failure leaves the caller's layout untouched; a failed colour read below leaves
    // it partly filled.
    out = BmpLayout{};
    out.storedHeaderSize = headerSize;
    out.storedColorsUsed = storedColorsUsed;
    out.header = h;
    out.colors = colors;
    for (int i = 0; i < colors; ++i) {
        RGBQUAD q{};
        if (core) {
            RGBTRIPLE t{};
            if (!src.Read(&t, sizeof(t))) return BmpResult::ReadFailed;
            q = RGBQUAD{t.rgbtBlue, t.rgbtGreen, t.rgbtRed, 0};
        } else if (!src.Read(&q, sizeof(q))) {
            return BmpResult::ReadFailed;
        }
        out.table[static_cast<size_t>(i)] = q;
    }
    out.pixelPos = pixelPos;
    out.imageSize = imageSize;
    return src.Seek(pixelPos) ? BmpResult::Ok : BmpResult::ReadFailed;
}

PackedDibPtr ReadPackedDib(ByteSource& src, BmpResult* result) {
    BmpLayout layout;
    BmpResult r = ReadBmpLayout(src, layout);
    PackedDibPtr dib;
    if (r == BmpResult::Ok) {
        dib = std::make_unique<PackedDib>(layout.header, layout.colors, layout.imageSize);
        std::memcpy(dib->Colors(), layout.table.data(), static_cast<size_t>(layout.colors) * 4);
        if (!src.Read(dib->Bits(), layout.imageSize)) {
            // A partly read image is dropped, so a non-null result always has all its pixels.
            dib.reset();
            r = BmpResult::ReadFailed;
        }
    }
    if (result != nullptr) *result = r;
    return dib;
}

PackedDibPtr ReadDibFromMemory(const uint8_t* data, size_t size) {
    if (data == nullptr) return nullptr;
    MemorySource src(data, size);
    return ReadPackedDib(src);
}

PackedDibPtr LoadDibFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    PackedDibPtr dib = ReadDibFile(f);
    std::fclose(f);
    return dib;
}

// The file stays open and remains the caller's to close.
PackedDibPtr ReadDibFile(std::FILE* file) {
    if (file == nullptr) return nullptr;
    FileSource src(file);
    return ReadPackedDib(src);
}

PackedDibPtr LoadDibResource(const char* name) {
    const std::optional<std::vector<uint8_t>> data = FindBitmapResource(name);
    if (!data) return nullptr;
    MemorySource src(data->data(), data->size());
    BmpLayout layout;
    PackedDibPtr dib;
    // The stored values are tested because the layout's header has been normalised: an image with
    // a 12-byte header would look like a 40-byte one here. Either accepted colour count gives a
    // 256-entry table.
    if (ReadBmpLayout(src, layout) == BmpResult::Ok && layout.storedHeaderSize == sizeof(BITMAPINFOHEADER) &&
        layout.header.biBitCount == 8 && (layout.storedColorsUsed == 0 || layout.storedColorsUsed == 256)) {
        dib = std::make_unique<PackedDib>(layout.header, 256, layout.imageSize);
        std::memcpy(dib->Colors(), layout.table.data(), 256 * 4);
        if (!src.Read(dib->Bits(), layout.imageSize)) dib.reset();
    }
    // A missing resource has already returned silently; this covers a refused layout and a failed
    // pixel read alike.
    if (dib == nullptr) ShowGraphicsMessage("Unknown DIB format", "FATAL ERROR", GraphicsIcon::Error);
    return dib;
}

PackedDibPtr LoadDib(const char* name, int from_file) {
    if (name == nullptr) return nullptr;
    return from_file == 0 ? LoadDibResource(name) : LoadDibFile(name);
}

namespace {

// Moves `length` bytes in pieces with `piece_io`(offset, size) -> bytes moved.
template <class PieceIo>
size_t Chunked(size_t length, PieceIo piece_io) {
    size_t done = 0;
    while (done < length) {
        const size_t piece = length - done > kChunk ? kChunk : length - done;
        // One short piece makes the whole result 0, not the count so far. 70,000 bytes go as
        // 32,768 + 32,768 + 4,464. A length of 0 also answers 0, so callers must tell that case
        // apart themselves.
        if (piece_io(done, piece) != piece) return 0;
        done += piece;
    }
    return length;
}

} // namespace

size_t ReadFileChunked(std::FILE* file, void* buffer, size_t length) {
    auto* p = static_cast<uint8_t*>(buffer);
    return Chunked(length, [&](size_t at, size_t n) { return std::fread(p + at, 1, n, file); });
}

size_t WriteFileChunked(std::FILE* file, const void* buffer, size_t length) {
    const auto* p = static_cast<const uint8_t*>(buffer);
    return Chunked(length, [&](size_t at, size_t n) { return std::fwrite(p + at, 1, n, file); });
}
