#pragma once
// Checks of the media files before a device takes them: a missing, truncated or damaged file is
// refused here, so the devices never see one.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// A PCM wave file: the format and where the samples are.
struct WaveLayout {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;         // 8 (unsigned) or 16 (signed)
    size_t data_offset = 0;
    size_t data_bytes = 0;
    // Length of the sound in milliseconds.
    int64_t DurationMs() const;
};
// Reads the layout of a RIFF wave file held in `bytes`: PCM, 1 or 2 channels, 8 or 16 bits,
// 4,000 to 96,000 samples a second, a data chunk that lies whole inside the file. false else.
bool ReadWaveLayout(const std::vector<uint8_t>& bytes, WaveLayout* out);

// A Standard MIDI File: the header and every track chunk declared lie whole inside the file and
// each track ends with its end-of-track event.
bool IsWholeMidiFile(const std::vector<uint8_t>& bytes);

// The whole file, or nothing when it cannot be read (or is larger than `limit` bytes).
std::vector<uint8_t> ReadWholeFile(const std::string& path, size_t limit);

} // namespace plat
