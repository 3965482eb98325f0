#pragma once
// Hands the window table the windows this program has code for: the tool window and the command
// window (made with the map view). Called once before the child classes are registered.
void InstallProgramWindows();
