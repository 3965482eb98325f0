/*
 * Wraps one stdio stream that the object owns and closes. The count rises with successful ReadLine
 * calls, not with newlines: a line of 3000 characters comes in two pieces and counts as 2.
 */
#include "shell/text_line_reader.h"

int TextLineReader::Open(const char* path, const char* mode) {
    Close();
    if (!path || !mode) return 0;
    file_ = std::fopen(path, mode);
    return file_ ? 1 : 0;
}

int TextLineReader::ReadLine(char* buffer) {
    if (!file_ || !buffer) return 0;
    if (!std::fgets(buffer, kLineBufferSize, file_)) {
        buffer[0] = '\0';
        return 0;
    }
    ++count_;
    return 1;
}

int TextLineReader::ReadChar() { return file_ ? std::fgetc(file_) : EOF; }

void TextLineReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
}

int TextLineReader::FileExists(const char* path) {
    TextLineReader probe;
    return probe.Open(path, "r");
}
