#pragma once
// The label table: named markers a nation attaches to one of its parties, to a site or to a bare
// hex, each with a comment of at most 32 bytes. Label index = (nation - 1) x 12 + slot: slots 0
// to 3 party labels, 4 to 7 terrain and site labels, 8 to 11 victory-condition labels; indices
// 48 to 59 belong to no nation and are only cleared. The table lives in memory only.
#include <cstddef>
#include <cstdint>

#include "model/game_arenas.h"
#include "rules/label_reset.h"

inline constexpr int kLabelsPerNation = 12;
inline constexpr int kNationLabelCount = 48;     // labels 0 to 47 belong to nations 1 to 4
inline constexpr int kFirstTeraLabelSlot = 4;
inline constexpr int kFirstVictoryLabelSlot = 8;
inline constexpr int kLabelSlotsPerKind = 4;
inline constexpr size_t kLabelNameBytes = 17;
inline constexpr size_t kLabelCommentBytes = 33; // 32 bytes and a NUL

// Target words that are not an index: an empty label and a label on a hex without a site. Both
// stand outside every site (0..455) and party (1..800) value, so no real target looks like them.
inline constexpr uint16_t kLabelTargetNone = 0xFFFF;
inline constexpr uint16_t kLabelTargetBareHex = 0xFFFE;
// Hex word of a label that stands on no hex (party labels, empty labels).
inline constexpr uint16_t kLabelNoHex = 255;
// Class code of a label that names no weapon.
inline constexpr uint16_t kLabelNoClass = 255;
// Nation word of an empty label.
inline constexpr uint16_t kLabelNoNation = 5;
// Answer of FindSiteVictoryLabel when no label matches.
inline constexpr uint8_t kNoLabel = 255;

enum LabelKind : uint8_t {
    kPartyLabelKind = 0,
    kTeraLabelKind = 1, // a site or bare-hex label
};

#pragma pack(push, 1)
struct LabelRecord {
    char name[kLabelNameBytes];       // party name, or the terrain name of the site type / terrain
    char weaponName[kLabelNameBytes]; // the party's weapon name; zero for terrain and site labels
    uint16_t x;                       // site or bare hex; kLabelNoHex otherwise
    uint16_t y;
    uint16_t picture;                 // weapon index, site type or terrain type
    uint16_t experience;              // the party's experience when attached
    uint16_t target;                  // party index + 1, site index, kLabelTargetBareHex or kLabelTargetNone
    uint16_t income;                  // the site's income per turn
    uint16_t nation;                  // the party's nation, the site's owner; 0 bare hex; 5 empty
    uint16_t siteRanges[6];           // the site's sighting ranges
    uint16_t classCode;               // the weapon's class code; kLabelNoClass otherwise
    uint8_t kind;                     // LabelKind
    uint8_t victoryState;             // 0 when set; later states belong to the label window
    char comment[kLabelCommentBytes];
    uint8_t reserved97;
};
#pragma pack(pop)
static_assert(sizeof(LabelRecord) == arena::kLabelRecordSize);
static_assert(offsetof(LabelRecord, x) == 34 && offsetof(LabelRecord, target) == 42);
static_assert(offsetof(LabelRecord, siteRanges) == 48 && offsetof(LabelRecord, kind) == 62);
static_assert(offsetof(LabelRecord, comment) == 64);

// A hex given to a terrain label.
struct LabelHex {
    uint16_t x;
    uint16_t y;
};

// Attaches terrain or site label `label`: to site `site`, or (site 0xFFFF) to the bare hex `hex`
// of terrain `terrain`; removes it when both are none. A site that already carries one of the
// nation's terrain, site or victory labels (by target or by hex), or a bare hex that carries
// another of its terrain or site labels, is refused with a message and nothing changes. In a
// network game the change (with `last`) goes to the peers. 1 when done, 0 when refused or when
// an argument is out of range.
int SetTeraLabel(int label, uint16_t site, const char* comment, uint16_t terrain, const LabelHex* hex, int last);
// The same change received from a peer: no duplicate check and no relay, then the information
// windows refresh. Every argument is range-checked first (label 0..47, used site, terrain,
// hex inside the grid); a bad one drops the message (0).
int SetTeraLabelFromNet(int label, uint16_t site, const char* comment, uint16_t terrain, const LabelHex* hex, int last);
// Attaches party label `label` to party `party` (0xFFFF removes it); no duplicate check. In a
// network game the change goes to the peers. 1 when done, 0 for an out-of-range argument.
int SetPartyLabel(int label, uint16_t party, const char* comment);
// The same received from a peer (checked like SetTeraLabelFromNet, the party must be used): no
// relay, then the information windows refresh.
int SetPartyLabelFromNet(int label, uint16_t party, const char* comment);
// Makes label 0..59 empty; nothing for any other index.
void ClearLabel(int label);
// For every used site of `nation` whose label-attached word is 1, the word becomes 0; then the
// nation's four victory-condition labels are emptied. Nothing for a nation outside 1 to 4.
void ClearVictoryLabels(int nation);
// The comment (without its blanks) of the label of `site` as seen by nation 1 to 4: first any
// nation's victory-condition label on the site, then the terrain and site labels of that nation
// (of this machine's nation in a network game). Written into `text` (cut to `size` bytes); 1
// when found, else 0 with `text` unchanged.
int GetSiteLabelText(int nation, uint16_t site, char* text, size_t size);
// The index of a set victory-condition label of the site's owner that targets `site` and is in
// victory state 0 (slots 8 to 11 in order); kNoLabel when none or for 0xFFFF.
uint8_t FindSiteVictoryLabel(uint16_t site);
// 1 when one of the 20 place labels is anchored at the hex and its value word is not 0.
int HasPlaceLabelAt(int x, int y);
