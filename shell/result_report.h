#pragma once
// The game result report "GameEffectDialogBox" (caption "戦果報告"): page 0 the result table of
// the four nations, pages 1 to 7 the turn statistics as graphs that grow a turn every 100 ms,
// page 8 the ending picture; the win or lose fanfare at the first paint. Also the recorded game
// result and the verdict (SetGameResult and ShowGameEffect are declared in rules/game_result.h).
#include "platform/win_types.h"
#include "scenario/game_result_report.h"

class DibImage;

// The recorded result: 0 none, 1 the player won, 2 the player lost.
int GetRecordedGameResult();
// The report's view of the running game.
ResultInputs ReadResultInputs();
// 1 when the player won, 0 when it lost.
int GetGameVerdict();
// 1 while the report runs (the main frame then ignores activation changes).
int IsGameEffectShowing();

// The report's pages are 640 x 400.
inline constexpr int kReportPageWidth = 640;
inline constexpr int kReportPageHeight = 400;
inline constexpr int kReportLastPage = 8;

// Draws page 0 to 8 into `image` without the graphs' lines; `ending` is the ending picture.
void PaintReportPage(HWND window, DibImage* image, int page, DibImage* ending);
// The lines of graph page 1 to 7 from turn `first` to `last`, the human player's on top.
void DrawAllGraphs(HWND window, DibImage* image, int page, int first, int last);
