#pragma once
// The multiple-document frame: the MDI client window and its children.
#include "platform/win_messages.h"

// The MDI client is made with CreateWindowEx("MDICLIENT", ..., WS_CHILD ..., frame, id,
// instance, &CLIENTCREATESTRUCT).
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};
inline constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;

// WM_MDICREATE's argument.
struct MDICREATESTRUCT {
    const char* szClass;
    const char* szTitle;
    HINSTANCE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};

// WM_MDITILE arguments
inline constexpr WPARAM MDITILE_VERTICAL = 0x0000;
inline constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;

LRESULT DefFrameProc(HWND frame, HWND mdi_client, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Ctrl+F4 closes and Ctrl+F6 moves to the next MDI child; answers TRUE when it took the key.
BOOL TranslateMDISysAccel(HWND mdi_client, const MSG* msg);
HWND CreateMDIWindow(const char* class_name, const char* title, DWORD style, int x, int y, int width, int height,
                     HWND mdi_client, HINSTANCE instance, LPARAM lparam);
