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
// Registers a class of the given name and procedure once; answers the name.
const char* TestClass(const char* name, WNDPROC proc);
// A window of a class (style WS_POPUP unless given) at (0, 0) with the given size.
HWND MakeTestWindow(const char* class_name, DWORD style, int width, int height);
// Dispatches every waiting message without waiting; answers how many.
int PumpWaiting();
// Destroys every top-level window the test left and clears the queue and recordings.
void ResetPlatformState();

// What a person does with the Qt widgets of the native controls.
void ClickTab(HWND tab, int index);
void PickComboItem(HWND combo, int index);
void TypeIntoEdit(HWND edit, const char* cp932);
