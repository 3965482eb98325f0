// Finding labels: the comment of a site's label, a site's victory label, a place label at a hex.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/codec/cp932.h"
#include "rules/labels.h"
#include "rules/net_mode.h"
#include "rules/own_nation.h"

namespace {

// The text without ASCII white space and without full-width spaces, double-byte characters kept
// whole.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (IsCp932LeadByte(byte) && i + 1 < text.size()) {
            const auto trail = static_cast<uint8_t>(text[i + 1]);
            if (!(byte == 0x81 && trail == 0x40))
                out.append(text.substr(i, 2));
            ++i;
        } else if (!std::isspace(byte)) {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The first of labels first .. first + 3 that targets site `s` standing at the site's hex.
const LabelRecord* FindOnSite(int first, uint16_t s, const SiteRecord& site) {
    const LabelRecord* labels = GetLabelTable();
    for (int i = first; i < first + kLabelSlotsPerKind; ++i) {
        if (labels[i].target == s && labels[i].x == site.x && labels[i].y == site.y)
            return &labels[i];
    }
    return nullptr;
}

// The nation whose terrain and site labels this machine shows: `nation` here, the own one in a
// network game; 0 when the network layer names none.
int ViewingLabelNation(int nation) {
    if (IsSingleGame())
        return nation;
    const int own = GetOwnNationIndex();
    return own >= 0 && own < kNationCount ? own + 1 : 0;
}

} // namespace

int GetSiteLabelText(int nation, uint16_t s, char* text, size_t size) {
    const SiteRecord* sites = GetSiteTable();
    if (!GetLabelTable() || !sites || nation < 1 || nation > kNationCount || s >= kSiteCount || !text)
        return 0;
    const SiteRecord& site = sites[s];
    const LabelRecord* found = nullptr;
    for (int n = 1; n <= kNationCount && !found; ++n)
        found = FindOnSite((n - 1) * kLabelsPerNation + kFirstVictoryLabelSlot, s, site);
    const int viewer = ViewingLabelNation(nation);
    if (!found && viewer != 0)
        found = FindOnSite((viewer - 1) * kLabelsPerNation + kFirstTeraLabelSlot, s, site);
    if (!found)
        return 0;
    const std::string comment = WithoutBlanks(std::string_view(found->comment, strnlen(found->comment, kLabelCommentBytes)));
    CopyCp932ToBuffer(comment, text, size);
    return 1;
}

uint8_t FindSiteVictoryLabel(uint16_t s) {
    const SiteRecord* sites = GetSiteTable();
    const LabelRecord* labels = GetLabelTable();
    if (!sites || !labels || s >= kSiteCount)
        return kNoLabel;
    const int owner = sites[s].owner;
    if (owner < 1 || owner > kNationCount)
        return kNoLabel;
    const int first = (owner - 1) * kLabelsPerNation + kFirstVictoryLabelSlot;
    for (int i = first; i < first + kLabelSlotsPerKind; ++i) {
        const LabelRecord& r = labels[i];
        if (r.kind == kTeraLabelKind && r.target == s && r.victoryState == 0)
            return static_cast<uint8_t>(i);
    }
    return kNoLabel;
}

int HasPlaceLabelAt(int x, int y) {
    const PlaceLabelRecord* places = GetPlaceLabelTable();
    if (!places)
        return 0;
    for (int i = 0; i < kPlaceLabelCount; ++i) {
        if (places[i].anchorX == x && places[i].anchorY == y && places[i].value2 != 0)
            return 1;
    }
    return 0;
}
