#pragma once
// The parts of the settings the shell's windows read and write: option bytes, window points
// and the three stored window sizes.
#include "platform/win_types.h"

// Option bytes by number.
inline constexpr int kOptionPartyLabels = 5;
inline constexpr int kOptionSiteLabels = 6;
inline constexpr int kOptionVictoryLabels = 7;
inline constexpr int kOptionDocking = 9;
inline constexpr int kOptionDockAlignment = 10;
inline constexpr int kOptionCommandCorner = 11;
inline constexpr int kOptionScrollWidth = 17;
inline constexpr int kOptionHexFrame = 21;

int GetOptionByte(int index);
void SetOptionByte(int index, int value);

struct StoredWindowPoint {
    int x;
    int y;
    int state;
};
StoredWindowPoint GetStoredWindowPoint(int index);
void SetStoredWindowPoint(int index, StoredWindowPoint point);

// The stored sizes: the main frame ("VqWinSize"), the map view frame ("ViewWinSize") and the
// party table ("PartyTblSize").
enum StoredSizeKind { kMainFrameSize, kViewFrameSize, kPartyTableSize };
SIZE GetStoredSize(StoredSizeKind kind);
void SetStoredSize(StoredSizeKind kind, SIZE size);

// Reads the settings when the main frame is made (0: the start cannot go on) and writes them
// when it goes.
int LoadShellSettings();
void SaveShellSettings();
// The registry key and value the install path is recorded under.
inline constexpr const char* kInstallPathKey = "Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO";
// 1 when the registry knows where the game is installed (opened for reading only).
int InstallPathKnown();
