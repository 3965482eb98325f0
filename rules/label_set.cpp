// Attaching and removing labels, here and as received from a peer.
#include <cstring>
#include <string_view>

#include "platform/codec/cp932.h"
#include "rules/label_relay.h"
#include "rules/labels.h"
#include "rules/net_mode.h"
#include "rules/rule_message_box.h"
#include "rules/weapon_access.h"
#include "rules/window_refresh.h"

namespace {

const char kLabelCaption[] = "ラベル";

bool IsNationLabel(int label) {
    return label >= 0 && label < kNationLabelCount;
}

// The first index of the nation that owns label `label`.
int NationBase(int label) {
    // The integer division drops the slot within the nation's block, and the product is the
    // block's first index.
    return label / kLabelsPerNation * kLabelsPerNation;
}

// Null for an index out of range or an unused site. The validators test this result, which lets
// the fill functions dereference it without a check.
const SiteRecord* UsedSite(uint16_t s) {
    const SiteRecord* sites = GetSiteTable();
    return sites && s < kSiteCount && sites[s].type != kNoIndex ? &sites[s] : nullptr;
}

// A party counts as used when its weapon can be found, so FillPartyLabel may dereference both the
// party and its weapon.
const PartyRecord* UsedParty(uint16_t p) {
    const PartyRecord* parties = GetPartyTable();
    return parties && p < kPartyCount && FindWeapon(parties[p].weapon) ? &parties[p] : nullptr;
}

const TerrainTypeRecord* FindTerrain(uint16_t t) {
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    return terrain && t < kTerrainTypeCount ? &terrain[t] : nullptr;
}

bool IsGridHex(const LabelHex& hex) {
    return hex.x < kMapGrid && hex.y < kMapGrid;
}

// A 16-byte record name into a 17-byte label field: NUL-padded and always terminated.
void CopyName(char (&field)[kLabelNameBytes], const char* name) {
    // Clearing the whole field first leaves the last byte 0, which the copy below never reaches.
    // The copy reads a fixed number of bytes, so `name` must be a full record field and not a
    // shorter string.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, kLabelNameBytes - 1);
}

// At most 32 bytes of the comment, keeping a double-byte character whole, and a NUL.
void CopyComment(LabelRecord& r, const char* comment) {
    std::memset(r.comment, 0, sizeof r.comment);
    // strnlen bounds the read for a comment without a NUL in that range. A null comment leaves the
    // field empty.
    if (comment)
        CopyCp932ToBuffer(std::string_view(comment, strnlen(comment, kLabelCommentBytes)), r.comment, sizeof r.comment);
}

// Whether the arguments name things that exist; a removal (no site, no hex) always does.
bool TeraArgumentsValid(int label, uint16_t site, uint16_t terrain, const LabelHex* hex) {
    if (!IsNationLabel(label))
        return false;
    // A site takes precedence: when one is given, `hex` and `terrain` are not looked at. The
    // site's type must also index the terrain table, because the label takes its name from that
    // row.
    if (site != kNoIndex)
        return UsedSite(site) && FindTerrain(UsedSite(site)->type);
    if (hex)
        return IsGridHex(*hex) && FindTerrain(terrain);
    return true;
}

bool PartyArgumentsValid(int label, uint16_t party) {
    return IsNationLabel(label) && (party == kNoIndex || UsedParty(party));
}

// The nation's terrain, site and victory labels of kind 1 that stand on the site (by target or hex).
bool SiteAlreadyLabelled(int label, uint16_t s, const SiteRecord& site) {
    // Matching by target or by hex also finds a label set on the bare hex under the site. `label`
    // itself is not excepted, so a slot that already marks this site counts too.
    const LabelRecord* labels = GetLabelTable();
    const int base = NationBase(label);
    for (int i = base + kFirstTeraLabelSlot; i < base + kLabelsPerNation; ++i) {
        const LabelRecord& r = labels[i];
        if (r.kind == kTeraLabelKind && (r.target == s || (r.x == site.x && r.y == site.y)))
            return true;
    }
    return false;
}

// Another of the nation's terrain or site labels stands on the bare hex; victory labels do not count.
bool HexAlreadyLabelled(int label, const LabelHex& hex) {
    const LabelRecord* labels = GetLabelTable();
    const int base = NationBase(label);
    for (int i = base; i < base + kFirstVictoryLabelSlot; ++i) {
        const LabelRecord& r = labels[i];
        // The label being set is skipped, so its comment can be changed while it stays on the same
        // hex.
        if (i != label && r.kind == kTeraLabelKind && r.target == kLabelTargetBareHex && r.x == hex.x && r.y == hex.y)
            return true;
    }
    return false;
}

// Copies the site's or hex's data into the label, so the label is a snapshot: a later change of
// owner or income shows only when it is filled again. The arguments must have passed
// TeraArgumentsValid.
void FillTeraLabel(int label, uint16_t s, const char* comment, uint16_t terrain, const LabelHex& hex) {
    LabelRecord& r = GetLabelTable()[label];
    std::memset(&r, 0, sizeof r);
    if (s != kNoIndex) {
        const SiteRecord& site = *UsedSite(s);
        CopyName(r.name, FindTerrain(site.type)->name);
        // The position comes from the site record, and `hex` is not used in this branch.
        r.x = site.x;
        r.y = site.y;
        r.picture = site.type;
        r.target = s;
        r.income = site.income;
        r.nation = site.owner;
        for (int c = 0; c < 6; ++c)
            r.siteRanges[c] = site.sightRange[c];
    } else {
        CopyName(r.name, FindTerrain(terrain)->name);
        r.x = hex.x;
        r.y = hex.y;
        r.picture = terrain;
        r.target = kLabelTargetBareHex;
    }
    r.experience = 0;
    r.classCode = kLabelNoClass;
    r.kind = kTeraLabelKind;
    r.victoryState = 0;
    CopyComment(r, comment);
}

void FillPartyLabel(int label, uint16_t p, const char* comment) {
    const PartyRecord& party = *UsedParty(p);
    const WeaponRecord& weapon = *FindWeapon(party.weapon);
    LabelRecord& r = GetLabelTable()[label];
    std::memset(&r, 0, sizeof r);
    CopyName(r.name, party.name);
    CopyName(r.weaponName, weapon.name);
    // A party label stands on no hex, so it carries the no-hex mark instead of a position.
    r.x = kLabelNoHex;
    r.y = kLabelNoHex;
    r.picture = party.weapon;
    r.experience = party.experience;
    // Party targets are stored one higher than the index, so party 0 becomes 1. Site labels store
    // the site index as it is, so `kind` must be known before `target` is read.
    r.target = static_cast<uint16_t>(p + 1);
    r.nation = GetPartyNation(p);
    r.classCode = weapon.classCode;
    r.kind = kPartyLabelKind;
    r.victoryState = 0;
    CopyComment(r, comment);
}

// Writes the change without checks; the arguments are valid.
void ApplyTeraLabel(int label, uint16_t site, const char* comment, uint16_t terrain, const LabelHex* hex) {
    // Neither site nor hex means removal. With a site but no hex, a no-hex value is passed on just
    // to have something to refer to.
    if (site == kNoIndex && !hex)
        ClearLabel(label);
    else
        FillTeraLabel(label, site, comment, terrain, hex ? *hex : LabelHex{kLabelNoHex, kLabelNoHex});
}

void ApplyPartyLabel(int label, uint16_t party, const char* comment) {
    if (party == kNoIndex)
        ClearLabel(label);
    else
        FillPartyLabel(label, party, comment);
}

void Relay(int kind, int label, uint16_t target, const char* comment, uint16_t terrain, const LabelHex* hex, int last) {
    if (IsSingleGame())
        return;
    // A single game has already left, so this is true only for the host, which tells every peer. A
    // joining machine asks the host instead.
    if (IsSingleOrHost())
        RelayLabel(kind, label, target, comment, terrain, hex, last);
    else
        RelayLabelRequest(kind, label, target, comment, terrain, hex, last);
}

} // namespace

// Checks the arguments, then duplicates, and only then writes and relays, so a refused label
// changes nothing here or on other machines. The duplicate tests need valid arguments, since they
// dereference the site.
int SetTeraLabel(int label, uint16_t site, const char* comment, uint16_t terrain, const LabelHex* hex, int last) {
    if (!GetLabelTable() || !TeraArgumentsValid(label, site, terrain, hex))
        return 0;
    if (site != kNoIndex && SiteAlreadyLabelled(label, site, *UsedSite(site))) {
        ShowRuleMessage("この建物にはすでにラベルが貼ってあります。", kLabelCaption);
        return 0;
    }
    // A removal has no hex and passes both duplicate tests.
    if (site == kNoIndex && hex && HexAlreadyLabelled(label, *hex)) {
        ShowRuleMessage("すでにラベルが貼ってあります。", kLabelCaption);
        return 0;
    }
    ApplyTeraLabel(label, site, comment, terrain, hex);
    Relay(kTeraLabelKind, label, site, comment, terrain, hex, last);
    return 1;
}

// Applies a change received from a peer. It skips the duplicate tests and their message boxes and
// does not relay, so a received change is not sent round again from here. Invalid arguments are
// still refused before anything is written.
int SetTeraLabelFromNet(int label, uint16_t site, const char* comment, uint16_t terrain, const LabelHex* hex, int) {
    if (!GetLabelTable() || !TeraArgumentsValid(label, site, terrain, hex))
        return 0;
    ApplyTeraLabel(label, site, comment, terrain, hex);
    RefreshChildren();
    return 1;
}

// Unlike terrain and site labels, party labels have no duplicate test: one party may carry
// several.
int SetPartyLabel(int label, uint16_t party, const char* comment) {
    if (!GetLabelTable() || !PartyArgumentsValid(label, party))
        return 0;
    ApplyPartyLabel(label, party, comment);
    // Both label kinds share one relay call, so a party label fills the terrain and hex arguments
    // with zeros.
    const LabelHex origin{0, 0};
    Relay(kPartyLabelKind, label, party, comment, 0, &origin, 0);
    return 1;
}

// The received form validates and writes like SetPartyLabel, but refreshes the windows instead of
// relaying.
int SetPartyLabelFromNet(int label, uint16_t party, const char* comment) {
    if (!GetLabelTable() || !PartyArgumentsValid(label, party))
        return 0;
    ApplyPartyLabel(label, party, comment);
    RefreshChildren();
    return 1;
}
