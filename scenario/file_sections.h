#pragma once
// Reading and writing single sections of a map file by number: 0 comments, 1 map header,
// 2 sites, 3 nations, 4 cells, 5 extra layer (layout 0, the map file's own). No command of the
// program reaches them.
#include <cstddef>
#include <cstdint>

class BinaryFile;

// Offset and size of `section` (taken as a byte) in `layout`. 1, or 0 for an unknown layout or
// section (nothing stored).
int GetSectionPlace(int layout, int section, uint32_t* offset, uint32_t* size);
// Reads the 8-byte magic and the next 8 header bytes from the current position of `file`, or of
// `path` opened for it when `file` is none. Warns with the path and 22001 or 22002; 1/0.
int ReadFileHeader(BinaryFile* file, const char* path, char* magicOut, uint8_t* restOut);
// Reads one section into `buffer` (its size). Warns with 22001, 22009 or 22002; an unknown
// section answers 0 silently.
int ReadFileSection(int layout, BinaryFile* file, const char* path, int section, void* buffer);
// Writes one section from `buffer`. Through an open `file` it writes in place; else `path` is
// rewritten safely. Warns with 22001, 22010 (unknown section), 22009 or 22003.
int WriteFileSection(int layout, BinaryFile* file, const char* path, int section, const void* buffer);
