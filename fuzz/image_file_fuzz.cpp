// Fuzzing the map, game and work file readers from bytes on disk, through the file object. The
// first input byte picks the file: 0 a built map, 1 that map as a game file, 2 as a work file
// (each changed by the rest of the input, see PatchedCopy), 3 the rest of the input itself. The
// file goes through the length check, the image checks and the installers of the game, and the
// map accessor's readers; whatever they accept must pass the checks again.
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/game_arenas.h"
#include "model/startup_message.h"
#include "scenario/file_error_box.h"
#include "scenario/image_check.h"
#include "scenario/image_file_read.h"
#include "scenario/image_install.h"
#include "scenario/map_accessor.h"
#include "scenario/map_files.h"
#include "scenario/map_image_buffer.h"

void ShowStartupMessage(const char*, const char*) {}
void ShowFileErrorBox(int, const char*) {}
void ShowFileWarningBox(const char*, int) {}

namespace {

using fuzz::Require;

struct Bases {
    std::vector<uint8_t> map, game, work;
};

const Bases& BaseFiles() {
    static const Bases bases = [] {
        Require(AllocGameArenas() == 1 && AllocMapImageBuffer() == 1);
        Bases b;
        b.map = fuzz::ReadFile(fuzz::GameFolder() + "/map/test16.vez");
        Require(b.map.size() == kMapImageSize);
        b.game = b.map;
        b.game.resize(kGameImageSize, 0);
        std::memcpy(b.game.data(), kFileMagic[kGameFile], 8);
        b.game[8] = 4;
        b.work = b.map;
        b.work.resize(kEditWorkFileSize, 0);
        std::memcpy(b.work.data(), kFileMagic[kWorkFile], 8);
        return b;
    }();
    return bases;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Bases& bases = BaseFiles();
    const uint8_t pick = data[0] % 4;
    const std::vector<uint8_t>* base = pick == 0 ? &bases.map : pick == 1 ? &bases.game : &bases.work;
    const std::vector<uint8_t> bytes =
        pick == 3 ? std::vector<uint8_t>(data + 1, data + size) : fuzz::PatchedCopy(*base, data + 1, size - 1);
    const std::string path = fuzz::WorkPath("image.bin");
    fuzz::WriteFile(path, bytes.data(), bytes.size());

    auto any = std::make_unique<EditWorkFile>();
    if (ReadAnyImageFile(path.c_str(), *any) == ImageRead::kOk) {
        ImageProblems problems;
        const int valid = CheckMapImage(any->map, &problems);
        Require((valid == 1) == problems.empty());
    }
    if (ReadMapFile(path.c_str(), nullptr)) {
        auto live = std::make_unique<GameImage>();
        CaptureGameSections(*live);
        Require(CheckMapImage(live->map) == 1);
    }
    if (ReadGameFile(path.c_str(), nullptr)) {
        auto live = std::make_unique<GameImage>();
        CaptureGameSections(*live);
        Require(CheckMapImage(live->map) == 1);
    }
    MapAccessor accessor;
    auto image = std::make_unique<MapImage>();
    // A reader that takes only the header of a file keeps the rest of the image it is given.
    for (uint32_t mode = 0; mode < 3; ++mode) {
        std::memcpy(image.get(), bases.map.data(), sizeof *image);
        if (accessor.ReadMapImage(image.get(), path.c_str(), mode)) Require(CheckMapImage(*image) == 1);
    }
    if (accessor.ReadWorkFile(nullptr, path.c_str())) Require(CheckMapImage(*GetMapImageBuffer()) == 1);
    return 0;
}
