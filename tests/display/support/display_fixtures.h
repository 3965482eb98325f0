#pragma once
// Fixtures of the graphics-kit tests: small ".bmp" images built byte by byte, a scratch program
// folder, and the message boxes the kit showed.
#include "platform/win_types.h"
#include "tools/art/bmp_writer.h"

#include <cstdint>
#include <string>
#include <vector>

// A w x h 8-bit image whose pixel (x, y) is (x + 16 y) & 0xFF, with the game palette.
ArtImage CountingImage(int w, int h);
std::vector<uint8_t> CountingBmp(int w, int h);
// Little-endian field access into a ".bmp" byte image.
uint32_t Field32(const std::vector<uint8_t>& b, size_t at);
void SetField16(std::vector<uint8_t>& b, size_t at, uint16_t v);
void SetField32(std::vector<uint8_t>& b, size_t at, uint32_t v);

// A fresh folder under the system's temporary folder that becomes the program folder; removed
// with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

    // "ter32.bmp" and "news.bmp", small pictures whose colour tables are the game palette.
    void WriteGameSheets() const;

private:
    std::string dir_;
};

// A visible popup window at (0, 0) of a class that leaves every message to the default.
HWND MakePlainWindow(int width, int height);

// Message boxes shown since the last call: "caption|text" in UTF-8; each box is answered OK.
std::vector<std::string> TakeShownBoxes();
