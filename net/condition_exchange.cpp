/*
 * Copies the settings of a network game between the game state and the records that travel between
 * machines. The two Collect functions only read nations and fill an outgoing record; the three
 * Apply functions take a received one. Each Apply function finishes its checks before its first
 * write, so a false answer leaves the caller's data as it was. Several fields count only by their
 * low byte, masked with 0xFF in the check and again in the write, and both places must agree.
 */
#include "net/condition_exchange.h"

#include <cstring>
#include <string>

#include "model/product_type_record.h"
#include "platform/codec/cp932.h"

namespace {

constexpr int32_t kMaxBudget = 9999999;
constexpr int kSlots = 4;
constexpr int32_t kNationBits = 0x0F;

// Relies on the four network kinds being consecutive, as does each sum of kControllerNetSlot0 and
// a slot.
bool IsNetKind(int32_t kind) { return kind >= kControllerNetSlot0 && kind <= kControllerNetSlot3; }
bool TakesPart(uint16_t kind) { return kind != kControllerNone && kind != kControllerAbsent; }

// A name field from a peer: at most 15 bytes before a forced terminator, cut on a whole
// character, into the 16-byte field of a nation record.
void CopyPeerName(const char* field, char* name) {
    // Clears the old name first, so that none of its bytes remain behind a shorter new one.
    std::memset(name, 0, 16);
    CopyCp932ToBuffer(FixedFieldToString(field, 16), name, 16);
}

bool ValidAnthem(int32_t v) { return v >= 0 && v <= 3; }
bool ValidProductType(int32_t v) { return v >= 0 && v < kProductTypeCount; }
bool ValidFunds(int32_t v) { return v >= 0 && v <= kMaxBudget; }
// Any bit above the four nations fails: 0x1F leaves 0x10. A negative value fails too, through its
// sign bit.
bool ValidMask(int32_t v) { return (v & ~kNationBits) == 0; }

} // namespace

bool CollectPlayerSetting(const NationRecord* nations, int ownSlot, PlayerSettingRecord* out) {
    // The zero fill is what leaves nation 0 in the record when the loop finds no match.
    std::memset(out, 0, sizeof *out);
    out->slot = ownSlot;
    for (int n = 0; n < kNationCount; ++n) {
        const NationRecord& nation = nations[n];
        // The first nation of the slot ends the search; slot 2, for example, looks for kind 7.
        if (nation.controller != kControllerNetSlot0 + ownSlot) continue;
        out->nation = n + 1;
        std::memcpy(out->name, nation.name, sizeof out->name);
        out->productType = nation.productType;
        out->budget = nation.funds;
        out->musicIndex = nation.musicIndex;
        out->allianceMask = nation.allianceMask;
        return true;
    }
    return false;
}

void CollectGameSetting(const ConditionRecord& general, const NationRecord* nations, GameSettingRecord* out) {
    out->turnLimit = general.turnLimit & 0xFF;
    out->partyLimit = general.partyLimit & 0xFF;
    out->victoryLabels = general.victoryLabels;
    out->labelTarget = general.victoryLabels ? general.labelTarget : 0;
    out->fog = general.fog;
    for (int n = 0; n < kNationCount; ++n) {
        const NationRecord& nation = nations[n];
        const bool part = TakesPart(nation.controller);
        // A nation not on the map also goes out as absent; ApplyFinalSettings leaves such a nation
        // off the map on the other side.
        out->controller[n] = part ? nation.controller : static_cast<int32_t>(kControllerAbsent);
        out->allianceMask[n] = part ? nation.allianceMask : 0;
        out->musicIndex[n] = part ? nation.musicIndex : n;
        out->computerLevel[n] = part ? nation.computerLevel : 0;
        out->productType[n] = part ? nation.productType : 0;
        // War funds and name are sent whatever the controller, unlike the fields above.
        out->funds[n] = nation.funds;
        std::memcpy(out->names[n], nation.name, sizeof out->names[n]);
    }
}

bool ApplyPlayerChoice(NationRecord* nations, int slot, const PlayerSettingRecord& record) {
    // The nation number must be in range before it serves as an index.
    if (slot < 0 || slot >= kSlots || record.nation < 1 || record.nation > kNationCount) return false;
    NationRecord& nation = nations[record.nation - 1];
    if (!TakesPart(nation.controller)) return false;
    // A slot may change the settings of a nation it already holds. Slot 1 passes with kind 6 but
    // is refused with kind 7, which belongs to slot 2.
    if (IsNetKind(nation.controller) && nation.controller != kControllerNetSlot0 + slot) return false;
    if (record.budget < 1 || record.budget > kMaxBudget || !ValidAnthem(record.musicIndex & 0xFF) ||
        !ValidProductType(record.productType) || !ValidMask(record.allianceMask & 0xFF))
        return false;
    nation.controller = static_cast<uint16_t>(kControllerNetSlot0 + slot);
    CopyPeerName(record.name, nation.name);
    nation.productType = static_cast<uint16_t>(record.productType);
    nation.funds = record.budget;
    nation.musicIndex = static_cast<uint16_t>(record.musicIndex & 0xFF);
    // The nation's own bit is always set, since the alliance checks count a nation as a member of
    // its group: nation 3 sending 0x01 is stored as 0x05.
    nation.allianceMask = static_cast<uint16_t>((record.allianceMask & 0xFF) | (1 << (record.nation - 1)));
    nation.computerLevel = 2;
    return true;
}

bool ApplyHostGeneral(const GameSettingRecord& game, MapHeader* header, ConditionRecord* general) {
    const int32_t turns = game.turnLimit & 0xFF, parties = game.partyLimit & 0xFF;
    // A party limit of 0 passes here and then leaves the dialog's own limit unchanged.
    if (turns < 1 || turns > 100 || parties > 40 || (game.fog != 0 && game.fog != 1)) return false;
    header->turnLimit = static_cast<uint16_t>(turns);
    header->fogOfWar = static_cast<uint16_t>(game.fog);
    // Without a working record the map header alone is updated, and that counts as success.
    if (general == nullptr) return true;
    general->turnLimit = turns;
    if (parties >= 1) general->partyLimit = static_cast<uint16_t>(parties);
    general->victoryLabels = game.victoryLabels ? 1 : 0;
    general->labelTarget = game.labelTarget ? 1 : 0;
    general->fog = static_cast<uint16_t>(game.fog);
    return true;
}

bool ApplyFinalSettings(const GameSettingRecord& game, MapHeader* header, NationRecord* nations) {
    const int32_t turns = game.turnLimit & 0xFF;
    if (turns < 1 || turns > 100 || (game.fog != 0 && game.fog != 1)) return false;
    // The first pass only checks all nations, so that a bad fourth one cannot leave the first
    // three already changed.
    for (int n = 0; n < kNationCount; ++n) {
        const int32_t kind = game.controller[n] & 0xFF;
        // The other fields of an absent nation go unchecked because the second pass does not use
        // them.
        if (kind == kControllerAbsent) continue;
        const int32_t level = game.computerLevel[n] & 0xFF;
        // A local person's kind is refused: a nation taking part is the computer's or a network
        // slot's. It must also exist on this map.
        if ((kind != kControllerComputer && !IsNetKind(kind)) || !ValidMask(game.allianceMask[n] & 0xFF) ||
            !ValidAnthem(game.musicIndex[n] & 0xFF) || level > 3 ||
            !ValidProductType(game.productType[n] & 0xFF) || !ValidFunds(game.funds[n]) ||
            nations[n].controller == kControllerNone)
            return false;
    }
    header->turnLimit = static_cast<uint16_t>(turns);
    header->fogOfWar = static_cast<uint16_t>(game.fog);
    for (int n = 0; n < kNationCount; ++n) {
        NationRecord& nation = nations[n];
        const uint16_t kind = static_cast<uint16_t>(game.controller[n] & 0xFF);
        if (kind == kControllerAbsent) {
            if (nation.controller != kControllerNone) nation.controller = kControllerAbsent;
            continue;
        }
        nation.controller = kind;
        nation.allianceMask = static_cast<uint16_t>((game.allianceMask[n] & 0xFF) | (1 << n));
        nation.musicIndex = static_cast<uint16_t>(game.musicIndex[n] & 0xFF);
        nation.computerLevel = static_cast<uint16_t>(game.computerLevel[n] & 0xFF);
        nation.productType = static_cast<uint16_t>(game.productType[n] & 0xFF);
        nation.funds = game.funds[n];
        CopyPeerName(game.names[n], nation.name);
    }
    return true;
}
