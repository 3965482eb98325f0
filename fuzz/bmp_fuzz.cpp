// Fuzzing the ".bmp" readers: the input as a bitmap in memory (a resource), as a file read
// whole and through an open file, and as the picture file a DibImage opens. Whatever is accepted
// must hold its header, colour table and every pixel row inside its block.
#include <cstdio>
#include <cstdlib>

#include "display/bmp_reader.h"
#include "display/dib_image.h"
#include "fuzz/fuzz_support.h"
#include "platform/win_test_seams.h"

void ShowStartupMessage(const char*, const char*) {}

namespace {

using fuzz::Require;

void RequireWhole(const PackedDib* dib) {
    if (dib == nullptr) return;
    Require(dib->Width() > 0 && dib->Height() > 0 && dib->Width() <= kMaxBmpSide && dib->Height() <= kMaxBmpSide);
    Require(dib->ImageSize() >= static_cast<size_t>(dib->Stride()) * static_cast<size_t>(dib->Height()));
    Require(dib->ColorCount() >= 0 && dib->ColorCount() <= 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        SetScriptedAnswersOnly(TRUE);
        return true;
    }();
    Require(ready);
    RequireWhole(ReadDibFromMemory(data, size).get());
    MemorySource memory(data, size);
    BmpLayout layout;
    if (ReadBmpLayout(memory, layout) == BmpResult::Ok) Require(layout.colors >= 0 && layout.colors <= 256);

    const std::string path = fuzz::WorkPath("picture.bmp");
    fuzz::WriteFile(path, data, size);
    RequireWhole(LoadDibFile(path).get());
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        RequireWhole(ReadDibFile(file).get());
        std::fclose(file);
    }
    DibImage image;
    OpenDIB(image, path.c_str());
    ClearMessageBoxScript();
    return 0;
}
