#pragma once
// Writing an 8-bit picture as a PNG file, its colours taken from a 256-entry table.
#include <cstddef>
#include <cstdint>

#include "platform/gdi_types.h"

// `top` is the picture's top row; each next row lies `pitch` bytes further (negative for rows
// stored bottom first). Written to a fresh name beside `path`, then renamed over it. False when
// anything fails.
bool WriteIndexedPng(const char* path, int width, int height, const uint8_t* top, ptrdiff_t pitch,
                     const PALETTEENTRY* colors);
