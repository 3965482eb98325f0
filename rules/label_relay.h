#pragma once
// Sending a label change to the other machines of a network game. Defined by the network layer.
#include <cstdint>

#include "rules/labels.h"

// Kind 1 terrain or site label, 0 party label; `target` the site or party index (0xFFFF none);
// `comment` and `hex` may be null.
// From the host, to every peer.
void RelayLabel(int kind, int label, uint16_t target, const char* comment, uint16_t terrain, const LabelHex* hex, int last);
// From a joining machine, to the host.
void RelayLabelRequest(int kind, int label, uint16_t target, const char* comment, uint16_t terrain, const LabelHex* hex, int last);
