// The file routines' messages over the main frame: the string-table text of a file error, with
// the failing routine as the caption, or the path followed by the text.
#include "scenario/file_error_box.h"

#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "shell/main_frame.h"
#include "shell/message_boxes.h"

void ShowFileErrorBox(int stringId, const char* caption) {
    const std::string text = LoadStringShared(static_cast<UINT>(stringId));
    const std::string title = caption != nullptr ? Utf8ToCp932(caption) : std::string();
    MessageBox(GetMainFrame(), text.c_str(), title.c_str(), MB_OK);
}

void ShowFileWarningBox(const char* path, int stringId) {
    ShowWarningBox(GetMainFrame(), static_cast<UINT>(stringId), "", path != nullptr ? path : "");
}
