/*
 * Turns an experience value into a rank row, its letter, its base value and a level within the
 * rank. The bounds, bases and letters are parallel tables indexed by the same row, which RankRow
 * finds for the other lookups. The party versions only pass on the record's experience.
 */
#include "rules/exp_rank.h"

#include <cstring>
#include <string>

#include "platform/codec/cp932.h"

namespace {

constexpr uint8_t kUpperBounds[kExpRankCount] = {19, 49, 99, 169, 249, 250};
constexpr uint8_t kBases[kExpRankCount] = {0, 20, 50, 100, 170, 250};
constexpr const char* kLetters[kExpRankCount] = {"Ｅ", "Ｄ", "Ｃ", "Ｂ", "Ａ", "★"};

// The bounds rise, so the first one not below the value gives the row: 120 passes 19, 49 and 99
// and stops at 169, row 3. Low bytes 251 to 255 exceed the last bound and still get the last row.
int RankRow(uint16_t experience) {
    const uint8_t low = static_cast<uint8_t>(experience & 0xFF);
    for (int r = 0; r < kExpRankCount; ++r) {
        if (kUpperBounds[r] >= low)
            return r;
    }
    return kExpRankCount - 1;
}

} // namespace

const ExpRankRecord* GetExpRankTable() {
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const auto table = [] {
        struct Table {
            ExpRankRecord rows[kExpRankCount];
        } t{};
        for (int r = 0; r < kExpRankCount; ++r) {
            t.rows[r].upperBound = kUpperBounds[r];
            t.rows[r].base = kBases[r];
            CopyCp932ToBuffer(Utf8ToCp932(kLetters[r]), t.rows[r].letter, sizeof t.rows[r].letter);
        }
        return t;
    }();
    return table.rows;
}

int GetExpRank(uint16_t experience, char* text) {
    const int r = RankRow(experience);
    if (text)
        std::memcpy(text, GetExpRankTable()[r].letter, sizeof(ExpRankRecord::letter));
    return r;
}

int GetPartyExpRank(const PartyRecord& party, char* text) {
    return GetExpRank(party.experience, text);
}

int GetPartyRankBase(const PartyRecord& party) {
    return kBases[RankRow(party.experience)];
}

int GetExpLevel(uint16_t experience, int* remainder) {
    const int r = RankRow(experience);
    // The top rank has no following base, so it must leave before `kBases[r + 1]` is read.
    if (r == kExpRankCount - 1) {
        if (remainder)
            *remainder = 0;
        return 10;
    }
    const int above = (experience & 0xFF) - kBases[r];
    // A level is a tenth of the distance to the next base. Experience 120 has base 100 and next
    // base 170, so the step is 7 and the 20 points above give level 2, remainder 6.
    const int step = (kBases[r + 1] - kBases[r]) / 10;
    if (remainder)
        *remainder = step ? above % step : 0;
    return step ? above / step : 255;
}

int GetPartyExpLevel(const PartyRecord& party) {
    return GetExpLevel(party.experience, nullptr);
}

char* GetPartyExpRankText(const PartyRecord& party, char* buffer) {
    GetPartyExpRank(party, buffer);
    return buffer;
}
