#pragma once
// A small game for orders: nation 2 is the computer on move in its action phase, nation 1 a
// person's enemy; every weapon takes a little from a battle, so both sides survive one.
#include <cstring>
#include <vector>

#include "model/game_arenas.h"
#include "rules/battle_seed.h"
#include "rules/order_record.h"
#include "rules/orders.h"
#include "rules/sighting.h"
#include "rules/think_armament.h"
#include "tests/rules/move_fixture.h"

class OrderTest : public MoveTest {
  public:
    void SetUp() override {
        MoveTest::SetUp();
        Header().nationOnMove = 2;
        for (uint16_t w = 1; w <= kSubmarine; ++w)
            for (int c = 0; c < 6; ++c)
                Weapon(w).defence[c] = 60;
        SetComputerActing(1);
        SetThinkArmament(0);
        SetBattleSeed(77);
        ComputeSighting(); // fog off: every nation sees every hex
    }
    // The game's blocks that orders change: header, sites, nations, cells, parties, statistics.
    std::vector<uint8_t> Snapshot() {
        std::vector<uint8_t> bytes(LockArenaA(), LockArenaA() + arena::kCellExtra);
        bytes.insert(bytes.end(), LockArenaB(), LockArenaB() + arena::kSettings);
        return bytes;
    }
    void Restore(const std::vector<uint8_t>& bytes) {
        std::memcpy(LockArenaA(), bytes.data(), arena::kCellExtra);
        std::memcpy(LockArenaB(), bytes.data() + arena::kCellExtra, arena::kSettings);
    }
    static OrderRecord Order(uint16_t party, uint16_t type, int targetX = 255, int targetY = 255) {
        OrderRecord order = MakeOrder(party, type);
        order.targetX = static_cast<uint16_t>(targetX);
        order.targetY = static_cast<uint16_t>(targetY);
        return order;
    }
    static OrderRecord WithDestination(OrderRecord order, int x, int y) {
        order.hasDestination = 1;
        order.destX = static_cast<uint16_t>(x);
        order.destY = static_cast<uint16_t>(y);
        return order;
    }
};
