/*
 * Shows message boxes whose words come from the string table, and lends the same loading to other
 * windows. The box functions load their string through one helper that cuts it to a fixed buffer
 * size, join or wrap it, and hand it to MessageBox. Two of the loaders return a static buffer, so
 * their result is shared by all callers and is overwritten by the next call.
 */
#include "shell/message_boxes.h"

#include <vector>

#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_system.h"
#include "platform/win_window.h"
#include "shell/main_frame.h"
#include "shell/startup_checks.h"

namespace {
// Buffer sizes the texts are cut to, as the boxes have always shown them.
constexpr int kSharedBufferSize = 80;
constexpr int kInfoBufferSize = 179;
constexpr int kShortStringSize = 40;
// Room for 16 bytes of name and the closing null.
constexpr DWORD kComputerNameSize = 17;

// The size counts the closing null, so 40 leaves at most 39 bytes of text. The buffer starts
// zeroed, so a string that is not found comes back empty.
std::string LoadCut(UINT string_id, int size) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    LoadString(GetAppInstance(), string_id, buffer.data(), size);
    return std::string(buffer.data());
}
} // namespace

void ShowErrorBox(const char* caption, int code) {
    const std::string text = LoadCut(ErrorStringId(code), kSharedBufferSize);
    MessageBox(GetMainFrame(), text.c_str(), caption, MB_OK);
}

// Null counts as empty on either side, and no separator is put between the parts.
std::string FormatWarningText(const char* text, const char* string_text) {
    std::string result = text ? text : "";
    result += string_text ? string_text : "";
    return result;
}

// The size limit cuts the table string alone; the caller's text is shown in full.
void ShowWarningBox(HWND owner, UINT string_id, const char* caption, const char* text) {
    const std::string message = FormatWarningText(text, LoadCut(string_id, kShortStringSize).c_str());
    MessageBox(owner, message.c_str(), caption, MB_ICONEXCLAMATION);
}

int ShowInfoBox(HWND owner, UINT string_id, const char* caption) {
    const std::string text = LoadCut(string_id, kInfoBufferSize);
    return MessageBox(owner, text.c_str(), caption, MB_OK);
}

// Any answer but OK, a box that could not be shown included, becomes IDCANCEL, so callers have two
// values to handle.
int AskOkCancel(HWND owner, UINT string_id, const char* caption) {
    const std::string text = LoadCut(string_id, kShortStringSize);
    return MessageBox(owner, text.c_str(), caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK ? IDOK : IDCANCEL;
}

// Two calls in one expression give the same pointer, and both then read as the later string; copy
// the first if both are needed.
const char* LoadStringShared(UINT string_id) {
    static char shared[kSharedBufferSize];
    LoadString(GetAppInstance(), string_id, shared, kSharedBufferSize);
    return shared;
}

// The size test matters: with a size of 0 LoadString stores a pointer to the resource in the
// buffer and copies no text.
char* LoadStringTo(UINT string_id, char* buffer, int size) {
    if (buffer && size > 0) LoadString(GetAppInstance(), string_id, buffer, size);
    return buffer;
}

std::string ChooseComputerName(bool known, const char* name) {
    return known && name && name[0] ? std::string(name) : Utf8ToCp932("コンピュータ名");
}

// The name is read into a local buffer and the static one is filled again on each call, from
// either the machine's name or the fallback.
const char* GetLocalComputerName() {
    static char name[kComputerNameSize];
    char found[kComputerNameSize] = {};
    DWORD size = kComputerNameSize;
    const bool known = GetComputerName(found, &size) != FALSE;
    CopyCp932ToBuffer(ChooseComputerName(known, found), name, sizeof name);
    return name;
}

// Pair each on with one off: a second on would keep the hourglass itself as the cursor to put
// back. An off with nothing kept shows the arrow.
void SetWaitCursor(int on) {
    static HCURSOR kept = nullptr;
    if (on) {
        kept = SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_WAIT)));
    } else {
        SetCursor(kept ? kept : LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW)));
        kept = nullptr;
    }
}
