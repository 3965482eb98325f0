/*
 * Reads a map or saved-game file into a MapImage and condenses it into the values a map chooser
 * shows. BuildMapSummary chains the two steps, ReadSummaryImage and then SummarizeMapImage, and
 * assigns the caller's summary only after the read has succeeded. GetMapSummary holds one summary
 * for the whole process. CutCommentLines works on its own and splits CP932 text by bytes.
 */
#include "scenario/map_summary.h"

#include <cstring>
#include <memory>

#include "model/file_header.h"
#include "platform/codec/cp932.h"
#include "scenario/image_file_read.h"
#include "scenario/map_files.h"
#include "scenario/map_image.h"

namespace {

constexpr size_t kMaxCommentLines = 512;

bool HasMagic(const MapImage& image, int kind) {
    return std::memcmp(image.header.magic, GetFileMagic(kind), 8) == 0;
}

} // namespace

int ReadSummaryImage(const char* path, MapImage* image) {
    if (path == nullptr || image == nullptr) return 0;
    if (ReadImageFile(path, image, kMapImageSize, {kMapImageSize, kGameImageSize}) != ImageRead::kOk) return 0;
    return HasMagic(*image, kMapFile) || HasMagic(*image, kGameFile) ? 1 : 0;
}

MapSummary SummarizeMapImage(const MapImage& image, const char* path) {
    MapSummary s;
    s.path = path != nullptr ? path : "";
    s.savedGame = HasMagic(image, kGameFile);
    s.name = FixedFieldToString(image.mapHeader.title, sizeof image.mapHeader.title);
    for (int c = 0; c < 5; ++c) s.comments[c] = FixedFieldToString(image.comments.texts[c], sizeof image.comments.texts[c]);
    // Players at indexes 0 and 2 alone give mask 0x5 and count 2.
    for (int n = 0; n < kNationCount; ++n) {
        const uint16_t kind = image.nations[n].controller;
        if (kind == kControllerNone || kind == kControllerAbsent) continue;
        s.playableMask = static_cast<uint16_t>(s.playableMask | (1u << n));
        ++s.playableCount;
    }
    s.fogOfWar = image.mapHeader.fogOfWar;
    s.difficulty = image.mapHeader.reserved90;
    // The owner test keeps the row index in range, since owner 0 would give row -1. A site of type
    // 29 owned by nation 2 counts in row 1, column 2.
    for (const SiteRecord& site : image.sites) {
        const bool siteType = site.type >= kFirstSiteType && site.type < kFirstSiteType + kSiteTypeCount;
        if (siteType && site.owner >= 1 && site.owner <= kNationCount) ++s.siteCounts[site.owner - 1][site.type - kFirstSiteType];
    }
    return s;
}

int BuildMapSummary(const char* path, MapSummary* summary) {
    if (summary == nullptr) return 0;
    const auto image = std::make_unique<MapImage>();
    if (!ReadSummaryImage(path, image.get())) return 0;
    *summary = SummarizeMapImage(*image, path);
    return 1;
}

MapSummary& GetMapSummary() {
    static MapSummary summary;
    return summary;
}

int ClearMapSummary() {
    GetMapSummary() = MapSummary{};
    return 1;
}

bool MapSeatsPlayers(const MapSummary& summary, int occupiedSlots) { return summary.playableCount >= occupiedSlots; }

std::vector<std::string> CutCommentLines(std::string_view text, size_t width, bool joinAtEdge) {
    std::vector<std::string> lines;
    std::string line;
    const auto finish = [&] {
        if (!line.empty() && lines.size() < kMaxCommentLines) lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            finish();
            ++i;
            continue;
        }
        // Two single-byte characters also fill two bytes, so the lead-byte test is needed to tell
        // a real pair.
        const size_t take = Cp932CutLength(text.substr(i, 2), 2) == 2 && IsCp932LeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
        // With width 10 and 9 bytes in the line, a pair joins it when joinAtEdge is set (11
        // bytes), else it starts the next line.
        const bool fits = line.size() + (joinAtEdge ? 1 : take) <= width;
        if (!fits) finish();
        line.append(text.substr(i, take));
        i += take;
    }
    finish();
    return lines;
}
