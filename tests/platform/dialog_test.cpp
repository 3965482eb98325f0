// Modal and modeless dialogs from templates, dialog items, the script seam and the dialog keys.
#include "platform/text_cp932_qt.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/window_object.h"
#include "platform/windows.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include "support/platform_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Templates are looked up in the fixture folder for each test, and the platform state is reset
// afterwards. g_seen is not part of that reset, so a test that checks it has to clear it first.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { SetResourceFolder(VELMORA_SOURCE_DIR "/tests/platform/fixtures"); }
    void TearDown() override { ResetPlatformState(); }
};

struct Seen {
    LPARAM init_param = 0;
    std::vector<int> commands;
};
Seen g_seen;

// Gives every test a result it can recognise: IDOK ends the dialog with the number standing in
// item 100, IDCANCEL with 0xFFFF. A scripted step can therefore choose the result by rewriting
// item 100 before OK is pressed.
INT_PTR TestDialogProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        g_seen.init_param = lparam;
        SetDlgItemText(dlg, 100, "42");
        // Item 103 starts out checked in the group 102 to 104, so a click on 104 has a check to
        // take away.
        CheckRadioButton(dlg, 102, 104, 103);
        // TRUE leaves the choice of the first focus to the dialog manager; the test of the edit's
        // selection depends on that.
        return TRUE;
    case WM_COMMAND:
        // Controls also send WM_COMMAND for other notifications, such as a changed edit text, with
        // the code in the high word. Only clicks are recorded, so filling item 100 leaves no trace
        // in the list.
        if (HIWORD(wparam) == BN_CLICKED) g_seen.commands.push_back(LOWORD(wparam));
        // The TRUE reads the text as signed, so "-7" gives -7. With no success flag passed, text
        // that is not a number would end the dialog with 0.
        if (LOWORD(wparam) == IDOK) EndDialog(dlg, static_cast<int>(GetDlgItemInt(dlg, 100, nullptr, TRUE)));
        // 0xFFFF is 65535 and so stays distinct from the -1 that DialogBoxParam gives when it
        // fails.
        if (LOWORD(wparam) == IDCANCEL) EndDialog(dlg, 0xFFFF);
        return TRUE;
    default:
        return FALSE;
    }
}

// DialogBoxParam does not return until the dialog ends, so both answers are queued before the
// call. The first step inspects the dialog and writes -7 into item 100, the second presses IDOK,
// and the procedure returns that number.
TEST_F(DialogTest, ModalDialogAnsweredByScriptGetsItsParameterAndResult) {
    g_seen = {};
    HWND owner = CreateWindowEx(0, RecorderClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                nullptr, nullptr);
    // The step may capture this by reference because it runs inside DialogBoxParam, while this
    // function is still active.
    bool owner_was_disabled = false;
    ScriptDialogStep([&](HWND dlg) {
        owner_was_disabled = !IsWindowEnabled(owner);
        // The Qt widget is asked directly, since Qt disables the children of a disabled widget
        // along with it.
        EXPECT_TRUE(plat::FindWindowObject(GetDlgItem(dlg, 1))->widget->isEnabled())
            << "the dialog's controls take clicks while its owner is disabled";
        EXPECT_EQ(IsDlgButtonChecked(dlg, 103), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, 102), BST_UNCHECKED);
        SendDlgItemMessage(dlg, 104, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dlg, 103), BST_UNCHECKED) << "an automatic radio clears its group";
        EXPECT_EQ(IsDlgButtonChecked(dlg, 104), BST_CHECKED);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, 105))) << "NOT WS_VISIBLE in the template";
        char caption[32];
        GetWindowText(dlg, caption, sizeof caption);
        EXPECT_EQ(plat::Cp932ToQString(caption).toStdString(), "テスト");
        // The value travels as an unsigned number; TRUE makes it be written as "-7" and not as
        // 4294967289.
        SetDlgItemInt(dlg, 100, static_cast<UINT>(-7), TRUE);
    });
    ScriptDialogPress(IDOK);
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), owner, TestDialogProc, 1234), -7);
    EXPECT_EQ(g_seen.init_param, 1234);
    EXPECT_TRUE(owner_was_disabled) << "the owner is disabled while the dialog runs";
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Both steps were used up, so none is left over to answer the second dialog below.
    EXPECT_EQ(PendingDialogSteps(), 0u);

    // TestDialogProc returns FALSE for WM_CLOSE, so it is the default handling that has to turn it
    // into the IDCANCEL command, which then ends the dialog with 0xFFFF.
    ScriptDialogStep([](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), owner, TestDialogProc, 0), 0xFFFF)
        << "the close box presses IDCANCEL";
}

// A frame with an MDI client in it, as the main frame of the game.
struct MdiFrame {
    HWND frame;
    HWND client;
};
// The client is a child of the frame and the MDI children are made inside the client, so the tests
// destroy only the frame at their end.
MdiFrame MakeMdiFrame() {
    HWND frame = CreateWindowEx(0, RecorderClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                                nullptr, nullptr);
    // The fields are the window menu, none here, and the id of the first MDI child.
    CLIENTCREATESTRUCT ccs{nullptr, 2950};
    HWND client = CreateWindowEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 480, 360, frame, nullptr, nullptr, &ccs);
    return {frame, client};
}

// The dialog is owned by an MDI child here. Qt's active subwindow and the answer to
// WM_MDIGETACTIVE are checked separately, because both have to name the table once the dialog is
// gone.
TEST_F(DialogTest, AModalDialogGivesTheFocusBackAndLeavesItsMdiChildActive) {
    const auto [frame, client] = MakeMdiFrame();
    HWND map = CreateMDIWindow(RecorderClass(), "map", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, client, nullptr, 0);
    HWND table = CreateMDIWindow(RecorderClass(), "table", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, client, nullptr, 0);
    // With the map activated first, the activation of the table is a real change and not a repeat
    // of the state left by its creation.
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(map), 0);
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(table), 0);
    // The widget of an MDI child sits inside a QMdiSubWindow. The cast gives null for any other
    // parent, so it is asserted before sub is used.
    auto* sub = qobject_cast<QMdiSubWindow*>(plat::FindWindowObject(table)->widget->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->mdiArea()->activeSubWindow(), sub);
    SetFocus(table);
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), table, TestDialogProc, 0), 0xFFFF);
    EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub) << "the dialog's owner stays in front";
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), table);
    EXPECT_EQ(GetFocus(), table) << "the focus is back where it was";
    DestroyWindow(frame);
}

// As the game opens an information window from the menu while the focus is in the map view: the
// new MDI child becomes the active one and takes the focus, so a dialog opened from the frame gives
// the focus back to it and it stays in front of the map.
TEST_F(DialogTest, AnMdiChildMadeWhileAnotherHadTheFocusStaysInFrontAfterADialog) {
    const auto [frame, client] = MakeMdiFrame();
    HWND map = CreateMDIWindow(RecorderClass(), "map", WS_OVERLAPPEDWINDOW, 0, 0, 480, 360, client, nullptr, 0);
    SetFocus(map);
    HWND table = CreateMDIWindow(RecorderClass(), "table", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, client, nullptr, 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), table) << "a new child is the active one";
    EXPECT_EQ(GetFocus(), table) << "and has the focus";
    // The focus goes back to the map so that the activation on the next line has to take it away
    // from a sibling.
    SetFocus(map);
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(table), 0);
    EXPECT_EQ(GetFocus(), table) << "a child brought forward takes the focus from its sibling";
    ScriptDialogPress(IDCANCEL);
    // The owner is the frame this time, so the focus has to return to a window other than the
    // owner.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), frame, TestDialogProc, 0), 0xFFFF);
    auto* sub = qobject_cast<QMdiSubWindow*>(plat::FindWindowObject(table)->widget->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub) << "the table stays in front of the map";
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), table);
    EXPECT_EQ(GetFocus(), table);
    // focusWidget is the widget Qt focuses when the top-level window is activated. It is Qt's own
    // record, so it is checked besides GetFocus.
    EXPECT_EQ(sub->window()->focusWidget(), plat::FindWindowObject(table)->widget)
        << "the frame, activated again, gives the focus to the table, not to the map";
    DestroyWindow(frame);
}

TEST_F(DialogTest, AResourceModuleKeepsItsOwnTemplatesOfTheSameIds) {
    HMODULE library = LoadResourceModule("DAZivU.dll");
    ASSERT_NE(library, nullptr);
    // Letter case and the .dll ending do not count: both spellings lead to the same handle.
    EXPECT_EQ(LoadResourceModule("dazivu"), library);
    // Id 900 exists in the program and in the module; the captions tell which of the two a lookup
    // has found.
    const DialogTemplate* own = FindDialogTemplate(MAKEINTRESOURCE(900));
    const DialogTemplate* lib = FindDialogTemplateIn(library, MAKEINTRESOURCE(900));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->caption, "module");
    EXPECT_NE(own->caption, "module");
    HWND dlg = CreateDialogParam(library, MAKEINTRESOURCE(900), nullptr, TestDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    EXPECT_NE(GetDlgItem(dlg, 1014), nullptr);
    // Horizontal dialog units are quarters of the base width and vertical ones eighths of the base
    // height, so 4 by 8 units is exactly one base cell: 6 by 12 pixels for this template.
    RECT r{0, 0, 4, 8};
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 12);
    DestroyWindow(dlg);
    // A module without templates gives nothing; the lookup does not fall back to the program's own
    // 900.
    EXPECT_EQ(FindDialogTemplateIn(LoadResourceModule("other.dll"), MAKEINTRESOURCE(900)), nullptr);
}

// A modal call reports failure as -1 and a modeless one as a null handle. No step is scripted, as
// no dialog is expected to open.
TEST_F(DialogTest, MissingOrBrokenTemplatesGiveTheFailurePath) {
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(901), nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParam(nullptr, "BrokenDialogBox", nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(CreateDialogParam(nullptr, "NoSuchDialogBox", nullptr, TestDialogProc, 0), nullptr);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    g_seen = {};
    ScriptDialogStep([](HWND dlg) {
        // The key is addressed to the edit control, as it would come from the message queue.
        // IsDialogMessage translates it to IDCANCEL before the control would see it.
        MSG esc{GetDlgItem(dlg, 100), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessage(dlg, &esc));
    });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), nullptr, TestDialogProc, 0), 0xFFFF);
    ScriptDialogStep([](HWND dlg) {
        // Enter goes to item 101, yet IDOK is pressed, and the result is the 42 that WM_INITDIALOG
        // put into item 100.
        MSG enter{GetDlgItem(dlg, 101), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        IsDialogMessage(dlg, &enter);
    });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), nullptr, TestDialogProc, 0), 42);
    // g_seen was cleared once, before both dialogs, so the list holds the clicks of the two runs
    // in order.
    EXPECT_EQ(g_seen.commands, (std::vector<int>{IDCANCEL, IDOK})) << "button clicks only";
}

// The dialog manager selects an edit control's text when it gives it the focus, at the start and
// with Tab, so that what the person types replaces the text ("*.zoz" of the open dialog).
TEST_F(DialogTest, TheFocusGivenToAnEditSelectsItsText) {
    // The marker text keeps a control of the wrong widget type apart from an edit with nothing
    // selected.
    const auto selected = [](HWND dlg) {
        auto* line = qobject_cast<QLineEdit*>(plat::FindWindowObject(GetDlgItem(dlg, 100))->widget);
        return line != nullptr ? line->selectedText().toStdString() : std::string("(no line edit)");
    };
    ScriptDialogStep([&](HWND dlg) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 100)) << "the first tab stop";
        EXPECT_EQ(selected(dlg), "42");
        // A start of -1 removes the selection, so the "42" found selected at the end must have
        // been selected anew when Tab came back.
        SendDlgItemMessage(dlg, 100, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        MSG tab{GetDlgItem(dlg, 100), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessage(dlg, &tab));
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
        EXPECT_EQ(selected(dlg), "") << "the selection went with the focus";
        // Item 2 is IDCANCEL and the last tab stop, so the next Tab has to wrap.
        SetFocus(GetDlgItem(dlg, 2));
        MSG round{GetDlgItem(dlg, 2), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessage(dlg, &round));
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 100)) << "Tab wraps round to the edit";
        EXPECT_EQ(selected(dlg), "42");
    });
    // The step above leaves the dialog open; this second one ends it, and without it the modal
    // loop would go on waiting.
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), nullptr, TestDialogProc, 0), 0xFFFF);
}

// The modal loop ends with -1 when it meets WM_QUIT, but the message must still be there
// afterwards with its exit code 9, or the program's main loop would never learn that it should
// stop.
TEST_F(DialogTest, QuitInsideAModalDialogEndsItAndReachesTheOuterLoop) {
    ScriptDialogStep([](HWND) { PostQuitMessage(9); });
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), nullptr, TestDialogProc, 0), -1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 9u);
}

TEST_F(DialogTest, ItemIntegersAndTextLimits) {
    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(900), nullptr, TestDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    struct Case {
        const char* text;
        BOOL is_signed;
        BOOL ok;
        UINT value;
    };
    // Blanks around a number are accepted. A sign in an unsigned read, trailing letters, an empty
    // text and a number beyond 32 bits are failures. Each failure gives the value 0, so only the
    // flag tells it from a real 0.
    const Case cases[] = {{"123", FALSE, TRUE, 123},         {" 45 ", TRUE, TRUE, 45},
                          {"-3", TRUE, TRUE, static_cast<UINT>(-3)}, {"-3", FALSE, FALSE, 0},
                          {"12ab", TRUE, FALSE, 0},          {"", TRUE, FALSE, 0},
                          {"99999999999", TRUE, FALSE, 0}};
    for (const Case& c : cases) {
        SetDlgItemText(dlg, 100, c.text);
        // 2 is neither TRUE nor FALSE, so a call that leaves the flag untouched fails the check.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dlg, 100, &ok, c.is_signed), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    SendDlgItemMessage(dlg, 100, EM_LIMITTEXT, 4, 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, 100, EM_GETLIMITTEXT, 0, 0), 4);
    EXPECT_EQ(GetDlgItem(dlg, 555), nullptr);
    EXPECT_FALSE(SetDlgItemText(dlg, 555, "x"));
    // FALSE asks for the next tab stop, not the previous one.
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, 100), FALSE), GetDlgItem(dlg, 101));
    DestroyWindow(dlg);
}

} // namespace

#include "platform/resource_files.h"

namespace {

// Touches no items, so it can serve any template whatever ids it holds.
INT_PTR PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// Every template the program ships parses and makes all of its controls.
TEST(ShippedDialogs, EveryTemplateBuildsWithAllItsControls) {
    SetResourceFolder(VELMORA_GAME_DIR "/resources");
    const auto& blocks = plat::ResourceBlocks("dialogs", ".dlg", "DIALOG");
    // With no blocks the loop below would pass without having checked anything.
    ASSERT_FALSE(blocks.empty());
    for (const auto& b : blocks) {
        const std::string name = b.name;
        // A name made of digits alone is an integer id: "900" is looked up as
        // MAKEINTRESOURCE(900). Any other name is passed as a string, which stays valid because
        // name lives for the whole pass.
        const bool numbered = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        const char* key = numbered ? MAKEINTRESOURCE(std::stoi(name)) : name.c_str();
        // A block without a module belongs to the program itself, which a null handle stands for.
        const HMODULE module = b.module.empty() ? nullptr : LoadResourceModule(b.module.c_str());
        const DialogTemplate* t = FindDialogTemplateIn(module, key);
        ASSERT_NE(t, nullptr) << b.file << ":" << b.first_line;
        HWND parent = nullptr;
        // A WS_CHILD template needs a parent window to be created in; the others are built without
        // one.
        if ((t->style & WS_CHILD) != 0)
            parent = CreateWindowEx(0, RecorderClass(), "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        HWND dlg = CreateDialogParam(module, key, parent, PlainProc, 0);
        ASSERT_NE(dlg, nullptr) << name;
        for (const auto& item : t->items) EXPECT_NE(GetDlgItem(dlg, item.id), nullptr) << name << " item " << item.id;
        DestroyWindow(dlg);
        if (parent != nullptr) DestroyWindow(parent);
    }
    // A plain TEST has no fixture to do this after it.
    ResetPlatformState();
}

} // namespace
