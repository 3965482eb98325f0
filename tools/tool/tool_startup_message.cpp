// The model's start-up failures ("Weapon Error" and the like) as a line on stderr.
#include <cstdio>

#include "model/startup_message.h"

void ShowStartupMessage(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
