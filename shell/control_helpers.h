#pragma once
// The tooltip wrapper of the command window and child controls made with a common style.
#include "platform/win_types.h"

class ToolTip {
public:
    // Makes the tooltip window owned by owner.
    ToolTip(HINSTANCE instance, HWND owner);
    // Gives the window its tip (the window is both the tool and its id); 0 without a tip window.
    int AddTool(HWND window, const char* text);
    int IsValid() const { return valid_; }
    HWND GetTipWindow() const { return tip_; }

private:
    int valid_ = 0;
    HWND tip_ = nullptr;
};

// A child push button without text: WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | style.
HWND CreateButtonControl(HWND parent, int id, int x, int y, int width, int height, DWORD style);
// The same with a text, in the font when one is given.
HWND CreateTextButton(HWND parent, int id, int x, int y, int width, int height, DWORD style, const char* text,
                      HFONT font);
