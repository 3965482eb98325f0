#pragma once
// Motion-JPEG movies in an AVI file: one video stream, every frame a key frame.
#include <cstdint>
#include <string>
#include <vector>

// Writes the JPEG frames as a movie of the size and frame rate (through a temporary name);
// false when there are no frames or the file cannot be written.
bool WriteMjpegAvi(const std::string& path, int width, int height, int frames_per_second,
                   const std::vector<std::vector<uint8_t>>& jpeg_frames);
