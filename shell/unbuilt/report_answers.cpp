// The program has no result report yet: the game's result is neither recorded nor reported. Its
// own code takes the place of this file.
#include "rules/game_result.h"

void SetGameResult(int) {}
void ShowGameEffect() {}
