/*
 * Gives field access to a map by byte offset. Site and nation fields go to the live tables, while
 * the header, texts and cells go to MapImageBuffer, so a change made on one side does not show on
 * the other until the sections are copied. A word access turns its field and element into an
 * offset, or -1, and GetWord and SetWord treat -1 or an absent record as nothing to do. The site,
 * nation and cell selections are plain pointers shared by the whole program, so code that selects
 * a record must expect any called code to move the selection.
 */
#include "scenario/map_accessor.h"

#include <cstring>

#include "platform/codec/cp932.h"
#include "scenario/map_files.h"
#include "scenario/map_image_buffer.h"

namespace {

// The selections, shared by every accessor object.
SiteRecord* gSite = nullptr;
NationRecord* gNation = nullptr;
CellRecord* gCell = nullptr;

// Words of byte-aligned records, read and written without binding to packed members.
uint32_t WordAt(const void* record, unsigned offset) {
    // A copy through a local works at any address, while a direct 16-bit access would need an
    // aligned one.
    uint16_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(record) + offset, sizeof w);
    return w;
}
void StoreWordAt(void* record, unsigned offset, uint32_t value) {
    const uint16_t w = static_cast<uint16_t>(value);
    std::memcpy(static_cast<uint8_t*>(record) + offset, &w, sizeof w);
}

// The offset of element `i` of a word field with `count` elements; -1 outside it.
int ElementOffset(unsigned field, int i, int count) {
    // The field's enum value is its byte offset: kSiteParty (26) with i = 3 gives 26 + 6 = 32, and
    // i = 16 of 16 gives -1.
    return i >= 0 && i < count ? static_cast<int>(field) + 2 * i : -1;
}

int HeaderWordOffset(MapAccessor::HeaderWord field, int i) {
    return ElementOffset(field, i, field == MapAccessor::kSitesInPlay ? kSiteTypeCount : 1);
}
int SiteWordOffset(MapAccessor::SiteWord field, int i) {
    // The counts keep an element from running into the next field: the last party word is at 26 +
    // 2 * 15 = 56, just before kIncome at 58.
    const int count = field == MapAccessor::kSightRange ? 6 : field == MapAccessor::kSiteParty ? 16 : 1;
    return ElementOffset(field, i, count);
}
int NationWordOffset(MapAccessor::NationWord field, int i) {
    return ElementOffset(field, i, field == MapAccessor::kSitesOwned ? kSiteTypeCount : 1);
}
int CellWordOffset(MapAccessor::CellWord field, int i) {
    return ElementOffset(field, i, field == MapAccessor::kSightMask ? 6 : 1);
}

// The one place where a missing selection, a missing image and a bad element all become 0, so the
// getters above it need no tests of their own.
uint32_t GetWord(const void* record, int offset) {
    return record != nullptr && offset >= 0 ? WordAt(record, static_cast<unsigned>(offset)) : 0;
}
void SetWord(void* record, int offset, uint32_t value) {
    if (record != nullptr && offset >= 0) StoreWordAt(record, static_cast<unsigned>(offset), value);
}

// A fixed field copied into a buffer one byte longer, terminated.
void CopyFieldOut(const char* field, size_t width, char* out) {
    std::memcpy(out, field, width);
    out[width] = '\0';
}
// A terminated text copied into a fixed field of `width` bytes, NUL-padded.
void CopyFieldIn(char* field, size_t width, const char* text) {
    // A text of `width` bytes or more fills the field without a closing NUL, which is why
    // CopyFieldOut adds one. A null text empties the field. `text` must not point into the field
    // itself, which is cleared before the copy.
    const size_t n = text ? strnlen(text, width) : 0;
    std::memset(field, 0, width);
    if (n) std::memcpy(field, text, n);
}

MapImage* Image() { return GetMapImageBuffer(); }

// Selects text slot `i` of `count` in the image, or none.
char* CommentSlot(int i) { return Image() && i >= 0 && i < 5 ? Image()->comments.texts[i] : nullptr; }
char* TextFieldSlot(int i) { return Image() && i >= 0 && i < 3 ? Image()->mapHeader.texts[i] : nullptr; }
char* NameFieldSlot(int i) { return Image() && i >= 0 && i < 2 ? Image()->mapHeader.names[i] : nullptr; }

void GetText512(const char* slot, char out[513]) {
    // `out` becomes an empty text when the slot does not exist, so callers can print it either
    // way.
    if (slot) CopyFieldOut(slot, 512, out);
    else out[0] = '\0';
}

constexpr const char* kNewMapTitle = "新規マップ";
constexpr const char* kNewNationNames[kNationCount] = {"ＢＬＵＥ", "ＲＥＤ", "ＧＲＥＥＮ", "ＹＥＬＬＯＷ"};

} // namespace

int MapAccessor::SelectSite(uint32_t index) {
    // Higher bits are dropped before the range test: 0x10005 selects site 5.
    const uint16_t i = static_cast<uint16_t>(index);
    if (i >= kSiteCount || GetSiteTable() == nullptr) return 0;
    gSite = GetSiteTable() + i;
    return 1;
}

int MapAccessor::SelectNation(uint32_t nation) {
    const uint16_t n = static_cast<uint16_t>(nation);
    if (n > kNationCount || LockNationTable() == nullptr) return 0;
    // Nations count from 1 and records from 0: nation 4 takes record 3, and 0 and 1 both take
    // record 0.
    gNation = LockNationTable() + (n == 0 ? 0 : n - 1);
    return 1;
}

int MapAccessor::SelectCell(uint32_t hex) {
    const uint32_t x = hex & 0xFFFF;
    const uint32_t y = hex >> 16;
    if (Image() == nullptr || x >= kMapGrid || y >= kMapGrid) return 0;
    // Cells lie row by row: hex 0x00030005 is x = 5, y = 3, which is cell 3 * 64 + 5 = 197.
    gCell = Image()->cells + y * kMapGrid + x;
    return 1;
}

uint32_t MapAccessor::GetHeaderByte(HeaderByte field) const {
    // The enum value is the byte's offset from the start of the file header.
    return Image() ? reinterpret_cast<const uint8_t*>(&Image()->header)[field] : 0;
}
void MapAccessor::SetHeaderByte(HeaderByte field, uint32_t value) {
    if (Image()) reinterpret_cast<uint8_t*>(&Image()->header)[field] = static_cast<uint8_t>(value);
}
// Points into the image itself, so later changes to the image show through it; null without an
// image.
const uint8_t* MapAccessor::GetHeaderBytes10() const { return Image() ? Image()->header.unread : nullptr; }
void MapAccessor::SetHeaderBytes10(const uint8_t* fourBytes) {
    if (Image() && fourBytes) std::memcpy(Image()->header.unread, fourBytes, 4);
}
uint32_t MapAccessor::GetHeaderWord(HeaderWord field, int i) const {
    return GetWord(Image() ? &Image()->mapHeader : nullptr, HeaderWordOffset(field, i));
}
void MapAccessor::SetHeaderWord(HeaderWord field, uint32_t value, int i) {
    SetWord(Image() ? &Image()->mapHeader : nullptr, HeaderWordOffset(field, i), value);
}

void MapAccessor::GetComment(int i, char out[513]) const { GetText512(CommentSlot(i), out); }
void MapAccessor::SetComment(int i, const char* text) {
    if (char* slot = CommentSlot(i)) CopyFieldIn(slot, 512, text);
}
void MapAccessor::GetMapTitle(char out[33]) const {
    if (Image()) CopyFieldOut(Image()->mapHeader.title, 32, out);
    else out[0] = '\0';
}
void MapAccessor::SetMapTitle(const char* text) {
    if (Image()) CopyFieldIn(Image()->mapHeader.title, 32, text);
}
// Also points into the image, and is null for an index other than 0 or 1.
const char* MapAccessor::GetNameField(int i) const { return NameFieldSlot(i); }
void MapAccessor::SetNameField(int i, const char* text) {
    if (char* slot = NameFieldSlot(i)) CopyFieldIn(slot, 16, text);
}
void MapAccessor::GetTextField(int i, char out[513]) const { GetText512(TextFieldSlot(i), out); }
void MapAccessor::SetTextField(int i, const char* text) {
    if (char* slot = TextFieldSlot(i)) CopyFieldIn(slot, 512, text);
}

uint32_t MapAccessor::GetSiteWord(SiteWord field, int i) const { return GetWord(gSite, SiteWordOffset(field, i)); }
void MapAccessor::SetSiteWord(SiteWord field, uint32_t value, int i) {
    // The key-site word is dropped here without a sign to the caller.
    if (field != kKeySite) SetWord(gSite, SiteWordOffset(field, i), value);
}
void MapAccessor::GetSiteHex(uint32_t* hex) const {
    // Without a selected site `*hex` keeps its old value, so the caller should set it beforehand.
    if (gSite) *hex = WordAt(gSite, 4) | WordAt(gSite, 6) << 16;
}
void MapAccessor::SetSiteHex(uint32_t hex) {
    // The two halves are stored as separate words: 0x00030005 puts 5 at offset 4 and 3 at offset
    // 6.
    SetWord(gSite, 4, hex & 0xFFFF);
    SetWord(gSite, 6, hex >> 16);
}

uint32_t MapAccessor::GetNationWord(NationWord field, int i) const {
    return GetWord(gNation, NationWordOffset(field, i));
}
void MapAccessor::SetNationWord(NationWord field, uint32_t value, int i) {
    SetWord(gNation, NationWordOffset(field, i), value);
}
void MapAccessor::GetNationName(char out[17]) const {
    if (gNation) CopyFieldOut(gNation->name, 16, out);
    else out[0] = '\0';
}
void MapAccessor::SetNationName(const char* text) {
    if (gNation) CopyFieldIn(gNation->name, 16, text);
}
void MapAccessor::GetNationHq(uint32_t* hex) const {
    // As with GetSiteHex, `*hex` is left alone when no nation is selected.
    if (gNation) *hex = WordAt(gNation, 16) | WordAt(gNation, 18) << 16;
}
void MapAccessor::SetNationHq(uint32_t hex) {
    SetWord(gNation, 16, hex & 0xFFFF);
    SetWord(gNation, 18, hex >> 16);
}
int32_t MapAccessor::GetNationFunds() const {
    int32_t funds = 0;
    // Funds are a signed 32-bit value at offset 64, copied bytewise because the word helpers carry
    // 16 bits.
    if (gNation) std::memcpy(&funds, reinterpret_cast<const uint8_t*>(gNation) + 64, sizeof funds);
    return funds;
}
void MapAccessor::SetNationFunds(int32_t funds) {
    if (gNation) std::memcpy(reinterpret_cast<uint8_t*>(gNation) + 64, &funds, sizeof funds);
}

uint32_t MapAccessor::GetCellWord(CellWord field, int i) const { return GetWord(gCell, CellWordOffset(field, i)); }
void MapAccessor::SetCellWord(CellWord field, uint32_t value, int i) {
    SetWord(gCell, CellWordOffset(field, i), value);
}

const char* MapAccessor::GetMagic(int kind) { return GetFileMagic(kind); }
// Changes the magic alone; the other header bytes stay as they were. An unknown kind or a missing
// image answers 0 and writes nothing.
int MapAccessor::SetMagic(int kind) {
    if (Image() == nullptr || GetMagic(kind) == nullptr) return 0;
    std::memcpy(Image()->header.magic, GetMagic(kind), sizeof Image()->header.magic);
    return 1;
}
int MapAccessor::IsMagic(int kind) const {
    // Compares the full eight bytes, so a magic that merely begins alike does not match.
    return Image() && GetMagic(kind) && std::memcmp(Image()->header.magic, GetMagic(kind), 8) == 0 ? 1 : 0;
}

int MapAccessor::InitNewMap(uint32_t terrain) {
    if (MapImage* image = Image()) {
        std::memset(&GetEditorWords(), 0, sizeof(EditorWords));
        // Zeroes the whole image, file header and magic included, so the code below sets just the
        // fields whose default is not 0. It has to come first, or it would wipe them.
        std::memset(image, 0, sizeof(MapImage));
        MapHeader& h = image->mapHeader;
        // The literals are UTF-8 in the source, but the map's text fields hold code page 932.
        StringToFixedField(Utf8ToCp932(kNewMapTitle), h.title, sizeof h.title);
        h.turnLimit = 100;
        h.nationOnMove = kNoNation;
        h.fogOfWar = 1;
        h.mapSize = kMapGrid;
        h.productionChoice = 1;
        // A type of kNoIndex marks the record as unused; RecountSiteCounts skips it.
        for (SiteRecord& site : image->sites) {
            site.type = kNoIndex;
            site.owner = kNoNation;
            site.x = kOffMap;
            site.y = kOffMap;
        }
        for (uint16_t n = 0; n < kNationCount; ++n) {
            NationRecord& nation = image->nations[n];
            StringToFixedField(Utf8ToCp932(kNewNationNames[n]), nation.name, sizeof nation.name);
            nation.hqX = kOffMap;
            nation.hqY = kOffMap;
            // Bit n stands for nation n + 1, so the masks are 1, 2, 4 and 8 and each nation starts
            // allied with itself alone.
            nation.allianceMask = static_cast<uint16_t>(1u << n);
            nation.partySlotsInUse = 40;
            nation.funds = 10000;
            nation.marketRate = 100;
        }
        for (CellRecord& cell : image->cells) {
            cell.terrain = static_cast<uint16_t>(terrain);
            // The cells begin without owner, party or site, matching the site records emptied
            // above.
            cell.siteOwner = kNoNation;
            cell.party = kNoIndex;
            cell.site = kNoIndex;
        }
        for (PartyRecord& party : image->parties) party.weapon = kNoIndex;
        for (PlaceLabelRecord& label : image->placeLabels) {
            label.value = kNoIndex;
            label.anchorX = kNoIndex;
            label.anchorY = kNoIndex;
        }
    }
    // Done even without an image, so no old marks survive into the next drawing.
    std::memset(GetEditorDirtyCells(), 0, sizeof(uint16_t) * kCellCount);
    return 0;
}

void MapAccessor::RecountSiteCounts() {
    MapImage* image = Image();
    if (image == nullptr) return;
    // Counting into a local array and copying it whole replaces old counts, also for types that no
    // longer occur.
    uint16_t counts[kSiteTypeCount] = {};
    for (const SiteRecord& site : image->sites) {
        // Type 30 gives row 3. A type below the first site type wraps to a huge unsigned number,
        // so the single test `row < kSiteTypeCount` rejects both ends.
        const unsigned row = site.type - static_cast<unsigned>(kFirstSiteType);
        if (site.type != kNoIndex && site.owner != kNoNation && row < kSiteTypeCount) ++counts[row];
    }
    std::memcpy(image->mapHeader.sitesInPlay, counts, sizeof counts);
}
