#pragma once
// The four lines that name the moment of a saved game: date, time, turn and the nation on move.
// Saving does not write them: a saved game's comments are the map's own.
#include <ctime>
#include <string>

// "日　付 : 2026/12/19 \n時　間 : 12:34:56 \nターン : 7 \n担当国 : Red" (CP932): the labels are the
// string table's, each read with at most 9 bytes; a nation on move outside 1 to 4 reads "Blue".
std::string BuildGameInfoText(const std::tm& local, int turn, int nationOnMove);
