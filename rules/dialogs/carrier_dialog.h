#pragma once
// The carrier choice ("PlaceOnDialogBox"): the parties on the move's hex and in its site that the
// acting party might board, in an owner-drawn list.
#include <cstdint>

#include "model/map_records.h"
#include "platform/win_messages.h"

// What a row of the list keeps beside its text (in the row's item data).
struct CarrierRowItem {
    uint16_t party;     // the candidate carrier
    uint16_t classCode; // its weapon's class, for the icon
    uint8_t eligible;   // 1 when the acting party may board it
    uint8_t nation;     // the candidate's nation, for the icon's colours
};
uintptr_t PackCarrierRowItem(const CarrierRowItem& item);
CarrierRowItem UnpackCarrierRowItem(uintptr_t data);

// Fills the list with the candidates of the cell: the party of its party word (unless it is the
// acting party), then the parties in the 16 places of its site. Each row reads name, strength,
// "済" or "未" for acted, and the load ("carried/capacity" without counting the acting party, or
// blank for a party that carries nothing), tab-separated. Answers the first row the acting party
// may board, -1 when there is none.
int FillCarrierList(HWND list, const CellRecord& cell, uint16_t actingParty);
// Paints one row: light blue when selected, else white; black text for a carrier that may be
// boarded, red for one that may not; the class icon, then the row's columns.
void DrawCarrierRow(const DRAWITEMSTRUCT& item);
