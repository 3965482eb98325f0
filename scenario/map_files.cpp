/*
 * Moves whole map and game images between disk, a caller's memory and the game-state tables.
 * Loading runs in a fixed order: table check, read into the shared scratch image, content check,
 * then install, so an early return leaves the tables and the caller's buffer as they were. Saving
 * goes the other way: header, capture of the tables into that scratch, replacement of the file.
 * Map operations use the map part of the same scratch, so a load or save overwrites what the last
 * one left.
 */
#include "scenario/map_files.h"

#include <cstring>

#include "scenario/binary_file.h"
#include "scenario/file_error_box.h"
#include "scenario/image_check.h"
#include "scenario/image_install.h"
#include "platform/files/safe_file_write.h"

namespace {

// The readers' and writers' own image: a failed load or a save never touches the work buffer,
// whose other users (a move under way, the last battle, the computer player) keep their data.
GameImage& FileScratch() {
    static GameImage scratch;
    return scratch;
}

constexpr int kGameSaveKindByte = 4;

} // namespace

const char* GetFileMagic(int kind) { return kind >= 0 && kind <= kWorkFile ? kFileMagic[kind] : nullptr; }

int ReadMapFile(const char* path, MapImage* buffer) {
    if (!MapTablesAvailable(false)) return 0;
    MapImage& scratch = FileScratch().map;
    // A game file of 208308 bytes is accepted too, but just its first 194572 bytes, the map part,
    // are wanted here.
    if (ReadImageFile(path, &scratch, kMapImageSize, {kMapImageSize, kGameImageSize}) != ImageRead::kOk) return 0;
    if (!CheckMapImage(scratch)) return 0;
    if (buffer == nullptr) {
        InstallMapSections(scratch, kKeepNothing);
        return 1;
    }
    // The changes are made in the caller's copy and that copy is installed, so the local tables
    // and the image handed back agree; nation 2 gets musicIndex 2 whatever the file held.
    std::memcpy(buffer, &scratch, sizeof scratch);
    for (uint16_t n = 0; n < kNationCount; ++n) {
        NationRecord& nation = buffer->nations[n];
        if (nation.controller == kControllerPerson) nation.controller = kControllerComputer;
        nation.musicIndex = n;
    }
    InstallMapSections(*buffer, kKeepNothing);
    return 1;
}

int ApplyMapImage(const MapImage* image) {
    if (image == nullptr || !MapTablesAvailable(false) || !CheckMapImage(*image)) return 0;
    // A received map brings its parties: every machine of a network game begins with those the
    // host's map holds.
    InstallMapSections(*image, kKeepComments);
    return 1;
}

int WriteMapFile(const char* path) {
    if (path == nullptr || !MapTablesAvailable(false)) return 0;
    MapImage& image = FileScratch().map;
    SetFileHeader(image.header, kMapFile, 0, 0, 101);
    CaptureMapSections(image);
    return ReplaceFileContents(path, {{&image, sizeof image}}) ? 1 : 0;
}

int ReadGameFile(const char* path, GameImage* buffer) {
    if (!MapTablesAvailable(true)) return 0;
    GameImage& scratch = FileScratch();
    if (ReadImageFile(path, &scratch, kGameImageSize, {kGameImageSize}) != ImageRead::kOk) return 0;
    if (!CheckMapImage(scratch.map)) return 0;
    if (buffer) std::memcpy(buffer, &scratch, sizeof scratch);
    InstallGameSections(scratch, kKeepNothing);
    return 1;
}

int ApplyGameImage(const GameImage* image) {
    // The null test must precede CheckMapImage, whose argument dereferences the image.
    if (image == nullptr || !MapTablesAvailable(true) || GetLabelTable() == nullptr || !CheckMapImage(image->map))
        return 0;
    InstallGameSections(*image, kKeepComments);
    return 1;
}

int WriteGameFile(const char* path) {
    if (path == nullptr || !MapTablesAvailable(true)) return 0;
    GameImage& image = FileScratch();
    SetFileHeader(image.map.header, kGameFile, kGameSaveKindByte, 1, 0);
    CaptureGameSections(image);
    return ReplaceFileContents(path, {{&image, sizeof image}}) ? 1 : 0;
}

int GameFileOp(const char* path, int op) {
    switch (op) {
    case 2: {
        if (path == nullptr) return 0;
        // This open has no create flag, so success means the file was there. Creation is tried
        // after a failure, without truncation, so an existing file that refused read-write access
        // keeps its contents.
        BinaryFile existing(path, kFileReadWrite);
        if (existing.IsOpen()) return 1;
        BinaryFile created(path, kFileWrite | kFileCreate | kFileNoTruncate);
        return created.IsOpen() ? 1 : 0;
    }
    case 4: return ReadGameFile(path, nullptr);
    case 8: return WriteGameFile(path);
    default: return 0;
    }
}

int WriteHeadder(const char* path, int kind, int kindByte) {
    // A null path or a kind without a magic goes straight to the error box, with the file
    // untouched.
    if (path != nullptr && GetFileMagic(kind) != nullptr) {
        FileHeader header;
        SetFileHeader(header, kind, static_cast<uint8_t>(kindByte), 1, 0);
        if (PatchFileContents(path, 0, &header, sizeof header)) return 1;
    }
    ShowFileErrorBox(kMsgCannotWrite, "WriteHeadder");
    return 0;
}
