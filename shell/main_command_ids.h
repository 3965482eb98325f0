/*
 * Numbers shared by the menu, the accelerators and OnMainCommand, which receives them from the low
 * word of WM_COMMAND's wParam. They must therefore fit 16 bits, and those from 40001 up exceed
 * 32767, so they must not pass through a signed 16-bit value. MDI child ids count up from 2950, so
 * a new command needs a number clear of that range.
 */
#pragma once
// Command ids of the main frame: menu 1000, accelerator table 300 and the tool window's buttons.

inline constexpr int IDM_NEW_GAME = 2002;
inline constexpr int IDM_OPEN_GAME = 2003;
inline constexpr int IDM_SAVE_GAME = 2004;
inline constexpr int IDM_SAVE_GAME_AS = 2005;
inline constexpr int IDM_PRODUCT_EDITOR = 2006;
inline constexpr int IDM_SETTINGS = 2007;
inline constexpr int IDM_EXIT = 2008;
inline constexpr int IDM_CLOSE_GAME = 2009;
inline constexpr int IDM_NEXT_PARTY = 2010;
inline constexpr int IDM_NEXT_SITE = 2011;
inline constexpr int IDM_ZOOM = 2012;
inline constexpr int IDM_CONDITIONS = 2013;
inline constexpr int IDM_END_PHASE = 2014;
inline constexpr int IDM_WEAPON_WINDOW = 2020;
inline constexpr int IDM_TERRAIN_WINDOW = 2021;
inline constexpr int IDM_NATION_WINDOW = 2022;
inline constexpr int IDM_TOOL_WINDOW = 2030;
inline constexpr int IDM_HQ_WINDOW = 2031;
inline constexpr int IDM_PARTY_TABLE = 2032;
inline constexpr int IDM_STATUS_TABLE = 2033;
inline constexpr int IDM_PARTY_INFO = 2034;
inline constexpr int IDM_TERRAIN_INFO = 2035;
inline constexpr int IDM_CASCADE = 2036;
inline constexpr int IDM_TILE = 2037;
inline constexpr int IDM_ARRANGE_ICONS = 2038;
inline constexpr int IDM_HELP_CONTENTS = 2040;
inline constexpr int IDM_HELP_RULES = 2041;
inline constexpr int IDM_HELP_COMMANDS = 2042;
inline constexpr int IDM_ABOUT = 2043;
// Handled by posting TKWM_GAME_OVER, so the closing report runs from the message queue, after the
// command that raised it has returned.
inline constexpr int IDM_GAME_OVER = 2901;
inline constexpr int IDM_NET_JOIN_SETUP = 40001;
// Opens the same editor as IDM_PRODUCT_EDITOR.
inline constexpr int IDM_PRODUCT_EDITOR2 = 40004;
inline constexpr int IDM_LABEL_WINDOW = 40006;
inline constexpr int IDM_CHAT = 40007;
inline constexpr int IDM_HEX_FRAME = 40008;
inline constexpr int IDM_HOME_PAGE = 40009;
inline constexpr int IDM_NET_HOST = 40010;
inline constexpr int IDM_NET_JOIN = 40011;
inline constexpr int IDM_AUTO_PLAY = 40012;
inline constexpr int IDM_BATTLE_TEST = 40013;
inline constexpr int IDM_PARTY_LABELS = 40014;
inline constexpr int IDM_SITE_LABELS = 40015;
inline constexpr int IDM_VICTORY_LABELS = 40016;
// Opens the same briefing as IDM_CONDITIONS, but does not recompute the sighting afterwards.
inline constexpr int IDM_BRIEFING = 40017;

// Resources of the main frame.
inline constexpr int IDR_MAIN_MENU = 1000;
inline constexpr int IDR_MAIN_ACCEL = 300;
inline constexpr int IDI_MAIN_ICON = 9000;
// The lParam of command 2009 that closes the game without asking.
inline constexpr long kCloseWithoutAsking = 0xFFFF;
