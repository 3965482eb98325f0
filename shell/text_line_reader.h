#pragma once
// Reads a text file line by line, counting the lines read.
#include <cstdio>

class TextLineReader {
public:
    // Longest line handed out, without its terminating NUL; buffers are kLineBufferSize bytes.
    static constexpr int kMaxLineChars = 2047;
    static constexpr int kLineBufferSize = kMaxLineChars + 1;

    TextLineReader() = default;
    TextLineReader(const char* path, const char* mode) { Open(path, mode); }
    ~TextLineReader() { Close(); }
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // Closes any open file first; the count starts again. 1, or 0 when the file cannot be opened.
    int Open(const char* path, const char* mode);
    // One line (the newline kept when it fits) into buffer of kLineBufferSize bytes, terminated;
    // a longer line comes in pieces. 0 at the end of the file or with no file open.
    int ReadLine(char* buffer);
    // The next character, or EOF.
    int ReadChar();
    void Close();
    int LineCount() const { return count_; }
    bool IsOpen() const { return file_ != nullptr; }

    static int FileExists(const char* path);

private:
    std::FILE* file_ = nullptr;
    int count_ = 0;
};
