/*
 * Stands in for the two message boxes: each call appends to one static list, which keeps growing
 * across tests until one clears it.
 */
#include "tests/scenario/file_message_recorder.h"

#include "scenario/file_error_box.h"

std::vector<FileMessageRecord>& RecordedFileMessages() {
    static std::vector<FileMessageRecord> messages;
    return messages;
}

// A null caption is stored as an empty string, because a std::string cannot be built from a null
// pointer.
void ShowFileErrorBox(int stringId, const char* caption) {
    RecordedFileMessages().push_back({stringId, caption ? caption : "", false});
}

void ShowFileWarningBox(const char* path, int stringId) {
    RecordedFileMessages().push_back({stringId, path ? path : "", true});
}
