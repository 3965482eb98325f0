#pragma once
// The message boxes of the graphics kit, and the file and resource error texts it names by
// string id (22011-22021) until the program's string table carries them.
#include <string>

enum class GraphicsIcon { None, Warning, Error };

// Shows a UTF-8 text and caption in a message box with an OK button.
void ShowGraphicsMessage(const std::string& text, const char* caption, GraphicsIcon icon);
// The text of a graphics error string (22011-22021); empty for another id.
std::string GraphicsErrorText(int string_id);
// The error box of a failing function: string 21900 + code, captioned with the function's name.
void ShowGraphicsErrorBox(const char* caption, int code);
