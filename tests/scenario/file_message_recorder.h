#pragma once
// Records the file messages the routines show, so tests can check them.
#include <string>
#include <vector>

struct FileMessageRecord {
    int stringId;
    std::string caption;  // the caption, or the path of a warning
    bool warning;
};
std::vector<FileMessageRecord>& RecordedFileMessages();
