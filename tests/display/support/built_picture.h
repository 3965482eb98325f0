#pragma once
// A picture the build drew into the program folder, read through the program's own loader.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "display/bmp_reader.h"

class BuiltPicture {
public:
    // `file` relative to the program folder.
    explicit BuiltPicture(const std::string& file);
    bool Loaded() const { return dib_ != nullptr; }
    const PackedDib& Dib() const { return *dib_; }
    // Pixel (x, y), y counted from the top.
    uint8_t At(int x, int y) const {
        return dib_->Bits()[static_cast<size_t>((dib_->Height() - 1 - y) * dib_->Stride() + x)];
    }
    // The pixels of the w x h block at (x, y), rows top first.
    std::vector<uint8_t> Block(int x, int y, int w, int h) const;
    // The pixels of the size x size tile at (x, y) that lie inside / outside its hex.
    std::set<uint8_t> HexPixels(int x, int y, int size, bool inside) const;
    bool Blank(int x, int y, int w, int h) const;
    // True when the colour table is the game colour table, entry for entry.
    bool HasGameColours() const;

private:
    PackedDibPtr dib_;
};
