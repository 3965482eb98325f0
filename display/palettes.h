#pragma once
// The game palette and colour tables. Every game picture shares one layout: indices 0-9 and
// 246-255 the 20 static system colours, 10-245 the game colours of "ter32.bmp". The palette is
// rebuilt at every whole-map prerender and after the opening: take the current one from
// SelectGamePalette or GetGamePalette, never keep a handle.
#include "platform/gdi_types.h"

// Fills the game colour table from "ter32.bmp" in the program folder (entries 0-254; 255 stays
// black), builds the game palette, then fills the mini-map table from "news.bmp". Entry 255 is
// black in the table only: on screen index 255 is the system's white, as pictures reach windows
// by index through the game palette, and a white fill by colour finds the game colours' own
// white (245), never the key colour 255 of dialog pictures.
void LoadGamePalettes(HWND window);
// The same with the colours of the given picture and no mini-map table.
void LoadGamePaletteFile(HWND window, const char* path);
// Builds the game palette from the game colour table and the system's static colours, selects
// and realises it in the window's DC.
void CreateGamePalette(HWND window);
int DeleteGamePalette(); // 0 when there is none
// Selects the game palette into the DC (foreground) and realises it; 0 for a null DC or no palette.
int SelectGamePalette(HDC dc);
int RealizeGamePalette(HDC dc);
HPALETTE GetGamePalette();
const RGBQUAD* GetGameColorTable();    // 256 entries
const RGBQUAD* GetMiniMapColorTable(); // 256 entries
// Realises a palette of 256 black entries once, clearing the system palette's game colours.
void ResetSystemPalette();
// Nation colour as a palette index: 0 black, 1 Blue, 2 Red, 3 Green, 4 Yellow, 5 neutral,
// 6 grey, 7 white. A number outside 0..7 answers black.
COLORREF GetNationColor(int number);

// Flags of the game palette's entry i.
BYTE GamePaletteFlags(int index);
