/*
 * Converts text between CP932 and UTF-8 through iconv, and cuts, copies and trims CP932 text on
 * character boundaries. Both directions share Converter::Run, which writes '?' for input that does
 * not convert and, for an invalid sequence, asks the direction's skip function how far to move on.
 * The field and buffer writers take their length from Cp932CutLength, so a double-byte character
 * is stored whole or left out.
 */
#include "platform/codec/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// One conversion direction of glibc iconv, opened once per thread.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd_);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; `skip` answers how many input bytes one unconvertible character takes.
    template <typename SkipFn> std::string Run(std::string_view in, size_t outPerIn, SkipFn skip) {
        std::string out;
        if (!Ok()) {
            // Without a descriptor the whole text collapses into a single '?', and empty input
            // stays empty.
            out.assign(in.size() ? 1 : 0, '?');
            return out;
        }
        // The converter is reused by later calls on the thread, so state left from the previous
        // text is reset first.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * outPerIn + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            size_t dstLeft = out.size() - used;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                // iconv has already moved src and srcLeft past what it converted, so the next
                // round carries on from there. dst is taken anew each round because the resize may
                // move the buffer.
                out.resize(out.size() * 2);
                continue;
            }
            // A character that does not convert, or a sequence cut off at the end.
            if (used == out.size()) out.resize(out.size() * 2);
            out[used++] = '?';
            // An invalid sequence skips one character. Otherwise the input ends inside a
            // character, and the whole remainder becomes this one '?'.
            size_t n = errno == EILSEQ ? skip(reinterpret_cast<const uint8_t*>(src), srcLeft) : srcLeft;
            src += n;
            srcLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

bool IsCp932TrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

size_t SkipCp932(const uint8_t* s, size_t left) {
    // Two bytes are skipped only for a well-formed pair. After a stray 0x81 followed by 0x20, only
    // the lead byte is lost and the space survives.
    return left >= 2 && IsCp932LeadByte(s[0]) && IsCp932TrailByte(s[1]) ? 2 : 1;
}

size_t SkipUtf8(const uint8_t* s, size_t left) {
    // Stops at the first byte that is not a continuation: in E3 81 41 two bytes are skipped and
    // the 'A' still converts.
    size_t n = 1;
    if (s[0] >= 0xC0) {
        size_t want = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : 2;
        while (n < want && n < left && (s[n] & 0xC0) == 0x80) ++n;
    }
    return n;
}

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Run(cp932, 3, SkipCp932);
}

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Run(utf8, 1, SkipUtf8);
}

bool IsCp932LeadByte(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

size_t Cp932CutLength(std::string_view s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        size_t len = IsCp932LeadByte(static_cast<uint8_t>(s[i])) ? 2 : 1;
        // For 'A' followed by 82 A0 and a limit of 2, the pair would end at 3, so the answer is 1.
        if (i + len > maxBytes || i + len > s.size()) break;
        i += len;
    }
    return i;
}

std::string FixedFieldToString(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

void StringToFixedField(std::string_view cp932, char* field, size_t width) {
    size_t n = Cp932CutLength(cp932, width);
    std::memcpy(field, cp932.data(), n);
    std::memset(field + n, 0, width - n);
}

size_t CopyCp932ToBuffer(std::string_view cp932, char* buffer, size_t bufferSize) {
    if (buffer == nullptr || bufferSize == 0) return 0;
    // One byte is kept for the terminator; the size of 0 is ruled out above, so the subtraction
    // cannot wrap.
    size_t n = Cp932CutLength(cp932, bufferSize - 1);
    std::memcpy(buffer, cp932.data(), n);
    buffer[n] = '\0';
    return n;
}

std::string TrimCp932(std::string_view cp932) {
    // Walk whole characters from the start, so a 0x40 trail byte is never taken for half a space.
    size_t begin = cp932.size();
    size_t end = 0;
    size_t i = 0;
    while (i < cp932.size()) {
        uint8_t b = static_cast<uint8_t>(cp932[i]);
        // A lead byte at the very end counts as a one-byte character and is kept as text.
        size_t len = IsCp932LeadByte(b) && i + 1 < cp932.size() ? 2 : 1;
        bool fullWidth = len == 2 && b == 0x81 && static_cast<uint8_t>(cp932[i + 1]) == 0x40;
        bool space = (len == 1 && b == ' ') || fullWidth;
        if (!space) {
            // begin still equal to the size means that no text has been met yet. With spaces
            // alone, end stays 0 and the result is empty.
            if (begin == cp932.size()) begin = i;
            end = i + len;
        }
        i += len;
    }
    return begin < end ? std::string(cp932.substr(begin, end - begin)) : std::string();
}
