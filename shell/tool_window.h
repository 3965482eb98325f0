#pragma once
// The tool window: a small floating popup with the turn, an icon for the nation on move and the
// phase, and 14 picture buttons that mostly send the main frame's own commands.
#include "platform/win_types.h"

inline constexpr const char* kToolWindowClass = "VqToolWinClass";
inline constexpr int kToolButtonFirst = 3100;
inline constexpr int kToolButtonCount = 14;
inline constexpr int IDC_TOOL_NEXTPARTY = 3100;
inline constexpr int IDC_TOOL_NEXTSITE = 3101;
inline constexpr int IDC_TOOL_HQ = 3106;
inline constexpr int IDC_TOOL_ZOOMIN = 3107;
inline constexpr int IDC_TOOL_ZOOMOUT = 3108;
inline constexpr int IDC_TOOL_WEAPON = 3111;
inline constexpr int IDC_TOOL_TERRAIN = 3112;
inline constexpr int IDC_TOOL_PHASEEND = 3113;
// The phase-end button's second set of pictures (production phase).
inline constexpr int kToolPhaseEndProduction = 3114;
inline constexpr int kToolBackgroundBitmap = 8100;
inline constexpr int kPhaseIconBitmap = 136;
inline constexpr int kToolClientWidth = 152;
inline constexpr int kToolClientHeight = 176;

int RegisterToolWindowClass(HINSTANCE instance);
// Makes the tool window owned by the main frame (the window table calls it).
HWND CreateToolWindow(HWND owner);
LRESULT ToolWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// 1 (32-pixel cells) shows the zoom-out button, else the zoom-in button.
void ShowZoomButton(int zoom_flag);
// Every button on or off; switching them on shows the zoom button the view needs.
void EnableToolButtons(int enable);
// The next-party and next-site buttons only.
void EnableSearchButtons(int enable);
// In a network game only the nation played here may press (HQ, weapon and terrain always can);
// in every game the pending phase end is forgotten.
void UpdateToolButtonsForNation();
int IsPhaseEndPending();
void ClearPhaseEndPending();

// Sound of a press: "button.wav" (PlayButtonSound) unless another player is put in its place;
// nullptr plays nothing.
using ButtonSoundPlayer = void (*)();
void SetButtonSoundPlayer(ButtonSoundPlayer player);

// The column of the phase icon for a phase word.
int PhaseIconColumn(int phase);
// The phase icon's place in picture 136; false when the nation is not 1 to 4.
bool PhaseIconSource(int nation, int phase, RECT* source);
// The picture of a button in that item state (ODS_ bits) and phase: pressed, else disabled, else normal.
int ToolButtonPicture(int id, UINT item_state, int phase);
// Whether the button may be pressed during the turn of the nation on move.
bool ToolButtonEnabledForTurn(int id, bool single_game, bool played_here);
// Whether a press of the phase-end button is taken.
bool PhaseEndAccepted(bool single_game, bool played_here, bool net_busy);
