#pragma once
// The checks at the program's start and the small facts it keeps for its life: one copy only,
// a screen large enough, the program folder and the instance.
#include <string>

#include "platform/win_types.h"

// The name of the single-instance lock and of the main frame's window class.
inline constexpr const char* kMainFrameClassName = "Ze2001RoduRuvErizi";

// Another copy runs: nullptr (nothing is shown). Otherwise the held lock, kept until exit.
HANDLE CheckSingleInstance();

// Both the width is below 640 and the height below 480; a screen small in one direction only
// passes.
int IsScreenTooSmall(int width, int height);
// On a screen too small, asks whether to go on (string 11, captioned with the game title, Yes
// and No). 1 go on, 0 quit.
int AskScreenSize(int width, int height);
// AskScreenSize for the screen the program runs on.
int CheckScreenSize();

// The instance handle of the program.
void SetAppInstance(HINSTANCE instance);
HINSTANCE GetAppInstance();
// Keeps the command line text (it is not interpreted).
void StoreCommandLine(const std::string& commandLine);
const std::string& GetCommandLineText();
// The program folder (kept by the model from the executable's place), ending with the separator.
std::string GetModuleDir();

// 1 for the maximize system-command codes 0xF030 to 0xF03F.
int IsMaximizeCommand(unsigned int code);
