#pragma once
// The nation window: the nation on move's name, turn, funds and income, and for each of the 16
// site types its tile, the number it owns, the capacity and the movement groups it takes in.
// An MDI child of the window table that repaints only when the nation's sites or funds changed.
#include <cstdint>
#include <string>

#include "platform/win_types.h"

inline constexpr int kNationWindowWidth = 360;
inline constexpr int kNationWindowHeight = 600;
inline constexpr int kSiteTypeRows = 16;

// The movement groups of a site type's group word: "高空", "地上", "海上", " 低空" for bits 0x1,
// 0x2, 0x4, 0x8 in that order, joined; "なし" for none (CP932).
std::string MovementGroupText(uint16_t groupWord);
// The texts of the window: header line 0..3 ("国名", "ターン数", "軍事費", "収入" with values),
// and of site-type row i the name-and-count, capacity and movement lines (CP932).
std::string NationHeaderText(int line, int nation);
std::string SiteTypeRowText(int row, int line, int nation);
// The top-left of site-type row i's tile: left column x 23, right x 190, rows from y 60 by 60.
POINT SiteTypeRowPlace(int row);
// The sum of the 16 site counts the nation owns.
int NationSiteTotal(int nation);

int RegisterNationWinClass(HINSTANCE instance);
HWND CreateNationWindow(HWND mdiClient);
// Whether the last TKWM_REFRESH repainted the window (the tests' view of its decision).
int NationWindowRepaintCount();
