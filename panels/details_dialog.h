#pragma once
// What the party details and weapon details dialogs share as windows: the page picture they are
// sized around, their texts drawn, and OK.
#include <cstdint>
#include <vector>

#include "panels/party_details.h"
#include "platform/win_types.h"

// Loads the page picture, makes the dialog its size plus the dialog frame and caption, moves OK
// to (394, height - 30) and centres the dialog on the screen; answers the picture's size
// (`fallback` when it is missing).
SIZE OpenDetailsPage(HWND dialog, int picture, SIZE fallback, HBITMAP* page, HPALETTE* palette);
// Deletes the page picture (its WM_DESTROY).
void CloseDetailsPage(HBITMAP* page, HPALETTE palette);
// The page picture at (0, 0), the weapon's picture (front view over the backdrop of its target
// class) at (30, 8), then the texts (point texts at their top-left, box texts centred).
void DrawDetailsPage(HDC dc, HBITMAP page, uint16_t weapon, const std::vector<DetailsText>& texts);
// OK or Escape ends the dialog with 0; true when the command was one of them.
bool EndDetailsOnOk(HWND dialog, WPARAM wparam);
