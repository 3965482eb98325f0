/*
 * Reads an image file in one go after comparing its length with a list of accepted lengths, and
 * turns the outcome into a result code or a line of text.
 */
#include "scenario/image_file_read.h"

#include "scenario/binary_file.h"

ImageRead ReadImageFile(const char* path, void* dest, size_t count, std::initializer_list<size_t> lengths,
                        size_t* length) {
    if (path == nullptr) return ImageRead::kCannotOpen;
    BinaryFile file(path, kModeReadExisting);
    if (!file.IsOpen()) return ImageRead::kCannotOpen;
    const uint32_t end = file.Seek(0, kSeekEnd);
    if (end == kSeekFailed || file.Seek(0, kSeekBegin) != 0) return ImageRead::kCannotRead;
    // Stored before the length is judged, so a caller that gets kWrongSize still learns the real
    // length.
    if (length) *length = end;
    bool known = false;
    for (size_t accepted : lengths) known = known || accepted == end;
    if (!known) return ImageRead::kWrongSize;
    // Bounds the read by both the buffer and the file: a short file leaves the rest of `dest`
    // untouched.
    const size_t want = count < end ? count : end;
    return file.Read(dest, want) == static_cast<long>(want) ? ImageRead::kOk : ImageRead::kCannotRead;
}

ImageRead ReadAnyImageFile(const char* path, EditWorkFile& out) {
    return ReadImageFile(path, &out, sizeof out, {kMapImageSize, kGameImageSize, kEditWorkFileSize});
}

const char* DescribeImageRead(ImageRead result) {
    switch (result) {
    case ImageRead::kOk: return "ok";
    case ImageRead::kCannotOpen: return "cannot open the file";
    case ImageRead::kWrongSize: return "the file's length is not that of a map, game or work file";
    case ImageRead::kCannotRead: return "cannot read the file";
    }
    // Reached for a value outside the enumeration, so the caller still gets a printable text.
    return "cannot read the file";
}
