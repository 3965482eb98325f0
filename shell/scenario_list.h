#pragma once
// The scenario list: "title2.bmp" cut into fourteen equal rows, one per built-in scenario. The
// row under the mouse is framed, a pressed row looks pressed, and a release on the row that was
// pressed chooses it; a right-button release cancels.
#include "platform/win_types.h"

class DibImage;

inline constexpr int kNoRow = -1;

// The row under (x, y) of a picture `width` wide with rows `rowHeight` high; kNoRow outside the
// fourteen rows (a picture whose height is not a multiple of 14 leaves pixels below them).
int ScenarioRowAt(int x, int y, int width, int rowHeight);

// What the mouse did, what the list shows and remembers, and what it answers.
enum class ScenarioMouse { kMove, kLeftDown, kLeftUp, kRightUp };
struct ScenarioListState {
    int shownRow = kNoRow;    // the framed or pressed row
    bool pressedLook = false; // the shown row looks pressed
    int pressedRow = kNoRow;  // the row the left button went down on
};
enum class ScenarioListAnswer { kNothing, kRedraw, kChoose, kCancel };
ScenarioListAnswer OnScenarioMouse(ScenarioListState& state, ScenarioMouse event, int row);

// The display image := the source image with the row framed in red (hover) or drawn pressed.
void DrawScenarioRow(HWND window, DibImage* display, DibImage* source, int row, bool pressed);

// The modal list over `owner`. 1 with a row chosen: the scenario number is its row and the
// current file path its map (map folder + title + ".vez"). 0 when cancelled, or when the
// picture cannot be loaded (after the bitmap error).
int ShowScenarioList(HWND owner);
