#pragma once
// What the party details page and the weapon details page share: their texts as a list of
// placed items, the armament grid and the cargo and boarding sentence.
#include <cstdint>
#include <string>
#include <vector>

#include "model/weapon_records.h"
#include "panels/party_details.h"

class DetailsPage {
public:
    void Point(std::string text, int x, int y, COLORREF color = kDetailsTextColor, int height = 12);
    void Box(std::string text, int left, int top, int right, int bottom, COLORREF color = kDetailsTextColor);
    std::vector<DetailsText> Take() { return std::move(texts_); }

private:
    std::vector<DetailsText> texts_;
};

std::string DetailsNumber(int value, const char* format = "%d");
// A 16-byte name field as a terminated text, cut keeping double-byte characters whole.
std::string DetailsName(const char* field);
// The weapon's class name and its sighting ranges against target classes 0..4 (boxes at y
// `sightTop` to `sightTop` + 17), the movement type (box from `moveTop`), abilities and supply
// (points at `moveTop` + 20 and + 39) and the cargo sentence (`moveTop` + 58 and + 75).
void AddWeaponSentences(DetailsPage& page, const WeaponRecord& weapon, uint16_t index, int nameTop, int sightTop,
                        int moveTop);
// The four armament rows from `rowTop` (19 apart, names `nameDrop` lower), the loadouts'
// movement and fuel from `loadoutTop` (19 apart) and the defence beside the fuel row.
void AddArmamentGrid(DetailsPage& page, const WeaponRecord& weapon, int rowTop, int nameDrop, int loadoutTop);
// The carry text, "。" and the boardable text of weapon `index` (either alone when the other is
// empty), wrapped at 66 bytes; at most its first two lines.
std::vector<std::string> CargoSentenceLines(uint16_t index);
