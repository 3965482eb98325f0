#pragma once
// The environment settings dialog (116): four tab pages that edit a working copy of option
// bytes 0 to 16; OK and Apply copy it back and tell the main frame whether anything changed.
#include "platform/win_types.h"
#include "shell/settings.h"

inline constexpr int kConfigPageCount = 4;
inline constexpr int kConfigEditedBytes = 17; // option bytes 0 to 16

// Runs the dialog over the frame; 1 after OK, 2 after Cancel.
int SetConfig(HWND frame);

// Which greyable controls are enabled for the working copy.
struct ConfigEnabling {
    bool sceneKind;    // 3611, 3612: while byte 0 is 1
    bool otherBattles; // 3613: while byte 0 is 1
    bool labelSize;    // 3626, 3627: while any of bytes 5 to 7 is 1
    bool dockAlign;    // 3631 to 3633: while byte 9 is 1
};
ConfigEnabling GetConfigEnabling(const OptionFlags& work);

// Copies the edited bytes of work into live; 1 when any of them differed.
int ApplyOptions(const OptionFlags& work, OptionFlags* live);

// The page window of the open dialog (tests drive its controls); nullptr when none is open.
HWND GetConfigPage(int page);
