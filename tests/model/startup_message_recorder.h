#pragma once
// Records the start-up messages the model shows, so tests can check them.
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};
std::vector<RecordedMessage>& RecordedStartupMessages();
