/*
 * Translates nation records into the dialogs' working record and back, and decides whether the
 * settings allow a start. The Fill functions load the record, the alliance and person functions
 * keep its columns consistent while it is edited, the checks judge it, and the Write functions
 * store it. Columns count from 0 but nations from 1, and nation n owns bit n - 1 of an alliance
 * mask. The nation check and the column write read participation through ColumnParticipation,
 * because a reduced column stores a shifted value.
 */
#include "net/condition_rules.h"

#include <bit>
#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "rules/production.h"
#include "rules/victory.h"
#include "model/game_arenas.h"

namespace {

constexpr int32_t kMaxBudget = 9999999;
constexpr uint16_t kDefaultPartyLimit = 40;
constexpr uint16_t kNationBits = 0x0F;

uint16_t Bit(int nation) { return static_cast<uint16_t>(1u << (nation - 1)); }
bool IsColumn(int column) { return column >= 0 && column < kConditionColumns; }
bool TakesPart(uint16_t participation) { return participation != kTakesNoPart; }

// Nothing but ASCII blanks and full-width spaces.
bool IsBlank(const char* field, size_t width) {
    return TrimCp932(FixedFieldToString(field, width)).empty();
}

} // namespace

// A nation off the map and an absent one both give "no part", and the way back gives only the
// absent kind. Writing a column for a nation off the map would therefore put it among the absent
// ones.
uint16_t ParticipationFromController(uint16_t kind) {
    if (kind == kControllerPerson || (kind >= kControllerPerson2 && kind <= kControllerNetSlot3)) return kTakesPartAsPerson;
    if (kind == kControllerComputer) return kTakesPartAsComputer;
    return kTakesNoPart;
}

uint16_t ControllerFromParticipation(uint16_t participation, bool singleGame, uint16_t currentKind, int ownSlot) {
    if (participation == kTakesPartAsComputer) return kControllerComputer;
    if (participation != kTakesPartAsPerson) return kControllerAbsent;
    if (singleGame) return kControllerPerson;
    // Keeps another player's nation with that player: on the machine of slot 0 a nation of kind 7
    // stays 7, while a computer nation switched to a person becomes 5.
    if (currentKind >= kControllerNetSlot0 && currentKind <= kControllerNetSlot3) return currentKind;
    return static_cast<uint16_t>(kControllerNetSlot0 + ownSlot);
}

// The round trip is not exact: computer levels 0 and 1 both show as Normal and come back as 2.
uint16_t LevelFromComputerLevel(uint16_t computerLevel) { return computerLevel >= 3 ? 1 : 0; }
uint16_t ComputerLevelFromLevel(uint16_t level) { return level == 1 ? 3 : 2; }

uint16_t ColumnParticipation(const ConditionRecord& record, int column, unsigned reduced) {
    const uint16_t stored = record.columns[column].participation;
    // The reduced combo lacks the person entry, so its entry 0 is the computer (1) and its entry 1
    // is not taking part (2).
    return (reduced & (1u << column)) ? static_cast<uint16_t>(stored + 1) : stored;
}

const char* ConditionCheckMessage(ConditionCheck check) {
    switch (check) {
    case ConditionCheck::kTurnLimit: return "制限ターン数が1～100以外で設定されています。";
    case ConditionCheck::kPartyLimit: return "制限部隊数が1～40以外で設定されています。";
    case ConditionCheck::kNoName: return "国名称が設定されていません。";
    case ConditionCheck::kBudget: return "初期予算が1～9999999以外で設定されています。";
    case ConditionCheck::kNoParticipants: return "参加国が存在しません。";
    case ConditionCheck::kAllyTakesNoPart: return "不参戦の国と同盟を結んでいます。";
    case ConditionCheck::kNoEnemy: return "敵国がありません。";
    case ConditionCheck::kOk: break;
    }
    return "";
}

ConditionCheck CheckConditionLimits(const ConditionRecord& record) {
    if (record.turnLimit < 1 || record.turnLimit > 100) return ConditionCheck::kTurnLimit;
    if (record.partyLimit < 1 || record.partyLimit > 40) return ConditionCheck::kPartyLimit;
    return ConditionCheck::kOk;
}

NationStanding CurrentNationStanding() {
    NationStanding standing{};
    for (int n = 0; n < kConditionColumns; ++n) {
        // IsNationInPlay takes the nation number from 1, the nation table an index from 0.
        standing.inPlay[n] = IsNationInPlay(n + 1) != 0;
        standing.fallen[n] = GetNationTable()[n].fallTurn != 0;
        standing.onMap[n] = GetNationTable()[n].controller != kControllerNone;
    }
    return standing;
}

ConditionCheck CheckConditionNation(const ConditionRecord& record, int column, unsigned reduced,
                                    const NationStanding& standing) {
    // Nations not in play pass unchecked, so a caller can run all four columns without sorting
    // them first.
    if (!IsColumn(column) || !standing.inPlay[column]) return ConditionCheck::kOk;
    const ConditionColumn& own = record.columns[column];
    if (IsBlank(own.name, sizeof own.name)) return ConditionCheck::kNoName;
    const int32_t lowest = record.mode == 1 ? 0 : 1;
    if (own.budget < lowest || own.budget > kMaxBudget) return ConditionCheck::kBudget;
    int persons = 0, participants = 0;
    // These counts cover every nation in play, not just this column, so one column's choice can
    // fail the check of another.
    for (int c = 0; c < kConditionColumns; ++c) {
        if (!standing.inPlay[c]) continue;
        const uint16_t p = ColumnParticipation(record, c, reduced);
        persons += p == kTakesPartAsPerson;
        participants += p == kTakesPartAsPerson || p == kTakesPartAsComputer;
    }
    // One person alone fails, and so do four computers; a person and one computer are enough.
    if (persons < 1 || participants < 2) return ConditionCheck::kNoParticipants;
    // The ally and enemy checks concern only a nation that takes part itself.
    if (!TakesPart(ColumnParticipation(record, column, reduced))) return ConditionCheck::kOk;
    int contenders = 0;
    for (int c = 0; c < kConditionColumns; ++c) {
        // Wider than the count above: a fallen nation or one without a capital still counts as an
        // ally or an enemy.
        const bool present = standing.inPlay[c] || standing.fallen[c] || standing.onMap[c];
        const bool takesPart = TakesPart(ColumnParticipation(record, c, reduced));
        if (c != column && (own.allianceMask & Bit(c + 1)) && (!takesPart || !present))
            return ConditionCheck::kAllyTakesNoPart;
        contenders += takesPart && present;
    }
    // Every ally has been found among the contenders by now, so a group as large as their number
    // leaves nobody to fight. With three contenders, mask 0x03 has two members and passes, while
    // 0x07 has three and fails. This needs the column's own bit in its mask.
    if (std::popcount(static_cast<unsigned>(own.allianceMask & kNationBits)) >= contenders) return ConditionCheck::kNoEnemy;
    return ConditionCheck::kOk;
}

void ToggleConditionAlliance(ConditionRecord* record, int column, int nation, bool checked) {
    // A nation's box in its own column is ignored, which keeps its own bit in place.
    if (!IsColumn(column) || nation < 1 || nation > kConditionColumns || nation == column + 1) return;
    uint16_t& t = record->columns[column].allianceMask;
    uint16_t& k = record->columns[nation - 1].allianceMask;
    if (checked) {
        t |= Bit(nation);
        // Both masks must hold the union before it is handed to the members. If column 0 holds
        // 0x03 and nation 3 holds 0x0C, checking nation 3 gives t 0x07, then k 0x0F, then t 0x0F,
        // and all four columns end with 0x0F.
        k |= t;
        t |= k;
        for (int i = 1; i <= kConditionColumns; ++i)
            if (t & Bit(i)) record->columns[i - 1].allianceMask |= t;
        return;
    }
    // The nation leaves t before the loop, so the loop visits only those who stay and k keeps its
    // own bit. From a group 0x07, unchecking nation 3 in column 0 leaves 0x03 for nations 1 and 2,
    // and 0x04 for nation 3.
    t = static_cast<uint16_t>(t & ~Bit(nation));
    k = static_cast<uint16_t>(k & ~Bit(column + 1));
    for (int i = 1; i <= kConditionColumns; ++i) {
        if (!(t & Bit(i))) continue;
        record->columns[i - 1].allianceMask = static_cast<uint16_t>(record->columns[i - 1].allianceMask & ~Bit(nation));
        k = static_cast<uint16_t>(k & ~Bit(i));
    }
}

unsigned KeepOnePersonColumn(ConditionRecord* record, int column, unsigned enabled, unsigned reduced) {
    // With any column reduced, a stored 0 may mean the computer, so the raw comparisons below
    // would misread it.
    if (!IsColumn(column) || reduced != 0 || record->columns[column].participation != kTakesPartAsPerson) return 0;
    unsigned changed = 0;
    for (int c = 0; c < kConditionColumns; ++c) {
        // A person in a column outside `enabled` stays a person.
        if (c == column || !(enabled & (1u << c)) || record->columns[c].participation != kTakesPartAsPerson) continue;
        record->columns[c].participation = kTakesPartAsComputer;
        changed |= 1u << c;
    }
    return changed;
}

void FillConditionGeneral(ConditionRecord* record, const MapHeader& header) {
    std::memset(record->mapName, 0, sizeof record->mapName);
    // The cut falls before a two-byte character that would cross byte 32; the bytes after the
    // title stay zero.
    std::memcpy(record->mapName, header.title, Cp932CutLength(FixedFieldToString(header.title, sizeof header.title), 32));
    record->previewKind = 0;
    record->fog = header.fogOfWar;
    record->turnLimit = header.turnLimit;
    // A limit already chosen survives a refill, as the map header supplies none.
    if (record->partyLimit == 0) record->partyLimit = kDefaultPartyLimit;
}

void WriteConditionGeneral(const ConditionRecord& record, MapHeader* header) {
    header->fogOfWar = record.fog;
    header->turnLimit = static_cast<uint16_t>(record.turnLimit);
}

bool FillConditionColumn(ConditionColumn* column, const NationRecord& nation) {
    column->participation = ParticipationFromController(nation.controller);
    StringToFixedField(FixedFieldToString(nation.name, sizeof nation.name), column->name, sizeof column->name - 1);
    column->name[sizeof column->name - 1] = '\0';
    int count = 0;
    // The list is packed, so a position in it is not a type number: with types 0, 2 and 5
    // available, type 5 is at position 2.
    for (int type = 0; type < kProductTypeCount; ++type) {
        char name[kProductTypeNameBytes];
        if (GetProductTypeName(type, name)) column->productTypes[count++] = static_cast<uint16_t>(type);
    }
    for (int i = count; i < kConditionProductSlots; ++i) column->productTypes[i] = kNoProductType;
    column->level = LevelFromComputerLevel(nation.computerLevel);
    column->budget = nation.funds;
    column->musicIndex = nation.musicIndex;
    column->anthemPlaying = 0;
    column->allianceMask = nation.allianceMask;
    // The search comes last, so on failure every field except productPosition has been filled;
    // that one keeps its former value.
    for (int i = 0; i < count; ++i) {
        if (column->productTypes[i] != nation.productType) continue;
        column->productPosition = static_cast<uint16_t>(i);
        return true;
    }
    return false;
}

void WriteConditionColumn(const ConditionRecord& record, int column, unsigned reduced, bool singleGame, int ownSlot,
                          NationRecord* nation) {
    if (!IsColumn(column)) return;
    const ConditionColumn& c = record.columns[column];
    // The nation's current kind is read here before it is replaced, since it decides whether a
    // network player keeps the nation.
    nation->controller = ControllerFromParticipation(ColumnParticipation(record, column, reduced), singleGame,
                                                     nation->controller, ownSlot);
    StringToFixedField(FixedFieldToString(c.name, sizeof c.name), nation->name, sizeof nation->name);
    // In another mode, or at a position without a type, the nation keeps its production type.
    if (record.mode == 0 && c.productPosition < kConditionProductSlots && c.productTypes[c.productPosition] != kNoProductType)
        nation->productType = c.productTypes[c.productPosition];
    nation->computerLevel = ComputerLevelFromLevel(c.level);
    nation->funds = c.budget;
    nation->musicIndex = c.musicIndex;
    nation->allianceMask = c.allianceMask;
}
