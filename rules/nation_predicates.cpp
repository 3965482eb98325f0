/*
 * Answers who plays a nation, whether it still takes part and who its allies are, from the
 * controller kind, fall turn and alliance mask in its record. Who counts as human here depends on
 * the network mode: a network game accepts only the kind of this machine's own slot, so the answer
 * differs between machines. IsPlayedByPerson reads the record alone and comes out alike wherever
 * the records agree.
 */
#include "rules/nation_predicates.h"

#include "rules/net_mode.h"
#include "rules/rule_constants.h"

int IsNationActive(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    if (!record)
        return 0;
    return record->controller != kControllerNone && record->controller != kControllerAbsent &&
           record->fallTurn == 0;
}

int IsHumanNationKind(int controllerKind) {
    if (IsSingleGame())
        return controllerKind == kControllerPerson || controllerKind == kControllerPerson2;
    const int slot = GetOwnPlayerNo();
    // The range check must come with the sum: slot -1 would otherwise give 5 - 1 = 4, a kind that
    // means a person in a single game.
    return slot >= 0 && slot <= kControllerNetSlot3 - kControllerNetSlot0 && controllerKind == kControllerNetSlot0 + slot;
}

int IsHumanNation(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record ? IsHumanNationKind(record->controller) : 0;
}

int IsPlayedByPerson(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    if (!record) return 0;
    const uint16_t kind = record->controller;
    return kind == kControllerPerson || kind == kControllerPerson2 ||
                   (kind >= kControllerNetSlot0 && kind <= kControllerNetSlot3)
               ? 1
               : 0;
}

// Equal numbers pass before any record is read, so two neutrals (0 and 0) count as the same.
// Otherwise only a's mask is consulted, and swapping the arguments can change the answer if the
// masks differ.
int IsSameOrAlliedNation(int a, int b) {
    if (a == b)
        return 1;
    const NationRecord* record = GetNationRecord(a);
    return record && (record->allianceMask & NationBit(b)) ? 1 : 0;
}

int IsAlliedNation(int a, int b) {
    const NationRecord* record = GetNationRecord(a);
    return record && (record->allianceMask & 0xFF & NationBit(b)) ? 1 : 0;
}

int FindHumanNation() {
    for (int n = 1; n <= kNationCount; ++n) {
        const NationRecord* record = GetNationRecord(n);
        if (record && record->controller == kControllerPerson)
            return n;
    }
    return kNoNation;
}

int FindNationPlayedHere() {
    if (IsSingleGame())
        return FindHumanNation();
    // A network game views the game always as the nation this machine plays.
    const MapHeader* header = GetMapHeader();
    const int viewer = header ? header->viewingNation : 0;
    return viewer >= 1 && viewer <= kNationCount ? viewer : kNoNation;
}

int CountHumanNations() {
    int count = 0;
    for (int n = 1; n <= kNationCount; ++n) {
        const NationRecord* record = GetNationRecord(n);
        if (!record)
            return 0;
        if (IsSingleGame()) {
            count += IsNationActive(n) && record->controller != kControllerComputer;
        } else if (IsHumanNationKind(record->controller)) {
            // The first nation this machine plays settles a network game's answer; if none is
            // found, the loop ends with 0.
            return record->fallTurn == 0 ? 1 : 0;
        }
    }
    return count;
}

SiteRecord* GetCapitalPos(int nation, uint32_t* hex) {
    *hex = kNoIndex | static_cast<uint32_t>(kNoIndex) << 16;
    const NationRecord* record = GetNationRecord(nation);
    if (!record)
        return nullptr;
    SiteRecord* sites = GetSiteTable();
    // The lowest-numbered matching site wins. Its hex is packed with y in the high half: x 12, y 5
    // gives 12 + 5 * 65536 = 327692.
    for (int s = 0; s < kSiteCount; ++s) {
        if (sites[s].type == kCapitalType && sites[s].owner == nation) {
            *hex = sites[s].x | static_cast<uint32_t>(sites[s].y) << 16;
            return &sites[s];
        }
    }
    *hex = record->hqX | static_cast<uint32_t>(record->hqY) << 16;
    return nullptr;
}
