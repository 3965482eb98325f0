#pragma once
// Settings files (ini files) with the platform's semantics: sections and keys matched without
// regard to case, defaults, integers, values written in place with every other line kept, the
// file made on the first write; every write goes to a temporary file renamed over the old one.
#include <string>
#include <vector>

#include "platform/win_types.h"

// Copies the value (or the default when the key or file is missing) into buffer, cut to size - 1
// bytes without splitting a double-byte character; answers the bytes copied. A null section
// lists the sections, a null key the keys of the section (each terminated, the list by an extra
// terminator). Surrounding blanks and one pair of enclosing quotes are removed from values.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* default_value, char* buffer,
                              DWORD size, const char* file);
// The value read as a decimal integer (leading digits, an optional sign); the default when the
// key is missing or does not start with a number.
UINT GetPrivateProfileInt(const char* section, const char* key, int default_value, const char* file);
// Writes key=value into the section (made when missing). A null value deletes the key, a null key
// the whole section. FALSE when the file cannot be written (the old file is then unchanged).
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// Gathers the writes to one settings file into one save: while the batch is open, the profile
// calls on `file` read and change its lines in memory, and Commit writes the whole file once.
// A batch that is not committed changes nothing. One batch is open at a time; another made
// meanwhile gathers nothing and its calls go to the file as usual.
class ProfileWriteBatch {
public:
    // `seed`: the file whose lines a missing `file` starts from (nullptr: none).
    explicit ProfileWriteBatch(const char* file, const char* seed = nullptr);
    ~ProfileWriteBatch();
    ProfileWriteBatch(const ProfileWriteBatch&) = delete;
    ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;
    // Writes the gathered lines; FALSE when the file cannot be written (the old file is then
    // unchanged). Nothing changed: TRUE without a write.
    BOOL Commit();

    // The profile calls' side of the batch.
    static ProfileWriteBatch* OpenFor(const char* file);
    std::vector<std::string> lines;
    bool exists = false;
    bool changed = false;

private:
    std::string file_;
    bool active_ = false;
};
