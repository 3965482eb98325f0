// Renaming a party: the typed name is cut at the field keeping double-byte characters whole, and
// the dialog from the table stores it (or leaves the name on Cancel).
#include "panels/party_rename.h"

#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_test_seams.h"
#include "support/info_window_fixture.h"

namespace {

class PartyRenameTest : public InfoWindowFixture {};

TEST_F(PartyRenameTest, TypedNamesAreCutAtTheFieldWithoutHalfACharacter) {
    const struct { const char* typed; const char* stored; } cases[] = {
        {"戦車隊", "戦車隊"},
        {"第一戦車大隊本部付", "第一戦車大隊本部"},          // 18 bytes: the ninth character goes
        {"x第一戦車大隊本部", "x第一戦車大隊本"},            // the 16th byte would be a lead byte
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOP"},
        {"", ""},
    };
    for (const auto& c : cases) {
        PartyRecord party{};
        std::memset(party.name, 'z', sizeof(party.name));
        StorePartyName(party, Utf8ToCp932(c.typed).c_str());
        EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(party.name, sizeof(party.name))), c.stored) << c.typed;
        const size_t used = std::strlen(c.stored) == 0 ? 0 : FixedFieldToString(party.name, 16).size();
        for (size_t i = used; i < sizeof(party.name); ++i) EXPECT_EQ(party.name[i], 0) << c.typed << " byte " << i;
    }
}

TEST_F(PartyRenameTest, TheDialogShowsTheNameAndOkStoresTheTypedOne) {
    PutWeapon(1, "w", 20);
    PutParty(3, 1, "old", 1, 1);
    std::string shown;
    ScriptDialogStep([&](HWND dialog) {
        char text[32] = {};
        GetDlgItemText(dialog, 23000, text, sizeof(text));
        shown = text;
        SetDlgItemText(dialog, 23000, Utf8ToCp932("第一戦車大隊本部付").c_str());
    });
    ScriptDialogPress(20001);
    EXPECT_EQ(RenameParty(nullptr, 3), 1);
    EXPECT_EQ(shown, "old");
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(GetPartyTable()[3].name, 16)), "第一戦車大隊本部");
    ScriptDialogPress(20002);
    EXPECT_EQ(RenameParty(nullptr, 3), 0);
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(GetPartyTable()[3].name, 16)), "第一戦車大隊本部");
    EXPECT_EQ(RenameParty(nullptr, 800), 0);
}

} // namespace
