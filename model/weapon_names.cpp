/*
 * Turns a class code, a nationality mask or a movement type into a CP932 name in the caller's
 * buffer. The names are kept as UTF-8 tables; one accessor per table converts the whole table on
 * its first call and afterwards hands out references into that static copy. The accessors index
 * without a check, so the public functions must settle the range before they call them.
 */
#include "model/weapon_names.h"

#include <array>
#include <iterator>
#include <string>

#include "platform/codec/cp932.h"
#include "model/weapon_records.h"

namespace {

// The position is the class code: 0 gives 要撃機 and 52 gives 特殊潜航艇. Inserting or reordering entries
// would rename existing records.
constexpr const char* kWeaponClassNames[] = {
    "要撃機", "戦闘機", "戦闘攻撃機", "攻撃機", "爆撃機", "電子戦機", "早期警戒機", "偵察機",
    "対潜哨戒機", "輸送機", "空中給油機", "攻撃ﾍﾘ", "兵員輸送ﾍﾘ", "大型輸送ﾍﾘ", "偵察ﾍﾘ", "対潜ﾍﾘ",
    "哨戒ﾍﾘ", "戦車", "歩兵戦闘車", "兵員輸送車", "偵察車", "戦車駆逐車", "自走砲", "牽引型野砲",
    "自走ﾛｹｯﾄ砲", "自走対空砲", "自走対空ﾐｻｲﾙ", "対空ﾐｻｲﾙ", "対地ﾐｻｲﾙ", "対艦ﾐｻｲﾙ", "弾道ﾐｻｲﾙ", "弾道ﾐｻｲﾙ弾頭",
    "戦術防空ﾚｰﾀﾞｰ", "補給車", "歩兵", "民間人", "戦艦", "巡洋艦", "駆逐艦", "ﾌﾘｹﾞｰﾄ艦",
    "ｺﾙﾍﾞｯﾄ艦", "高速ﾐｻｲﾙ艇", "空母", "軽空母", "揚陸艦", "ﾎﾊﾞｰｸﾗﾌﾄ", "輸送艦", "補給艦",
    "潜水艦", "司令部", "移動中陣地", "強襲揚陸艦", "特殊潜航艇",
};
// Indexed by bit number, not by mask value: mask 0x1000 is bit 12, 日本.
constexpr const char* kNationalityNames[] = {
    "イギリス", "アメリカ", "台湾", "韓国", "ＵＡＥ", "シリア", "サウジアラビア", "北朝鮮",
    "イタリア", "セルビア", "ボスニア", "中国", "日本", "ドイツ", "ヨルダン", "イスラエル",
    "オマーン", "クロアチア", "パキスタン", "インド", "フランス", "ロシア", "イラク",
};
constexpr const char* kMoveTypeNames[] = {
    "高空", "低空", "ｷｬﾀﾋﾟﾗ", "車両", "歩兵", "水陸両用", "海上", "海中",
};
// The array bounds come from the initialisers, so these checks stop a table from drifting away
// from the count its range check uses.
static_assert(std::size(kWeaponClassNames) == kWeaponClassCount);
static_assert(std::size(kNationalityNames) == kNationalityCount);
static_assert(std::size(kMoveTypeNames) == kMoveTypeCount);

constexpr const char* kNoNationality = "無所属";
constexpr size_t kMoveTypeNameMax = 13;

// The CP932 form of a name table.
template <size_t N> std::array<std::string, N> ToCp932(const char* const (&utf8)[N]) {
    std::array<std::string, N> converted;
    for (size_t i = 0; i < N; ++i) converted[i] = Utf8ToCp932(utf8[i]);
    return converted;
}

// Each table is converted once, on first use.
const std::string& WeaponClassName(int code) {
    static const auto names = ToCp932(kWeaponClassNames);
    return names[code];
}
const std::string& NationalityName(int bit) {
    static const auto names = ToCp932(kNationalityNames);
    return names[bit];
}
const std::string& MoveTypeName(int type) {
    static const auto names = ToCp932(kMoveTypeNames);
    return names[type];
}

} // namespace

void GetWeaponClassName(int classCode, char* buffer, size_t bufferSize) {
    if (classCode < 0 || classCode >= kWeaponClassCount) {
        CopyCp932ToBuffer("", buffer, bufferSize);
        return;
    }
    CopyCp932ToBuffer(WeaponClassName(classCode), buffer, bufferSize);
}

void GetNationalityName(uint32_t mask, char* buffer, size_t bufferSize) {
    for (int bit = 0; bit < kNationalityCount; ++bit) {
        // The lowest bit wins: 0x1800 holds bits 11 and 12 and gives 中国 alone. Bits above 22 are
        // not looked at.
        if (mask & (1u << bit)) {
            CopyCp932ToBuffer(NationalityName(bit), buffer, bufferSize);
            return;
        }
    }
    static const std::string none = Utf8ToCp932(kNoNationality);
    CopyCp932ToBuffer(none, buffer, bufferSize);
}

void GetMoveTypeName(int moveType, char* buffer, size_t bufferSize) {
    if (moveType < 0 || moveType >= kMoveTypeCount) {
        CopyCp932ToBuffer("", buffer, bufferSize);
        return;
    }
    const std::string& name = MoveTypeName(moveType);
    // The cut is made on the converted text because the limit counts CP932 bytes. The longest
    // entry, 水陸両用, takes 8.
    CopyCp932ToBuffer(std::string_view(name).substr(0, Cp932CutLength(name, kMoveTypeNameMax)), buffer, bufferSize);
}
