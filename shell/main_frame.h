#pragma once
// The main frame: the program's top-level multiple-document window, its class, its MDI client,
// its window procedure and the helpers its commands and messages use.
#include "platform/win_types.h"
#include "shell/main_menu_state.h"

// Registers the main frame's class; 1/0.
int RegisterMainClass(HINSTANCE instance);
// Makes the main frame (titled with the game title) and its MDI client, keeps it in window slot
// 13 and places it from its window point. 1, or 0 when the frame or its client is missing.
int CreateMainFrame(HINSTANCE instance, int showCommand);
HWND GetMainFrame();
HWND GetMdiClient();
// The window timer of the turn alarm: each tick flashes the frame's caption.
inline constexpr UINT_PTR kAlarmTimer = 0x7777;
LRESULT MainFrameWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Sets the items of the frame's menu from the game's state.
void UpdateMainMenu(HMENU menu);
// What the menu's state depends on, read from the game and the windows now.
MainMenuInputs CurrentMainMenuInputs();

// Ends the running game: the theme music, the map view closes, the state words, the network
// mode, the game-over flag and the computer's play reset, the think-progress window closes.
void CloseGame();
// Ends a main frame that is still there when the start-up fails after making it: its last work
// runs without writing the settings or posting a quit message.
void DiscardMainFrame();
// Sends the force-quit message to the main frame: the program ends without saving its window
// points or settings. 1.
int SendForceQuit();
// Deletes the prerendered images "temp.bml" and "temp.bms" and the received map "temp.vez"
// of the program folder when they are there.
void DeleteTempImages();
void DeleteTempMap();
// Gives the window the shared user-interface font (when it exists).
void SetUiFont(HWND hwnd);
// Opens the help page (program folder + "help/index.htm") with the desktop.
void ShowHelp(HWND frame);
void GetMainClientSize(int* width, int* height);
// Checks menu item 40008 from option byte 21; flips both.
void InitHexFrameMenu(HWND frame);
void ToggleHexFrame(HWND frame);
