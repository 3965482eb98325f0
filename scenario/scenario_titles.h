#pragma once
// The fourteen built-in scenarios in the order of the scenario list's rows. Each title is also
// the name of the scenario's map file (".vez") and briefing file (".txt") in the map folder.

inline constexpr int kScenarioCount = 14;
// The scenario number while no row is chosen.
inline constexpr int kNoScenario = 20;

// The title of row 0 to 13 (UTF-8, as the file names are); nullptr for any other number.
const char* GetScenarioTitle(int row);
