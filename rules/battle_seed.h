#pragma once
// The seed of the last battle. In a network game the machine that acts for the nation on move
// fixes it and it travels inside the order; every machine seeds the game generator with it before
// the battle, so all of them draw the same numbers.
#include <cstdint>

// The seed of the last battle (kept between battles).
uint32_t GetBattleSeed();
// Sets the seed, as the receiver of an order does with the value the order carried.
void SetBattleSeed(uint32_t seed);

// The seeding rule of every battle. In a game on this machine it does nothing (battles draw from
// the standard generator). In a network game the acting machine takes a new seed from the clock:
// the host when the nation on move is played by a person here or by the computer, any other
// machine when the nation on move is played by a person here; then the game generator is seeded
// with the seed.
void SeedBattleRandom();
