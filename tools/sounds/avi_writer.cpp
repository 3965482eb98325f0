/*
 * Builds a whole AVI file in memory as nested RIFF chunks and then writes it out in one go. A
 * chunk is opened with a placeholder size that is filled in when it closes, so inner chunks must
 * close before the ones around them. The frames are stored as given, without being decoded, and
 * their positions are gathered on the way for the index at the end.
 */
#include "tools/sounds/avi_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

class Riff {
public:
    void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    // Opens a chunk (or a list when `list_type` is given); Close fills in its size.
    size_t Open(const char* tag, const char* list_type = nullptr) {
        Tag(tag);
        const size_t at = bytes.size();
        U32(0);
        if (list_type != nullptr) Tag(list_type);
        return at;
    }
    void Close(size_t at) {
        // The size leaves out the tag and the size field itself. A pad byte follows an odd chunk
        // and is not counted in its size, though the enclosing chunk counts it: 5 data bytes give
        // size 5 but take up 6.
        const auto size = static_cast<uint32_t>(bytes.size() - at - 4);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(size >> (8 * i));
        if (bytes.size() % 2 != 0) bytes.push_back(0);
    }
    std::vector<uint8_t> bytes;
};

} // namespace

bool WriteMjpegAvi(const std::string& path, int width, int height, int frames_per_second,
                   const std::vector<std::vector<uint8_t>>& jpeg_frames) {
    if (jpeg_frames.empty() || width <= 0 || height <= 0 || frames_per_second <= 0) return false;
    const auto frames = static_cast<uint32_t>(jpeg_frames.size());
    size_t largest = 0;
    for (const auto& f : jpeg_frames) largest = std::max(largest, f.size());
    const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);

    Riff r;
    const size_t riff = r.Open("RIFF", "AVI ");
    const size_t hdrl = r.Open("LIST", "hdrl");
    const size_t avih = r.Open("avih");
    // Microseconds per frame, rounded down: 30 frames per second give 33333.
    r.U32(1000000u / static_cast<uint32_t>(frames_per_second));
    r.U32(static_cast<uint32_t>(largest) * static_cast<uint32_t>(frames_per_second));
    r.U32(0);
    r.U32(0x10); // has an index
    r.U32(frames);
    r.U32(0);
    r.U32(1); // streams
    r.U32(static_cast<uint32_t>(largest));
    r.U32(w);
    r.U32(h);
    for (int i = 0; i < 4; ++i) r.U32(0);
    r.Close(avih);
    const size_t strl = r.Open("LIST", "strl");
    const size_t strh = r.Open("strh");
    r.Tag("vids");
    r.Tag("MJPG");
    r.U32(0);
    r.U16(0);
    r.U16(0);
    r.U32(0);
    // The rate is a fraction, frames per second over this scale of 1.
    r.U32(1);
    r.U32(static_cast<uint32_t>(frames_per_second));
    r.U32(0);
    r.U32(frames);
    r.U32(static_cast<uint32_t>(largest));
    r.U32(0xFFFFFFFFu);
    r.U32(0);
    r.U16(0);
    r.U16(0);
    r.U16(static_cast<uint16_t>(w));
    r.U16(static_cast<uint16_t>(h));
    r.Close(strh);
    const size_t strf = r.Open("strf");
    r.U32(40);
    r.U32(w);
    r.U32(h);
    r.U16(1);
    r.U16(24);
    r.Tag("MJPG");
    r.U32(w * h * 3);
    for (int i = 0; i < 4; ++i) r.U32(0);
    r.Close(strf);
    r.Close(strl);
    r.Close(hdrl);

    const size_t movi = r.Open("LIST", "movi");
    std::vector<std::pair<uint32_t, uint32_t>> index; // offset from "movi", size
    for (const auto& f : jpeg_frames) {
        // Taken before the chunk is opened, so it points at the frame's tag. movi + 4 is where the
        // list type stands, which puts the first frame at offset 4.
        index.emplace_back(static_cast<uint32_t>(r.bytes.size() - (movi + 4)), static_cast<uint32_t>(f.size()));
        const size_t chunk = r.Open("00dc");
        r.bytes.insert(r.bytes.end(), f.begin(), f.end());
        r.Close(chunk);
    }
    r.Close(movi);
    const size_t idx1 = r.Open("idx1");
    for (const auto& [offset, size] : index) {
        r.Tag("00dc");
        r.U32(0x10); // key frame
        r.U32(offset);
        r.U32(size);
    }
    r.Close(idx1);
    r.Close(riff);

    const std::string temp = path + ".part";
    {
        // The scope closes the stream before the rename, so the final name is not touched while
        // data is still being written.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}
