#pragma once
// Think letters on a tiny map: nation 2 thinks, nation 1 is its enemy. Kinds of weapon are made
// from the tiny map's weapons with the words the letters read (category group, class code, supply
// and ability flags, cargo capacity, carriable-by flags), and a letter runs on one party with
// the parameter bytes of its command.
#include <cstdint>
#include <cstring>

#include "rules/hex_geometry.h"
#include "tests/think/think_fixture.h"
#include "think/think_letter_handlers.h"

// Words of a weapon kind the letters read.
struct LetterKind {
    uint16_t base = kTank;        // movement and target class from this tiny-map weapon
    uint16_t group = 0;           // category group
    uint16_t classCode = 17;
    uint16_t supply = 0;          // supply flags
    uint16_t ability = 0;
    uint16_t capacity = 0;        // cargo capacity
    uint16_t carriableBy = 0;
};

// Weapon indices of the kinds the tests make (free rows of the tiny map's table).
enum LetterWeapon : uint16_t {
    kKindA = 20,
    kKindB = 21,
    kKindC = 22,
    kKindD = 23,
};

class LetterTest : public ThinkTest {
  public:
    static constexpr uint16_t kNoOrder = 0xFFFF;

    uint16_t Kind(uint16_t index, const LetterKind& kind) {
        WeaponRecord& w = Weapon(index);
        w = Weapon(kind.base);
        w.categoryGroup = kind.group;
        w.classCode = kind.classCode;
        w.handling = kind.supply;
        w.ability = kind.ability;
        w.capacity = kind.capacity;
        w.carriableBy = kind.carriableBy;
        return index;
    }
    // Runs `handler` on `party` as the think step would, with parameter bytes 2, 3 and 4.
    int Run(int (*handler)(), uint16_t party, uint8_t byte2 = 0, uint8_t byte3 = 0, uint8_t byte4 = 0) {
        Focus(party);
        Think().command = ThinkCommandRecord{'A', 1, {byte2, byte3, byte4}, 0};
        Think().order = OrderRecord{};
        Think().order.type = kNoOrder;
        return handler();
    }
    // An n x n map of plain in place of the fixture's, with the fixture's game on it again.
    void MakeGame(int n) {
        MakeMap(n, 1);
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        Header().phase = 5;
        Header().gameStarted = 1;
        Header().viewingNation = 1;
        Header().nationOnMove = 2;
        ComputeSighting();
    }
    // Takes a party off the map and frees its record wholly, so a later AddParty starts afresh.
    void RemoveParty(uint16_t u) {
        PartyRecord& party = Party(u);
        if (party.x < kMapGrid && party.y < kMapGrid && Cell(party.x, party.y).party == u)
            Cell(party.x, party.y).party = kNoIndex;
        std::memset(&party, 0, sizeof party);
        party.weapon = kNoIndex;
    }
    // MakeGame with the HQs of the thinking nation 2 and of its enemy 1.
    void MakeGame(int n, int ownX, int ownY, int enemyX, int enemyY) {
        MakeGame(n);
        SetHq(2, ownX, ownY);
        SetHq(1, enemyX, enemyY);
    }
    int Distance(uint16_t u, int x, int y) {
        return HexDistance(Party(u).x, Party(u).y, x, y);
    }
    const OrderRecord& Issued() { return Think().order; }
    // The party's destination in the order it was given (its own hex without a move).
    bool IssuedTo(uint16_t type, int x, int y) {
        return Issued().type == type && Issued().destX == x && Issued().destY == y;
    }
    void SetHq(int nation, int x, int y) {
        Nation(nation).hqX = static_cast<uint16_t>(x);
        Nation(nation).hqY = static_cast<uint16_t>(y);
    }
};
