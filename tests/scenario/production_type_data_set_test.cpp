// The editor's candidate test against the program's own data set: every weapon that a built-in
// production type lists is one the editor would offer for that type's nationality and list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "model/weapon_names.h"
#include "scenario/product_candidates.h"

namespace {

// Types are tied to nationalities by name alone: the type's name field must equal, byte for byte,
// the name the program gives one of the nationality bits.
TEST(ProductionTypeDataSet, EveryListedWeaponIsACandidateOfItsNationalityAndKind) {
    ASSERT_EQ(AllocGameArenas(), 1);
    const std::string saved = GetProgramFolder();
    SetProgramFolder(VELMORA_GAME_DIR);
    ASSERT_EQ(LoadGameData(), 1);
    const WeaponRecord* weapons = GetWeaponTable();
    const ProductTypeRecord* types = GetProductTypeTable();
    const int kinds[3] = {kKindAir, kKindGround, kKindSea};
    for (int t = 0; t < kProductTypeCount; ++t) {
        const std::string name = FixedFieldToString(types[t].name, sizeof types[t].name);
        int nationality = -1;
        // The index n stands for bit 1 << n, so nationality 3 is looked up as 8. The search stops
        // at the first match and leaves -1 when none fits, which the assertion below reports
        // before the lists are tested.
        for (int n = 0; n < kNationalityCount && nationality < 0; ++n) {
            char text[32];
            GetNationalityName(uint32_t{1} << n, text, sizeof text);
            if (name == text) nationality = n;
        }
        ASSERT_GE(nationality, 0) << "type " << t << " names no nationality";
        for (int list = 0; list < 3; ++list) {
            // A list ends at its first empty entry or, when full, at kProductListLength. An entry
            // behind a gap would go untested.
            for (int i = 0; i < kProductListLength && types[t].lists[list][i] != kProductListEmpty; ++i) {
                const int w = types[t].lists[list][i];
                EXPECT_TRUE(IsCandidateWeapon(weapons, nationality, w, kinds[list]))
                    << "type " << t << " list " << list << " weapon " << w;
            }
        }
    }
    SetProgramFolder(saved);
    FreeGameArenas();
}

} // namespace
