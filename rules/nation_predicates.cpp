#include "rules/nation_predicates.h"

#include "rules/net_mode.h"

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
    return controllerKind == kControllerNetSlot0 + GetOwnPlayerNo();
}

int IsHumanNation(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record ? IsHumanNationKind(record->controller) : 0;
}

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
