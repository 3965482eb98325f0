/*
 * Loads files into memory under a size limit and examines such bytes as PCM WAVE or Standard MIDI
 * data. Both checks walk the chunks and compare each length with the bytes that remain before
 * using the contents, so a file that was cut short is refused. WAVE numbers are little-endian and
 * MIDI numbers big-endian, hence the two sets of readers.
 */
#include "platform/media_files.h"

#include <cstring>
#include <fstream>

namespace plat {

namespace {

// The top byte is widened to unsigned first; shifted as an int, a value of 0x80 or more would
// reach the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Be32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

} // namespace

// Whole frames are counted first, so a partial one at the end is dropped. 176400 bytes of 16-bit
// stereo at 44100 Hz are 44100 frames, or 1000 ms. A layout that is not filled in gives 0.
int64_t WaveLayout::DurationMs() const {
    const int64_t frame = static_cast<int64_t>(channels) * (bits / 8);
    if (frame <= 0 || sample_rate <= 0) return 0;
    return static_cast<int64_t>(data_bytes) / frame * 1000 / sample_rate;
}

// `out` is written only on success. The walk stops at the first data chunk, and chunks of other
// kinds are skipped.
bool ReadWaveLayout(const std::vector<uint8_t>& bytes, WaveLayout* out) {
    const size_t size = bytes.size();
    if (size < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) return false;
    WaveLayout layout;
    bool have_format = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes.data() + at;
        const uint64_t length = Le32(chunk + 4);
        const size_t body = at + 8;
        if (length > size - body) return false; // a chunk past the end: the file is cut short
        if (Tag(chunk, "fmt ")) {
            // The format chunk needs its 16 basic bytes, and format tag 1 is uncompressed PCM, the
            // only kind accepted.
            if (length < 16 || Le16(chunk + 8) != 1) return false;
            layout.channels = Le16(chunk + 10);
            layout.sample_rate = static_cast<int>(Le32(chunk + 12));
            layout.bits = Le16(chunk + 22);
            have_format = true;
        } else if (Tag(chunk, "data")) {
            // The sample data means nothing without its format, so the format chunk must come
            // first.
            if (!have_format) return false;
            layout.data_offset = body;
            layout.data_bytes = static_cast<size_t>(length);
            const bool sane = (layout.channels == 1 || layout.channels == 2) && (layout.bits == 8 || layout.bits == 16) &&
                              layout.sample_rate >= 4000 && layout.sample_rate <= 96000;
            if (!sane) return false;
            *out = layout;
            return true;
        }
        // RIFF chunks are padded to an even size: a length of 5 moves on by 6.
        at = body + static_cast<size_t>(length) + (length & 1);
    }
    return false;
}

bool IsWholeMidiFile(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    if (size < 14 || !Tag(bytes.data(), "MThd") || Be32(bytes.data() + 4) < 6) return false;
    // The header states its own length, so one longer than the usual six bytes is stepped over
    // correctly.
    const size_t header_end = 8 + Be32(bytes.data() + 4);
    const int format = Be16(bytes.data() + 8);
    const int tracks = Be16(bytes.data() + 10);
    if (header_end > size || format > 2 || tracks == 0 || Be16(bytes.data() + 12) == 0) return false;
    size_t at = header_end;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > size || !Tag(bytes.data() + at, "MTrk")) return false;
        const uint64_t length = Be32(bytes.data() + at + 4);
        if (length < 3 || length > size - at - 8) return false;
        // Each track must finish with the end-of-track event FF 2F 00; the minimum length of 3
        // keeps this pointer inside the track.
        const uint8_t* end = bytes.data() + at + 8 + length - 3;
        if (end[0] != 0xFF || end[1] != 0x2F || end[2] != 0x00) return false;
        at += 8 + static_cast<size_t>(length);
    }
    return true;
}

// Opening at the end lets tellg give the size. An empty result stands alike for a missing, empty,
// oversized or unreadable file.
std::vector<uint8_t> ReadWholeFile(const std::string& path, size_t limit) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0 || static_cast<uint64_t>(size) > limit) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

} // namespace plat
