#pragma once
// Music, wave sounds and movies. The media control calls drive two device types: "sequencer"
// plays Standard MIDI Files through a General MIDI synthesiser, "avivideo" shows a movie in a
// child window of its own. Each command waits until it is done except a play: with MCI_NOTIFY
// the device posts MM_MCINOTIFY (wParam a MCI_NOTIFY_ code, lParam the device id) to the
// window given as callback when the play ends or is cut short. Without a sound card everything
// runs silently and nothing waits for a device that is not there.
#include "platform/win_types.h"

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;
using DWORD_PTR = uintptr_t;

// The end of a play asked for with MCI_NOTIFY.
inline constexpr UINT MM_MCINOTIFY = 953;
inline constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 1; // played to its end
inline constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 2; // another play with notification took its place
inline constexpr WPARAM MCI_NOTIFY_ABORTED = 4;    // stopped, paused or closed first

// Commands.
inline constexpr UINT MCI_OPEN = 0x0801;
inline constexpr UINT MCI_CLOSE = 0x0802;
inline constexpr UINT MCI_PLAY = 0x0803;
inline constexpr UINT MCI_PAUSE = 0x0804;
inline constexpr UINT MCI_STEP = 0x0805;
inline constexpr UINT MCI_STATUS = 0x0806;
inline constexpr UINT MCI_WHERE = 0x0807;
inline constexpr UINT MCI_WINDOW = 0x0808;
inline constexpr UINT MCI_SETAUDIO = 0x0809;

// Flags of every command.
inline constexpr DWORD MCI_NOTIFY = 0x00000001;
inline constexpr DWORD MCI_WAIT = 0x00000002;
// MCI_OPEN.
inline constexpr DWORD MCI_OPEN_TYPE = 0x00000010;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x00000020;
inline constexpr DWORD MCI_ANIM_OPEN_WS = 0x00000040;     // the movie window gets dwStyle
inline constexpr DWORD MCI_ANIM_OPEN_PARENT = 0x00000080; // the movie window's parent is hWndParent
// MCI_PLAY.
inline constexpr DWORD MCI_FROM = 0x00000010;
inline constexpr DWORD MCI_DGV_PLAY_REVERSE = 0x00000100;
// MCI_STATUS: dwItem names what is asked.
inline constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
inline constexpr DWORD MCI_ANIM_STATUS_HWND = 0x4001;
// MCI_WINDOW.
inline constexpr DWORD MCI_ANIM_WINDOW_STATE = 0x00000100;
// MCI_WHERE: the movie's own size.
inline constexpr DWORD MCI_ANIM_WHERE_SOURCE = 0x00000100;
// MCI_SETAUDIO.
inline constexpr DWORD MCI_SET_ON = 0x00000100;
inline constexpr DWORD MCI_SET_OFF = 0x00000200;
// MCI_STEP.
inline constexpr DWORD MCI_ANIM_STEP_FRAMES = 0x00000100;
inline constexpr DWORD MCI_ANIM_STEP_REVERSE = 0x00000200;

// Answers: 0 is success.
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 0x101;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 0x102;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 0x103; // no such device type
inline constexpr MCIERROR MCIERR_DEVICE_NOT_READY = 0x104;    // no synthesiser or media back end
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 0x105;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 0x106; // missing, truncated or damaged
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 0x107;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 0x108;

struct MCI_GENERIC_PARMS {
    DWORD_PTR dwCallback; // the window that gets MM_MCINOTIFY
};
struct MCI_OPEN_PARMS {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;    // out: the device opened
    const char* lpstrDeviceType;
    const char* lpstrElementName; // the file (CP932)
    const char* lpstrAlias;
};
struct MCI_ANIM_OPEN_PARMS {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;
    const char* lpstrDeviceType;
    const char* lpstrElementName;
    const char* lpstrAlias;
    DWORD dwStyle;
    HWND hWndParent;
};
struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom; // milliseconds for the sequencer, frames for a movie
    DWORD dwTo;
};
struct MCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD dwItem;
    DWORD dwTrack;
};
struct MCI_ANIM_WINDOW_PARMS {
    DWORD_PTR dwCallback;
    HWND hWnd;
    UINT nCmdShow;
    const char* lpstrText;
};
struct MCI_ANIM_RECT_PARMS {
    DWORD_PTR dwCallback;
    RECT rc;
};
struct MCI_DGV_SETAUDIO_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwItem;
    DWORD dwValue;
};
struct MCI_ANIM_STEP_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrames;
};

MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parms);
// The id of the first open device of the type (or of the alias); 0 when none is open.
MCIDEVICEID mciGetDeviceID(const char* device_type);

// Wave sounds: one plays at a time, a new one cuts the last short. SND_SYNC returns when the
// sound has ended (at once without a sound card); SND_ASYNC returns at once. A null name stops
// the sound playing. A missing, truncated or damaged file plays nothing (with or without
// SND_NODEFAULT: there is no system sound to fall back on). FALSE when nothing was played.
inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
BOOL sndPlaySound(const char* name, UINT flags);
