#pragma once
// Sets each nation's HQ hex to its capital's hex (rules/load_normalise.cpp); the
// first-turn site refresh calls it once the sites of absent nations have turned neutral.
void SetCapitalPositions();
