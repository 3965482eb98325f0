// Emptying labels and the sites' label-attached words.
#include <cstring>

#include "rules/labels.h"

namespace {

// Gives the record of site `s`, or null when the table is absent, `s` is out of range or the slot
// is free, so callers need a single test.
SiteRecord* UsedSite(uint16_t s) {
    SiteRecord* sites = GetSiteTable();
    return sites && s < kSiteCount && sites[s].type != kNoIndex ? &sites[s] : nullptr;
}

} // namespace

void ClearLabel(int label) {
    LabelRecord* labels = GetLabelTable();
    if (!labels || label < 0 || label >= static_cast<int>(arena::kLabelCount))
        return;
    LabelRecord& r = labels[label];
    // Zeroing must come first: 0 would be a real target (site 0) and a real hex coordinate, so the
    // empty markers are written over it afterwards.
    std::memset(&r, 0, sizeof r);
    r.x = kLabelNoHex;
    r.y = kLabelNoHex;
    r.target = kLabelTargetNone;
    r.nation = kLabelNoNation;
    r.classCode = kLabelNoClass;
    r.kind = kPartyLabelKind;
}

void ClearAllLabels() {
    for (int i = 0; i < static_cast<int>(arena::kLabelCount); ++i)
        ClearLabel(i);
}

void ClearSiteLabelFlags() {
    for (uint16_t s = 0; s < kSiteCount; ++s) {
        SiteRecord* site = UsedSite(s);
        // A used site whose owner is outside 1 to kNationCount keeps its word.
        if (site && site->owner >= 1 && site->owner <= kNationCount)
            site->labelAttached = 0;
    }
}

void ClearVictoryLabels(int nation) {
    if (nation < 1 || nation > kNationCount)
        return;
    for (uint16_t s = 0; s < kSiteCount; ++s) {
        SiteRecord* site = UsedSite(s);
        if (site && site->owner == nation && site->labelAttached == 1)
            site->labelAttached = 0;
    }
    // For nation 2 this is (2 - 1) * 12 + 8 = 20, so labels 20 to 23 are emptied.
    const int first = (nation - 1) * kLabelsPerNation + kFirstVictoryLabelSlot;
    for (int i = first; i < first + kLabelSlotsPerKind; ++i)
        ClearLabel(i);
}
