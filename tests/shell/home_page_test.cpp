// The home-page command: only a plain web address from the settings reaches the desktop's
// opener; anything else gets an information box and opens nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/game_arenas.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "shell/home_page.h"
#include "shell/settings.h"
#include "support/temp_program_folder.h"

namespace {

// Checks the home-page command in three steps: which addresses are accepted, how the setting is
// read from the settings file, and what opening it leads to. The first is a table on a plain
// function and needs no set-up. The others share a fixture with a temporary program folder, where
// the desktop's opener is recorded and message boxes are answered by script.
TEST(HomePage, OnlyPlainWebAddressesWithAHostAreOpened) {
    // The scheme may be in capitals, and a port, path, query and fragment are allowed. A missing
    // host, an empty port, a port with a letter, a user name or a blank, tab or newline anywhere
    // causes refusal.
    struct Case {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.org/", true},
        {"http://example.org", true},
        {"HTTPS://Example.ORG:8443/games/index.html?lang=ja#top", true},
        {"https://a-b.example.org", true},
        {"", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://example.org:/", false},
        {"https://example.org:123456/", false},
        {"https://example.org:8o/", false},
        {"https://exa mple.org/", false},
        {"https://example.org/ a", false},
        {"https://example.org/\ttab", false},
        {"https://example.org/\nline", false},
        {"https://user@example.org/", false},
        {"https://-example.org/", false},
        {"https://\x83\x65.jp/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"/usr/bin/xterm", false},
        {"https:example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableWebAddress(c.address), c.opened) << c.address;
}

class HomePageSetting : public ::testing::Test {
protected:
    // Reading the settings needs the arenas, so they are allocated before any test body runs.
    void SetUp() override { ASSERT_EQ(AllocGameArenas(), 1); }
    void TearDown() override {
        SetDesktopOpenRecording(FALSE);
        ClearMessageBoxScript();
        FreeGameArenas();
    }
    void WriteIni(const std::string& body) {
        // Opening the stream empties the file, so each call replaces the earlier settings
        // completely.
        std::ofstream(program_.Path() / kSettingsFileName) << "[DU rud Oruzudo]\n" << body;
    }
    std::string ReadIni() {
        std::ifstream in(program_.Path() / kSettingsFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TempProgramFolder program_{"shell-home-page"};
};

TEST_F(HomePageSetting, IsReadFromTheSettingsAndNeverWrittenBack) {
    WriteIni("HomePage=https://example.org/velmora\n");
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetHomePageSetting(), "https://example.org/velmora");
    ASSERT_EQ(WriteSettings(), 1);
    EXPECT_NE(ReadIni().find("HomePage=https://example.org/velmora"), std::string::npos) << "the line stays as written";

    // With the file gone the setting must become empty, not keep the address read before.
    std::filesystem::remove(program_.Path() / kSettingsFileName);
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetHomePageSetting(), "");
    ASSERT_EQ(WriteSettings(), 1);
    EXPECT_EQ(ReadIni().find("HomePage"), std::string::npos) << "a file without the key does not gain it";
}

TEST_F(HomePageSetting, AnAcceptedAddressGoesToTheDesktopAndARefusedOneGetsABox) {
    struct Case {
        const char* line;
        size_t opens, boxes;
    } cases[] = {
        {"HomePage=https://example.org/\n", 1, 0},
        {"HomePage=xdg-open https://example.org/\n", 0, 1},
        {"", 0, 1},
    };
    for (const Case& c : cases) {
        WriteIni(c.line);
        ASSERT_EQ(ReadSettings(), 1);
        // Keeps a real browser from starting. Each case expects a fresh list: the second counts 0
        // opens after the first had 1.
        SetDesktopOpenRecording(TRUE);
        ClearMessageBoxScript();
        // Scripted before the call, because a box without an answer would wait for the user.
        ScriptMessageBoxAnswer(IDOK);
        OpenHomePage(nullptr);
        EXPECT_EQ(RecordedDesktopOpens().size(), c.opens) << c.line;
        // Stops the test on a wrong count, so that entry 0 exists when it is read below.
        ASSERT_EQ(ShownMessageBoxes().size(), c.boxes) << c.line;
        if (c.boxes) {
            EXPECT_EQ(ShownMessageBoxes()[0].caption, "Velmora");
            EXPECT_FALSE(ShownMessageBoxes()[0].text.empty());
        }
    }
}

} // namespace
