#pragma once
// The file object of the map and game image routines: one open file, opened through a compact
// mode word.
#include <cstddef>
#include <cstdint>

// Open-mode word. Bits 0-1 access, bits 4-6 sharing, 0x1000 create, 0x2000 no truncation;
// 0x8000 carries no meaning and is cleared first.
enum BinaryFileMode : uint32_t {
    kFileRead = 0x0000,
    kFileWrite = 0x0001,
    kFileReadWrite = 0x0002,
    kFileShareNone = 0x0010,
    kFileShareRead = 0x0020,
    kFileShareWrite = 0x0030,
    kFileShareBoth = 0x0040,
    kFileCreate = 0x1000,       // created when missing; truncated unless kFileNoTruncate
    kFileNoTruncate = 0x2000,
    kFileTextFlag = 0x8000,
};
// The two modes in use: read an existing file; write, created when missing, not truncated.
inline constexpr uint32_t kModeReadExisting = 0x8000;
inline constexpr uint32_t kModeWriteKeep = 0xB001;

// Origins of BinaryFile::Seek.
enum SeekOrigin : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };
inline constexpr uint32_t kSeekFailed = 0xFFFFFFFF;

class BinaryFile {
public:
    // Makes the object and opens the file at once; on failure the object stays closed.
    BinaryFile(const char* fileName, uint32_t mode);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Closes whatever was open, then opens. 1 on success; 0 with the system's error code stored
    // through `error` when one is given. Access value 3 and sharing values above 0x40 are refused.
    // Sharing is not enforced on this system: the word is checked and otherwise ignored.
    int Open(const char* fileName, uint32_t mode, int* error = nullptr);
    // A count of 0 answers 0 untouched; else the bytes read, or -1 on failure.
    long Read(void* buffer, size_t count);
    // A count of 0 answers -1 untouched; else the bytes written, or -1 on failure.
    long Write(const void* buffer, size_t count);
    // The new position, or kSeekFailed.
    uint32_t Seek(int32_t distance, int origin);
    // Closes a valid handle; always leaves the object closed.
    void Close();
    // Close, only when this object owns an open handle.
    void CloseIfOpen();

    bool IsOpen() const { return isOpen_ != 0; }

private:
    int handle_ = -1;
    int isOpen_ = 0;
};
