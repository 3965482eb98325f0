// Labels: attaching with the duplicate checks, removing, the peers' changes, the resets and the
// finders.
#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "rules/labels.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"
#include "tests/support/packed_value.h"

namespace {

// Exercises the label table, whose slot number decides which nation a label belongs to and whether
// it marks a party, a site or hex, or a victory condition. Local calls check for duplicates, fill
// the slot with a snapshot and, in a network game, pass the change on. Changes from peers enter
// through separate calls that check indices but not duplicates. The finders and resets then read
// or clear the same slots, together with the flag each site record keeps. The tests follow
// messages and network traffic through the list of recorded calls.
constexpr uint16_t kNone = 0xFFFF;
constexpr int kBlueTera = 4;     // nation 1's first terrain and site label
constexpr int kBlueVictory = 8;  // nation 1's first victory-condition label
// Nation 2's slots lie twelve after nation 1's, so 4 becomes 16 here and the victory label 8
// becomes 20, written below as kRedTera + 4.
constexpr int kRedTera = 16;     // nation 2's first terrain and site label

// Both nations are played by persons, and nation 1 owns a capital at 2,2 and a port at 5,5. The
// label table is cleared before each test so that Empty can be used on slots a test has not set.
class LabelTest : public TinyMapTest {
  protected:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerPerson);
        ClearAllLabels();
        capital = AddSite(27, 2, 2, 1);
        port = AddSite(31, 5, 5, 1);
    }
    const LabelRecord& Label(int i) { return GetLabelTable()[i]; }
    // Moves site `from` to index `to` (its cell follows).
    uint16_t MoveSite(uint16_t from, uint16_t to) {
        Site(to) = Site(from);
        Site(from).type = kNone;
        Cell(Site(to).x, Site(to).y).site = to;
        return to;
    }
    int AttachSite(int label, uint16_t site, const char* comment = "c") {
        return SetTeraLabel(label, site, comment, 0, nullptr, 0);
    }
    // Passing no site together with a hex is what makes this a bare-hex label, and the terrain
    // number then supplies its name and picture.
    int AttachHex(int label, uint16_t x, uint16_t y, uint16_t terrain = 1, const char* comment = "c") {
        const LabelHex hex{x, y};
        return SetTeraLabel(label, kNone, comment, terrain, &hex, 0);
    }
    // An emptied slot does not hold zeros throughout: coordinates and class are 255 and the nation
    // is 5. The remaining fields are not compared.
    bool Empty(int i) {
        const LabelRecord& r = Label(i);
        return r.target == kLabelTargetNone && r.x == 255 && r.y == 255 && r.nation == 5 && r.kind == 0 &&
               r.classCode == 255 && r.comment[0] == 0 && r.name[0] == 0;
    }
    uint16_t capital = 0;
    uint16_t port = 0;
};

// Name, place, owner, income and ranges are copied when the label is set, so later changes to the
// site do not show. A site label stores the plain site index as its target, unlike a party label,
// which stores the index plus one.
TEST_F(LabelTest, SiteLabelTakesASnapshotOfTheSite) {
    Site(capital).income = 777;
    ASSERT_EQ(AttachSite(kBlueTera, capital, "home"), 1);
    const LabelRecord& r = Label(kBlueTera);
    EXPECT_EQ(std::string(r.name), FixedFieldToString(GetTerrainTypeTable()[27].name, 16));
    EXPECT_EQ(r.weaponName[0], 0);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.picture, 27);
    EXPECT_EQ(r.target, capital);
    EXPECT_EQ(r.income, 777);
    EXPECT_EQ(r.nation, 1);
    EXPECT_EQ(r.siteRanges[5], Site(capital).sightRange[5]);
    EXPECT_EQ(r.classCode, 255);
    EXPECT_EQ(r.kind, kTeraLabelKind);
    EXPECT_EQ(r.victoryState, 0);
    EXPECT_STREQ(r.comment, "home");
    Site(capital).income = 1;
    EXPECT_EQ(Label(kBlueTera).income, 777) << "a snapshot, not a view";
    EXPECT_TRUE(Seams().calls.empty()) << "a single game relays nothing";
}

// The check covers the nation's terrain and victory slots, including the slot being set, so
// putting a label again on the same site is refused rather than updating its comment. A bare-hex
// label on the site's hex blocks as well, although it names no site.
TEST_F(LabelTest, SiteLabelIsRefusedWhereTheNationAlreadyLabelledTheSite) {
    struct Case {
        const char* what;
        int existing;       // slot holding the earlier label, -1 none
        bool byHex;         // the earlier label is a bare-hex label on the site's hex
        int label;          // slot being set
        bool refused;
    };
    const Case cases[] = {
        {"nothing there", -1, false, kBlueTera, false},
        {"own terrain label on the site", kBlueTera + 1, false, kBlueTera, true},
        {"own victory label on the site", kBlueVictory + 3, false, kBlueTera, true},
        {"the slot itself already holds it", kBlueTera, false, kBlueTera, true},
        {"own bare-hex label on the site's hex", kBlueTera + 2, true, kBlueTera, true},
        {"another nation's label on the site", kRedTera, false, kBlueTera, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllLabels();
        Seams().calls.clear();
        if (c.existing >= 0) {
            if (c.byHex)
                ASSERT_EQ(AttachHex(c.existing, 2, 2), 1);
            else
                ASSERT_EQ(AttachSite(c.existing, capital, "old"), 1);
        }
        // Copied before the attempt so that a refusal can be shown to leave every byte of the slot
        // alone, including the old comment in the case where the slot itself blocks.
        const LabelRecord before = Label(c.label);
        EXPECT_EQ(AttachSite(c.label, capital, "new"), c.refused ? 0 : 1);
        if (c.refused) {
            EXPECT_EQ(std::memcmp(&before, &Label(c.label), sizeof before), 0);
            EXPECT_EQ(Seams().calls,
                      std::vector<std::string>{"box この建物にはすでにラベルが貼ってあります。 / ラベル"});
        } else {
            EXPECT_STREQ(Label(c.label).comment, "new");
        }
    }
}

// Looser than the site check: the nation's victory labels do not block, and the slot being set may
// be written again with a new comment. Another terrain label of the same nation on that hex is
// still refused, with a different message from the one for sites.
TEST_F(LabelTest, BareHexLabelIsRefusedOnlyByAnotherTerrainLabelOnTheHex) {
    ASSERT_EQ(AttachHex(kBlueVictory, 6, 1), 1);
    EXPECT_EQ(AttachHex(kBlueTera, 6, 1, 12, "hill"), 1) << "victory labels do not block";
    const LabelRecord& r = Label(kBlueTera);
    EXPECT_EQ(r.target, kLabelTargetBareHex);
    EXPECT_EQ(r.picture, 12);
    // The record of a bare-hex label carries nation 0, so it does not tell who set it; that
    // follows from the slot number.
    EXPECT_EQ(r.nation, 0);
    EXPECT_EQ(std::string(r.name), FixedFieldToString(GetTerrainTypeTable()[12].name, 16));
    EXPECT_EQ(AttachHex(kBlueTera, 6, 1, 12, "again"), 1) << "the slot itself does not block";
    EXPECT_EQ(AttachHex(kRedTera, 6, 1), 1) << "another nation's label does not block";
    EXPECT_TRUE(Seams().calls.empty());

    EXPECT_EQ(AttachHex(kBlueTera + 1, 6, 1, 1, "dup"), 0);
    EXPECT_EQ(Seams().calls, std::vector<std::string>{"box すでにラベルが貼ってあります。 / ラベル"});
    EXPECT_TRUE(Empty(kBlueTera + 1));
}

// Site and party indices that equal the old marker values (222 bare hex, 255 empty) are real
// targets like any other.
TEST_F(LabelTest, TargetsThatEqualMarkerValuesAreOrdinary) {
    const uint16_t s222 = MoveSite(port, 222);
    const uint16_t s255 = MoveSite(capital, 255);
    // Placed on another hex on purpose: if its marker were mistaken for site 222, the next call
    // would be refused as a duplicate.
    ASSERT_EQ(AttachHex(kBlueTera, 7, 7), 1);
    EXPECT_EQ(AttachSite(kBlueTera + 1, s222), 1) << "a bare-hex label elsewhere does not block site 222";
    ASSERT_EQ(AttachSite(kBlueVictory, s255, "hold"), 1);
    EXPECT_EQ(FindSiteVictoryLabel(s255), kBlueVictory);
    char text[33] = "";
    EXPECT_EQ(GetSiteLabelText(1, s255, text, sizeof text), 1);
    EXPECT_STREQ(text, "hold");
    EXPECT_EQ(AttachSite(kBlueTera + 2, s255), 0) << "the victory label on site 255 blocks";

    const uint16_t p254 = 254; // nation 2's slot 54: label target 255
    // Parties are added until nation 2's slots have filled up to index 254. The stored target is
    // then 254 + 1 = 255, which must not be read as an empty label.
    while (AddParty(2, kTank, 1, 1) < p254) {
    }
    ASSERT_EQ(SetPartyLabel(12, p254, "x"), 1);
    EXPECT_EQ(Label(12).target, 255);
    EXPECT_FALSE(Empty(12));
}

// The limit is counted in bytes. Thirty-one letters and one double-byte character make 33 bytes,
// and cutting at 32 would leave half a character, so the whole character goes and 31 bytes remain.
TEST_F(LabelTest, CommentIsCutTo32BytesKeepingCharactersWhole) {
    const std::string ascii(40, 'a');
    ASSERT_EQ(AttachSite(kBlueTera, capital, ascii.c_str()), 1);
    EXPECT_EQ(std::string(Label(kBlueTera).comment), std::string(32, 'a'));
    const std::string split = std::string(31, 'b') + "\x88\x9f"; // the double-byte character would straddle byte 32
    ASSERT_EQ(AttachSite(kBlueTera, port, split.c_str()), 1);
    EXPECT_EQ(std::string(Label(kBlueTera).comment), std::string(31, 'b'));
}

// The same party may carry several labels, so slots 0 and 1 both accept it. Party labels keep no
// place, since x is 255, but they copy the class and experience. A free party record is refused
// and the slot stays empty.
TEST_F(LabelTest, PartyLabelTakesASnapshotAndHasNoDuplicateCheck) {
    const uint16_t p = AddParty(1, kTank, 3, 3);
    Party(p).experience = 120;
    Weapon(kTank).classCode = 9;
    ASSERT_EQ(SetPartyLabel(0, p, "lead"), 1);
    ASSERT_EQ(SetPartyLabel(1, p, "again"), 1);
    const LabelRecord& r = Label(0);
    EXPECT_EQ(std::string(r.name), "tank");
    EXPECT_EQ(std::string(r.weaponName), "tank");
    EXPECT_EQ(r.x, 255);
    EXPECT_EQ(r.picture, kTank);
    EXPECT_EQ(r.experience, 120);
    EXPECT_EQ(r.target, p + 1);
    EXPECT_EQ(r.nation, 1);
    EXPECT_EQ(r.classCode, 9);
    EXPECT_EQ(r.kind, kPartyLabelKind);
    EXPECT_STREQ(r.comment, "lead");
    EXPECT_EQ(SetPartyLabel(2, 5, "free record"), 0);
    EXPECT_TRUE(Empty(2));
}

// A machine that is host relays its change, while another sends a request, yet both apply it to
// their own table at once. The messages carry the party's plain index, not the index plus one
// stored in the label, and a missing comment travels as an empty string.
TEST_F(LabelTest, ChangesAreRelayedInANetworkGame) {
    const uint16_t p = AddParty(1, kTank, 3, 3);
    Seams().singleGame = 0;
    ASSERT_EQ(AttachSite(kBlueTera, capital, "a"), 1);
    ASSERT_EQ(SetPartyLabel(0, p, "b"), 1);
    ASSERT_EQ(SetTeraLabel(kBlueTera + 1, kNone, nullptr, 0, nullptr, 1), 1) << "removing an empty label";
    // From here on this machine is no longer the host, so the removal below must go out as a
    // request.
    Seams().singleOrHost = 0;
    ASSERT_EQ(SetPartyLabel(0, kNone, nullptr), 1);
    EXPECT_TRUE(Empty(0));
    EXPECT_EQ(Seams().calls, (std::vector<std::string>{
                                 "relay label 1 4 " + std::to_string(capital) + " 'a' 0 none 0",
                                 "relay label 0 0 " + std::to_string(p) + " 'b' 0 0,0 0",
                                 "relay label 1 5 65535 '' 0 none 1",
                                 "request label 0 0 65535 '' 0 0,0 0",
                             }));
}

// A peer's change is accepted even though nation 1 already labelled the capital, because the
// sender has done its own check. Applying it again gives the same bytes, so an echo does no harm.
// Each time the display is refreshed and nothing is relayed, which would otherwise send changes
// round in circles.
TEST_F(LabelTest, PeerChangesSkipTheDuplicateCheckAndAreAppliedOnce) {
    ASSERT_EQ(AttachSite(kBlueTera, capital, "mine"), 1);
    const LabelHex hex{2, 2};
    ASSERT_EQ(SetTeraLabelFromNet(kBlueTera + 1, capital, "peer", 0, &hex, 0), 1);
    const LabelRecord first = Label(kBlueTera + 1);
    ASSERT_EQ(SetTeraLabelFromNet(kBlueTera + 1, capital, "peer", 0, &hex, 0), 1) << "the host's echo";
    EXPECT_EQ(std::memcmp(&first, &Label(kBlueTera + 1), sizeof first), 0);
    EXPECT_EQ(Value(first.target), capital);
    EXPECT_EQ(Seams().calls, (std::vector<std::string>{"refresh", "refresh"}));
}

// Indices from the network are checked before any table is touched: sites end at 455, terrains at
// 42 and parties at 799. Slot 48 lies inside the table of 60 but is still refused for a site
// label.
TEST_F(LabelTest, PeerChangesNamingNothingAreDropped) {
    const uint16_t p = AddParty(1, kTank, 3, 3);
    const LabelHex inside{3, 3};
    const LabelHex outside{64, 3};
    struct Case {
        const char* what;
        int result;
    };
    // The calls run while this array is being filled, so all of them are over before the first
    // result is compared, and the loop over the slots afterwards covers their combined effect.
    const Case cases[] = {
        {"label 48", SetTeraLabelFromNet(48, capital, "x", 0, nullptr, 0)},
        {"label -1", SetPartyLabelFromNet(-1, p, "x")},
        {"label 60", SetTeraLabelFromNet(60, kNone, nullptr, 0, nullptr, 0)},
        {"site 456", SetTeraLabelFromNet(kBlueTera, 456, "x", 0, nullptr, 0)},
        {"free site", SetTeraLabelFromNet(kBlueTera, 100, "x", 0, nullptr, 0)},
        {"terrain 43", SetTeraLabelFromNet(kBlueTera, kNone, "x", 43, &inside, 0)},
        {"hex 64", SetTeraLabelFromNet(kBlueTera, kNone, "x", 1, &outside, 0)},
        {"party 800", SetPartyLabelFromNet(0, 800, "x")},
        {"free party", SetPartyLabelFromNet(0, static_cast<uint16_t>(p + 1), "x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, 0);
    }
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(Empty(i)) << i;
    EXPECT_TRUE(Seams().calls.empty());
}

// The two resets differ in reach. Clearing nation 1's victory labels empties its victory slots and
// resets a flag of 1 on its own sites. Clearing the site flags resets any value on the sites of
// both nations but leaves the labels in place.
TEST_F(LabelTest, VictoryLabelsAndSiteFlagsAreCleared) {
    const uint16_t red = AddSite(28, 4, 1, 2);
    const uint16_t neutral = AddSite(28, 6, 6, 0);
    Site(capital).labelAttached = 1;
    Site(port).labelAttached = 2;
    Site(red).labelAttached = 1;
    Site(neutral).labelAttached = 1;
    ASSERT_EQ(AttachSite(kBlueVictory + 3, capital), 1);
    ASSERT_EQ(AttachSite(kBlueTera, port), 1);
    ASSERT_EQ(AttachSite(kRedTera + 4, red), 1);

    ClearVictoryLabels(1);
    EXPECT_EQ(Site(capital).labelAttached, 0);
    EXPECT_EQ(Site(port).labelAttached, 2) << "only the word 1 is cleared";
    EXPECT_EQ(Site(red).labelAttached, 1);
    EXPECT_TRUE(Empty(kBlueVictory + 3));
    EXPECT_FALSE(Empty(kBlueTera));
    EXPECT_FALSE(Empty(kRedTera + 4));

    ClearSiteLabelFlags();
    EXPECT_EQ(Site(port).labelAttached, 0);
    EXPECT_EQ(Site(red).labelAttached, 0);
    EXPECT_EQ(Site(neutral).labelAttached, 1) << "neutral sites keep theirs";

    ClearAllLabels();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(Empty(i)) << i;
}

// A victory label of any nation is preferred, and otherwise the asking nation sees its own label.
// Ordinary and double-byte spaces are both taken out, so "red's own" becomes "red'sown".
TEST_F(LabelTest, SiteLabelTextPrefersVictoryLabelsAndDropsBlanks) {
    ASSERT_EQ(AttachSite(kRedTera, capital, "red's own"), 1);
    // The literal is split after \x40 because the b of "blue" is a hexadecimal digit and would be
    // read as part of the escape.
    ASSERT_EQ(AttachSite(kBlueTera, capital, "\x81\x40" "blue \x88\x9f" "\x81\x40" "x "), 1);
    char text[33] = "unchanged";
    EXPECT_EQ(GetSiteLabelText(1, capital, text, sizeof text), 1);
    EXPECT_STREQ(text, "blue\x88\x9fx");
    EXPECT_EQ(GetSiteLabelText(2, capital, text, sizeof text), 1);
    EXPECT_STREQ(text, "red'sown");

    // Set through the peer call because nation 2 already has a terrain label on the capital, and
    // the local call would refuse a second one.
    ASSERT_EQ(SetTeraLabelFromNet(kRedTera + 4, capital, "defend", 0, nullptr, 0), 1);
    EXPECT_EQ(GetSiteLabelText(1, capital, text, sizeof text), 1);
    EXPECT_STREQ(text, "defend") << "any nation's victory label comes first";

    std::strcpy(text, "unchanged");
    // Nations outside 1 to 4 find nothing even though the site has labels, and the caller's buffer
    // keeps its earlier text, so the return value must be checked before the text is used.
    for (int nation : {0, 5})
        EXPECT_EQ(GetSiteLabelText(nation, capital, text, sizeof text), 0);
    EXPECT_EQ(GetSiteLabelText(1, port, text, sizeof text), 0);
    EXPECT_STREQ(text, "unchanged");
}

// The nation passed in is overridden in a network game: nation 1 is asked for, but player number 1
// plays nation 2, so nation 2's label is returned.
TEST_F(LabelTest, SiteLabelTextInANetworkGameShowsThisMachinesNation) {
    ASSERT_EQ(AttachSite(kRedTera, capital, "red"), 1);
    Seams().singleGame = 0;
    Seams().ownPlayerNo = 1; // plays nation 2
    char text[33] = "";
    EXPECT_EQ(GetSiteLabelText(1, capital, text, sizeof text), 1);
    EXPECT_STREQ(text, "red");
}

// The search looks through the victory slots of the site's owner and skips a label whose state has
// left 0. This is narrower than the label text, which takes a victory label from any nation.
TEST_F(LabelTest, VictoryLabelOfASiteIsFoundWhileInStateZero) {
    const LabelHex hex{2, 2};
    ASSERT_EQ(SetTeraLabelFromNet(kBlueVictory + 2, capital, "v", 0, &hex, 0), 1);
    EXPECT_EQ(FindSiteVictoryLabel(capital), kBlueVictory + 2);
    GetLabelTable()[kBlueVictory + 2].victoryState = 1;
    EXPECT_EQ(FindSiteVictoryLabel(capital), kNoLabel);
    EXPECT_EQ(FindSiteVictoryLabel(kNone), kNoLabel);
    ASSERT_EQ(AttachSite(kRedTera + 4, port), 1);
    EXPECT_EQ(FindSiteVictoryLabel(port), kNoLabel) << "only the owner's victory labels count";
}

TEST_F(LabelTest, PlaceLabelAtAHexCountsWithAValue) {
    PlaceLabelRecord& place = GetPlaceLabelTable()[7];
    place.anchorX = 4;
    place.anchorY = 5;
    place.value2 = 1;
    EXPECT_EQ(HasPlaceLabelAt(4, 5), 1);
    // The swapped pair shows that x is compared with x and y with y.
    EXPECT_EQ(HasPlaceLabelAt(5, 4), 0);
    place.value2 = 0;
    EXPECT_EQ(HasPlaceLabelAt(4, 5), 0);
}

} // namespace
