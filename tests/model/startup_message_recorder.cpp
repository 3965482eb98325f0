/*
 * Supplies the start-up message function for tests, appending each text and caption to one shared
 * list.
 */
#include "tests/model/startup_message_recorder.h"

#include "model/startup_message.h"

std::vector<RecordedMessage>& RecordedStartupMessages() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

void ShowStartupMessage(const char* text, const char* caption) {
    RecordedStartupMessages().push_back({text, caption});
}
