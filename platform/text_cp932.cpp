#include "platform/text_cp932_qt.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace plat {

QString Cp932ToQString(std::string_view cp932) {
    QStringDecoder decoder("windows-31j");
    return decoder.decode(QByteArrayView(cp932.data(), static_cast<qsizetype>(cp932.size())));
}

std::string QStringToCp932(const QString& text) {
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string Utf8ToCp932Bytes(std::string_view utf8) {
    return QStringToCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

static bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

size_t FitCp932(std::string_view text, size_t max_bytes) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t width = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + width > max_bytes || i + width > text.size()) break;
        i += width;
    }
    return i;
}

int CopyToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const size_t n = FitCp932(text, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

std::string PathFromCp932(const char* cp932) { return cp932 != nullptr ? Cp932ToQString(cp932).toStdString() : std::string(); }

std::string PathToCp932(const std::string& native) { return QStringToCp932(QString::fromStdString(native)); }

} // namespace plat
