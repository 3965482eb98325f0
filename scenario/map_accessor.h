#pragma once
// The map accessor: the one door to a map's working image (MapImageBuffer) and to the live site
// and nation records. Select a record, then get or set its fields. The object holds nothing:
// the selections are shared by every accessor, and callers make one on the stack around a use.
// Header, comment, map-header and cell fields work on MapImageBuffer; site and nation fields on
// the live tables. A field operation before a selection of its kind does nothing (getters 0).
#include <cstdint>

#include "platform/win_types.h"
#include "scenario/map_image.h"

class MapAccessor {
public:
    // Bytes of the image's file header.
    enum HeaderByte : uint16_t { kKindByte = 8, kByte9 = 9, kByte14 = 14 };
    // Words of the image's map header, by offset.
    enum HeaderWord : uint16_t {
        kTurnLimit = 32, kCurrentTurn = 34, kSitesInPlay = 36, // + 2i, i = 0 to 15 (type 27 + i)
        kNationOnMove = 68, kFogOfWar = 70, kMapSize = 72, kGameStarted = 74, kPhase = 76,
        kViewingNation = 78, kProductionChoice = 88, kReservedWord90 = 90,
    };
    // Words of the current site, by offset.
    enum SiteWord : uint16_t {
        kSiteType = 0, kSiteOwner = 2, kSightRange = 8, // + 2i, i = 0 to 5
        kStowFlags = 20, kCapacity = 22, kGroupWord = 24, kSiteParty = 26, // + 2i, i = 0 to 15
        kIncome = 58, kDurability = 60, kOccupationPoints = 62, kSiteWord64 = 64, kLabelAttached = 66,
        kKeySite = 68, // getter only
    };
    // Words of the current nation, by offset.
    enum NationWord : uint16_t {
        kController = 20, kComputerLevel = 22, kAlliance = 24, kMusicIndex = 26, kPartySlots = 28,
        kReservedWord30 = 30, kSitesOwned = 32, // + 2i, i = 0 to 15 (type 27 + i)
        kFallTurn = 68, kDefeatedBy = 70, kMarketRate = 72, kReservedWord74 = 74, kProductType = 114,
    };
    // Words of the current cell, by offset.
    enum CellWord : uint16_t {
        kTerrain = 0, kCellSiteOwner = 2, kCellParty = 4, kCellSite = 6, kEdgeLinks = 8,
        kSightMask = 10, // + 2i, i = 0 to 5
    };

    // Selection. SelectSite: 0 for an index (16 bits) above 455. SelectNation: nation n selects
    // record n - 1, 0 selects nation 1, above 4 answers 0. SelectCell (x | y << 16): 0 without
    // MapImageBuffer or for x or y of 64 or more. A refused selection keeps the previous one.
    int SelectSite(uint32_t index);
    int SelectNation(uint32_t nation);
    int SelectCell(uint32_t hex);

    // The image's file header and map header. For the array words `i` picks the element; an
    // element outside the array reads 0 and stores nothing. Setters store the low 16 (8) bits.
    uint32_t GetHeaderByte(HeaderByte field) const;
    void SetHeaderByte(HeaderByte field, uint32_t value);
    const uint8_t* GetHeaderBytes10() const;     // the four bytes 10 to 13
    void SetHeaderBytes10(const uint8_t* fourBytes);
    uint32_t GetHeaderWord(HeaderWord field, int i = 0) const;
    void SetHeaderWord(HeaderWord field, uint32_t value, int i = 0);
    // Texts: getters copy the fixed field into a buffer one byte longer and terminate it;
    // setters copy up to the field's width from a terminated text and pad with NUL.
    void GetComment(int i, char out[513]) const;
    void SetComment(int i, const char* text);
    void GetMapTitle(char out[33]) const;
    void SetMapTitle(const char* text);
    const char* GetNameField(int i) const;       // the 16-byte field itself (not terminated)
    void SetNameField(int i, const char* text);
    void GetTextField(int i, char out[513]) const;
    void SetTextField(int i, const char* text);

    // The current site of the live site table.
    uint32_t GetSiteWord(SiteWord field, int i = 0) const;
    void SetSiteWord(SiteWord field, uint32_t value, int i = 0);
    void GetSiteHex(uint32_t* hex) const;        // x | y << 16
    void SetSiteHex(uint32_t hex);
    uint32_t GetSiteType() const { return GetSiteWord(kSiteType); }
    uint32_t GetSiteNation() const { return GetSiteWord(kSiteOwner); }
    uint32_t GetSiteParty(int i) const { return GetSiteWord(kSiteParty, i); }
    uint32_t GetSiteDurability() const { return GetSiteWord(kDurability); }

    // The current nation of the live nation table.
    uint32_t GetNationWord(NationWord field, int i = 0) const;
    void SetNationWord(NationWord field, uint32_t value, int i = 0);
    void GetNationName(char out[17]) const;
    void SetNationName(const char* text);
    void GetNationHq(uint32_t* hex) const;       // x | y << 16
    void SetNationHq(uint32_t hex);
    int32_t GetNationFunds() const;
    void SetNationFunds(int32_t funds);
    uint32_t GetNationAlliance() const { return GetNationWord(kAlliance); }

    // The current cell of MapImageBuffer.
    uint32_t GetCellWord(CellWord field, int i = 0) const;
    void SetCellWord(CellWord field, uint32_t value, int i = 0);

    // The magic of file kind 0 to 5 (none for another); SetMagic copies it into the image
    // header (1/0); IsMagic answers 1 when the image header holds it.
    static const char* GetMagic(int kind);
    int SetMagic(int kind);
    int IsMagic(int kind) const;

    // Sets up a new map of `terrain` in MapImageBuffer (and clears the editor's arrays); the
    // defaults of sites and nations go into the image's own sections. Answers 0.
    int InitNewMap(uint32_t terrain);
    // The image's 16 per-type site counts: every used site of owner 0 to 4 counts for its type.
    void RecountSiteCounts();

    // Reads a file into `image` by mode (low 16 bits): 0 map reading, 1 work-file reading,
    // 2 raw. Whatever it reads is checked first: a refused file leaves `image` unchanged.
    int ReadMapImage(MapImage* image, const char* path, uint32_t mode);
    // Reads a plain map file ("TQMAP20", bytes 8 and 9 zero) for the editor.
    int ReadMapForEdit(HWND window, const char* path);
    // Writes MapImageBuffer as a map file.
    int WriteMapImage(HWND window, const char* path);
    // The editor's work file: MapImageBuffer ("VQTMPMP") and the editor's word arrays.
    int ReadWorkFile(HWND window, const char* path);
    int WriteWorkFile(HWND window, const char* path);
};
