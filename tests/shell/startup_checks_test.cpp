// The start-up checks: one copy only, the screen-size question, the version reader.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/codec/cp932.h"
#include "platform/win_instance.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "shell/app_module.h"
#include "shell/startup_checks.h"

namespace {

// Both calls come from one process, so an open handle is what blocks the next caller, not a second
// program. The first handle must be closed before the lock can be had again, and the last one is
// closed so that later tests find the lock free.
TEST(SingleInstance, ASecondCopyGetsNoLock) {
    HANDLE first = CheckSingleInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CheckSingleInstance(), nullptr);
    CloseHandle(first);
    HANDLE again = CheckSingleInstance();
    EXPECT_NE(again, nullptr) << "the lock goes with its holder";
    CloseHandle(again);
}

TEST(ScreenSize, OnlyAScreenSmallBothWaysAsks) {
    struct Case {
        int width, height;
        int answer; // the scripted button, 0 when no question may come
        // What AskScreenSize returns: 1 to go on, which is also the result when no question comes
        // up, and 0 after No. A width of 640 is enough with a height of 400, and a height of 500
        // is enough with a width of 600; 600 x 400 is short both ways and asks.
        int expected;
    } cases[] = {
        {640, 480, 0, 1}, {640, 400, 0, 1}, {600, 500, 0, 1}, {600, 400, IDYES, 1}, {600, 400, IDNO, 0},
    };
    for (const Case& c : cases) {
        // Clearing also empties the list of boxes already shown, so the count below belongs to
        // this case alone.
        ClearMessageBoxScript();
        if (c.answer != 0) ScriptMessageBoxAnswer(c.answer);
        EXPECT_EQ(AskScreenSize(c.width, c.height), c.expected) << c.width << " x " << c.height;
        EXPECT_EQ(ShownMessageBoxes().size(), c.answer != 0 ? 1u : 0u) << c.width << " x " << c.height;
    }
    // The question is the box's text and the game title its caption.
    ClearMessageBoxScript();
    ScriptMessageBoxAnswer(IDYES);
    AskScreenSize(320, 200);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    const MessageBoxRecord& box = ShownMessageBoxes()[0];
    EXPECT_NE(Cp932ToUtf8(box.text).find("ゲームを続けますか"), std::string::npos);
    EXPECT_EQ(Cp932ToUtf8(box.caption), "Velmora");
    // The low four bits of a message box type hold the button set; icon and default-button flags
    // lie above them and are masked off.
    EXPECT_EQ(box.type & 0x0F, MB_YESNO);
    EXPECT_EQ(box.owner, nullptr);
    ClearMessageBoxScript();
}

TEST(VersionInfo, TheProgramCarriesItsVersionOtherFilesNone) {
    VersionInfo own;
    EXPECT_TRUE(own.HasVersionBlock());
    const char* first = own.GetString(kVersionKeyFileVersion);
    EXPECT_STREQ(first, "1.00.000");
    EXPECT_STREQ(own.GetString(10), "") << "a key the program does not carry";

    VersionInfo other("/nonexistent/file");
    EXPECT_FALSE(other.HasVersionBlock());
    EXPECT_STREQ(other.GetString(kVersionKeyFileVersion), "");
    // The path names the Japanese, Unicode string table. GetValue answers a missing entry with
    // null, where GetString gives an empty string.
    EXPECT_EQ(other.GetValue("\\StringFileInfo\\041104b0\\FileVersion"), nullptr);
}

TEST(VersionInfo, LanguagesAndKeysOutsideTheTablesChangeNothing) {
    VersionInfo info;
    // A refused language returns 0 and leaves the current one in use; language 0 is accepted with
    // 1, and the version string then comes back empty.
    EXPECT_EQ(info.SetLanguage(7), 0);
    EXPECT_STREQ(info.GetString(kVersionKeyFileVersion), "1.00.000") << "language 1 stays";
    EXPECT_EQ(info.SetLanguage(0), 1);
    EXPECT_STREQ(info.GetString(kVersionKeyFileVersion), "");
    EXPECT_STREQ(info.GetString(-1), "");
    EXPECT_STREQ(info.GetString(13), "");
}

TEST(AppModule, KeepsInstanceFrameAndProgramFile) {
    ASSERT_EQ(CreateAppModule(nullptr, nullptr), 1);
    ASSERT_NE(GetAppModule(), nullptr);
    // The name comes from the running test program, so this check depends on the program being
    // called shell_tests.
    EXPECT_NE(GetAppModule()->GetModuleFileName().find("shell_tests"), std::string::npos);
    DeleteAppModule();
    EXPECT_EQ(GetAppModule(), nullptr);
}

// Windows uses the low four bits of a system command for itself, so the sixteen codes from 0xF030
// to 0xF03F all mean maximise.
TEST(MaximizeCommand, TheMaximizeCodes) {
    EXPECT_EQ(IsMaximizeCommand(0xF02F), 0);
    EXPECT_EQ(IsMaximizeCommand(0xF030), 1);
    EXPECT_EQ(IsMaximizeCommand(0xF03F), 1);
    EXPECT_EQ(IsMaximizeCommand(0xF040), 0);
}

} // namespace
