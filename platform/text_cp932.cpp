/*
 * Converts between CP932 and Qt strings by way of UTF-8, passing explicit lengths on the Qt side.
 * Paths go directly between CP932 and UTF-8, and a null CP932 path becomes an empty string.
 */
#include "platform/text_cp932_qt.h"

#include "platform/codec/cp932.h"

namespace plat {

QString Cp932ToQString(std::string_view cp932) {
    const std::string utf8 = Cp932ToUtf8(cp932);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToCp932(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp932(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::string PathFromCp932(const char* cp932) { return cp932 != nullptr ? Cp932ToUtf8(cp932) : std::string(); }

std::string PathToCp932(const std::string& native) { return Utf8ToCp932(native); }

} // namespace plat
