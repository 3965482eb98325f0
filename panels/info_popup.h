#pragma once
// What the two small information popups (selected party, selected terrain) share: their class,
// their window sized for a client area, and their texts drawn in the 12-pixel gothic face; and
// what they share with the information MDI windows: their classes, making and closing them.
#include <vector>

#include "panels/party_info.h"
#include "platform/win_window.h"

// Registers a popup class of the window table's `index`, or of that name (arrow cursor, no
// background brush).
int RegisterInfoPopupClass(HINSTANCE instance, int index, WNDPROC proc);
int RegisterInfoPopupClass(HINSTANCE instance, const char* className, WNDPROC proc);
// A visible popup of that class at (0, 0) with a client area of width x height.
HWND CreateInfoPopup(HWND owner, int index, const char* title, DWORD style, int width, int height);
HWND CreateInfoPopup(HWND owner, const char* className, const char* title, DWORD style, int width, int height);
// The popup's background picture; a missing one shows "Load error" (with the caption) and
// answers null.
HBITMAP LoadPopupBackground(HWND popup, int id, HPALETTE* palette, const char* caption = "HQ");
// The texts at their top-left points, in their colours, on a transparent background.
void DrawInfoTexts(HDC dc, const std::vector<InfoText>& texts);
// The close box of a popup or an information MDI window: its place is stored as closed and the
// window goes.
void CloseInfoWindow(int index);
// At destruction: a minimised window stores that state, any other its place.
void KeepInfoWindowPlace(HWND window, int index);
// Registers the class of an information MDI window of the table's `index`: arrow cursor, the face
// colour as background, 4 extra bytes.
int RegisterInfoMdiClass(HINSTANCE instance, int index, WNDPROC proc, int icon, UINT style);
// Makes the MDI window with its title string at the default place, shown minimised without
// activation when its kept state is iconic; null when it cannot be made.
HWND CreateInfoMdiWindow(HWND mdiClient, int index, int titleString, DWORD style, int width, int height);
// What the size limits of an information MDI window follow: the MDI client's client rectangle
// and the window's top-left in it.
struct MdiPlace {
    RECT client;
    POINT corner;
};
MdiPlace GetMdiPlace(HWND window);
