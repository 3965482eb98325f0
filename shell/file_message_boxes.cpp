// The file routines' messages (scenario/file_error_box.h) as the program's message boxes.
#include "platform/codec/cp932.h"
#include "scenario/file_error_box.h"
#include "shell/main_frame.h"
#include "shell/message_boxes.h"

void ShowFileErrorBox(int stringId, const char* caption) {
    const std::string cp932 = caption != nullptr ? Utf8ToCp932(caption) : std::string();
    // ShowErrorBox is given the number counted from kErrorStringBase, so the base comes off the
    // string id here. A null caption stays null instead of becoming an empty one.
    ShowErrorBox(caption != nullptr ? cp932.c_str() : nullptr, stringId - static_cast<int>(kErrorStringBase));
}

void ShowFileWarningBox(const char* path, int stringId) {
    // A null path leaves the text empty.
    const std::string text = path != nullptr ? Utf8ToCp932(path) : std::string();
    ShowWarningBox(GetMainFrame(), static_cast<UINT>(stringId), nullptr, text.c_str());
}
