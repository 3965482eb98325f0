#pragma once
// The order file of "velmora-tool order": one flat JSON object of whole numbers with the keys
// party, has_destination, dest_x, dest_y, type, target_x, target_y, carrier, answer and seed
// (party and type required), read strictly: no other value kinds, no unknown or repeated keys,
// nothing after the object.
#include <string>

#include "rules/order_record.h"

// The order the text gives (absent keys: no destination, no target, no carrier, answer 0, seed
// 0); false with the reason in `error`, the order then unchanged.
bool ParseOrderJson(const std::string& text, OrderRecord* order, std::string* error);
