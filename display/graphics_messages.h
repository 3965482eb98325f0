#pragma once
// The message boxes of the graphics kit and the error texts it takes from the string table.
#include <string>

enum class GraphicsIcon { None, Warning, Error };

// Shows a UTF-8 text and caption in a message box with an OK button.
void ShowGraphicsMessage(const std::string& text, const char* caption, GraphicsIcon icon);
// String `string_id` of the string table as UTF-8; empty when the table has none.
std::string GraphicsErrorText(int string_id);
// The error box of a failing function: string 21900 + code, captioned with the function's name.
void ShowGraphicsErrorBox(const char* caption, int code);
