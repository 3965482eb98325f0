#pragma once
// Labels of a network game: the host applies and passes on every change; a joiner's request is
// applied on the host only for a label of the nation that joiner plays.
#include "net/net_game.h"
#include "net/net_messages.h"
#include "rules/labels.h"

// The record of a label change (a party label carries hex 0, 0 and no terrain).
LabelMessageRecord PackLabelRecord(int kind, int label, uint16_t target, const char* comment, uint16_t terrain,
                                   const LabelHex* hex, int last);

// Event handlers: 43 on joiners, 44 on the host.
void OnLabel(const NetEvent& event);
void OnLabelRequest(const NetEvent& event);
