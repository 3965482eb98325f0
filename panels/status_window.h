#pragma once
// The status table: five chart pages comparing the four nations (sites per category, income,
// visible forces, kills, losses), chosen by five picture buttons. An MDI child of the window table.
#include "platform/win_types.h"

inline constexpr int kStatusPageButton = 20033; // + page
inline constexpr int kStatusLegendBitmap = 8794;
inline constexpr int kStatusButtonBitmap = 8700;     // + page
inline constexpr int kStatusCurrentButtonBitmap = 8708; // + page

int RegisterProgressWinClasses(HINSTANCE instance);
HWND CreateProgressWindow(HWND mdiClient);
// The page shown (program-wide, 0 at the start).
int GetStatusPage();
