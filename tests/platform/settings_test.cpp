// Settings files, the registry stand-in, the single-instance lock and the system calls.
#include "platform/text_cp932_qt.h"
#include "platform/win_test_seams.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a new folder under /tmp and the path of a settings file in it. The file itself
// does not exist until a test or the code under test writes it. A derived fixture has to run both
// hooks of this one, since the folder is made in SetUp() and removed in TearDown().
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/velmora-platform-XXXXXX";
        // mkdtemp() replaces the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        dir = mkdtemp(tmpl);
        ini = dir + "/vivir.ini";
    }
    void TearDown() override {
        fs::remove_all(dir);
        ResetPlatformState();
    }
    // Binary mode here and in Read() keeps the \r\n pairs as they are, so tests compare exact
    // bytes. The unnamed stream closes at the end of the statement, so the text is in the file
    // before the next call.
    void Write(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(ini, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Get(const char* section, const char* key, const char* def, DWORD size = 64) {
        // The buffer is one byte longer than the size passed on and starts full of 'x', so a value
        // cut in the wrong place does not hide behind zero bytes.
        std::vector<char> buf(size + 1, 'x');
        GetPrivateProfileString(section, key, def, buf.data(), size, ini.c_str());
        return buf.data();
    }
    std::string dir, ini;
};

using IniTest = TempFolder;

// Names match without regard to case, and quotes around a value and blanks around '=' or a default
// are dropped. The size includes the terminator: with 4 bytes "10,20" becomes "10,". With the same
// 4 bytes Name keeps only its first two-byte character, because the third free byte would hold
// half of the next one.
TEST_F(IniTest, ReadsIgnoreCaseTakeDefaultsAndCutValues) {
    Write("; settings\r\n[DU rud Oruzudo]\r\nToolPoint = 10,20\r\nVersion=\"1.00 Rel2\"\r\n"
          "Name=\x83\x65\x83\x58\x83\x67\r\n[Other]\r\nToolPoint=99\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        DWORD size;
        std::string want;
    } cases[] = {
        {"du RUD oruzudo", "toolpoint", "", 64, "10,20"},
        {"DU rud Oruzudo", "Version", "", 64, "1.00 Rel2"},
        {"DU rud Oruzudo", "Missing", "  dflt  ", 64, "dflt"},
        {"No Section", "ToolPoint", "d", 64, "d"},
        {"Other", "ToolPoint", "", 64, "99"},
        {"DU rud Oruzudo", "ToolPoint", "", 4, "10,"},
        {"DU rud Oruzudo", "Name", "", 4, "\x83\x65"},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(c.section, c.key, c.def, c.size), c.want) << c.key << " size " << c.size;
    // The number ends at the first character that is no digit, so "10,20" gives 10 and "1.00 Rel2"
    // gives 1. A value with no digit at its start gives the default, as a missing file does.
    EXPECT_EQ(GetPrivateProfileInt("DU rud Oruzudo", "ToolPoint", 7, ini.c_str()), 10u);
    EXPECT_EQ(GetPrivateProfileInt("DU rud Oruzudo", "Version", 7, ini.c_str()), 1u);
    EXPECT_EQ(GetPrivateProfileInt("DU rud Oruzudo", "Name", 7, ini.c_str()), 7u);
    EXPECT_EQ(GetPrivateProfileInt("DU rud Oruzudo", "Missing", 3, (dir + "/none.ini").c_str()), 3u);
    char list[64];
    // Without a section name the call lists the section names, each with its terminator. That
    // makes 14 + 1 bytes for the first and 5 + 1 for the second, 21 in all; the extra zero that
    // closes the list is not counted.
    const DWORD n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, ini.c_str());
    EXPECT_EQ(std::string(list, n), std::string("DU rud Oruzudo\0Other\0", 21));
}

TEST_F(IniTest, WritesInPlaceKeepOtherLinesAndMakeTheFileOnFirstUse) {
    EXPECT_TRUE(WritePrivateProfileString("DU rud Oruzudo", "MusicSw", "1", ini.c_str())) << "the file is made";
    EXPECT_EQ(Read(), "[DU rud Oruzudo]\r\nMusicSw=1\r\n");
    Write("; keep me\r\n[DU rud Oruzudo]\r\nMusicSw=1\r\nunknown line\r\nChimeCnt=3\r\n\r\n[Other]\r\nA=1\r\n");
    // The line keeps the spelling of the key that the file already has; only the value changes.
    EXPECT_TRUE(WritePrivateProfileString("du rud oruzudo", "MUSICSW", "0", ini.c_str()));
    // A new key goes after the last filled line of its section, so ChimeSelect lands before the
    // blank line that parts the two sections.
    EXPECT_TRUE(WritePrivateProfileString("DU rud Oruzudo", "ChimeSelect", "2", ini.c_str()));
    // A null value removes the key's line. The header stays, though its section is then empty.
    EXPECT_TRUE(WritePrivateProfileString("Other", "A", nullptr, ini.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("New", "B", "x y", ini.c_str()));
    EXPECT_EQ(Read(), "; keep me\r\n[DU rud Oruzudo]\r\nMusicSw=0\r\nunknown line\r\nChimeCnt=3\r\nChimeSelect=2\r\n\r\n"
                      "[Other]\r\n[New]\r\nB=x y\r\n");
    const std::string before = Read();
    // A line break in a value or '=' in a key would read back as other entries than the caller
    // meant, so both writes are refused.
    EXPECT_FALSE(WritePrivateProfileString("DU rud Oruzudo", "Key", "two\nlines", ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("DU rud Oruzudo", "a=b", "1", ini.c_str()));
    EXPECT_EQ(Read(), before) << "refused writes change nothing";
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", (dir + "/no/such/folder.ini").c_str()));
    EXPECT_FALSE(fs::exists(ini + ".tmp"));
}

// Points XDG_CONFIG_HOME at the temporary folder, so the registry file of these tests lies there
// and not among the user's own settings.
class RegistryTest : public TempFolder {
protected:
    void SetUp() override {
        // The base goes first because dir is empty until it has run.
        TempFolder::SetUp();
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // The value is copied because setenv() may invalidate the pointer from getenv(). The flag
        // tells an unset variable from an empty one, so that TearDown() can unset it again.
        saved = old != nullptr ? old : "";
        had = old != nullptr;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    void TearDown() override {
        // The variable is put back before the base removes the folder it points to.
        if (had) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        TempFolder::TearDown();
    }
    std::string saved;
    bool had = false;
};

constexpr const char* kInfoKey = "Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO";

TEST_F(RegistryTest, InstallPathMissingThenPresent) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInfoKey, 0, KEY_ALL_ACCESS, &key), static_cast<LONG>(ERROR_FILE_NOT_FOUND))
        << "no file";
    EXPECT_EQ(key, nullptr);

    // The file names the root by its short form HKLM, while the calls pass HKEY_LOCAL_MACHINE;
    // both must reach the same key. The section holds another value at first, so the key opens but
    // DSTPATH is not found.
    std::ofstream(RegistryFilePath()) << "[HKLM\\Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO]\nOther=1\n";
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInfoKey, 0, KEY_ALL_ACCESS, &key), static_cast<LONG>(ERROR_SUCCESS));
    char path[260];
    DWORD size = sizeof path, type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "DSTPATH", nullptr, &type, reinterpret_cast<BYTE*>(path), &size),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND))
        << "the key without its value";

    const std::string root = dir + "/data/";
    // For a string the size includes the terminator, and the query below answers the same size +
    // 1.
    EXPECT_EQ(RegSetValueEx(key, "DSTPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()),
                            static_cast<DWORD>(root.size() + 1)),
              static_cast<LONG>(ERROR_SUCCESS));
    size = sizeof path;
    EXPECT_EQ(RegQueryValueEx(key, "dstpath", nullptr, &type, reinterpret_cast<BYTE*>(path), &size), static_cast<LONG>(ERROR_SUCCESS));
    EXPECT_EQ(std::string(path), root);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, root.size() + 1);
    // A buffer of 4 bytes is too small for the path. The call then fails and puts the needed size
    // in the same variable, so a caller can make room and ask again.
    DWORD small = 4;
    EXPECT_EQ(RegQueryValueEx(key, "DSTPATH", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &small),
              static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(small, root.size() + 1);
    EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_SUCCESS));
    // A closed key is no longer a valid handle, so closing it twice has to report an error.
    EXPECT_NE(RegCloseKey(key), static_cast<LONG>(ERROR_SUCCESS));
    EXPECT_EQ(RegistryFilePath(), dir + "/velmora/registry");
}

TEST_F(RegistryTest, SecondInstanceFindsTheLockAndTheKeySeparatesRuns) {
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    // A key inherited from the environment would change which copies see each other, so the test
    // starts without one.
    unsetenv("VELMORA_INSTANCE_KEY");
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, "Ze2001RoduRuvErizi"), nullptr) << "nobody runs yet";
    HANDLE mine = CreateMutex(nullptr, FALSE, "Ze2001RoduRuvErizi");
    ASSERT_NE(mine, nullptr);
    // CreateMutex() also gives a handle when the mutex exists already; only the last error tells
    // the two cases apart. Success here means that this process made it.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    // A second process sees the first one; with its own key it does not.
    auto second_start_sees_first = [](const char* key) {
        const pid_t child = fork();
        if (child == 0) {
            if (key != nullptr) setenv("VELMORA_INSTANCE_KEY", key, 1);
            HANDLE other = OpenMutex(MUTEX_ALL_ACCESS, FALSE, "Ze2001RoduRuvErizi");
            // _exit() leaves at once. A plain exit() would run the exit handlers and flush the
            // output buffers that the child copied from the test program.
            _exit(other != nullptr ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    EXPECT_TRUE(second_start_sees_first(nullptr));
    EXPECT_FALSE(second_start_sees_first("peer2"));
    EXPECT_TRUE(CloseHandle(mine));
    EXPECT_FALSE(second_start_sees_first(nullptr)) << "closing the mutex lets a new copy start";
    EXPECT_FALSE(CloseHandle(mine));
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(SystemTest, ModuleFolderComputerNameAndVersion) {
    char path[512];
    ASSERT_GT(GetModuleFileName(nullptr, path, sizeof path), 0u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // program's path begins with its folder.
    EXPECT_EQ(std::string(path).rfind(GetModuleFolder(), 0), 0u);
    EXPECT_EQ(GetModuleFolder().back(), '/');
    char name[17];
    // The size goes in as room with the terminator, 17 bytes, and comes back as the length without
    // it.
    DWORD size = sizeof name;
    ASSERT_TRUE(GetComputerName(name, &size));
    EXPECT_LE(size, 16u) << "at most 16 bytes and the terminator";
    EXPECT_EQ(std::strlen(name), size);
    EXPECT_STREQ(GetFileVersionString(), "1.00.000");
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_GE(t.wYear, 2024);
    EXPECT_TRUE(t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wHour < 24 && t.wSecond < 61);
    char cwd[4];
    // A call that fits 4 bytes can answer 3 at most, as the terminator is not counted. A higher
    // answer is therefore the size needed.
    EXPECT_GT(GetCurrentDirectory(sizeof cwd, cwd), sizeof cwd - 1) << "too small: the size needed";
}

TEST(SystemTest, DesktopOpensOnlyFilesAndWebAddresses) {
    SetDesktopOpenRecording(TRUE);
    const std::string file = VELMORA_SOURCE_DIR "/tests/platform/fixtures/strings/test.txt";
    // ShellExecute() reports success by a value above 32; values up to 32 are errors.
    EXPECT_GT(ShellExecute(nullptr, "open", file.c_str(), nullptr, nullptr, 1), 32);
    EXPECT_GT(ShellExecute(nullptr, "open", "https://example.org/velmora", nullptr, nullptr, 1), 32);
    EXPECT_LE(ShellExecute(nullptr, "open", "/bin", nullptr, nullptr, 1), 32) << "a folder";
    EXPECT_LE(ShellExecute(nullptr, "open", "javascript:alert(1)", nullptr, nullptr, 1), 32);
    EXPECT_LE(ShellExecute(nullptr, "open", "/no/such/file.htm", nullptr, nullptr, 1), 32);
    EXPECT_LE(ShellExecute(nullptr, "runas", file.c_str(), nullptr, nullptr, 1), 32);
    // Just the first two calls leave a record, so a refused target is stopped before the point
    // where opens are recorded.
    ASSERT_EQ(RecordedDesktopOpens().size(), 2u);
    EXPECT_EQ(RecordedDesktopOpens()[0], "file://" + file);
    // ResetPlatformState() does not switch the recording off, so the test does it here.
    SetDesktopOpenRecording(FALSE);
}

TEST(SeamTest, MessageBoxesTakeScriptedAnswersAndAreRecorded) {
    ClearMessageBoxScript();
    // Answers are used up in the order they were added. The first box gets the fixed IDNO; the
    // second runs the function, which sees the text and picks IDOK for "ok?".
    ScriptMessageBoxAnswer(IDNO);
    ScriptMessageBoxAnswer([](const std::string& text, const std::string&) { return text == "ok?" ? IDOK : IDCANCEL; });
    EXPECT_EQ(MessageBox(nullptr, "screen", "title", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "ok?", nullptr, MB_OKCANCEL | MB_ICONQUESTION), IDOK);
    ASSERT_EQ(ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(ShownMessageBoxes()[0].caption, "title");
    EXPECT_EQ(ShownMessageBoxes()[1].type, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(plat::Cp932ToQString(ShownMessageBoxes()[1].caption).toStdString(), "エラー") << "no caption";
    ClearMessageBoxScript();
}

TEST(SeamTest, FileDialogsAnswerFromTheScript) {
    char file[260] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    // The filter is a list of label and pattern pairs, each part ended by a zero and the whole
    // list by one more.
    ofn.lpstrFilter = "map (*.vez)\0*.vez\0\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrDefExt = "vez";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    ScriptFileDialogAnswer("/tmp/scenario");
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file, "/tmp/scenario.vez") << "the default extension is added";
    // Both offsets count from the start of the path and include the added extension. In
    // "/tmp/scenario.vez" the name starts at 5 and the extension at 14, after the dot.
    EXPECT_STREQ(file + ofn.nFileOffset, "scenario.vez");
    EXPECT_STREQ(file + ofn.nFileExtension, "vez");
    ScriptFileDialogAnswer("");
    EXPECT_FALSE(GetOpenFileName(&ofn)) << "cancelled";
    ofn.Flags = OFN_FILEMUSTEXIST;
    ScriptFileDialogAnswer("/no/such/map.vez");
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // The path has 20 characters and needs 21 bytes, so 8 are too few. Clearing the flags first
    // keeps the file-must-exist check from refusing it for another reason.
    ofn.nMaxFile = 8;
    ofn.Flags = 0;
    ScriptFileDialogAnswer("/tmp/a-long-name.vez");
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

TEST(SeamTest, FileDialogsRefuseNamesCp932CannotCarryAndAskBeforeReplacing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("file-dialog-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    char file[260] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    // 〜 (U+301C), − (U+2212) and é have no way through CP932 and back; ソ (0x83 0x5C) has.
    for (const char* name : {"a〜b.zoz", "−1.zoz", "café.zoz"}) {
        SCOPED_TRACE(name);
        // The typed path is in UTF-8, while the program gets CP932 bytes back. 〜 would become 0x81
        // 0x60, which reads back as ～ (U+FF5E), so the program would work on a file of another
        // name. Such names are refused instead.
        ScriptFileDialogTypedAnswer((dir / name).string());
        EXPECT_FALSE(GetSaveFileName(&ofn));
        EXPECT_EQ(CommDlgExtendedError(), FNERR_INVALIDFILENAME);
    }
    // The second byte of ソ equals an ASCII backslash. Code that looks at single bytes would take
    // it for a folder separator and split the name.
    ScriptFileDialogTypedAnswer((dir / "ソウル.zoz").string());
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(plat::PathFromCp932(file), (dir / "ソウル.zoz").string());

    std::ofstream((dir / "old.zoz").string()) << "x";
    ClearMessageBoxScript();
    ScriptMessageBoxAnswer(IDNO);
    ScriptFileDialogAnswer((dir / "old.zoz").string());
    // The question about replacing is asked through MessageBox(), so it takes its answer from the
    // message box script and is recorded there too.
    EXPECT_FALSE(GetSaveFileName(&ofn)) << "replacing refused";
    ScriptMessageBoxAnswer(IDYES);
    ScriptFileDialogAnswer((dir / "old.zoz").string());
    EXPECT_TRUE(GetSaveFileName(&ofn));
    ASSERT_EQ(ShownMessageBoxes().size(), 2u);
    // The mask leaves out other bits of the type, such as an icon.
    EXPECT_EQ(ShownMessageBoxes()[0].type & MB_YESNO, MB_YESNO);
    ofn.Flags = OFN_EXPLORER;
    ScriptFileDialogAnswer((dir / "old.zoz").string());
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(ShownMessageBoxes().size(), 2u) << "no question without the overwrite flag";
    ClearMessageBoxScript();
    std::filesystem::remove_all(dir);
}

} // namespace

#include "platform/win_resources.h"

namespace {

// Never ends the dialog, so a press that closes nothing leaves it open with no one to answer.
INT_PTR IgnoringProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

TEST(SeamTest, WithScriptedAnswersOnlyNothingWaitsForAPerson) {
    SetScriptedAnswersOnly(TRUE);
    ClearMessageBoxScript();
    // Each box ends with the answer that agrees to nothing: cancel where there is such a button,
    // otherwise no, and OK where it is the only one.
    EXPECT_EQ(MessageBox(nullptr, "?", "", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "!", "", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "?", "", MB_YESNO), IDNO);
    SetResourceFolder(VELMORA_SOURCE_DIR "/tests/platform/fixtures");
    ScriptDialogPress(101); // a check box: the dialog stays open, and the script is then empty
    // The answer -1 marks a dialog that was ended because its script ran out, and differs from the
    // result of a button.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(900), nullptr, IgnoringProc, 0), -1);
    HWND owner = MakeTestWindow(RecorderClass(), WS_POPUP, 10, 10);
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 5, "x");
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    DestroyMenu(popup);
    char file[64] = "";
    OPENFILENAME ofn{};
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    ClearMessageBoxScript();
    // This also destroys the owner window and leaves scripted answers on, which later tests rely
    // on.
    ResetPlatformState();
}

} // namespace
