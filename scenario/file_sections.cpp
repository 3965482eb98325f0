/*
 * Reads and writes single sections of a map file whose layout matches MapImage byte for byte. The
 * caller passes either an open file or a path; with an open file the path only serves the warning
 * boxes. GetSectionPlace turns a section number into offset and size, and the read and write
 * functions then demand exactly that position and length.
 */
#include "scenario/file_sections.h"

#include <cstring>
#include <memory>

#include "scenario/binary_file.h"
#include "scenario/file_error_box.h"
#include "scenario/map_image.h"
#include "platform/files/safe_file_write.h"

namespace {

struct Place {
    uint32_t offset;
    uint32_t size;
};
// The order is the section number, and the offsets come from MapImage, so changing that structure
// changes the file format.
constexpr Place kMapSections[6] = {
    {offsetof(MapImage, comments), sizeof(MapComments)},
    {offsetof(MapImage, mapHeader), sizeof(MapHeader)},
    {offsetof(MapImage, sites), sizeof(SiteRecord) * kSiteCount},
    {offsetof(MapImage, nations), sizeof(NationRecord) * kNationCount},
    {offsetof(MapImage, cells), sizeof(CellRecord) * kCellCount},
    {offsetof(MapImage, cellExtra), sizeof(CellExtraLayer)},
};

// The caller's open file, or `path` opened with `mode` for the length of one call.
class FileForCall {
public:
    // A file given by the caller is borrowed and stays open afterwards. One opened here belongs to
    // own_ and is closed when this object goes out of scope.
    FileForCall(BinaryFile* given, const char* path, uint32_t mode) : file_(given) {
        if (file_ == nullptr && path != nullptr) {
            own_ = std::make_unique<BinaryFile>(path, mode);
            file_ = own_.get();
        }
    }
    BinaryFile* Get() const { return file_ != nullptr && file_->IsOpen() ? file_ : nullptr; }

private:
    BinaryFile* file_;
    std::unique_ptr<BinaryFile> own_;
};

void Warn(const char* path, int stringId) { ShowFileWarningBox(path ? path : "", stringId); }

} // namespace

int GetSectionPlace(int layout, int section, uint32_t* offset, uint32_t* size) {
    // Only the low byte counts: 258 selects section 2, while -1 becomes 255 and is refused. On
    // refusal the outputs are left untouched.
    const unsigned index = static_cast<uint8_t>(section);
    if (layout != 0 || index >= 6) return 0;
    *offset = kMapSections[index].offset;
    *size = kMapSections[index].size;
    return 1;
}

int ReadFileHeader(BinaryFile* file, const char* path, char* magicOut, uint8_t* restOut) {
    FileForCall open(file, path, kModeReadExisting);
    if (open.Get() == nullptr) {
        Warn(path, kMsgCannotOpen);
        return 0;
    }
    // There is no seek, so a file passed in must already stand at the header.
    if (open.Get()->Read(magicOut, 8) != 8 || open.Get()->Read(restOut, 8) != 8) {
        Warn(path, kMsgCannotRead);
        return 0;
    }
    return 1;
}

int ReadFileSection(int layout, BinaryFile* file, const char* path, int section, void* buffer) {
    FileForCall open(file, path, kModeReadExisting);
    if (open.Get() == nullptr) {
        Warn(path, kMsgCannotOpen);
        return 0;
    }
    uint32_t offset = 0;
    uint32_t size = 0;
    // An unknown section fails without a warning box, unlike in WriteFileSection.
    if (!GetSectionPlace(layout, section, &offset, &size)) return 0;
    if (open.Get()->Seek(static_cast<int32_t>(offset), kSeekBegin) != offset) {
        Warn(path, kMsgCannotSeek);
        return 0;
    }
    if (open.Get()->Read(buffer, size) != static_cast<long>(size)) {
        Warn(path, kMsgCannotRead);
        return 0;
    }
    return 1;
}

int WriteFileSection(int layout, BinaryFile* file, const char* path, int section, const void* buffer) {
    uint32_t offset = 0;
    uint32_t size = 0;
    const bool known = GetSectionPlace(layout, section, &offset, &size) != 0;
    // With only a path, this opens the file just to prove that it exists and can be written,
    // without creating or truncating it. The temporary object closes it again before
    // PatchFileContents runs.
    const bool opened = file != nullptr ? file->IsOpen() : BinaryFile(path, kFileWrite).IsOpen();
    if (!opened) {
        Warn(path, kMsgCannotOpen);
        return 0;
    }
    // Checked after opening, so when both are wrong the person sees the open failure.
    if (!known) {
        Warn(path, kMsgSeekSize);
        return 0;
    }
    if (file == nullptr) {
        if (PatchFileContents(path, offset, buffer, size)) return 1;
        Warn(path, kMsgCannotWrite);
        return 0;
    }
    if (file->Seek(static_cast<int32_t>(offset), kSeekBegin) != offset) {
        Warn(path, kMsgCannotSeek);
        return 0;
    }
    if (file->Write(buffer, size) != static_cast<long>(size)) {
        Warn(path, kMsgCannotWrite);
        return 0;
    }
    return 1;
}
