#pragma once
// Helpers shared by the platform tests: a recording window class and a pump of the queue.
#include "platform/windows.h"

#include <string>
#include <vector>

struct RecordedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
};

// Every message the recording procedure received, in order.
std::vector<RecordedMessage>& Recorded();
// The messages of one kind, in order.
std::vector<UINT> RecordedIds();
// Registers "TestRecorderClass" (8 extra bytes) once.
const char* RecorderClass();
// Dispatches every waiting message without waiting; answers how many.
int PumpWaiting();
// Destroys every top-level window the test left and clears the queue and recordings.
void ResetPlatformState();

// What a person does with the Qt widgets of the native controls.
void ClickTab(HWND tab, int index);
void PickComboItem(HWND combo, int index);
void TypeIntoEdit(HWND edit, const char* cp932);
