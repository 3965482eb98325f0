#pragma once
// Whole-buffer reads and writes on POSIX file descriptors, shared by the file object and the
// safe writer, with a seam that lets tests make writes fail part-way (a full disk).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads up to `count` bytes, retrying short reads; the number read (less only at the end of the
// file), or -1 on an error.
long ReadFully(int fd, void* buffer, size_t count);
// Writes `count` bytes, retrying short writes; the number written, or -1 on an error.
long WriteFully(int fd, const void* buffer, size_t count);
// Reads a whole file; false when it cannot be opened or read, or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Test seam: after `bytes` more bytes have been written, every write fails with "no space";
// a negative value (the default) lets writes through.
void SetWriteFailureAfter(long long bytes);
