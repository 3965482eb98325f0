#pragma once
// Test seams of the layer: tests (and headless runs) answer message boxes and dialogs from a
// script, drive the clock, fix the active state and see what would have been opened.
#include "platform/win_messages.h"

#include <functional>
#include <string>
#include <vector>

// Activation: the active window and the application's active state stay as given until
// released: Qt's activation and the activation of windows being shown are ignored (the
// program's own SetActiveWindow calls still act).
void ForceActiveState(HWND active_window, BOOL application_active);
void ReleaseForcedActiveState();
// The key state that GetKeyState and GetAsyncKeyState report for a virtual key.
void SetTestKeyState(int vk, BOOL down);

// The clock: in manual mode GetTickCount and timeGetTime move only when advanced (and by step
// on every read, so busy waits end at once); timers fall due by this clock.
void SetManualClock(BOOL manual, DWORD start_ms = 0);
void AdvanceClock(DWORD ms);
void SetClockStepPerRead(DWORD ms);

// Message boxes: each box shown takes the next scripted answer (a button id, or a function
// that gets text and caption and answers one) instead of waiting for a person. Every box shown
// is recorded.
struct MessageBoxRecord {
    std::string text;    // CP932
    std::string caption; // CP932
    UINT type;
    HWND owner;
    int answer;
};
void ScriptMessageBoxAnswer(int button_id);
void ScriptMessageBoxAnswer(std::function<int(const std::string& text, const std::string& caption)> answer);
const std::vector<MessageBoxRecord>& ShownMessageBoxes();
void ClearMessageBoxScript();

// Modal dialogs: each modal dialog, once initialised, takes the next scripted step: press a
// button (WM_COMMAND with BN_CLICKED from that control), or run a function inside the dialog.
// When the step leaves the dialog open, the dialog goes on running (it may take further steps).
void ScriptDialogPress(int control_id);
void ScriptDialogStep(std::function<void(HWND dialog)> step);
// A dialog that waits for something other than a person (a peer, a timer): it runs on, handling
// its messages and timers, until `until` answers true (asked again and again; it may advance the
// manual clock), then takes the next step; when the dialog ends by itself first, the wait ends
// with it.
void ScriptDialogWait(std::function<bool(HWND dialog)> until);
void ClearDialogScript();
// Number of scripted dialog steps not yet taken.
size_t PendingDialogSteps();

// The client rectangle the last PresentWindowNow put on the screen (empty when it put nothing).
RECT LastPresentedRect();

// Popup menus (TrackPopupMenu): the next one answers this command id (0: dismissed).
void ScriptPopupMenuAnswer(UINT command_id);

// Menus alive: the menus the layer keeps, and the Qt menus and menu items (actions) that the
// menu bars and popups shown so far hold; deletions waiting for the event loop are done first.
struct LiveMenuCounts {
    size_t menus;
    size_t qt_menus;
    size_t qt_items;
};
LiveMenuCounts CountLiveMenus();

// Headless runs: with scripted answers only, a message box without a scripted answer takes its
// Cancel (or only) button, a modal dialog whose script has run out while it still waits is
// ended with -1, and a file dialog without an answer is cancelled; each is reported on stderr.
// Nothing then waits for a person who is not there.
void SetScriptedAnswersOnly(BOOL only);
BOOL IsScriptedAnswersOnly();

// The common file dialogs: the next one answers this path (CP932), or is cancelled with "".
// A scripted save over an existing file asks the replace question as a message box (answered
// by the message box script: IDYES replaces).
void ScriptFileDialogAnswer(const std::string& path);
// The next file dialog answers the name as a person types it (UTF-8).
void ScriptFileDialogTypedAnswer(const std::string& utf8);

// Opening a file or web address with the desktop: recorded instead of opened while set.
void SetDesktopOpenRecording(BOOL record);
const std::vector<std::string>& RecordedDesktopOpens();

// Music, sounds and movies: while recording, every media control command and every wave sound
// is recorded instead of played; a device opens unless its file was named as failing, and a
// play with notification ends only when the test finishes it.
struct MediaCallRecord {
    std::string call;   // "open", "close", "play", "pause", "step", "window", "status", "where", "setaudio", "sound"
    std::string device; // "sequencer", "avivideo"; "wave" for sounds
    std::string file;   // the file opened or played (CP932); empty for the others
    DWORD flags;
    unsigned id;        // the device; 0 for sounds
};
void SetMediaRecording(BOOL record);
const std::vector<MediaCallRecord>& RecordedMediaCalls();
void ClearRecordedMediaCalls();
// Opens of this file (as given to the open) fail while recording.
void FailRecordedMediaOpen(const std::string& file);
// The play of the device ends: MM_MCINOTIFY with MCI_NOTIFY_SUCCESSFUL is posted to the window
// waiting for it. FALSE when no play of that device waits.
BOOL FinishRecordedPlay(unsigned id);

// Network play: the UDP port on which hosted sessions answer the broadcast search (a test uses
// a port of its own so that sessions of other runs on the machine stay out of its search).
void SetPlayDiscoveryPort(unsigned short port);
