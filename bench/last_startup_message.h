#pragma once
// The benchmark executable hosts the model: start-up messages are kept, not shown, so a
// benchmark can report why its data was refused.
#include <string>

// "caption: text" of the last start-up message, "" when none was shown.
const std::string& LastStartupMessage();
