// The order issuers of the computer player: each fills the think state's order record for the
// cursor party and runs it through ExecuteOrder, the road every person's order takes too.
#include <algorithm>

#include "rules/orders.h"
#include "think/think_state.h"

namespace {

constexpr uint16_t kFireClassCode = 30;
constexpr uint16_t kFirstBuiltInFireWeapon = 583;
constexpr uint16_t kLastBuiltInFireWeapon = 589;
constexpr uint16_t kInsideSite = kPartyStowed | kPartyStowed2;
constexpr int kSiteListRoom = 16;

// The place of `u` in the first `room` entries of `list`; -1 when it is not there.
int FindInList(const uint16_t* list, int room, uint16_t u) {
    for (int i = 0; i < room; ++i) {
        if (list[i] == u)
            return i;
    }
    return -1;
}

// Where the party is and its place in its carrier's or site's list. False when a carried party's
// carrier is no used party, or the party is missing from the list it should be in.
bool FillPosition(const ThinkState& state, OrderRecord& order) {
    const PartyRecord& party = state.parties[state.cursor];
    order.where = kOrderOnMap;
    order.carrierOfParty = kNoIndex;
    order.listSlot = kNoIndex;
    if (party.status & kPartyCarried) {
        const uint16_t carrier = party.carrier;
        if (carrier >= kPartyCount || state.parties[carrier].weapon >= kWeaponCount)
            return false;
        const PartyRecord& record = state.parties[carrier];
        const int room = std::min<int>(state.weapons[record.weapon].capacity, kMaxCargo);
        const int slot = FindInList(record.cargo, room, state.cursor);
        if (slot < 0)
            return false;
        order.where = (record.status & kInsideSite) ? kOrderCarriedInSite : kOrderCarriedOnMap;
        order.carrierOfParty = carrier;
        order.listSlot = static_cast<uint16_t>(slot);
    } else if (party.status & kInsideSite) {
        if (!IsThinkHex(party.x, party.y))
            return false;
        const uint16_t site = state.cells[party.y * kMapGrid + party.x].site;
        if (site >= kSiteCount)
            return false;
        const SiteRecord& record = state.sites[site];
        const int slot = FindInList(record.parties, std::min<int>(record.capacity, kSiteListRoom), state.cursor);
        if (slot < 0)
            return false;
        order.where = kOrderInSite;
        order.listSlot = static_cast<uint16_t>(slot);
    }
    return true;
}

void FillDestination(const ThinkState& state, OrderRecord& order, int move, int x, int y) {
    const PartyRecord& party = state.parties[state.cursor];
    order.hasDestination = move ? 1 : 0;
    order.destX = static_cast<uint16_t>(move ? x : party.x);
    order.destY = static_cast<uint16_t>(move ? y : party.y);
}

int Issue(uint16_t type, int move, int x, int y, int targetX, int targetY, uint16_t carrier) {
    ThinkState& state = GetThinkState();
    OrderRecord& order = state.order;
    order = MakeOrder(state.cursor, type);
    if (!FillPosition(state, order))
        return 0;
    FillDestination(state, order, move, x, y);
    order.targetX = static_cast<uint16_t>(targetX);
    order.targetY = static_cast<uint16_t>(targetY);
    order.carrier = carrier;
    return ExecuteOrder(&order);
}

} // namespace

int IssueEndOrder() {
    ThinkState& state = GetThinkState();
    state.order = MakeOrder(state.cursor, kOrderEndPhase);
    return ExecuteOrder(&state.order);
}

int IssueMoveOrder(int x, int y) {
    return Issue(kOrderMove, 1, x, y, kOffMap, kOffMap, kNoIndex);
}

int IssueAttackOrder(int move, int x, int y, int targetX, int targetY) {
    const uint16_t weapon = ThinkParty().weapon;
    const bool fires = ThinkWeapon().classCode == kFireClassCode ||
                       (weapon >= kFirstBuiltInFireWeapon && weapon <= kLastBuiltInFireWeapon);
    return Issue(fires ? kOrderFire : kOrderBattle, move, x, y, targetX, targetY, kNoIndex);
}

int IssueDestroyOrder(int move, int x, int y, int targetX, int targetY) {
    return Issue(kOrderDestroy, move, x, y, targetX, targetY, kNoIndex);
}

int IssueOccupyOrder(int move, int x, int y) {
    return Issue(kOrderOccupy, move, x, y, kOffMap, kOffMap, kNoIndex);
}

int IssueRepairOrder(int move, int x, int y) {
    return Issue(kOrderRepair, move, x, y, kOffMap, kOffMap, kNoIndex);
}

int IssueStoreOrder(int move, int x, int y) {
    return Issue(kOrderStore, move, x, y, kOffMap, kOffMap, kNoIndex);
}

int IssueLoadOrder(int move, int x, int y, uint16_t carrier) {
    // The order check asks a load order for a target hex: the hex the party boards at.
    const PartyRecord& party = ThinkParty();
    const int boardX = move ? x : party.x;
    const int boardY = move ? y : party.y;
    return Issue(kOrderLoad, move, x, y, boardX, boardY, carrier);
}
