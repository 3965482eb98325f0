#pragma once
// The program's private window messages. Most are sent (SendMessage); the notes say which are
// posted.
#include "platform/win_types.h"

using TkMessage = unsigned int;

inline constexpr TkMessage TKWM_PUT_BOMBER = 1029;      // map canvas: draw the bomber pattern
inline constexpr TkMessage TKWM_REFRESH = 1124;         // information windows: repaint; wParam 1 = full
inline constexpr TkMessage TKWM_VIEW_MOVED = 1125;      // HQ map: the map view's viewport changed
inline constexpr TkMessage TKWM_SET_ORIGIN = 1126;      // map view frame: lParam = column + row * 65536
inline constexpr TkMessage TKWM_PHASE_CHANGED = 1134;   // child windows: wParam nation changed, lParam turn changed
inline constexpr TkMessage TKWM_CONTINUE_GAME = 1135;   // main frame: run the game flow on
inline constexpr TkMessage TKWM_GAME_OVER = 1136;       // main frame: the game has ended (posted by command 2901)
inline constexpr TkMessage TKWM_THINK_PROGRESS = 1137;  // think-progress window: wParam percent, -1 closes
inline constexpr TkMessage TKWM_SETTING_CHANGED = 1138; // main frame: wParam 1 = the options changed
inline constexpr TkMessage TKWM_SESSION_NOTIFY = 2025;  // host-selection dialog: wParam handler 1..5
inline constexpr TkMessage TKWM_NET_EVENT = 2026;       // main frame: a network event for the dispatcher
inline constexpr TkMessage TKWM_NET_REBIND = 2027;      // main frame: register TKWM_NET_EVENT again
inline constexpr TkMessage TKWM_CHAT_ENABLE = 2028;     // chat dialog: enable flag and mode
inline constexpr TkMessage TKWM_CHAT_CLOSE = 2029;      // chat dialog: save its window point and end
inline constexpr TkMessage TKWM_LOBBY_ALL_SET = 2030;   // condition dialog
inline constexpr TkMessage TKWM_LOBBY_HOST_SET = 2031;  // condition dialog
inline constexpr TkMessage TKWM_NET_GAME_START = 2032;  // main frame: answers 1
inline constexpr TkMessage TKWM_NET_BEGIN_GAME = 2033;  // main frame: begin the network game
inline constexpr TkMessage TKWM_LOBBY_RELOAD = 2034;    // current network dialog
inline constexpr TkMessage TKWM_FORCE_QUIT = 2035;      // main frame: quit without saving points or settings
inline constexpr TkMessage TKWM_NET_CLOSE_GAME = 2036;  // main frame: a peer was lost; close the game
inline constexpr TkMessage TKWM_START_TRANSFER = 2037;  // transfer wait dialog to itself (posted once)
inline constexpr TkMessage TKWM_EFFECT_DONE = 2038;     // picture-reveal timers to their window
inline constexpr TkMessage TKWM_NET_LAUNCHED = 2039;    // main frame: set up the session launched into; wParam 1 host (posted once)
