// velmora-tool render FILE OUT.png [--zoom 32|16]: the whole-map image of a map or game file as
// the game's prerender makes it, with the file's sites painted over it as the map view paints
// them, converted through the game palette into a PNG. The sheets come from the tool's program
// folder; every one the prerender reads must be there. Exit 0 written, 1 the file fails the checks, 2 bad arguments, an unreadable file, a
// missing sheet or a failed write.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "display/bmp_reader.h"
#include "display/bitmap_resources.h"
#include "display/drawing_options.h"
#include "display/map_prerender.h"
#include "display/palettes.h"
#include "display/program_frame.h"
#include "display/whole_map_image.h"
#include "model/program_folder.h"
#include "platform/palette.h"
#include "platform/png_file.h"
#include "platform/win_test_seams.h"
#include "scenario/map_image_buffer.h"
#include "tools/tool/checked_image.h"
#include "tools/tool/tool_command.h"

// The tool draws without the hex frame, with no main frame to quit.
int IsHexFrameShown() { return 0; }
int IsStrengthDigitShown() { return 1; }
HWND GetMainFrame() { return nullptr; }
int SendForceQuit() { return 1; }

namespace {

int Usage() {
    std::fprintf(stderr, "usage: velmora-tool render FILE OUT.png [--zoom 32|16]\n");
    return 2;
}

// A sheet the prerender reads, present and readable: by path, or by name as a resource or in the
// program folder.
bool SheetReadable(const char* name, bool resourceFirst) {
    PackedDibPtr sheet;
    if (const auto bytes = resourceFirst ? FindBitmapResource(name) : std::nullopt)
        sheet = ReadDibFromMemory(bytes->data(), bytes->size());
    else
        sheet = LoadDibFile(MakeProgramPath(name));
    return sheet != nullptr && sheet->Header()->biBitCount == 8;
}

// Every sheet the prerender reads, so that none is found missing half-way.
bool SheetsPresent() {
    const struct {
        const char* name;
        bool resourceFirst;
    } sheets[] = {{"ter32.bmp", false},   {"ter16.bmp", false},   {"Beach_32.bmp", true}, {"Beach_16.bmp", true},
                  {"Road_32.bmp", true},  {"Road_16.bmp", true},  {"unit32.bmp", true},   {"unit16.bmp", true}};
    for (const auto& sheet : sheets) {
        if (!SheetReadable(sheet.name, sheet.resourceFirst)) {
            std::fprintf(stderr, "velmora-tool render: %s: missing or unreadable sheet in %s\n", sheet.name,
                         GetProgramFolder().c_str());
            return false;
        }
    }
    return true;
}

// The DibImage's pixels and table as a packed DIB (both hold bottom-first rows padded to 4).
PackedDibPtr Packed(DibImage& image) {
    const BITMAPINFOHEADER& header = image.GetInfo()->bmiHeader;
    auto packed = std::make_unique<PackedDib>(header, 256, static_cast<size_t>(image.GetStride()) * image.GetHeight());
    std::memcpy(packed->Colors(), image.GetInfo()->bmiColors, 256 * sizeof(RGBQUAD));
    std::memcpy(packed->Bits(), image.GetBits(), packed->ImageSize());
    return packed;
}

int RunRender(int argc, char** argv) {
    int zoom = 32;
    if (argc == 4 && std::strcmp(argv[2], "--zoom") == 0) {
        zoom = std::atoi(argv[3]);
        if (zoom != 32 && zoom != 16) return Usage();
    } else if (argc != 2) {
        return Usage();
    }
    auto file = std::make_unique<EditWorkFile>();
    const int status = ReadCheckedImage("render", argv[0], *file);
    if (status != 0) return status;
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // pictures only, never a window
    SetScriptedAnswersOnly(TRUE);                // and no message box waits for a person
    if (!SheetsPresent()) return 2;
    LoadGamePaletteFile(nullptr, MakeProgramPath("ter32.bmp").c_str());
    if (!PrepareMapRenderer()) return 2;
    *GetMapImageBuffer() = file->map;
    std::unique_ptr<DibImage> rendered;
    {
        MapSheetFiles sheets;
        rendered = RenderWholeMap(zoom, sheets.For(zoom), GetGameColorTable());
    }
    ReleaseMapRenderer();
    if (rendered == nullptr) return 2;
    PackedDibPtr image = Packed(*rendered);
    const PackedDibPtr terrain = LoadDibFile(MakeProgramPath(zoom == 32 ? "ter32.bmp" : "ter16.bmp"));
    PaintMapSites(image.get(), terrain.get(), zoom, file->map.cells, file->map.sites);
    PALETTEENTRY colors[256]{};
    if (GetGamePalette() == nullptr || GetPaletteEntries(GetGamePalette(), 0, 256, colors) != 256) return 2;
    const ptrdiff_t stride = image->Stride();
    const uint8_t* top = image->Bits() + stride * (image->Height() - 1);
    if (!WriteIndexedPng(argv[1], image->Width(), image->Height(), top, -stride, colors)) {
        std::fprintf(stderr, "velmora-tool render: %s: cannot write\n", argv[1]);
        return 2;
    }
    return 0;
}

const ToolCommandRegistration kRegistration({"render", "FILE OUT.png [--zoom 32|16]",
                                             "draw the whole map of a map or game file as a PNG", RunRender});

} // namespace
