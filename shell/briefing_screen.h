#pragma once
// The briefing screen: three 640 x 480 pages (news, mission, victory conditions) of the
// scenario's briefing text over their pictures, shown when a game starts and from the menu.
#include <string>

#include "platform/win_types.h"

class DibImage;
struct BriefingText;

// The briefing file of scenario 0 to 13 (map folder + title + ".txt"); empty for any other
// number, which has none.
std::string GetBriefingPath(int scenario);

// Where the screen stands: page 0 to 2 and the paragraph pair 0, 2 or 4 shown on it.
struct BriefingView {
    int page = 0;
    int pair = 0;
};
enum class BriefingMove { kStay, kStart, kBack };
// "次へ": the next pair with text on this page, else the next page; on the last page the game
// starts. "戻る": the previous pair, else the previous page; on the first view it backs out.
BriefingMove BriefingNext(BriefingView& view, const BriefingText& text);
BriefingMove BriefingBack(BriefingView& view);

// Draws the page into `image` (640 x 480): its picture, then its texts in black.
void PaintBriefingPage(HWND window, DibImage* image, const BriefingText& text, const BriefingView& view, int scenario);

// The modal screen over `window` for the scenario number's briefing; 1 when the person starts
// (or goes on), 0 when backing out. `savedGame` does not change what is shown.
int ShowBriefing(HWND window, int savedGame);
