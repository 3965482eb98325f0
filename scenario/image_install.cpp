/*
 * Copies whole sections byte for byte between an image and the live tables, so a table and its
 * section must share one layout. The copies test no table pointer: MapTablesAvailable has to
 * answer true first, with `withTurnStats` set when a game image is to be moved. The game functions
 * run the map functions and then add the turn statistics.
 */
#include "scenario/image_install.h"

#include <cstring>

bool MapTablesAvailable(bool withTurnStats) {
    return GetMapHeader() && GetSiteTable() && GetNationTable() && GetCellTable() && GetCellExtraLayer() &&
           GetPlaceLabelTable() && GetPartyTable() && GetMapComments() && (!withTurnStats || GetTurnStatsTable());
}

void InstallMapSections(const MapImage& image, unsigned kept) {
    std::memcpy(GetMapHeader(), &image.mapHeader, sizeof image.mapHeader);
    if (!(kept & kKeepComments))
        std::memcpy(GetMapComments(), &image.comments, sizeof image.comments);
    std::memcpy(GetSiteTable(), image.sites, sizeof image.sites);
    std::memcpy(GetNationTable(), image.nations, sizeof image.nations);
    std::memcpy(GetCellTable(), image.cells, sizeof image.cells);
    std::memcpy(GetCellExtraLayer(), &image.cellExtra, sizeof image.cellExtra);
    std::memcpy(GetPartyTable(), image.parties, sizeof image.parties);
    std::memcpy(GetPlaceLabelTable(), image.placeLabels, sizeof image.placeLabels);
}

void InstallGameSections(const GameImage& image, unsigned kept) {
    // `kept` acts inside this call; the turn statistics below are copied whatever it holds.
    InstallMapSections(image.map, kept);
    std::memcpy(GetTurnStatsTable(), image.turnStats, sizeof image.turnStats);
}

// The file header keeps its old bytes here; SetFileHeader fills it separately.
void CaptureMapSections(MapImage& image) {
    std::memcpy(&image.comments, GetMapComments(), sizeof image.comments);
    std::memcpy(&image.mapHeader, GetMapHeader(), sizeof image.mapHeader);
    std::memcpy(image.sites, GetSiteTable(), sizeof image.sites);
    std::memcpy(image.nations, GetNationTable(), sizeof image.nations);
    std::memcpy(image.cells, GetCellTable(), sizeof image.cells);
    std::memcpy(&image.cellExtra, GetCellExtraLayer(), sizeof image.cellExtra);
    std::memcpy(image.placeLabels, GetPlaceLabelTable(), sizeof image.placeLabels);
    std::memcpy(image.parties, GetPartyTable(), sizeof image.parties);
}

void CaptureGameSections(GameImage& image) {
    CaptureMapSections(image.map);
    std::memcpy(image.turnStats, GetTurnStatsTable(), sizeof image.turnStats);
}

void SetFileHeader(FileHeader& header, int kind, uint8_t kindByte, uint8_t written, uint8_t accessorByte) {
    // Clearing first gives the bytes that no argument covers a defined value in the file.
    std::memset(&header, 0, sizeof header);
    // `kind` indexes the magic table directly, so it must be in range before the call.
    std::memcpy(header.magic, kFileMagic[kind], sizeof header.magic);
    header.kind = kindByte;
    header.writtenByHeader = written;
    header.accessorMark = accessorByte;
}
