/*
 * Chooses text colours for party values and weapon crossings. A missing party, weapon or loadout,
 * or an unknown kind, falls back to the caller's text colour.
 */
#include "panels/party_view.h"

#include "model/game_arenas.h"
#include "platform/dc.h"
#include "rules/weapon_access.h"

// For strength, with maximum 10, values up to 2 are red and up to 6 take the palette entry. The
// low test must come first, since such values pass the second as well.
COLORREF ValueColor(unsigned value, unsigned maximum, COLORREF textColor) {
    if (value <= maximum * 2 / 10) return kValueLowColor;
    if (value <= maximum * 6 / 10) return PALETTEINDEX(0xF1);
    return textColor;
}

COLORREF GetPartyValueColor(HDC dc, uint16_t index, int kind) { return PartyValueColor(index, kind, GetTextColor(dc)); }

COLORREF PartyValueColor(uint16_t index, int kind, COLORREF text) {
    if (kind == kValueCrossing) {
        const WeaponRecord* weapon = FindWeapon(index);
        if (weapon == nullptr || weapon->moveType == 0) return text;
        // COLORREF holds blue in the high byte, so this is pure blue. A weapon with bits from both
        // masks gets this colour.
        if (weapon->ability & (0x20 | 0x40)) return 0xFF0000;
        if (weapon->ability & (0x80 | 0x10)) return 0xFF7700;
        return text;
    }
    const PartyRecord* parties = GetPartyTable();
    const PartyRecord* party = parties && index < kPartyCount ? &parties[index] : nullptr;
    const WeaponRecord* weapon = party ? FindWeapon(party->weapon) : nullptr;
    if (weapon == nullptr) return text;
    switch (kind) {
    case kValueStrength: return ValueColor(party->strength, 10, text);
    case kValueMorale: return ValueColor(party->morale, 30, text);
    case kValueFuel: {
        const LoadoutRecord* loadout = FindLoadout(weapon, party->loadout);
        return loadout ? ValueColor(party->fuel, loadout->fuel, text) : text;
    }
    default: return text;
    }
}
