#pragma once
// JPEG pictures for the build's movie writer.
#include <cstdint>
#include <vector>

namespace plat {

// Encodes a picture of 0x00RRGGBB pixels (rows top-down) as a baseline JPEG of the quality
// (1 to 100); empty when it cannot be encoded.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint32_t>& pixels, int width, int height, int quality);

} // namespace plat
