#pragma once
// The production types ("product.exp") built from the production-type source.
//
// One block per type, "[product N]" with N 0 to 22 (10 to 22 are the types nations choose):
//   name    UTF-8, at most 16 bytes in Shift-JIS (required)
//   air     weapon numbers of the air list
//   ground  weapon numbers of the ground list
//   sea     weapon numbers of the sea list
// A list holds at most 20 weapons, each 0 to 254, listed once, given by a weapon source, with a
// weapon class and producible (flag producible and a price). A type no source lists has an empty
// name and empty lists.
#include <string>
#include <vector>

#include "model/product_type_record.h"
#include "tools/databuild/weapon_source.h"

std::vector<ProductTypeRecord> BuildProductTypes(const std::string& text, const std::string& sourceName,
                                                 const WeaponTable& weapons);
