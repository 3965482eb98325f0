// The map accessor's file operations: map images for the prerender and the editor, and the
// editor's work file.
#include <cstring>

#include "scenario/binary_file.h"
#include "scenario/image_check.h"
#include "scenario/map_accessor.h"
#include "scenario/map_image_buffer.h"
#include "platform/files/safe_file_write.h"

namespace {

// The map sections that follow the header in a game file, read into a map image in mode 0.
constexpr size_t kMapSectionsBegin = offsetof(MapImage, comments);
constexpr size_t kMapSectionsEnd = offsetof(MapImage, placeLabels);
constexpr uint8_t kAccessorMark = 101;

// What a read produced before it is installed.
struct AccessorRead {
    EditWorkFile file;   // the image as read over the target's old contents, and the editor words
    bool readBody = false;
    bool readEditorWords = false;
};

AccessorRead& Scratch() {
    static AccessorRead scratch;
    return scratch;
}

bool HasMagic(const MapImage& image, int kind) {
    return std::memcmp(image.header.magic, MapAccessor::GetMagic(kind), sizeof image.header.magic) == 0;
}

bool ReadAll(BinaryFile& file, void* dest, size_t count) {
    return file.Read(dest, count) == static_cast<long>(count);
}

// Reads `path` by mode over a copy of `base` into the scratch and checks what it read. A file
// shorter than what its mode reads is refused.
bool ReadForAccessor(const MapImage& base, const char* path, uint32_t mode, AccessorRead& out) {
    if (path == nullptr) return false;
    BinaryFile file(path, kModeReadExisting);
    MapImage& image = out.file.map;
    std::memcpy(&image, &base, sizeof image);
    out.readBody = false;
    out.readEditorWords = false;
    if (!file.IsOpen() || !ReadAll(file, &image.header, sizeof image.header)) return false;
    const uint16_t m = static_cast<uint16_t>(mode);
    const bool whole = (m != 0 && m != 1) || HasMagic(image, kMapFile) || (m == 1 && HasMagic(image, kWorkFile));
    if (whole) {
        if (file.Seek(0, kSeekBegin) != 0 || !ReadAll(file, &image, sizeof image)) return false;
        out.readBody = true;
    } else if (HasMagic(image, kGameFile)) {
        auto* at = reinterpret_cast<uint8_t*>(&image) + kMapSectionsBegin;
        if (!ReadAll(file, at, kMapSectionsEnd - kMapSectionsBegin)) return false;
        out.readBody = true;
    }
    // The editor words follow the image of a work file; any other file has none.
    if (m == 1 && HasMagic(image, kWorkFile)) {
        if (!ReadAll(file, &out.file.editor, sizeof out.file.editor)) return false;
        out.readEditorWords = true;
    }
    return !out.readBody || CheckMapImage(image) == 1;
}

void Install(MapImage* image, const AccessorRead& read) {
    std::memcpy(image, &read.file.map, sizeof *image);
    if (read.readEditorWords) std::memcpy(&GetEditorWords(), &read.file.editor, sizeof read.file.editor);
}

void ClearEditorWords() { std::memset(&GetEditorWords(), 0, sizeof(EditorWords)); }

int WriteAccessorFile(const char* path, int kind, bool withEditorWords) {
    MapImage* image = GetMapImageBuffer();
    if (path == nullptr || image == nullptr) return 0;
    std::memcpy(image->header.magic, MapAccessor::GetMagic(kind), sizeof image->header.magic);
    image->header.kind = 0;
    image->header.writtenByHeader = 0;
    image->header.accessorMark = kAccessorMark;
    const FilePiece editor{&GetEditorWords(), withEditorWords ? sizeof(EditorWords) : 0};
    return ReplaceFileContents(path, {{image, sizeof *image}, editor}) ? 1 : 0;
}

} // namespace

int MapAccessor::ReadMapImage(MapImage* image, const char* path, uint32_t mode) {
    if (image == nullptr || !ReadForAccessor(*image, path, mode, Scratch())) return 0;
    Install(image, Scratch());
    return 1;
}

int MapAccessor::ReadMapForEdit(HWND, const char* path) {
    MapImage* image = GetMapImageBuffer();
    AccessorRead& read = Scratch();
    if (image == nullptr || !ReadForAccessor(*image, path, 0, read)) return 0;
    const FileHeader& h = read.file.map.header;
    if (!HasMagic(read.file.map, kMapFile) || h.kind != 0 || h.writtenByHeader != 0) return 0;
    Install(image, read);
    ClearEditorWords();
    return 1;
}

int MapAccessor::ReadWorkFile(HWND, const char* path) {
    ClearEditorWords();
    MapImage* image = GetMapImageBuffer();
    AccessorRead& read = Scratch();
    if (image == nullptr || !ReadForAccessor(*image, path, 1, read)) return 0;
    const FileHeader& h = read.file.map.header;
    if (!read.readEditorWords || h.kind != 0 || h.writtenByHeader != 0) return 0;
    Install(image, read);
    return 1;
}

int MapAccessor::WriteMapImage(HWND, const char* path) { return WriteAccessorFile(path, kMapFile, false); }

int MapAccessor::WriteWorkFile(HWND, const char* path) { return WriteAccessorFile(path, kWorkFile, true); }
