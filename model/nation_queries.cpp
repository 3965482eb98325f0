/*
 * Answers small questions about nations and the turn from the nation table and the map header.
 * Each call fetches its table afresh and falls back to an empty name or 0 when the table is null.
 */
#include "model/nation_queries.h"


#include "platform/codec/cp932.h"
#include "model/game_arenas.h"

void GetNationName(int nationIndex, char* buffer, size_t bufferSize) {
    const NationRecord* nations = GetNationTable();
    if (!nations || nationIndex < 0 || nationIndex >= kNationCount) {
        CopyCp932ToBuffer("", buffer, bufferSize);
        return;
    }
    // The field size goes along because a name that fills all 16 bytes has no terminator.
    CopyCp932ToBuffer(FixedFieldToString(nations[nationIndex].name, sizeof nations[nationIndex].name), buffer,
                      bufferSize);
}

int GetNationSiteCount(int nationIndex, int siteTypeIndex) {
    if (siteTypeIndex < 0 || siteTypeIndex >= kSiteTypeCount) return 0;
    // -1 is tested before the range check below, which would otherwise turn it into 0.
    if (nationIndex == -1) {
        const MapHeader* header = GetMapHeader();
        return header ? header->sitesInPlay[siteTypeIndex] : 0;
    }
    const NationRecord* nations = GetNationTable();
    if (!nations || nationIndex < 0 || nationIndex >= kNationCount) return 0;
    return nations[nationIndex].sitesOwned[siteTypeIndex];
}

void GetCurrentTurn(uint16_t* turn) {
    const MapHeader* header = GetMapHeader();
    *turn = header ? header->turn : 0;
}

int GetNationOnMove() {
    const MapHeader* header = GetMapHeader();
    return header ? header->nationOnMove : 0;
}
