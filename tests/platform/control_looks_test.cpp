// What the standard controls look like on a dialog: the dialog's face behind them, greyed when
// disabled, and drop-down boxes at their closed height with the list dropping on a click.
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_resources.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The dialog procedure reports this height for owner-drawn rows, and the combo box cases derive
// their expected sizes from it.
constexpr UINT kOwnerRowHeight = 24;

INT_PTR PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM lparam) {
    // Returning FALSE leaves every other message to the default handling of the dialog.
    if (msg != WM_MEASUREITEM) return FALSE;
    reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)->itemHeight = kOwnerRowHeight;
    return TRUE;
}

// Read from the system colour, so the tests follow the face colour in use and hold no fixed value.
QColor Face() {
    const COLORREF c = GetSysColor(COLOR_BTNFACE);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Runs from 0 for white to 765 for black.
int Darkness(QColor c) { return 255 * 3 - c.red() - c.green() - c.blue(); }

// The darkest pixel of a picture, and how many pixels are near black or pure white.
struct Inks {
    int darkest = 0;
    int blackish = 0;
    int white = 0;
};
Inks InksOf(const QImage& img) {
    Inks inks;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            inks.darkest = std::max(inks.darkest, Darkness(c));
            // The limit is 765 - 192 = 573, so a pixel counts as near black when its channels add
            // up to less than 192, or below 64 on average.
            inks.blackish += Darkness(c) > 255 * 3 - 3 * 64 ? 1 : 0;
            // Only exact white counts; a pale grey does not.
            inks.white += c == QColor(Qt::white) ? 1 : 0;
        }
    }
    return inks;
}

class ControlLooks : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog template is looked up by name in this folder, so it has to be set before the
        // dialog is created.
        SetResourceFolder(VELMORA_SOURCE_DIR "/tests/platform/fixtures");
        dlg_ = CreateDialogParam(nullptr, "OwnerDrawnDialogBox", nullptr, PlainDialogProc, 0);
        ASSERT_NE(dlg_, nullptr);
        // Shows the dialog without activating it. The waiting messages are then handled, so a test
        // starts with a settled window.
        ShowWindow(dlg_, SW_SHOWNA);
        PumpWaiting();
    }
    void TearDown() override { ResetPlatformState(); }
    HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) const {
        // For a child window the menu parameter carries the control's id, hence the cast from int.
        HWND c = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dlg_,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        // An ASSERT would not compile here, since it returns without a value; the caller gets a
        // null handle on failure.
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Forces a paint at once and hands out the control's live surface. A caller who wants to
    // compare two states must copy the picture, or what was measured from it, before painting
    // again.
    static const QImage& Painted(HWND control) {
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        return *GetWindowSurface(control);
    }
    HWND dlg_ = nullptr;
};

TEST_F(ControlLooks, ControlsStandOnTheFaceOfTheirDialog) {
    Painted(dlg_);
    ASSERT_EQ(GetWindowSurface(dlg_)->pixelColor(150, 5), Face()) << "the dialog's own face";
    struct Case {
        const char* cls;
        DWORD style;
    } cases[] = {{"button", BS_AUTOCHECKBOX}, {"button", BS_AUTORADIOBUTTON}, {"button", BS_GROUPBOX},
                 {"static", SS_LEFT},         {"static", SS_BLACKFRAME},     {"SysTabControl32", 0}};
    for (const Case& c : cases) {
        HWND control = Make(c.cls, "ab", c.style, 10, 10, 140, 40, 3000);
        const QImage& img = Painted(control);
        // The sample is three pixels in from the bottom right corner: clear of the short text and
        // inside the border of the framed kinds.
        EXPECT_EQ(img.pixelColor(img.width() - 3, img.height() - 3), Face()) << c.cls << " " << c.style;
        // The next control is made at the same place with the same id, so this one has to go
        // first.
        DestroyWindow(control);
    }
}

// A folder path too long for its static (the open dialog's listed folder) stays on one line with
// characters left out in its middle, so its last folder shows; without the style it wraps.
TEST_F(ControlLooks, APathStaticKeepsTheEndOfALongPathOnOneLine) {
    const char* path = "/work/wt/somebody/build/game/some/deeper/folders/save/";
    // Returns the lowest row on screen that has ink, or -1 for a blank picture. Ink is whatever is
    // darker than a third of the way to black.
    const auto rowsInked = [](const QImage& img) {
        int lowest = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Darkness(img.pixelColor(x, y)) > 255) lowest = y;
        return lowest;
    };
    // The same text in the same size with and without the style: the plain static proves that the
    // path really is too long for one line.
    HWND plain = Make("static", path, SS_LEFT, 10, 10, 120, 60, 3001);
    HWND elided = Make("static", path, SS_LEFT | SS_PATHELLIPSIS, 10, 80, 120, 60, 3002);
    const int lineHeight = 16;
    ASSERT_GT(rowsInked(Painted(plain)), lineHeight) << "the plain static wraps the path";
    const QImage& img = Painted(elided);
    const int lowest = rowsInked(img);
    EXPECT_GE(lowest, 0) << "the path is drawn";
    EXPECT_LE(lowest, lineHeight) << "on one line";
    bool endInked = false;
    // Looks for ink in the last 20 pixels of the first line. A path cut off at its end or middle
    // without its tail drawn would leave them empty.
    for (int y = 0; y <= lineHeight; ++y)
        for (int x = img.width() - 20; x < img.width(); ++x) endInked = endInked || Darkness(img.pixelColor(x, y)) > 255;
    EXPECT_TRUE(endInked) << "up to the static's right end, where the path's end stands";
    // The shortening belongs to the drawing alone, so reading the text back gives the full path.
    char text[128] = "";
    GetWindowText(elided, text, sizeof text);
    EXPECT_STREQ(text, path) << "the text itself is whole";
}

TEST_F(ControlLooks, DisabledButtonsAreGreyed) {
    struct Case {
        const char* name;
        DWORD style;
    } cases[] = {{"check box", BS_AUTOCHECKBOX}, {"radio button", BS_AUTORADIOBUTTON}, {"push button", BS_PUSHBUTTON},
                 {"group box", BS_GROUPBOX}};
    for (const Case& c : cases) {
        HWND button = Make("button", "\x90\xed\x93\xac\x95\x5c\x8e\xa6", c.style, 10, 10, 140, 24, 3610); // 戦闘表示
        // Checking gives the check box and the radio button a mark, so that mark has to turn grey
        // as well.
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        // The counts are taken before the button is disabled, because the next paint changes the
        // same surface.
        const Inks enabled = InksOf(Painted(button));
        EnableWindow(button, FALSE);
        const Inks disabled = InksOf(Painted(button));
        EXPECT_GT(enabled.blackish, 0) << c.name << ": its text is black while enabled";
        EXPECT_EQ(disabled.blackish, 0) << c.name << ": nothing near black once disabled";
        // The limit is 765 - 420 = 345, so some pixel must average 140 or darker. With no pixel
        // below 64 on average, the text has to be a middle grey.
        EXPECT_GE(disabled.darkest, 255 * 3 - 3 * 140) << c.name << ": its text stays, grey";
        // Push buttons and group boxes have no box for a mark, so the white count applies only to
        // the other two.
        if (c.style != BS_PUSHBUTTON && c.style != BS_GROUPBOX) {
            EXPECT_GT(enabled.white, 0) << c.name << ": a white box while enabled";
            EXPECT_EQ(disabled.white, 0) << c.name << ": the box takes the face colour";
        }
        DestroyWindow(button);
    }
}

TEST_F(ControlLooks, DropDownBoxesShowTheirFieldAndDropTheirListOnAClick) {
    // The height given on creation covers the field and the dropped list together; closed is what
    // remains visible, and row is the height of one list line.
    struct Case {
        DWORD style;
        int closed; // 0: the box keeps its list open
        int row;
    } cases[] = {{CBS_DROPDOWNLIST, 20, 16}, // one line of the 12-pixel control font
                 {CBS_DROPDOWN, 20, 16},
                 {CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, kOwnerRowHeight + 6, kOwnerRowHeight},
                 {CBS_SIMPLE, 0, 16}};
    for (const Case& c : cases) {
        HWND combo = Make("combobox", "", c.style | WS_VSCROLL, 10, 10, 60, 150, 3643);
        // Ten items are more than any case can show at once, so the number of visible rows is set
        // by the height and not by the content.
        for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        RECT r{};
        GetWindowRect(combo, &r);
        QWidget* widget = plat::FindWindowObject(combo)->widget;
        // A simple box has no closed state: it keeps its full height, and the checks on dropping
        // do not apply.
        if (c.closed == 0) {
            EXPECT_EQ(r.bottom - r.top, 150) << "a simple box keeps its list open";
            DestroyWindow(combo);
            continue;
        }
        EXPECT_EQ(r.right - r.left, 60) << c.style;
        EXPECT_EQ(r.bottom - r.top, c.closed) << c.style;
        EXPECT_EQ(widget->height(), c.closed) << c.style;
        // What a person sees of the dialog below the field: its face, no white column.
        const QImage shown = plat::FindWindowObject(dlg_)->widget->grab().toImage();
        POINT below{60, 50}; // under the field, above the dialog's list box
        EXPECT_EQ(shown.pixelColor(below.x, below.y), Face()) << c.style;
        auto* box = qobject_cast<QComboBox*>(widget);
        ASSERT_NE(box, nullptr);
        // For the plain kinds (150 - 20) / 16 gives 8 rows; for the owner-drawn one (150 - 30) /
        // 24 gives 5. The division drops a partial row.
        EXPECT_EQ(box->maxVisibleItems(), (150 - c.closed) / c.row) << "the given height is the dropped list's";
        // Opens the list through the widget itself, in place of a mouse click.
        box->showPopup();
        EXPECT_TRUE(box->view()->isVisible()) << "a click drops the list";
        box->hidePopup();
        // The new height of 120 again goes to the list: (120 - 20) / 16 gives 6 rows, and (120 -
        // 30) / 24 gives 3. The closed field keeps its height.
        MoveWindow(combo, 10, 10, 80, 120, TRUE);
        GetWindowRect(combo, &r);
        EXPECT_EQ(r.bottom - r.top, c.closed) << "a later size is the list's too";
        EXPECT_EQ(box->maxVisibleItems(), (120 - c.closed) / c.row);
        DestroyWindow(combo);
    }
}

} // namespace

TEST_F(ControlLooks, PushLikeCheckBoxesAndRadioButtonsLookLikePushButtonsPressedWhileChecked) {
    HWND push = Make("button", "ab", BS_PUSHBUTTON, 10, 10, 80, 24, 3620);
    // Copies are needed because each later paint draws on the button's own surface.
    const QImage raised = Painted(push).copy();
    SendMessage(push, BM_SETSTATE, TRUE, 0);
    const QImage pressed = Painted(push).copy();
    // If the two pictures were equal, the comparisons below could not tell checked from unchecked.
    ASSERT_NE(raised, pressed);
    DestroyWindow(push);
    for (DWORD kind : {BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_CHECKBOX, BS_RADIOBUTTON}) {
        // Text, place, size and id match those of the push button, so whole pictures can be
        // compared pixel by pixel.
        HWND button = Make("button", "ab", kind | BS_PUSHLIKE, 10, 10, 80, 24, 3620);
        EXPECT_EQ(Painted(button), raised) << kind << ": unchecked";
        // The state is set by message and not by a click, so the kinds that do not toggle by
        // themselves are covered too.
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(Painted(button), pressed) << kind << ": checked";
        DestroyWindow(button);
    }
}
