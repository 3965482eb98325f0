// Start-up failures are written to the terminal until the main frame can show them in a box.
#include <cstdio>

#include "model/startup_message.h"

void ShowStartupMessage(const char* text, const char* caption) { std::fprintf(stderr, "%s: %s\n", caption, text); }
