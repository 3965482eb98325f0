#pragma once
// Saving without ever destroying the previous file: the new contents go to a temporary file in
// the same folder (the target's name + ".tmp-" + six characters), are flushed to the disk, and
// only then renamed over the target, which keeps its permission bits; the folder is synced. On
// any failure the temporary file is removed and the target is left exactly as it was.
#include <cstddef>
#include <initializer_list>
#include <string>

struct FilePiece {
    const void* data;
    size_t size;
};

// Replaces (or creates) `path` with the pieces written one after the other. True on success.
bool ReplaceFileContents(const std::string& path, std::initializer_list<FilePiece> pieces);
// Rewrites the bytes at `offset` of the existing file `path`, keeping the rest; a file shorter
// than offset + size grows (zero-filled up to `offset`). False when the file cannot be read or
// the new one cannot be written.
bool PatchFileContents(const std::string& path, size_t offset, const void* data, size_t size);
// Removes the temporary files a writer of `path` left behind when it was killed before its
// rename (the target's name + ".tmp-" + six characters, or + ".tmp" of earlier versions).
void RemoveLeftoverTemporaries(const std::string& path);
