// The retirement table: its sort orders and header toggling, what OK retires and what it
// leaves alone.
#include <cstring>
#include <string>
#include <vector>

#include "rules/dialogs/retirement_dialog.h"
#include "tests/rules/dialogs/rule_dialog_fixture.h"

namespace {

// Header ids run on from this one by column number, so the strength header is 21008 + 4 = 21012.
constexpr int kFirstHeader = 21008;
constexpr int kList = 24006;
constexpr int kOk = 20001;
constexpr int kStrength = 4;
constexpr int kName = 2;

using Rows = std::vector<uint16_t>;

// Three parties whose number, name and strength run in different orders. Ascending names (Alpha,
// Bravo, Charlie) and descending strengths (10, 7, 3) both give b, c, a, so that order alone does
// not tell which of the two columns was sorted.
class RetirementTable : public RuleDialogTest {
  public:
    void SetUp() override {
        RuleDialogTest::SetUp();
        MakeMap(8, 1);
        SetNation(1, 1);
        a_ = Add("Charlie", 3, 1);
        b_ = Add("Alpha", 10, 2);
        c_ = Add("Bravo", 7, 3);
        // The sort is state shared by all tests in the program; without this reset a test would
        // start from the order the one before it left.
        GetRetirementSort() = RetirementSort{};
    }
    uint16_t Add(const char* name, uint16_t strength, int x) {
        const uint16_t u = AddParty(1, kTank, x, 1);
        // The copy below brings no terminating null, so the cleared bytes after it end the name.
        // The name must therefore be shorter than the field.
        std::memset(Party(u).name, 0, sizeof Party(u).name);
        std::memcpy(Party(u).name, name, std::strlen(name));
        Party(u).strength = strength;
        return u;
    }
    uint16_t a_ = 0, b_ = 0, c_ = 0;
};

// Reads the order back from the list box itself, so the tests check what is shown and not an
// internal array. LB_GETTEXT is given no buffer size, so a row must fit in the 128 bytes.
Rows ListParties(HWND dialog) {
    Rows rows;
    const LRESULT count = SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendDlgItemMessage(dialog, kList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        // std::stoi skips leading blanks and stops after the first number, so the later columns do
        // not matter: a row starting with 1 is party 0.
        rows.push_back(static_cast<uint16_t>(std::stoi(text) - 1)); // the first column is the number + 1
    }
    return rows;
}

// The clicks are one sequence, not separate cases: both the rows and the remembered sort carry
// over from each click to the next, so moving or removing an entry changes what the later ones
// must give.
TEST_F(RetirementTable, HeaderClicksToggleOnlyTheColumnSortedLast) {
    const struct {
        int column;
        Rows order;
    } clicks[] = {
        {kStrength, {b_, c_, a_}}, // strongest first
        {kStrength, {a_, c_, b_}}, // again: reversed
        {kName, {b_, c_, a_}},     // another header after a descending sort: ascending names
        {kStrength, {b_, c_, a_}}, // and back: the strongest first again
        {0, {a_, b_, c_}},
        {0, {c_, b_, a_}},
    };
    // This starting order is none of the expected ones, so even the first click has to move rows.
    Rows rows{c_, a_, b_};
    for (const auto& click : clicks) {
        ClickRetirementHeader(rows.data(), static_cast<int>(rows.size()), click.column);
        EXPECT_EQ(rows, click.order) << "column " << click.column;
        EXPECT_EQ(GetRetirementSort().column, click.column);
    }
}

TEST_F(RetirementTable, OkWithNothingSelectedRetiresNobody) {
    // Even after a descending sort was left behind, the table opens in party order.
    GetRetirementSort() = RetirementSort{0, 1};
    Rows shown;
    std::string counts;
    // The step runs inside RunRetirementTable, while these locals are alive. It stores what it
    // sees, and the checks follow once the dialog has closed.
    ScriptDialogStep([&](HWND dialog) {
        shown = ListParties(dialog);
        counts = ItemText(dialog, 21006) + "/" + ItemText(dialog, 21007);
        SendMessage(dialog, WM_COMMAND, kOk, 0);
    });
    // Five entries go in but only three name parties, hence the count of 3 rather than 5 below.
    const Rows stock{a_, b_, c_, 0xFFFF, 799};
    // Left uninitialised on purpose of the check below: every entry has to be written by the call,
    // including the unused ones.
    uint16_t result[kRetirementMaxResults];
    EXPECT_EQ(RunRetirementTable(nullptr, stock.data(), static_cast<int>(stock.size()), result), 1);
    EXPECT_EQ(shown, (Rows{a_, b_, c_})); // the free and unused indices are left out
    EXPECT_EQ(counts, " 0/ 3");
    for (uint16_t r : result) EXPECT_EQ(r, 0xFFFF);
    RetireParties(result);
    for (uint16_t u : {a_, b_, c_}) EXPECT_NE(Party(u).weapon, 0xFFFF);
    // The program's own opening: the allocation stock is empty, so OK frees nothing either.
    ScriptDialogPress(kOk);
    EXPECT_EQ(ShowRetirementDialog(nullptr), 1);
    for (uint16_t u : {a_, b_, c_}) EXPECT_NE(Party(u).weapon, 0xFFFF);
}

TEST_F(RetirementTable, OkRetiresTheSelectedRowsInTheirSortedOrder) {
    std::string counts;
    Rows after_click;
    ScriptDialogStep([&](HWND dialog) {
        SendMessage(dialog, WM_COMMAND, kFirstHeader + kStrength, 0); // b, c, a
        after_click = ListParties(dialog);
        SendDlgItemMessage(dialog, kList, LB_SETSEL, TRUE, 0);
        SendDlgItemMessage(dialog, kList, LB_SETSEL, TRUE, 2);
        // LB_SETSEL sends no notification to the dialog, so the selection change is sent by hand
        // before the count is read. The notification code goes in the high word and the list's id
        // in the low word.
        SendMessage(dialog, WM_COMMAND, (static_cast<WPARAM>(LBN_SELCHANGE) << 16) | kList, 0);
        counts = ItemText(dialog, 21006);
        SendMessage(dialog, WM_COMMAND, kOk, 0);
    });
    const Rows stock{a_, b_, c_};
    uint16_t result[kRetirementMaxResults];
    ASSERT_EQ(RunRetirementTable(nullptr, stock.data(), 3, result), 1);
    EXPECT_EQ(after_click, (Rows{b_, c_, a_}));
    EXPECT_EQ(counts, " 2");
    // Rows 0 and 2 of b, c, a are b and a. In party order the same rows would have been a and c,
    // so this shows that rows are translated through the sorted order.
    EXPECT_EQ(result[0], b_);
    EXPECT_EQ(result[1], a_);
    EXPECT_EQ(result[2], 0xFFFF);
    // The position is read before the party is retired, so the map check does not depend on what
    // is left in its record.
    const uint16_t a_x = Party(a_).x, a_y = Party(a_).y;
    RetireParties(result);
    EXPECT_EQ(Party(a_).weapon, 0xFFFF);
    EXPECT_EQ(Party(b_).weapon, 0xFFFF);
    EXPECT_NE(Party(c_).weapon, 0xFFFF);
    EXPECT_NE(Cell(a_x, a_y).party, a_); // the map no longer names the retired party
}

TEST_F(RetirementTable, CancelAndADoubleClick) {
    ScriptDialogStep([&](HWND dialog) {
        SendDlgItemMessage(dialog, kList, LB_SETSEL, TRUE, 1);
        SendDlgItemMessage(dialog, kList, LB_SETCARETINDEX, 1, 0);
        // The row is marked by both selection and caret before the double click is sent. Row 1 is
        // b, because the table opens in party order.
        SendMessage(dialog, WM_COMMAND, (static_cast<WPARAM>(LBN_DBLCLK) << 16) | kList, 0);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const Rows stock{a_, b_, c_};
    uint16_t result[kRetirementMaxResults];
    EXPECT_EQ(RunRetirementTable(nullptr, stock.data(), 3, result), 0);
    // A row was still selected at the cancel, yet it is not handed back.
    EXPECT_EQ(result[0], 0xFFFF);
    EXPECT_NE(std::find(Seams().calls.begin(), Seams().calls.end(), "party details " + std::to_string(b_)),
              Seams().calls.end());
}

} // namespace
