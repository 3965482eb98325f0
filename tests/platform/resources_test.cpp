// The string table, menus, accelerators, custom resources and bitmap lookup.
#include "platform/text_cp932_qt.h"
#include "platform/win_menu.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

const std::string kFixtures = VELMORA_SOURCE_DIR "/tests/platform/fixtures";

// Starts every test on the fixtures folder in Japanese. The language is global state that tests
// switch midway, so TearDown puts it back even after a failed assertion.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceFolder(kFixtures);
        SetResourceLanguage(LANG_JAPANESE);
    }
    void TearDown() override {
        SetResourceLanguage(LANG_JAPANESE);
        ResetPlatformState();
    }
    // Returns the text as UTF-8, so it compares directly with the literals in this source. The
    // buffer is filled with 'x', so bytes LoadString fails to end properly show up in the result
    // instead of passing as empty.
    static std::string Load(UINT id, int size = 256) {
        std::vector<char> buf(static_cast<size_t>(size) + 1, 'x');
        LoadString(nullptr, id, buf.data(), size);
        return plat::Cp932ToQString(buf.data()).toStdString();
    }
};

TEST_F(ResourceTest, StringsByLanguageWithFallbackAndCuts) {
    EXPECT_EQ(Load(9001), "こんにちは") << "the first of two entries stands";
    EXPECT_EQ(Load(9003), "tab\there");
    SetResourceLanguage(LANG_ENGLISH);
    EXPECT_EQ(Load(9001), "Hello");
    EXPECT_EQ(Load(9002), "日本語だけ") << "no English text: the Japanese one";
    SetResourceLanguage(LANG_JAPANESE);
    // The terminator takes one of the 7 bytes, and the remaining 6 hold three characters of two
    // bytes each. The cut never splits a character.
    EXPECT_EQ(Load(9001, 7), "こんに") << "7 bytes of room: three double-byte characters";
    char buf[8] = "xxxxxxx";
    // An unknown id returns 0 and also empties the buffer, which held x's before the call.
    EXPECT_EQ(LoadString(nullptr, 4242, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(LoadString(nullptr, 9001, buf, 0), 0);
}

// Runs without the fixture class, so it picks folder and language itself and must set the fixtures
// folder again at its end.
TEST(GameStrings, TheBuiltTableHoldsTheFileErrorTexts) {
    SetResourceFolder(VELMORA_GAME_DIR "/resources");
    SetResourceLanguage(LANG_JAPANESE);
    char buf[128];
    ASSERT_GT(LoadString(nullptr, 22021, buf, sizeof buf), 0);
    EXPECT_EQ(plat::Cp932ToQString(buf).toStdString(), "メモリーを確保できません。");
    SetResourceLanguage(LANG_ENGLISH);
    LoadString(nullptr, 22003, buf, sizeof buf);
    EXPECT_STREQ(buf, "The file cannot be written.");
    SetResourceLanguage(LANG_JAPANESE);
    EXPECT_NE(LoadMenu(nullptr, MAKEINTRESOURCE(1000)), nullptr);
    EXPECT_NE(LoadAccelerators(nullptr, MAKEINTRESOURCE(300)), nullptr);
    SetResourceFolder(kFixtures);
}

TEST_F(ResourceTest, MenusFromResourcesAndItemStates) {
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(77));
    ASSERT_NE(menu, nullptr);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemID(file, 0), 10u);
    EXPECT_EQ(GetMenuItemID(file, 1), 0xFFFFFFFFu) << "a submenu";
    // A search by command goes down from the handle given: the item sits two levels below menu, in
    // the submenu at position 1 of file.
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED) << "found inside the nested submenu";
    EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    char text[32];
    GetMenuString(menu, 10, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Open\tCtrl+O");

    // The return value is the state before the change, so MF_GRAYED here means the item was gray
    // until now; the next line checks the new state.
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(CheckMenuItem(menu, 12, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    // The id appears twice: the first finds the item, the second is the id it has afterwards.
    ModifyMenu(menu, 10, MF_BYCOMMAND | MF_STRING, 10, "Reopen");
    GetMenuString(menu, 10, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Reopen");
    // Deleting the entry takes its submenu along, so item 11 can no longer be found from the top.
    EXPECT_TRUE(DeleteMenu(file, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_TRUE(DestroyMenu(menu));
    // The first call ended the handle's life, so a second one reports failure. The handle in file
    // belonged to menu and needs no call of its own.
    EXPECT_FALSE(DestroyMenu(menu));

    EXPECT_EQ(LoadMenu(nullptr, "BADMENU"), nullptr) << "a malformed menu is refused";
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(78)), nullptr);
}

TEST_F(ResourceTest, WindowMenuBarAndInitMenuPopup) {
    HWND top = CreateWindowEx(0, RecorderClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              LoadMenu(nullptr, MAKEINTRESOURCE(77)), nullptr, nullptr);
    ASSERT_NE(GetMenu(top), nullptr);
    RECT r{};
    GetClientRect(top, &r);
    // The outer height of 200 loses the frame at top and bottom, the caption and one menu row,
    // which shows that the bar takes its space from the client area.
    EXPECT_EQ(r.bottom, 200 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU));
    // The answer must be set before the call, which then returns this choice without waiting for a
    // user.
    ScriptPopupMenuAnswer(12);
    EXPECT_TRUE(TrackPopupMenu(GetSubMenu(GetMenu(top), 0), TPM_LEFTBUTTON, 0, 0, 0, top, nullptr));
    // Cleared after the call but before pumping: messages recorded during the call are dropped,
    // while the posted WM_COMMAND is still queued and becomes the single entry.
    Recorded().clear();
    PumpWaiting();
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].msg, WM_COMMAND);
    EXPECT_EQ(LOWORD(Recorded()[0].wparam), 12);
    ScriptPopupMenuAnswer(10);
    EXPECT_EQ(TrackPopupMenu(GetSubMenu(GetMenu(top), 0), TPM_RETURNCMD, 0, 0, 0, top, nullptr), 10);
    EXPECT_EQ(PumpWaiting(), 0) << "with TPM_RETURNCMD nothing is posted";
}

TEST_F(ResourceTest, AcceleratorsTurnKeysAndCharactersIntoCommands) {
    HWND frame = CreateWindowEx(0, RecorderClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(5));
    ASSERT_NE(accel, nullptr) << "a bad line is reported and skipped";
    struct Case {
        UINT msg;
        WPARAM key;
        bool ctrl, shift;
        int command; // 0: not translated
    };
    // Modifiers must match exactly: F1 with Ctrl gives 2014, but adding Shift gives nothing.
    // Character 5 is what Ctrl+E types, E being the fifth letter, while a plain 'e' stays
    // untranslated. Releasing a key never triggers a command.
    const Case cases[] = {
        {WM_KEYDOWN, VK_F1, true, false, 2014},  {WM_KEYDOWN, VK_F1, false, false, 0},
        {WM_KEYDOWN, VK_F1, true, true, 0},      {WM_KEYDOWN, VK_F5, false, true, 2036},
        {WM_KEYDOWN, VK_F5, false, false, 40015}, {WM_CHAR, 5, true, false, 2014},
        {WM_CHAR, 'e', false, false, 0},         {WM_KEYUP, VK_F5, false, false, 0},
    };
    for (const Case& c : cases) {
        // Both modifiers are set for every case, so none carries over from the case before.
        SetTestKeyState(VK_CONTROL, c.ctrl);
        SetTestKeyState(VK_SHIFT, c.shift);
        Recorded().clear();
        MSG msg{frame, c.msg, c.key, 0, 0, {0, 0}};
        const int took = TranslateAccelerator(frame, accel, &msg);
        EXPECT_EQ(took != 0, c.command != 0) << "key " << c.key;
        if (c.command != 0) {
            // Nothing is pumped before this check, so the command must have been sent straight to
            // the window, not posted.
            ASSERT_EQ(Recorded().size(), 1u);
            EXPECT_EQ(Recorded()[0].msg, WM_COMMAND);
            // The id travels in the low 16 bits, read as unsigned, so 40015 survives although it
            // is above 32767.
            EXPECT_EQ(LOWORD(Recorded()[0].wparam), c.command);
            EXPECT_EQ(HIWORD(Recorded()[0].wparam), 1) << "1 marks an accelerator";
        }
    }
    SetTestKeyState(VK_CONTROL, FALSE);
    SetTestKeyState(VK_SHIFT, FALSE);
    DestroyAcceleratorTable(accel);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(6)), nullptr);
}

TEST_F(ResourceTest, CustomResourcesAndBitmapFilesStayInsideTheFolder) {
    // The name comes before the type: 7002 is the resource, 501 its kind.
    HRSRC r = FindResource(nullptr, MAKEINTRESOURCE(7002), MAKEINTRESOURCE(501));
    ASSERT_NE(r, nullptr);
    HGLOBAL g = LoadResource(nullptr, r);
    ASSERT_NE(LockResource(g), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, r), 9u);
    // Compared as 9 raw bytes, because the data has no terminator and its length comes from
    // SizeofResource alone.
    EXPECT_EQ(std::memcmp(LockResource(g), "RANKTABLE", 9), 0);
    EXPECT_TRUE(FreeResource(g));
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(7003), MAKEINTRESOURCE(501)), nullptr);
    // A step to the parent folder is refused in the name and, on the next line, in the type as
    // well.
    EXPECT_EQ(FindResource(nullptr, "../501", "custom"), nullptr);
    EXPECT_EQ(FindResource(nullptr, "7002", ".."), nullptr);

    // Only the file name is checked, since the path before it depends on where the sources lie.
    EXPECT_NE(FindBitmapResourceFile(MAKEINTRESOURCE(155)).find("155.bmp"), std::string::npos);
    EXPECT_NE(FindBitmapResourceFile("SpkOn").find("SPKON.BMP"), std::string::npos) << "names match without case";
    // A bitmap that does not exist yields an empty path, not an error.
    EXPECT_EQ(FindBitmapResourceFile(MAKEINTRESOURCE(156)), "");
    EXPECT_EQ(FindBitmapResourceFile("../fixtures/bitmaps/155.bmp"), "");
    EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(155), RT_BITMAP), nullptr);
}

} // namespace
