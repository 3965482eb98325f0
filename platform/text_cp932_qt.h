#pragma once
// Conversions between the CP932 bytes the game holds and Qt strings, for the layer's own code.
// The byte-level helpers (cuts, buffers, UTF-8) are in platform/codec/cp932.h.
#include <QString>
#include <string>
#include <string_view>

namespace plat {

// CP932 bytes as a Qt string; a byte sequence that does not convert shows as '?'.
QString Cp932ToQString(std::string_view cp932);
// A Qt string as CP932 bytes; a character CP932 lacks becomes '?'.
std::string QStringToCp932(const QString& text);

// Paths: the game holds them as CP932 bytes, the file system as UTF-8.
std::string PathFromCp932(const char* cp932);
std::string PathToCp932(const std::string& native);

} // namespace plat
