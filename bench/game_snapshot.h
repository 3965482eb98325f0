#pragma once
// A copy of the game-state blocks a benchmark restores before every timed pass.
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/game_arenas.h"

struct GameSnapshot {
    std::vector<uint8_t> a;
    std::vector<uint8_t> b;
    void Take() {
        a.assign(LockArenaA(), LockArenaA() + arena::kCellExtra);
        b.assign(LockArenaB(), LockArenaB() + arena::kSettings);
    }
    void Restore() const {
        std::memcpy(LockArenaA(), a.data(), a.size());
        std::memcpy(LockArenaB(), b.data(), b.size());
    }
};
