/*
 * Reads [weapon N] blocks into a full table of weapon records and stops at the first fault. The
 * builder fills the table with unused records, reads each block into a fresh record through
 * WeaponBlockReader and stores that record once it is complete. A block may start as a copy of a
 * weapon stored before it, so the order of the sources matters. Munition and transform targets may
 * name later weapons, so CheckReferences tests them after the last block, together with the
 * picture and icon ranges.
 */
#include "tools/databuild/weapon_source.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <set>

#include "platform/codec/cp932.h"
#include "tools/art/battle_picture_kinds.h"
#include "tools/art/party_icon_kinds.h"
#include "model/weapon_names.h"
#include "model/weapon_validation.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/field_reader.h"
#include "tools/databuild/value_parsers.h"

namespace {

constexpr long kWordMax = 65535;
constexpr long kLastWeapon = kWeaponCount - 1;
constexpr long kLoadoutValueMax = 255;  // movement and fuel are charged from one byte
constexpr long kPowerMax = 999;          // the combat formulas clamp results to 999
constexpr long kCategoryGroupMax = 10;
constexpr long kFormationMax = 7;
constexpr long kMoveSoundMax = 7;
// Marks "none" in the class code, transform target and armament kind, where 0 is a valid value.
constexpr uint16_t kNone = 0xFFFF;
constexpr uint16_t kNoMoveSound = 255;
constexpr size_t kNameWidth = 16;
constexpr long kLastProducible = 254;           // a production list entry is one byte
constexpr uint16_t kProducibleFlag = 0x10;
constexpr uint16_t kSiteAttackKind = 11;
constexpr uint16_t kBombAbility = 0x1000;

const std::vector<FlagName> kAbilityNames = {
    {"occupy", 0x0001}, {"transform", 0x0002}, {"deep_river", 0x0010}, {"shallow_sea", 0x0020},
    {"shoal", 0x0040},  {"river", 0x0080},     {"carrier", 0x0100},    {"repair", 0x0800},
    {"bomb", 0x1000},   {"destroy", 0x2000},
};
const std::vector<FlagName> kCarriableNames = {
    {"carrier", 0x0001},       {"transport_ship", 0x0002}, {"transport_plane", 0x0004},
    {"landing_ship", 0x0008},  {"light_carrier", 0x0010},  {"fortress", 0x0020},
    {"transport_heli", 0x0040}, {"infantry_carrier", 0x0080}, {"hovercraft", 0x0100},
    {"assault_ship", 0x0200},  {"midget_sub", 0x0400},     {"hq", 0x0800},
};
const std::vector<FlagName> kWeaponFlagNames = {{"mergeable", 0x01}, {"one_picture", 0x02}, {"producible", 0x10}};
// Passed for handling, which has no flag names and so is written in numbers.
const std::vector<FlagName> kNoFlagNames;

// The position in the list is the stored number. There are five names for the classes 0 to 4;
// class 5 can be given only as a number.
const std::vector<std::string> kTargetClassNames = {"高空", "低空", "地上", "海上", "海中"};

// The model's names of a table, in UTF-8, by number.
std::vector<std::string> ModelNames(void (*lookup)(int, char*, size_t), int count) {
    // The position of a name in the result must equal the model's number for it, since
    // NumberOrName is given this list to turn a name into a number. The lookup writes Shift-JIS
    // into the buffer, while the sources are UTF-8, so each name is converted before it can be
    // compared.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char buffer[32] = {};
        lookup(i, buffer, sizeof buffer);
        names.push_back(Cp932ToUtf8(buffer));
    }
    return names;
}

// The names of a kind table's entries, in index order.
template <class Kinds>
std::vector<std::string> KindNames(const Kinds& kinds) {
    std::vector<std::string> names;
    for (const auto& kind : kinds) names.emplace_back(kind.name);
    return names;
}

std::vector<std::string> NationalityNames() {
    std::vector<std::string> names;
    for (int bit = 0; bit < kNationalityCount; ++bit) {
        char buffer[32] = {};
        // The lookup takes a mask with one bit set, not a bit number: entry 3 asks for mask 8. The
        // list is still in order of bit numbers, which is what ReadNationality shifts by.
        GetNationalityName(uint32_t{1} << bit, buffer, sizeof buffer);
        names.push_back(Cp932ToUtf8(buffer));
    }
    return names;
}

uint16_t Word(long value) {
    // Cuts to 16 bits without a check, so the range must be enforced before the call, as the
    // limits passed to the field reader do here.
    return static_cast<uint16_t>(value);
}

// A record no source gives: no class and no price, so no list offers it.
WeaponRecord UnusedWeapon() {
    WeaponRecord weapon{};
    weapon.classCode = kNone;
    weapon.price = 0;
    return weapon;
}

// One "[weapon N]" block being read into its record.
class WeaponBlockReader {
public:
    // `table` holds the weapons read so far: a block with "like = N" starts from weapon N.
    WeaponBlockReader(const SourceBlock& block, WeaponRecord& weapon, const WeaponTable& table)
        : block_(block), weapon_(weapon), table_(table), reader_(RecordName(block)) {}

    // Fills the record in a fixed order: defaults, then the copied model if there is one, then the
    // block's own entries, then the values that depend on them, then the checks. The copy replaces
    // the whole record, so defaults set after it would wipe out what the model gave. To be called
    // once per reader, because the counts and the set of seen keys are not reset.
    void Read() {
        ClearArmaments();
        ClearLoadouts();
        weapon_.transformsInto = kNone;
        weapon_.moveSound = kNoMoveSound;
        // Looks through the whole block for "like" before any other key is stored. Otherwise a
        // "price" line standing above the "like" line would be overwritten by the copy.
        const bool derived = ReadBase();
        for (const SourceEntry& entry : block_.entries) {
            ReadEntry(entry);
        }
        // The icons are those of the weapon's class unless the block names them.
        const uint16_t kind = static_cast<uint16_t>(PartyIconKindOfClass(weapon_.classCode));
        // The set of seen keys holds this block's own keys and not those of its model. A derived
        // weapon therefore does not keep icons or a picture that its model named: they are worked
        // out again from the class. This has to wait until all entries are read, since class_code
        // may be the last line.
        if (!seen_.count("icon32")) weapon_.icon32 = kind;
        if (!seen_.count("icon16")) weapon_.icon16 = kind;
        // So is the battle picture.
        if (!seen_.count("picture")) weapon_.picture = static_cast<uint16_t>(BattlePictureKindOfClass(weapon_.classCode));
        // A derived weapon takes everything but its name from its model.
        static const std::vector<std::string> kRequired = {"name", "target_class", "move_type", "class_code", "loadout"};
        // "name" must stay first in the list, because a derived weapon is checked against the
        // first entry alone. The test is on the key being given in this block, so the name copied
        // from the model does not count.
        for (size_t k = 0; k < (derived ? 1 : kRequired.size()); ++k) {
            const std::string& key = kRequired[k];
            if (!seen_.count(key)) {
                reader_.Fail(block_.place, key, "missing");
            }
        }
        // A derived weapon may inherit this number and still replace the loadouts. If the model
        // starts with loadout 2 and the block gives one loadout line, the count is 1 and the block
        // fails unless it also gives initial_loadout = 0.
        const int initial = weapon_.initialLoadout;
        if (initial >= loadoutCount_) {
            reader_.Fail(initialPlace_, "initial_loadout", "loadout " + std::to_string(initial) + " is not given");
        }
        const LoadoutRecord& loadout = weapon_.loadouts[initial];
        if (loadout.move == 0 || loadout.fuel == 0) {
            reader_.Fail(initialPlace_, "initial_loadout",
                         "loadout " + std::to_string(initial) + " is not usable (it needs movement and fuel)");
        }
    }

    // Starts the record from the weapon that "like = N" names, which an earlier block (in file
    // name order) must have given; false when the block has no such key.
    bool ReadBase() {
        for (const SourceEntry& entry : block_.entries) {
            if (entry.key != "like") {
                continue;
            }
            // The upper limit keeps the number inside the table for the two lookups below. A block
            // naming its own number is refused too, because a weapon is marked as listed only
            // after its block has been read.
            const long base = reader_.Number(entry.place, entry.key, entry.value, 0, kLastWeapon);
            if (!table_.listed[base]) {
                reader_.Fail(entry.place, entry.key, "weapon " + std::to_string(base) + " is not given before this block");
            }
            // Copies the whole record, so later changes to this weapon leave the model as it was.
            weapon_ = table_.records[base];
            // The copied initial loadout has no line of its own in this block, so a fault in it is
            // reported at the "like" line until an initial_loadout entry replaces the place.
            initialPlace_ = entry.place;
            loadoutCount_ = 0;
            for (int l = 0; l < 4; ++l) {
                // The record stores no loadout count, so it is recovered from the last one that
                // has movement or fuel. With values in loadouts 0 and 2 the count is 3; the gap at
                // 1 is counted, and picking it as the initial loadout is refused by the later
                // check for movement and fuel.
                if (weapon_.loadouts[l].move != 0 || weapon_.loadouts[l].fuel != 0) {
                    loadoutCount_ = l + 1;
                }
            }
            // Nothing is cleared yet. The first armament or loadout line does that, each for its
            // own list, so a block that gives only loadouts keeps the model's armaments.
            inheritedArmaments_ = inheritedLoadouts_ = true;
            return true;
        }
        return false;
    }

    void ClearArmaments() {
        std::memset(weapon_.armaments, 0, sizeof weapon_.armaments);
        for (ArmamentRecord& armament : weapon_.armaments) {
            // Zero bytes alone would mean kind 0, which is a real kind, so an empty slot has to be
            // marked as none.
            armament.kind = kNone;
        }
        armamentCount_ = 0;
    }

    void ClearLoadouts() {
        std::memset(weapon_.loadouts, 0, sizeof weapon_.loadouts);
        // Goes back to 0 together with the records, so that the next loadout line fills slot 0.
        loadoutCount_ = 0;
    }

    // Lets the builder report faults, and keep the record's label, under the same name that the
    // reader uses.
    const FieldReader& Reader() const { return reader_; }

private:
    // Finds the name ahead of the real reading, so that a fault in any line can show it, even one
    // above the name line. A block for weapon 12 without a name is shown as "weapon 12 ()".
    static std::string RecordName(const SourceBlock& block) {
        std::string name;
        for (const SourceEntry& entry : block.entries) {
            if (entry.key == "name") {
                name = entry.value;
            }
        }
        return "weapon " + std::to_string(block.index) + " (" + name + ")";
    }

    void ReadEntry(const SourceEntry& entry) {
        const bool repeatable = entry.key == "armament" || entry.key == "loadout";
        // The key is noted even when it may repeat, because the check for required keys also uses
        // this set. A second "like" line is caught here, as ReadBase stops at the first.
        if (!seen_.insert(entry.key).second && !repeatable) {
            reader_.Fail(entry.place, entry.key, "given twice");
        }
        const SourcePlace& at = entry.place;
        const std::string& key = entry.key;
        const std::string& value = entry.value;
        if (key == "like") {
            return;  // read first, by ReadBase
        }
        if (key == "name") {
            if (value.empty()) {
                reader_.Fail(at, key, "empty");
            }
            // The name field is 16 bytes wide in Shift-JIS, so the limit is on encoded bytes and
            // not on letters: eight two-byte characters fill it.
            StringToFixedField(reader_.FixedName(at, key, value, kNameWidth), weapon_.name, kNameWidth);
        } else if (key == "target_class") {
            weapon_.targetClass = Word(reader_.NumberOrName(at, key, value, 0, kTargetClassCount - 1, kTargetClassNames));
        } else if (key == "move_type") {
            // Built when the first move_type line is read and then shared by later blocks, as are
            // the other static name lists in this function.
            static const std::vector<std::string> names = ModelNames(GetMoveTypeName, kMoveTypeCount);
            weapon_.moveType = Word(reader_.NumberOrName(at, key, value, 0, kMoveTypeCount - 1, names));
        } else if (key == "class_code") {
            static const std::vector<std::string> names = ModelNames(GetWeaponClassName, kWeaponClassCount);
            // "none" is tested first because 0xFFFF lies outside the range that the reader accepts
            // for a class.
            weapon_.classCode = value == "none" ? kNone : Word(reader_.NumberOrName(at, key, value, 0, kWeaponClassCount - 1, names));
        } else if (key == "category_group") {
            weapon_.categoryGroup = Word(reader_.Number(at, key, value, 0, kCategoryGroupMax));
        } else if (key == "handling") {
            weapon_.handling = Word(reader_.Flags(at, key, value, kNoFlagNames, 0xFFFF));
        } else if (key == "ability") {
            weapon_.ability = Word(reader_.Flags(at, key, value, kAbilityNames, 0xFFFF));
        } else if (key == "capacity") {
            weapon_.capacity = Word(reader_.Number(at, key, value, 0, 6));
        } else if (key == "carriable_by") {
            weapon_.carriableBy = Word(reader_.Flags(at, key, value, kCarriableNames, 0xFFFF));
        } else if (key == "flags") {
            weapon_.flags = Word(reader_.Flags(at, key, value, kWeaponFlagNames, 0xFFFF));
        } else if (key == "sight") {
            const std::vector<long> values = reader_.Numbers(at, key, value, 6, 0, kWordMax);
            for (size_t i = 0; i < 6; ++i) {
                weapon_.sight[i] = Word(values[i]);
            }
        } else if (key == "defence") {
            const std::vector<long> values = reader_.Numbers(at, key, value, 6, 0, kWordMax);
            for (size_t i = 0; i < 6; ++i) {
                weapon_.defence[i] = Word(values[i]);
            }
        } else if (key == "replenish_max") {
            weapon_.replenishMax = Word(reader_.Number(at, key, value, 0, kWordMax));
        } else if (key == "initial_loadout") {
            weapon_.initialLoadout = Word(reader_.Number(at, key, value, 0, 3));
            // From here on, a fault in the initial loadout points at this line instead of the
            // "like" line.
            initialPlace_ = at;
        } else if (key == "picture") {
            static const std::vector<std::string> names = KindNames(kBattlePictureKinds);
            // The wide limit lets a number past the last picture through at this point;
            // CheckReferences refuses it once the table is complete. The icons below are handled
            // in the same way.
            weapon_.picture = Word(reader_.NumberOrName(at, key, value, 0, kWordMax, names));
        } else if (key == "party_value") {
            weapon_.partyValue = Word(reader_.Number(at, key, value, 0, kWordMax));
        } else if (key == "price") {
            weapon_.price = Word(reader_.Number(at, key, value, 0, kWordMax));
        } else if (key == "icon32" || key == "icon16") {
            static const std::vector<std::string> names = KindNames(kPartyIconKinds);
            (key == "icon32" ? weapon_.icon32 : weapon_.icon16) = Word(reader_.NumberOrName(at, key, value, 0, kWordMax, names));
        } else if (key == "nationality") {
            weapon_.nationality = ReadNationality(entry);
        } else if (key == "transforms_into") {
            weapon_.transformsInto = value == "none" ? kNone : Word(reader_.Number(at, key, value, 0, kLastWeapon));
        } else if (key == "formation") {
            weapon_.formation = Word(reader_.Number(at, key, value, 0, kFormationMax));
        } else if (key == "move_sound") {
            weapon_.moveSound = value == "none" ? kNoMoveSound : Word(reader_.Number(at, key, value, 0, kMoveSoundMax));
        } else if (key == "armament") {
            ReadArmament(entry);
        } else if (key == "loadout") {
            ReadLoadout(entry);
        } else {
            reader_.Fail(at, key, "unknown key");
        }
    }

    uint32_t ReadNationality(const SourceEntry& entry) {
        static const std::vector<std::string> names = NationalityNames();
        uint32_t mask = 0;
        if (entry.value == "none") {
            return mask;
        }
        for (const std::string& word : SplitWords(entry.value)) {
            // Each word sets one bit, so "0 3" gives 1 + 8 = 9. Repeating a word changes nothing,
            // and the upper limit keeps the shift inside the 32 bits.
            mask |= uint32_t{1} << reader_.NumberOrName(entry.place, entry.key, word, 0, kNationalityCount - 1, names);
        }
        return mask;
    }

    // "NAME; range R; power P0..P5; kind K|none; munition W; shown S"
    // The first armament line of a derived weapon replaces all of its model's armaments.
    void ReadArmament(const SourceEntry& entry) {
        if (inheritedArmaments_) {
            ClearArmaments();
            // Cleared at once, so that the second armament line is added after the first and does
            // not wipe it out.
            inheritedArmaments_ = false;
        }
        // Tested before the slot is taken, since the record has four slots and a fifth line would
        // write past them.
        if (armamentCount_ == 4) {
            reader_.Fail(entry.place, entry.key, "more than four armaments");
        }
        const std::string field = "armament " + std::to_string(armamentCount_);
        ArmamentRecord& armament = weapon_.armaments[armamentCount_++];
        std::vector<std::string> parts = SplitFields(entry.value, ';');
        // The splitter returns at least one part even for an empty value, so the first part can be
        // read without a size check.
        if (parts[0].empty()) {
            reader_.Fail(entry.place, field + " name", "empty");
        }
        StringToFixedField(reader_.FixedName(entry.place, field + " name", parts[0], kNameWidth), armament.name, kNameWidth);
        // The name stands without a keyword, so it is taken out before the rest goes to ReadParts,
        // which expects "word value" in every part.
        parts.erase(parts.begin());
        ReadParts(entry.place, field, parts, {"range", "power", "kind"},
                  [&](const std::string& word, const std::string& rest, const std::string& part) {
            if (word == "range") {
                armament.range = Word(reader_.Number(entry.place, part, rest, 0, kWordMax));
            } else if (word == "shown") {
                armament.shownValue = Word(reader_.Number(entry.place, part, rest, 0, kWordMax));
            } else if (word == "power") {
                const std::vector<long> values = reader_.Numbers(entry.place, part, rest, 6, 0, kPowerMax);
                for (size_t c = 0; c < 6; ++c) {
                    armament.power[c] = Word(values[c]);
                }
            } else if (word == "kind") {
                // The limit is 65534, so that the number 65535 cannot be given as a kind and be
                // mistaken for none.
                armament.kind = rest == "none" ? kNone : Word(reader_.Number(entry.place, part, rest, 0, kWordMax - 1));
            } else if (word == "munition") {
                // The limit keeps the number usable as a table index in CheckReferences. 0 stands
                // for no munition there.
                armament.munition = Word(reader_.Number(entry.place, part, rest, 0, kLastWeapon));
            } else {
                reader_.Fail(entry.place, part, "unknown armament value");
            }
        });
    }

    // "ammo A0 A1 A2 A3; move M; fuel F"
    // The first loadout line of a derived weapon replaces all of its model's loadouts.
    void ReadLoadout(const SourceEntry& entry) {
        if (inheritedLoadouts_) {
            ClearLoadouts();
            inheritedLoadouts_ = false;
        }
        if (loadoutCount_ == 4) {
            reader_.Fail(entry.place, entry.key, "more than four loadouts");
        }
        const std::string field = "loadout " + std::to_string(loadoutCount_);
        LoadoutRecord& loadout = weapon_.loadouts[loadoutCount_++];
        // A closing ';' makes an empty last part, which SplitPart refuses, so the line has to end
        // with its last value.
        ReadParts(entry.place, field, SplitFields(entry.value, ';'), {"ammo", "move", "fuel"},
                  [&](const std::string& word, const std::string& rest, const std::string& part) {
            if (word == "ammo") {
                const std::vector<long> values = reader_.Numbers(entry.place, part, rest, 4, 0, kWordMax);
                for (size_t a = 0; a < 4; ++a) {
                    loadout.ammo[a] = Word(values[a]);
                }
            } else if (word == "move") {
                loadout.move = Word(reader_.Number(entry.place, part, rest, 0, kLoadoutValueMax));
            } else if (word == "fuel") {
                loadout.fuel = Word(reader_.Number(entry.place, part, rest, 0, kLoadoutValueMax));
            } else {
                reader_.Fail(entry.place, part, "unknown loadout value");
            }
        });
    }

    using PartReader = std::function<void(const std::string& word, const std::string& rest, const std::string& part)>;

    // Hands each "word rest" part of an armament or loadout line to `read`, with "FIELD word" as
    // the part's field name; a part given twice or a required one left out is a fault.
    void ReadParts(const SourcePlace& place, const std::string& field, const std::vector<std::string>& parts,
                   std::initializer_list<const char*> required, const PartReader& read) const {
        std::set<std::string> given;
        for (const std::string& text : parts) {
            // For "power 1 2 3 4 5 6" in armament 0 the word is "power", the rest is "1 2 3 4 5 6"
            // and messages name the field "armament 0 power".
            const auto [word, rest] = SplitPart(place, field, text);
            const std::string part = field + " " + word;
            if (!given.insert(word).second) {
                reader_.Fail(place, part, "given twice");
            }
            read(word, rest, part);
        }
        // Runs after all parts, so they may stand in any order. Optional parts are left out of the
        // list and keep the zero from clearing the slot.
        for (const char* name : required) {
            if (!given.count(name)) {
                reader_.Fail(place, field + " " + name, "missing");
            }
        }
    }

    // "word rest" of one part of an armament or loadout line.
    std::pair<std::string, std::string> SplitPart(const SourcePlace& place, const std::string& field,
                                                  std::string_view text) const {
        // The splitter has already trimmed the part, so the first space ends the word and cannot
        // stand before it.
        const size_t blank = text.find(' ');
        if (text.empty() || blank == std::string_view::npos) {
            reader_.Fail(place, field, "expected 'name value' in '" + std::string(text) + "'");
        }
        // Returns copies, so the result does not depend on the text it was cut from.
        return {std::string(text.substr(0, blank)), std::string(TrimText(text.substr(blank + 1)))};
    }

    const SourceBlock& block_;
    WeaponRecord& weapon_;
    const WeaponTable& table_;
    FieldReader reader_;
    bool inheritedArmaments_ = false;
    bool inheritedLoadouts_ = false;
    std::set<std::string> seen_;
    int armamentCount_ = 0;
    int loadoutCount_ = 0;
    SourcePlace initialPlace_;
};

struct ListedWeapon {
    SourcePlace place;
    std::string record;  // "weapon N (name)" for messages
};

// Munition and transform targets must be weapons that a source lists.
void CheckReferences(const WeaponTable& table, const std::vector<ListedWeapon>& listed) {
    for (int w = 0; w < kWeaponCount; ++w) {
        // Unused records are skipped, as they have no place in a source to report.
        if (!table.listed[w]) {
            continue;
        }
        const WeaponRecord& weapon = table.records[w];
        const FieldReader reader(listed[w].record);
        for (int a = 0; a < 4; ++a) {
            // 0 means no munition, the value of a slot whose line leaves it out, so neither
            // munition check applies to it.
            const int munition = weapon.armaments[a].munition;
            if (munition != 0 && !table.listed[munition]) {
                reader.Fail(listed[w].place, "armament " + std::to_string(a) + " munition",
                            "weapon " + std::to_string(munition) + " is not listed");
            }
            // What a site-attack launcher fires must itself be able to strike a site.
            if (munition != 0 && weapon.armaments[a].kind == kSiteAttackKind &&
                (table.records[munition].ability & kBombAbility) == 0) {
                reader.Fail(listed[w].place, "armament " + std::to_string(a) + " munition",
                            "weapon " + std::to_string(munition) + " is fired at sites but lacks the ability bomb");
            }
        }
        const int target = weapon.transformsInto;
        // none has to be ruled out before the lookup, because 0xFFFF is far past the end of the
        // table.
        if (target != kNone && !table.listed[target]) {
            reader.Fail(listed[w].place, "transforms_into", "weapon " + std::to_string(target) + " is not listed");
        }
        // Icons: a row of the party sheets, each drawing one icon kind.
        for (const auto& [field, icon] : {std::pair{"icon32", weapon.icon32}, std::pair{"icon16", weapon.icon16}}) {
            // Covers icons given by number as well as those worked out from the class.
            if (icon >= kPartyIconKindCount) {
                reader.Fail(listed[w].place, field, std::to_string(icon) + " is outside the sheet's icons 0 to " +
                                                        std::to_string(kPartyIconKindCount - 1));
            }
        }
        if (weapon.picture >= kBattlePictureKindCount) {
            reader.Fail(listed[w].place, "picture", std::to_string(weapon.picture) + " is outside the pictures 0 to " +
                                                        std::to_string(kBattlePictureKindCount - 1));
        }
        // Weapon 254 may be producible and weapon 255 may not.
        if ((weapon.flags & kProducibleFlag) != 0 && w > kLastProducible) {
            reader.Fail(listed[w].place, "flags", "producible, but a production list names weapons 0 to " +
                                                      std::to_string(kLastProducible) + " only");
        }
        // The model's own check comes last, after the tests with more precise messages. It gives
        // null for a good record, and otherwise a text that is shown in place of the field name.
        if (const char* fault = FindWeaponRecordFault(weapon)) {
            reader.Fail(listed[w].place, fault, "refused by the weapon-table check");
        }
    }
}

} // namespace

WeaponTable BuildWeaponTable(const std::vector<SourceText>& sources) {
    WeaponTable table;
    // The table has its full size from the start, so blocks may come in any order of numbers and
    // gaps stay as unused records.
    table.records.assign(kWeaponCount, UnusedWeapon());
    table.listed.assign(kWeaponCount, false);
    std::vector<ListedWeapon> listed(kWeaponCount);
    for (const SourceText& source : sources) {
        for (const SourceBlock& block : ReadSourceBlocks(source.text, source.name)) {
            if (block.kind != "weapon") {
                throw BuildError(PlacePrefix(block.place) + "a weapon source holds [weapon N] blocks, not [" + block.kind + "]");
            }
            if (block.index > kLastWeapon) {
                throw BuildError(PlacePrefix(block.place) + "weapon " + std::to_string(block.index) +
                                 ": index: outside 0 to " + std::to_string(kLastWeapon));
            }
            // Read into a local record and not straight into the table, so the table holds
            // finished weapons only and a copy through "like" cannot pick up a half-read one.
            WeaponRecord weapon{};
            WeaponBlockReader reader(block, weapon, table);
            // Tested before reading, so that a second block for the same number cannot replace the
            // first.
            if (table.listed[block.index]) {
                reader.Reader().Fail(block.place, "index", "already given at " + listed[block.index].place.file + ":" +
                                                               std::to_string(listed[block.index].place.line));
            }
            reader.Read();
            table.records[block.index] = weapon;
            table.listed[block.index] = true;
            // The place and the label are kept because the block is gone by the time the
            // references are checked.
            listed[block.index] = {block.place, reader.Reader().Record()};
        }
    }
    // Has to wait for the last source: weapon 5 may fire weapon 300, whose block comes later.
    CheckReferences(table, listed);
    return table;
}
