#pragma once
// The program's window table: fourteen slots (13 is the main frame) with an open flag each,
// opening, closing and toggling by index, the refresh and phase broadcasts in their fixed orders,
// hiding the player's windows while another nation moves, the bracket around modal dialogs, and
// the application-active and game-over flags.
#include "platform/win_types.h"
#include "platform/win_window.h"
#include "shell/child_window_ids.h"

// How a window of the table is made: the window's own code supplies these at start-up; a
// window whose code this build lacks has none and is not made.
struct ChildWindowPart {
    // Registers the window's class (nullptr when it has none of its own).
    int (*registerClass)(HINSTANCE instance) = nullptr;
    // Makes the window: parent is the main frame for popups, the MDI client for MDI children,
    // the map view frame for the command window.
    HWND (*create)(HWND parent) = nullptr;
    // The tool window only: enables or disables its buttons.
    void (*enableButtons)(int enable) = nullptr;
};
void SetChildWindowPart(int index, ChildWindowPart part);

// The class names of indexes 0 to 11; nullptr for any other index.
const char* GetWinClassName(int index);
// Registers the classes of every window whose code is present, in the fixed order. 1, or 0 when
// a registration failed.
int RegisterChildClasses(HINSTANCE instance);
// Unregisters them again at the program's end.
void UnregisterChildClasses(HINSTANCE instance);
// Registers a class that a table window makes its own children of; the table unregisters only the
// windows' own classes, so such a class stays registered from an earlier start of this process.
int RegisterChildHelperClass(const WNDCLASS& wc);

// The slot's handle (nullptr when empty or out of range); the main frame and MDI client set theirs.
HWND GetChildWindow(int index);
void SetChildWindow(int index, HWND hwnd);
HWND GetMdiClientWindow();
void SetMdiClientWindow(HWND client);
// 1 when the slot holds a live window.
int IsChildWindow(int index);
int IsChildWindowOpenFlag(int index);

LRESULT SendChildMessage(int index, UINT msg, WPARAM wparam, LPARAM lparam);
void SendAllChildren(UINT msg, WPARAM wparam, LPARAM lparam);
void RefreshChild(int index);
void NotifyToolPhaseChanged();
void BroadcastPhaseChanged(int nationChanged, int turnChanged);

int OpenChildWindow(int index);
int CloseChildWindow(int index);
int ToggleChildWindow(int index);
int CloseGameWindows();
void OpenGameWindows();
void CloseInfoWindows();
void ShowChildWindow(int index, int showCommand);

// 1 while the tool window is shown (its window stays when it is hidden).
int IsToolOpen();
void ShowToolWindow(int show);
void EnableToolWindow(int enable);
// Around a modal dialog: 0 disables the tool window's buttons and hides the command window, 1
// undoes what the matching 0 did. In a local game nothing happens while the computer plays; in
// a network game (1, 1) does nothing unless the nation on move is played here.
void EnableToolAndCommand(int enable, int myTurnCheck);
void ShowCommandWindow(int show);

int IsMainFrameWindow(HWND hwnd);
int IsMainFrameIconic();
void RestoreMainFrame();
void SetAppActive(int active);

int SendGameOverIfSet();
void ClearGameOver();
int IsGameOverSet();

// Forgets every slot, flag and remembered state (the program's start, and tests).
void ResetChildWindowTable();
