#pragma once
// The program's bitmap resources as the graphics kit reads them: the bytes of a bitmap resource
// (a ".bmp" image, file header optional), found by name or by number (MAKEINTRESOURCE) in the
// program's resources.
#include <cstdint>
#include <optional>
#include <vector>

std::optional<std::vector<uint8_t>> FindBitmapResource(const char* name_or_id);
