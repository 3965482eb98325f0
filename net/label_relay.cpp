/*
 * Carries label changes between machines as one fixed record. Outgoing changes are packed and sent
 * either as a finished change or as a request. An incoming request is checked for ownership,
 * applied, and the same record is sent on as a finished change, which the receivers apply through
 * the same helper. Sending does nothing outside a network game.
 */
#include "net/label_relay.h"

#include <cstring>

#include "net/busy_state.h"
#include "platform/codec/cp932.h"
#include "rules/label_relay.h"
#include "rules/map_redraw.h"
#include "rules/net_mode.h"

namespace {

LabelMessageRecord ReadLabel(const NetEvent& event) {
    LabelMessageRecord record;
    std::memcpy(&record, event.payload.data() + sizeof(RelayHead), sizeof record);
    // The text may fill the whole field without a terminator, so the last byte is forced to zero
    // before it is used as a C string.
    record.comment[sizeof record.comment - 1] = 0;
    return record;
}

// Applies a received label change; 1 when the rules took it.
int Apply(const LabelMessageRecord& r) {
    // The busy bit covers the rule call, so no return may be added before it is cleared below.
    SetBusyBit(kBusyNetApply, 1);
    // A kind that is neither of the two changes nothing and stays 0.
    int applied = 0;
    if (r.kind == kTeraLabelKind) {
        const LabelHex hex{r.hexX, r.hexY};
        const bool onHex = r.hexX != kLabelNoHex;
        applied = SetTeraLabelFromNet(r.label, r.target, r.comment, r.terrain, onHex ? &hex : nullptr, r.last);
    } else if (r.kind == kPartyLabelKind) {
        applied = SetPartyLabelFromNet(r.label, r.target, r.comment);
    }
    SetBusyBit(kBusyNetApply, 0);
    return applied;
}

void Send(int32_t id, int kind, int label, uint16_t target, const char* comment, uint16_t terrain,
          const LabelHex* hex, int last) {
    NetGame* game = GetNetGame();
    if (!game || IsSingleGame()) return;
    game->SendLabel(id, PackLabelRecord(kind, label, target, comment, terrain, hex, last));
}

} // namespace

LabelMessageRecord PackLabelRecord(int kind, int label, uint16_t target, const char* comment, uint16_t terrain,
                                   const LabelHex* hex, int last) {
    LabelMessageRecord record{};
    record.kind = static_cast<uint16_t>(kind);
    record.label = static_cast<uint16_t>(label);
    record.target = target;
    CopyCp932ToBuffer(comment ? comment : "", record.comment, sizeof record.comment);
    const bool party = kind == kPartyLabelKind;
    record.terrain = party ? 0 : terrain;
    // A null hex travels as kLabelNoHex, which Apply turns back into a null pointer; hexX alone
    // decides that.
    record.hexX = party ? 0 : hex ? hex->x : kLabelNoHex;
    record.hexY = party ? 0 : hex ? hex->y : kLabelNoHex;
    record.last = party ? 0 : static_cast<uint8_t>(last);
    return record;
}

void RelayLabel(int kind, int label, uint16_t target, const char* comment, uint16_t terrain, const LabelHex* hex,
                int last) {
    Send(TKCMSG_LABEL, kind, label, target, comment, terrain, hex, last);
}

void RelayLabelRequest(int kind, int label, uint16_t target, const char* comment, uint16_t terrain,
                       const LabelHex* hex, int last) {
    Send(TKCMSG_LABEL_REQUEST, kind, label, target, comment, terrain, hex, last);
}

void OnLabel(const NetEvent& event) {
    Apply(ReadLabel(event));
    RedrawViewMap();
}

void OnLabelRequest(const NetEvent& event) {
    const LabelMessageRecord r = ReadLabel(event);
    NetGame* game = GetNetGame();
    // A label belongs to nation label / 12 + 1: only that nation's player may change it.
    const int nation = r.label / kLabelsPerNation + 1;
    // With 12 labels per nation, label 25 gives 25 / 12 + 1 = 3, so the sender's slot must hold
    // nation index 2.
    if (!game || r.label >= kNationLabelCount || game->GetSlotNationIndex(event.argument) != nation - 1) return;
    // Only a change the rules took is passed on, so a refused one stays off the other machines.
    if (Apply(r)) game->SendLabel(TKCMSG_LABEL, r);
    RedrawViewMap();
}
