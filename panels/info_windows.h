#pragma once
// Hands the information windows to the program's window table.

void InstallInfoWindows();
