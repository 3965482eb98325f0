/*
 * Turns flag words into sentences. Each builder adds the pieces whose conditions hold to a
 * Sentence, which puts separators between them, then appends an ending without one and copies the
 * result out. Pieces come from string resources or from UTF-8 literals that Sjis converts, so the
 * joined text is in one encoding. GetCarryText works the other way round from the rest: it scans
 * the weapon table for what can board the carrier.
 */
#include "panels/weapon_texts.h"

#include <array>
#include <string>
#include <utility>

#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "rules/boarding_flags.h"
#include "rules/weapon_access.h"

namespace {

constexpr int kSeparatorString = 22893;

std::string Res(int id) { return LoadResString(id); }
std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

// Joins pieces with "･", the separator only between two pieces.
class Sentence {
public:
    void Add(const std::string& piece) {
        if (!text_.empty()) text_ += Res(kSeparatorString);
        text_ += piece;
    }
    void Append(const std::string& tail) { text_ += tail; }
    bool Empty() const { return text_.empty(); }
    char* CopyTo(char* buffer) const {
        CopyCp932ToBuffer(text_, buffer, kWeaponTextSize);
        return buffer;
    }

private:
    std::string text_;
};

bool IsGroundMover(const WeaponRecord& weapon) { return weapon.moveType != 0 && weapon.moveType != 1; }

// Group 0 helicopters, 1 VTOL, 2 aircraft, 3 ground units, 4 infantry; -1 not counted.
int CargoGroup(const WeaponRecord& weapon) {
    const uint16_t c = weapon.classCode;
    // Class 2 is split by handling bit 0x10: clear gives group 0, set gives 1. It must be settled
    // before the `c <= 10` test, which would take it as group 2.
    if ((c >= 11 && c <= 16) || (c == 2 && !(weapon.handling & 0x10))) return 0;
    if (c == 2) return 1;
    if (c <= 10) return 2;
    if ((c >= 17 && c <= 30) || c == 32 || c == 33) return 3;
    if (c == 34 || c == 35) return 4;
    return -1;
}

} // namespace

char* GetSupplyText(const WeaponRecord& weapon, uint16_t supplyFlags, char* buffer) {
    Sentence text;
    // Without this bit the other conditions are not looked at.
    if (!(supplyFlags & 0x01)) {
        text.Append(Res(22889));
        return text.CopyTo(buffer);
    }
    if (weapon.classCode != 49) text.Add(Res(22886));
    if (weapon.carriableBy != 0) text.Add(Sjis("搭載/着艦時"));
    if (supplyFlags & 0x08) {
        // Flag 0x10 puts its words in front as part of the same piece, so no separator falls
        // between them.
        if (weapon.targetClass == 0)
            text.Add(std::string(supplyFlags & 0x10 ? Sjis("補給車か") : "") + Sjis("空中給油機の回りで"));
        else if (weapon.targetClass == 3 || weapon.targetClass == 4)
            text.Add(Sjis("補給艦の回りで"));
        else
            text.Add(Res(22887));
    }
    // Added even when no piece was.
    text.Append(Res(22888));
    return text.CopyTo(buffer);
}

char* GetAbilityText(uint16_t abilityFlags, char* buffer, const WeaponRecord& weapon) {
    const bool ground = IsGroundMover(weapon);
    // The order here is the order in the sentence. Bit 0x2000 gives way to 0x0800, whose text
    // already names destroying buildings.
    const std::array<std::pair<bool, std::string>, 10> items = {{
        {(abilityFlags & 0x0001) != 0, Res(22890)},
        {(abilityFlags & 0x0080) && ground, Res(22891)},
        {(abilityFlags & 0x0010) && ground, Sjis("渡河(深)")},
        {(abilityFlags & 0x0020) && ground, Sjis("渡浅海")},
        {(abilityFlags & 0x0040) && ground, Sjis("渡浅瀬")},
        {(abilityFlags & 0x0100) != 0, Sjis("空挺")},
        {(abilityFlags & 0x0800) != 0, Sjis("建物の破壊･修復")},
        {(abilityFlags & 0x2000) && !(abilityFlags & 0x0800), Sjis("建物の破壊")},
        {(abilityFlags & 0x1000) != 0, Sjis("建物を爆撃")},
        {(weapon.handling & 0x10) && weapon.moveType == 0, Sjis("ＶＴＯＬ")},
    }};
    Sentence text;
    for (const auto& [shown, piece] : items)
        if (shown) text.Add(piece);
    if (!text.Empty()) text.Append(Res(22892));
    return text.CopyTo(buffer);
}

char* GetBoardableText(uint16_t index, char* buffer) {
    Sentence text;
    if (const WeaponRecord* weapon = FindWeapon(index)) {
        const uint16_t flags = weapon->carriableBy;
        const std::string vehicles =
            (weapon->classCode == 35 ? std::string() : Sjis("歩兵戦闘車･")) + Sjis("兵員輸送車");
        // The position is the bit number: flags 0x21 select entries 0 and 5. Bits above 10 have no
        // name and print nothing.
        const std::array<std::string, 11> names = {Res(22413),     Res(22417),      Res(22403),    Res(22416),
                                                   Res(22414),     Sjis("要塞"),    Sjis("輸送ヘリ"), vehicles,
                                                   Sjis("LCAC"),   Sjis("強襲揚陸艦"), Sjis("特殊潜航艇")};
        for (size_t bit = 0; bit < names.size(); ++bit)
            if (flags & (1u << bit)) text.Add(names[bit]);
        if (!text.Empty()) text.Append(Res(22894));
    }
    return text.CopyTo(buffer);
}

char* GetCarryText(uint16_t carrierClass, char* buffer, uint16_t capacity) {
    Sentence text;
    const uint16_t bit = BoardingFlagOfClass(carrierClass);
    const WeaponRecord* weapons = GetWeaponTable();
    if (bit == 0 || weapons == nullptr) return text.CopyTo(buffer);
    std::array<int, 5> counts{};
    for (int i = 0; i < kWeaponCount; ++i) {
        // -1 drops weapons that cannot board this carrier or fall outside the groups, such as
        // class 31.
        const int group = (weapons[i].carriableBy & bit) ? CargoGroup(weapons[i]) : -1;
        if (group >= 0) ++counts[static_cast<size_t>(group)];
    }
    for (int group = 0; group < 5; ++group) {
        // The counts serve just as present or absent. Class 12 never lists group 3, even when such
        // weapons carry its bit.
        if (counts[static_cast<size_t>(group)] == 0 || (group == 3 && carrierClass == 12)) continue;
        text.Add(Res(22895 + group));
        if (group == 4 && carrierClass != 18) text.Add(Sjis("民間人"));
    }
    if (text.Empty()) return text.CopyTo(buffer);
    text.Append(Res(22900));
    // A capacity of 0 leaves the number out but keeps the strings on both sides of it.
    if (capacity != 0) text.Append(std::to_string(capacity));
    text.Append(Res(22901));
    return text.CopyTo(buffer);
}
