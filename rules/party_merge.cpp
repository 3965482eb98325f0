/*
 * Moves strength from one party to another up to 10 and blends their other values by weight. All
 * refusals come before the first change, and the cell index is rebuilt last, once the source has
 * its final state.
 */
#include "rules/party_merge.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/cell_party_index.h"
#include "rules/party_release.h"
#include "rules/party_removal.h"
#include "rules/party_sound.h"
#include "rules/weapon_access.h"

int MergeParties(uint16_t source, uint16_t destination) {
    PartyRecord* parties = GetPartyTable();
    if (!parties || source >= kPartyCount || destination >= kPartyCount || source == destination)
        return 0;
    PartyRecord& s = parties[source];
    PartyRecord& dest = parties[destination];
    const WeaponRecord* sw = FindWeapon(s.weapon);
    const WeaponRecord* dw = FindWeapon(dest.weapon);
    if (!sw || !dw)
        return 0;
    PlayPartySound(0, s.weapon);
    // 32 bits throughout: 10 x fuel passes 16 bits.
    const int32_t d = dest.strength;
    // With d = 7 and a source of 5, f is 3, t is 10 and the source keeps 2. A destination already
    // above 10 takes 0 instead of a negative number.
    const int32_t f = std::max<int32_t>(0, std::min<int32_t>(10 - d, s.strength));
    const int32_t t = d + f;
    // Two parties of strength 0 would make the averages divide by zero.
    if (t > 0) {
        // The division rounds down: d = 7 with fuel 40 and f = 3 with fuel 65 give 475 / 10 = 47.
        const auto mix = [&](uint16_t own, uint16_t other) { return static_cast<uint16_t>((d * own + f * other) / t); };
        dest.strength = static_cast<uint16_t>(t);
        dest.fuel = mix(dest.fuel, s.fuel);
        dest.experience = mix(dest.experience, s.experience);
        dest.morale = mix(dest.morale, s.morale);
        const LoadoutRecord* dl = FindLoadout(dw, dest.loadout);
        const LoadoutRecord* sl = FindLoadout(sw, s.loadout);
        for (int j = 0; j < 4; ++j) {
            if (dl && sl && dl->ammo[j] != 0 && sl->ammo[j] != 0)
                dest.ammo[j] = mix(dest.ammo[j], s.ammo[j]);
        }
    }
    dest.status |= kPartyActed;
    s.status |= kPartyActed;
    s.strength = static_cast<uint16_t>(s.strength > f ? s.strength - f : 0);
    if (s.strength == 0) {
        // The source's hex must be read before DeleteParty overwrites it.
        RemovePartyFromMap(s.x, s.y, source);
        DeleteParty(source, 0);
    }
    RebuildCellPartyIndex();
    return 1;
}
