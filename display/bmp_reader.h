#pragma once
// Reading ".bmp" images: from a file, an open file or memory (a bitmap resource). The 14-byte file
// header is optional; the 12-byte old header is converted to the 40-byte form and its 3-byte
// colours widened. Every field is checked before use: header size 12 or 40, one plane, no
// compression, 1, 4, 8 or 24 bits, 0 < width and height <= kMaxBmpSide (rows stored bottom
// first), colours used within what the bit count allows, and the colour table and pixels inside
// the data (from the file header's pixel offset when there is one). The pixel size is computed
// from width, height and bit count, never taken from the file.
#include "display/packed_dib.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr int kMaxBmpSide = 4096;

enum class BmpResult { Ok, ReadFailed, BadFormat };

// A place to read from: a file or a memory block, with its length known.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual bool Read(void* out, size_t n) = 0; // all n bytes, or false
    virtual bool Seek(uint64_t pos) = 0;
    virtual uint64_t Tell() const = 0;
    virtual uint64_t Size() const = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Read(void* out, size_t n) override;
    bool Seek(uint64_t pos) override;
    uint64_t Tell() const override { return pos_; }
    uint64_t Size() const override { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* f);
    bool Read(void* out, size_t n) override; // in pieces of 32,768 bytes
    bool Seek(uint64_t pos) override;
    uint64_t Tell() const override;
    uint64_t Size() const override { return size_; }

private:
    std::FILE* f_;
    uint64_t size_ = 0;
};

// What the header part of an image says, checked.
struct BmpLayout {
    BITMAPINFOHEADER header{}; // 40-byte form, colours used and image size filled in
    int colors = 0;
    std::array<RGBQUAD, 256> table{};
    uint64_t pixelPos = 0; // where the pixel rows start in the source
    size_t imageSize = 0;
    DWORD storedHeaderSize = 0; // 12 or 40, as the source holds it
    DWORD storedColorsUsed = 0; // the colours-used field as the source holds it
};

// Reads and checks the file header (if any), the info header and the colour table; leaves the
// source at the pixels.
BmpResult ReadBmpLayout(ByteSource& src, BmpLayout& out);
// The whole image as a packed DIB; null with the reason in `result`.
PackedDibPtr ReadPackedDib(ByteSource& src, BmpResult* result = nullptr);

// A ".bmp" image lying in memory (file header optional).
PackedDibPtr ReadDibFromMemory(const uint8_t* data, size_t size);
// A ".bmp" file; null when it does not open or does not read.
PackedDibPtr LoadDibFile(const std::string& path);
// A ".bmp" image from an open file's current position.
PackedDibPtr ReadDibFile(std::FILE* file);
// An 8-bit bitmap resource with a 40-byte header and a full table (colours used 0 or 256):
// anything else shows "Unknown DIB format" captioned "FATAL ERROR" (with the error icon). Null
// when missing.
PackedDibPtr LoadDibResource(const char* name);
// from_file 0: LoadDibResource(name); 1: LoadDibFile(name).
PackedDibPtr LoadDib(const char* name, int from_file);

// Transfers in pieces of 32,768 bytes; answers the length, or 0 when any piece falls short.
size_t ReadFileChunked(std::FILE* file, void* buffer, size_t length);
size_t WriteFileChunked(std::FILE* file, const void* buffer, size_t length);
