#pragma once
// Conversions between the CP932 bytes the game holds and Qt strings, for the layer's own code.
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

QString Cp932ToQString(std::string_view cp932);
std::string QStringToCp932(const QString& text);
// CP932 bytes of a UTF-8 text (the layer's own literal texts).
std::string Utf8ToCp932Bytes(std::string_view utf8);
// The longest prefix of text within max_bytes that keeps every double-byte character whole.
size_t FitCp932(std::string_view text, size_t max_bytes);
// Copies text into a terminated buffer of size bytes, cut by FitCp932; answers the bytes copied.
int CopyToBuffer(std::string_view text, char* buffer, int size);

// Paths: the game holds them as CP932 bytes, the file system as UTF-8.
std::string PathFromCp932(const char* cp932);
std::string PathToCp932(const std::string& native);

} // namespace plat
