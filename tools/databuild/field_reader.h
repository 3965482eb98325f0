#pragma once
// Reads the values of one record's source entries. Every failure names the record and the
// field ("data/weapons/air.txt:14: weapon 12 (試作機): move_type: 9 is outside 0 to 7").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/databuild/source_text.h"

// A name a flag word may use for one of its bits.
struct FlagName {
    const char* name;
    uint32_t bits;
};

class FieldReader {
public:
    // `record` names the record in messages, e.g. "weapon 12 (試作機)".
    explicit FieldReader(std::string record) : record_(std::move(record)) {}

    const std::string& Record() const { return record_; }

    [[noreturn]] void Fail(const SourcePlace& place, std::string_view field, const std::string& problem) const;

    // A number low..high.
    long Number(const SourcePlace& place, std::string_view field, std::string_view text, long low, long high) const;
    // A number low..high, or the position of `text` among `names` (UTF-8).
    long NumberOrName(const SourcePlace& place, std::string_view field, std::string_view text, long low, long high,
                      const std::vector<std::string>& names) const;
    // Exactly `count` numbers low..high, separated by blanks.
    std::vector<long> Numbers(const SourcePlace& place, std::string_view field, std::string_view text, size_t count,
                              long low, long high) const;
    // Blank-separated bit names of `names` or numbers (decimal or 0x hex), OR'ed; at most `mask` bits.
    uint32_t Flags(const SourcePlace& place, std::string_view field, std::string_view text,
                   const std::vector<FlagName>& names, uint32_t mask) const;
    // A UTF-8 name converted to CP932, which must convert exactly and fit `width` bytes.
    std::string FixedName(const SourcePlace& place, std::string_view field, std::string_view utf8, size_t width) const;

private:
    std::string record_;
};
