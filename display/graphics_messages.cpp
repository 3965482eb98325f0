/*
 * Shows message boxes for the graphics code, converting UTF-8 to CP932 on the way out and
 * string-table text from CP932 to UTF-8 on the way in.
 */
#include "display/graphics_messages.h"

#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"

void ShowGraphicsMessage(const std::string& text, const char* caption, GraphicsIcon icon) {
    UINT type = MB_OK;
    if (icon == GraphicsIcon::Warning) type |= MB_ICONEXCLAMATION;
    if (icon == GraphicsIcon::Error) type |= MB_ICONHAND;
    const std::string t = Utf8ToCp932(text);
    const std::string c = Utf8ToCp932(caption != nullptr ? caption : "");
    // A null caption is passed on as null, so Windows supplies its default title.
    MessageBox(nullptr, t.c_str(), caption != nullptr ? c.c_str() : nullptr, type);
}

std::string GraphicsErrorText(int string_id) {
    char buffer[512];
    if (string_id < 0 || LoadString(nullptr, static_cast<UINT>(string_id), buffer, sizeof(buffer)) <= 0) return {};
    return Cp932ToUtf8(buffer);
}

void ShowGraphicsErrorBox(const char* caption, int code) {
    // Code 5 shows string 21905; a missing string gives an empty box.
    ShowGraphicsMessage(GraphicsErrorText(21900 + code), caption, GraphicsIcon::None);
}
