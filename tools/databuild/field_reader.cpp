/*
 * Turns the text of one record's fields into checked values: numbers within a range, names looked
 * up in a list, flag words and fixed-width CP932 names. The methods keep no state between calls;
 * they share the record's name for messages, and a value that does not pass goes to Fail, which
 * throws a BuildError. Numbers and NumberOrName hand their number words on to Number, so a range
 * fault reads the same from all three.
 */
#include "tools/databuild/field_reader.h"

#include <cstdio>

#include "platform/codec/cp932.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/value_parsers.h"

// Always throws, so callers may use a parsed value right after the test that calls it, as Number
// does with *value.
void FieldReader::Fail(const SourcePlace& place, std::string_view field, const std::string& problem) const {
    throw BuildError(PlacePrefix(place) + record_ + ": " + std::string(field) + ": " + problem);
}

long FieldReader::Number(const SourcePlace& place, std::string_view field, std::string_view text, long low,
                         long high) const {
    const std::optional<long> value = ParseInteger(text);
    if (!value) {
        Fail(place, field, "'" + std::string(text) + "' is not a number");
    }
    if (*value < low || *value > high) {
        Fail(place, field, std::to_string(*value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    }
    return *value;
}

long FieldReader::NumberOrName(const SourcePlace& place, std::string_view field, std::string_view text, long low,
                               long high, const std::vector<std::string>& names) const {
    // Names are tried before numbers, and a name's position is returned without the low to high
    // test, so a caller that accepts just part of the list must test the result itself. Empty
    // names are skipped so that empty text cannot match one.
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == text) {
            return static_cast<long>(i);
        }
    }
    if (!ParseInteger(text)) {
        Fail(place, field, "'" + std::string(text) + "' is neither a number nor a known name");
    }
    return Number(place, field, text, low, high);
}

std::vector<long> FieldReader::Numbers(const SourcePlace& place, std::string_view field, std::string_view text,
                                       size_t count, long low, long high) const {
    const std::vector<std::string> words = SplitWords(text);
    if (words.size() != count) {
        Fail(place, field, "expected " + std::to_string(count) + " numbers, found " + std::to_string(words.size()));
    }
    std::vector<long> values;
    for (const std::string& word : words) {
        values.push_back(Number(place, field, word, low, high));
    }
    return values;
}

uint32_t FieldReader::Flags(const SourcePlace& place, std::string_view field, std::string_view text,
                            const std::vector<FlagName>& names, uint32_t mask) const {
    // Text without words leaves 0. A name adds its bits as listed; the mask is tested for numbers.
    uint32_t bits = 0;
    for (const std::string& word : SplitWords(text)) {
        bool named = false;
        for (const FlagName& name : names) {
            if (word == name.name) {
                bits |= name.bits;
                named = true;
            }
        }
        if (named) {
            continue;
        }
        const std::optional<long> value = ParseInteger(word);
        if (!value) {
            Fail(place, field, "'" + word + "' is neither a number nor a known flag name");
        }
        // The mask is widened before it is inverted, so bits above 32 count as outside too. With
        // mask 0x7 the number 5 passes, while 9 leaves bit 8 over and fails.
        if (*value < 0 || (static_cast<unsigned long>(*value) & ~static_cast<unsigned long>(mask)) != 0) {
            char maskText[16];
            std::snprintf(maskText, sizeof maskText, "0x%X", static_cast<unsigned>(mask));
            Fail(place, field, word + " has bits outside the field's mask " + maskText);
        }
        bits |= static_cast<uint32_t>(*value);
    }
    return bits;
}

std::string FieldReader::FixedName(const SourcePlace& place, std::string_view field, std::string_view utf8,
                                   size_t width) const {
    const std::string cp932 = Utf8ToCp932(utf8);
    // Converting back and comparing finds characters that CP932 replaced or dropped on the way.
    if (Cp932ToUtf8(cp932) != utf8) {
        Fail(place, field, "'" + std::string(utf8) + "' holds a character that has no Shift-JIS form");
    }
    // The width counts bytes after conversion, not characters: eight two-byte characters just fit
    // 16 bytes, nine take 18 and fail.
    if (cp932.size() > width) {
        Fail(place, field, "'" + std::string(utf8) + "' takes " + std::to_string(cp932.size()) +
                               " bytes in Shift-JIS, more than " + std::to_string(width));
    }
    return cp932;
}
