#pragma once
// Reading whole image files of an exact length: the map file, the game file and the map
// editor's work file have fixed sizes, and a file of any other length is refused.
#include <cstddef>
#include <initializer_list>

#include "scenario/map_image.h"

// Outcome of reading an image file.
enum class ImageRead { kOk, kCannotOpen, kWrongSize, kCannotRead };

// Reads `path` when its length is one of `lengths`: its first min(count, length) bytes go to
// `dest`; the length is stored through `length` when given.
ImageRead ReadImageFile(const char* path, void* dest, size_t count, std::initializer_list<size_t> lengths,
                        size_t* length = nullptr);

// Reads a map, game or work file whole into `out`; each begins with its map image.
ImageRead ReadAnyImageFile(const char* path, EditWorkFile& out);
// Why a read failed, for a line of text ("cannot open", ...); "ok" for kOk.
const char* DescribeImageRead(ImageRead result);
