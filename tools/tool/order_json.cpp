/*
 * Turns the text of an order file into an OrderRecord in two stages. OrderJsonReader walks the
 * text once with a single cursor and stores each number in the slot of its key in kOrderKeys,
 * noting which keys it saw. ParseOrderJson then builds the record from those slots and fills in
 * defaults for absent keys. The first error ends the reading with a message, before the record is
 * touched.
 */
#include "tools/tool/order_json.h"

#include <iterator>

#include "model/map_records.h"

namespace {

// One key of the order object: where its value goes and the largest value it takes.
struct OrderKey {
    const char* name;
    uint32_t max;
    bool required;
};
// The order of the rows matters: ParseOrderJson fetches values by position (0 party, 4 type, 9
// seed), so a moved or inserted row needs the same change there.
constexpr OrderKey kOrderKeys[] = {
    {"party", 0xFFFF, true},   {"has_destination", 0xFFFF, false}, {"dest_x", 0xFFFF, false},
    {"dest_y", 0xFFFF, false}, {"type", 0xFFFF, true},             {"target_x", 0xFFFF, false},
    {"target_y", 0xFFFF, false}, {"carrier", 0xFFFF, false},        {"answer", 0xFFFF, false},
    {"seed", 0xFFFFFFFF, false},
};
constexpr size_t kKeyCount = std::size(kOrderKeys);

// A strict reader of one flat object of whole numbers: no other value kinds, no unknown or
// repeated keys, nothing after the object.
class OrderJsonReader {
  public:
    explicit OrderJsonReader(const std::string& text) : text_(text) {}

    // Fills `values` (in kOrderKeys order); false with `error` set.
    bool Read(uint32_t values[kKeyCount], bool seen[kKeyCount], std::string* error) {
        SkipSpace();
        if (!Expect('{'))
            return Fail(error, "the order is not a JSON object");
        SkipSpace();
        bool first = true;
        // At the end of the text Peek is false too, but the comma or key test inside then fails,
        // so the loop ends. A trailing comma is refused because a key must follow it.
        while (!Peek('}')) {
            if (!first && !Expect(','))
                return Fail(error, "expected ',' or '}'");
            first = false;
            SkipSpace();
            std::string key;
            if (!ReadKey(&key))
                return Fail(error, "expected a key in double quotes");
            size_t k = 0;
            while (k < kKeyCount && key != kOrderKeys[k].name)
                ++k;
            if (k == kKeyCount)
                return Fail(error, "unknown key \"" + key + "\"");
            if (seen[k])
                return Fail(error, "key \"" + key + "\" given twice");
            SkipSpace();
            if (!Expect(':'))
                return Fail(error, "expected ':' after \"" + key + "\"");
            SkipSpace();
            uint64_t value = 0;
            // The limit is tested on the 64-bit value, before the cast below could cut it.
            if (!ReadNumber(&value) || value > kOrderKeys[k].max)
                return Fail(error, "\"" + key + "\" needs a whole number from 0 to " + std::to_string(kOrderKeys[k].max));
            seen[k] = true;
            values[k] = static_cast<uint32_t>(value);
            SkipSpace();
        }
        // Steps over the '}' that Peek saw but did not consume.
        ++at_;
        SkipSpace();
        if (at_ != text_.size())
            return Fail(error, "text after the order object");
        for (size_t k = 0; k < kKeyCount; ++k) {
            if (kOrderKeys[k].required && !seen[k])
                return Fail(error, std::string("missing key \"") + kOrderKeys[k].name + "\"");
        }
        return true;
    }

  private:
    static bool Fail(std::string* error, const std::string& why) {
        *error = why;
        return false;
    }
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool Expect(char c) {
        if (!Peek(c))
            return false;
        ++at_;
        return true;
    }
    // Takes only a to z and underscore, with no escapes. "Party" therefore fails here as a
    // malformed key, not later as an unknown one.
    bool ReadKey(std::string* key) {
        if (!Expect('"'))
            return false;
        while (at_ < text_.size() && ((text_[at_] >= 'a' && text_[at_] <= 'z') || text_[at_] == '_'))
            key->push_back(text_[at_++]);
        return Expect('"');
    }
    // Digits only, no sign, fraction, exponent or leading zero; at most ten of them.
    bool ReadNumber(uint64_t* value) {
        const size_t start = at_;
        // Stops after eleven digits, which is enough to prove the number too long and far too few
        // to overflow 64 bits. 4294967296 has ten digits and passes here, then fails the key's
        // limit in Read.
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 11)
            *value = *value * 10 + static_cast<uint64_t>(text_[at_++] - '0');
        const size_t digits = at_ - start;
        const bool more = at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E' ||
                                                 (text_[at_] >= '0' && text_[at_] <= '9'));
        // A lone 0 is accepted, 07 is not.
        return digits > 0 && digits <= 10 && !more && (digits == 1 || text_[start] != '0');
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& text_;
    size_t at_ = 0;
};

} // namespace

bool ParseOrderJson(const std::string& text, OrderRecord* order, std::string* error) {
    uint32_t values[kKeyCount] = {};
    bool seen[kKeyCount] = {};
    if (!OrderJsonReader(text).Read(values, seen, error))
        return false;
    // Absent keys: no destination, no target, no carrier.
    *order = MakeOrder(static_cast<uint16_t>(values[0]), static_cast<uint16_t>(values[4]));
    // The seen flag, not the value, selects the default, because 0 is a valid coordinate:
    // "dest_x": 0 stays 0, while a missing dest_x becomes kOffMap.
    const auto word = [&](size_t k, uint16_t absent) { return seen[k] ? static_cast<uint16_t>(values[k]) : absent; };
    // Not derived from dest_x and dest_y: giving those alone leaves this at 0.
    order->hasDestination = word(1, 0);
    order->destX = word(2, kOffMap);
    order->destY = word(3, kOffMap);
    order->targetX = word(5, kOffMap);
    order->targetY = word(6, kOffMap);
    order->carrier = word(7, kNoIndex);
    order->answer = word(8, 0);
    // Copied without word(), which would cut it to 16 bits; when absent it is 0 from the array's
    // initialization.
    order->seed = values[9];
    return true;
}
