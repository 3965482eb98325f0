// The settings file: defaults, the data root from the registry, kept folder keys, damaged or
// hand-edited values, what is written back and where the file lives.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "model/data_file_paths.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/files/file_io.h"
#include "platform/win_registry.h"
#include "platform/win_window.h"
#include "shell/settings.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings file by round trips through global state: a test writes its own ini text,
// ReadSettings turns it into option flags, data paths and window places, and the getters are
// compared with what the text should give. Tests of saving change that state, call WriteSettings
// and look at the file's text or read it again. SetUp must come first, since it allocates the
// arenas, points the program folder at a temporary folder named after the process id and records a
// data root in the registry. With that root present, a test may leave CDROMDrive out of its ini
// text and ReadSettings still succeeds.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        saved_ = GetProgramFolder();
        folder_ = fs::temp_directory_path() / ("shell-settings-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        SetProgramFolder(folder_.string());
        RecordInstallPath("/opt/velmora-data");
    }
    void TearDown() override {
        SetProgramFolder(saved_);
        // The error_code overloads report a failure instead of throwing, so clean-up also passes
        // when a test has removed the registry file itself or never caused a user data folder to
        // be made.
        std::error_code ec;
        fs::remove(RegistryFilePath(), ec);
        fs::remove_all(UserDataFolderPath(), ec);
        fs::remove_all(folder_, ec);
        FreeGameArenas();
    }
    static void RecordInstallPath(const std::string& path) {
        HKEY key = nullptr;
        // A failed ASSERT returns from this helper only; the calling SetUp or test runs on and
        // fails later, at its first read that needs the registry's root.
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kInstallRegistryKey, &key), static_cast<LONG>(ERROR_SUCCESS));
        // The length of REG_SZ data counts the terminating zero, hence size() + 1.
        RegSetValueEx(key, kInstallPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                      static_cast<DWORD>(path.size() + 1));
        RegCloseKey(key);
    }
    // Replaces the whole file, so nothing of an earlier case remains. The stream is a temporary
    // that is flushed and closed at the end of the statement, which lets ReadSettings be called
    // right after it.
    void WriteIni(const std::string& body) const {
        std::ofstream(folder_ / kSettingsFileName) << "[DU rud Oruzudo]\n" << body;
    }
    // A file that cannot be opened gives an empty string, not an error.
    std::string IniText() const {
        std::ifstream in(folder_ / kSettingsFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The path's own text has no slash at its end, while the data paths are compared with one.
    std::string Program() const { return folder_.string() + "/"; }

    std::string saved_;
    fs::path folder_;
};

TEST_F(Settings, WithoutAFileEveryKeyTakesItsDefaultAndTheRootComesFromTheRegistry) {
    // The folder is fresh, so there is no ini file here. The registry's root was recorded without
    // a final slash and is expected back with one.
    ASSERT_EQ(ReadSettings(), 1);
    const SettingsRecord& r = *GetSettingsRecord();
    EXPECT_STREQ(r.version, "1.00 Rel2");
    EXPECT_STREQ(r.cdromDrive, "/opt/velmora-data/");
    EXPECT_EQ(GetDataPath(PATH_VQ), "/opt/velmora-data/run/");
    EXPECT_EQ(GetDataPath(PATH_BACKGROUND), "/opt/velmora-data/realbg/");
    // Music and saved games default to places in the program folder, unlike the folders checked
    // around them, which lie below the data root.
    EXPECT_EQ(GetDataPath(PATH_MUSIC), Program());
    EXPECT_EQ(GetDataPath(PATH_GAMEFILE), Program() + "save/");
    EXPECT_EQ(GetDataPath(PATH_CHIME), "/opt/velmora-data/chime/");
    EXPECT_EQ(MakeDataPath(PATH_FIRE, "fire03.wav"), "/opt/velmora-data/fire/fire03.wav");
    // Compared byte by byte in the order of the option indexes, so an option inserted in the
    // middle shifts the values after it and this list must change with it.
    const uint8_t defaults[kOptionCount] = {1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 3, 1, 1, 1, 1, 0, 8, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(GetOptionFlags().bytes, defaults, kOptionCount), 0);
    const ScreenMetrics s = CurrentScreenMetrics();
    EXPECT_EQ(GetSavedWindowSize(kSavedViewFrameSize).width, s.width);
    EXPECT_EQ(GetSavedWindowSize(kSavedMainFrameSize).width, CW_USEDEFAULT);
    // Index 3 is the place that ToolPoint sets. Its default depends on the screen: with a width of
    // 1024, a frame of 4 and a caption of 20 it is x = 1024 - 4 - 152 = 868 and y = 4 + 40 + 20 =
    // 64.
    const WindowPointRecord tool = GetSavedWindowPoint(3);
    EXPECT_EQ(tool.x, s.width - s.frame - 152);
    EXPECT_EQ(tool.y, s.frame + 2 * s.caption + 20);
    EXPECT_EQ(tool.state, 1);
    EXPECT_EQ(GetSavedWindowPoint(13).state, 3);
    EXPECT_EQ(GetSavedWindowPoint(1).x, -1);
}

TEST_F(Settings, NoRootInTheFileAndNoneInTheRegistryRefusesTheStart) {
    fs::remove(RegistryFilePath());
    EXPECT_EQ(ReadSettings(), 0);
    // A key with nothing after the equals sign counts as no root, just like a missing file.
    WriteIni("CDROMDrive=\n");
    EXPECT_EQ(ReadSettings(), 0);
}

TEST_F(Settings, ARootInTheFileKeepsEveryFolderKeyAndANewRootResetsThem) {
    // /maps is written without its slash and gets one. The weapon folder has no key here, so it is
    // derived from the file's root.
    WriteIni("CDROMDrive=/games/v\nVqPath=/elsewhere/run/\nMapFilePath=/maps\nMusicPath=/music/\n");
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetDataPath(PATH_VQ), "/elsewhere/run/");
    EXPECT_EQ(GetDataPath(PATH_MAPFILE), "/maps/");
    EXPECT_EQ(GetDataPath(PATH_WEAPON), "/games/v/real/");
    EXPECT_EQ(GetDataPath(PATH_MUSIC), "/music/");

    // The empty root makes the registry's root a new one, so the VqPath in the file is dropped in
    // favour of run/ below that root.
    WriteIni("CDROMDrive=\nVqPath=/elsewhere/run/\nMusicPath=/music/\n");
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetDataPath(PATH_VQ), "/opt/velmora-data/run/");
    EXPECT_EQ(GetDataPath(PATH_MUSIC), "/music/"); // always read
}

// A hand-edited or damaged file: what is wrong takes its default (option bytes out of range are
// clamped to it), everything else is read as written.
TEST_F(Settings, DamagedValuesTakeDefaultsOrAreClampedAndTheRestIsRead) {
    struct Case {
        const char* line;
        int option;
        int expected;
    };
    // Numbers out of range end at the nearest bound: ChimeCnt has 1 to 10, so 99 gives 10 and 0
    // gives 1. Spaces around a number are accepted, and text that is no number leaves the default.
    // The twenty digits of BombSw do not fit in 64 bits and must still end at 1.
    const Case cases[] = {
        {"ChimeCnt=99", kOptChimeCnt, 10},
        {"ChimeCnt=0", kOptChimeCnt, 1},
        {"ChimeSelect=7", kOptChimeSelect, 4},
        {"PosStatus=-5", kOptPosStatus, 0},
        {"WindowStatus=3", kOptWindowStatus, 2},
        {"RealFightStatus=255", kOptRealFightStatus, 1},
        {"MusicSw=abc", kOptMusicSw, 1},
        {"MusicSw=1x", kOptMusicSw, 1},
        {"MusicSw=0", kOptMusicSw, 0},
        {"BombSw=99999999999999999999", kOptBombSw, 1},
        {"ScrollWidth=0", kOptScrollWidth, 1},
        {"AlameCount= 7 ", kOptAlameCount, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The case stands between a line without an equals sign and a line with nothing else. The
        // root comes last, so the check of /d/run/ proves that reading went on past them.
        WriteIni(std::string("this line is no key\n") + c.line + "\n=\nCDROMDrive=/d/\n");
        ASSERT_EQ(ReadSettings(), 1);
        EXPECT_EQ(GetOptionFlags()[c.option], c.expected);
        EXPECT_EQ(GetDataPath(PATH_VQ), "/d/run/");
    }
}

TEST_F(Settings, PairsAndPointsFillMissingNumbersWithZeroAndRefuseBrokenText) {
    const ScreenMetrics s = CurrentScreenMetrics();
    const int tool_x = s.width - s.frame - 152;
    struct Case {
        const char* text;
        WindowPointRecord expected;
    };
    // Missing numbers become 0 and surplus ones are dropped, so "10" gives 10, 0, 0. One
    // unreadable part, or one too large for 32 bits, refuses the whole point: "10,abc,1" does not
    // keep its 10.
    const Case cases[] = {
        {"10,20", {10, 20, 0}},
        {"10", {10, 0, 0}},
        {"1,2,3,4", {1, 2, 3}},
        {"-5,-6,2", {-5, -6, 2}},
        {"", {tool_x, s.frame + 2 * s.caption + 20, 1}},
        {"10,abc,1", {tool_x, s.frame + 2 * s.caption + 20, 1}},
        {"10,20,99999999999", {tool_x, s.frame + 2 * s.caption + 20, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteIni(std::string("ToolPoint=") + c.text + "\nVqWinSize=640\n");
        ASSERT_EQ(ReadSettings(), 1);
        const WindowPointRecord p = GetSavedWindowPoint(3);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.state, c.expected.state);
        // "640" is 640 x 0: a size without height takes the default
        EXPECT_EQ(GetSavedWindowSize(kSavedMainFrameSize).width, CW_USEDEFAULT);
        EXPECT_EQ(GetSavedWindowSize(kSavedMainFrameSize).height, CW_USEDEFAULT);
    }
}

// Points that would put a window's title bar off every screen, unknown states and sizes without
// width or height take the window's default; places a window can use are kept.
TEST_F(Settings, WindowPlacesOffEveryScreenOrWithoutSizeTakeTheDefault) {
    const ScreenMetrics s = CurrentScreenMetrics();
    // The limits are built from the current screen, so the cases hold at any resolution.
    const std::string w = std::to_string(s.width), h = std::to_string(s.height);
    struct PointCase {
        std::string line;
        int index;
        bool kept;
    };
    const PointCase points[] = {
        {"ToolPoint=100,50,1", 3, true},
        {"ToolPoint=" + w + ",50,1", 3, false},          // beyond the right edge
        {"ToolPoint=100,-300,1", 3, false},              // above the top
        {"ToolPoint=100," + h + ",1", 3, false},         // below the bottom
        {"ToolPoint=-" + w + ",50,1", 3, false},         // no window reaches back onto the screen
        {"ToolPoint=-100,50,1", 3, true},                // partly off the left: a wide window shows
        {"ToolPoint=100,50,7", 3, false},                // no such state
        {"ToolPoint=100,50,-1", 3, false},
        {"MainPoint=0,-100,3", 13, false},
        {"MainPoint=-4,-4,3", 13, true},                 // a maximised frame's place
        {"HqPoint=-1,-1,0", 0, true},                    // no place stored
        {"NationPoint=100,100,2", 8, true},              // MDI child, in the client's coordinates
        {"NationPoint=100," + h + ",1", 8, false},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(c.line);
        WriteIni(c.line + "\n");
        ASSERT_EQ(ReadSettings(), 1);
        const WindowPointRecord p = GetSavedWindowPoint(c.index);
        const WindowPointRecord d = DefaultWindowPoint(c.index, s);
        // A point counts as refused when all three numbers equal the default's. A case marked as
        // kept must therefore differ from its window's default in at least one of them.
        const bool is_default = p.x == d.x && p.y == d.y && p.state == d.state;
        EXPECT_EQ(is_default, !c.kept);
    }
    struct SizeCase {
        const char* line;
        int kind;
        SizePairRecord expected;
    };
    // One unusable number discards the pair: "640,-5" loses its 640 too. What replaces it depends
    // on the kind, the screen's size for the view frame and CW_USEDEFAULT for the other two.
    const SizeCase sizes[] = {
        {"VqWinSize=640,480", kSavedMainFrameSize, {640, 480}},
        {"VqWinSize=0,0", kSavedMainFrameSize, {CW_USEDEFAULT, CW_USEDEFAULT}},
        {"VqWinSize=640,-5", kSavedMainFrameSize, {CW_USEDEFAULT, CW_USEDEFAULT}},
        {"ViewWinSize=0,300", kSavedViewFrameSize, {s.width, s.height}},
        {"PartyTblSize=300,0", kSavedPartyTableSize, {CW_USEDEFAULT, CW_USEDEFAULT}},
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.line);
        WriteIni(std::string(c.line) + "\n");
        ASSERT_EQ(ReadSettings(), 1);
        EXPECT_EQ(GetSavedWindowSize(c.kind).width, c.expected.width);
        EXPECT_EQ(GetSavedWindowSize(c.kind).height, c.expected.height);
    }
}

TEST_F(Settings, WritingKeepsTheKeysItNeverWritesAndEveryOtherLine) {
    WriteIni("; the player's note\nTamrin=1\nHexFrame=1\nScrollWidth=12\nBlue=2\nOwnKey=kept\n");
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetSettingsRecord()->personKey, 1);
    EXPECT_EQ(GetOptionFlags()[kOptHexFrame], 1);
    // ChimeCnt is a key that gets saved. HexFrame and ScrollWidth are changed in memory as well,
    // to show that a save leaves their lines at 1 and 12 instead of writing 0 and 34.
    GetOptionFlags()[kOptChimeCnt] = 5;
    GetOptionFlags()[kOptHexFrame] = 0;
    GetOptionFlags()[kOptScrollWidth] = 34;
    SetSavedWindowPoint(3, {11, 22, 0});
    ASSERT_EQ(WriteSettings(), 1);
    const std::string text = IniText();
    for (const char* kept : {"; the player's note", "Tamrin=1", "HexFrame=1", "ScrollWidth=12", "Blue=2", "OwnKey=kept"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    EXPECT_NE(text.find("ToolPoint=11,22,0"), std::string::npos);
    // The root found in the registry is saved too, so the next read finds it in the file.
    EXPECT_NE(text.find("CDROMDrive=/opt/velmora-data/"), std::string::npos);

    // Reading again overwrites the values in memory: 5 comes back from the save, while 1 and 12
    // come from the untouched lines.
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetOptionFlags()[kOptChimeCnt], 5);
    EXPECT_EQ(GetOptionFlags()[kOptHexFrame], 1);
    EXPECT_EQ(GetOptionFlags()[kOptScrollWidth], 12);
    EXPECT_EQ(GetSavedWindowPoint(3).x, 11);
}

TEST_F(Settings, AFirstWriteHoldsExactlyTheKeptKeys) {
    ASSERT_EQ(ReadSettings(), 1);
    ASSERT_EQ(WriteSettings(), 1);
    const std::string text = IniText();
    // The leading line break and the equals sign make the search match a whole key at the start of
    // a line, not a part of another key or value.
    for (const char* absent : {"ScrollWidth", "HexFrame", "DebugFlag", "Tamrin", "Blue", "Red", "Green", "Yellow", "ScoutFlag"})
        EXPECT_EQ(text.find(std::string("\n") + absent + "="), std::string::npos) << absent;
    for (const char* present : {"Version=1.00 Rel2", "ChimePath=", "PartyTblSize=", "MainPoint=0,0,3", "AlameCount=1",
                                "ToolStatus=0", "ChimeSelect=0"})
        EXPECT_NE(text.find(present), std::string::npos) << present;
}

// A save writes the whole file once (a write budget of one file's length suffices), keeps the
// file's permission bits, and a save whose write fails leaves the previous file as it was.
TEST_F(Settings, ASaveWritesTheFileOnceAndAFailedOneLeavesThePreviousFile) {
    ASSERT_EQ(ReadSettings(), 1);
    ASSERT_EQ(WriteSettings(), 1);
    const fs::path ini = folder_ / kSettingsFileName;
    // Bits set on purpose, so that the check after the save can tell kept permissions from those a
    // new file would get.
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    const std::string first = IniText();

    GetOptionFlags()[kOptChimeCnt] = 7;
    // The new text is about as long as the first, so 16 spare bytes cover a small difference,
    // while writing the file a second time would exceed the budget.
    SetWriteFailureAfter(static_cast<long long>(first.size()) + 16);
    EXPECT_EQ(WriteSettings(), 1) << "one write of the whole file";
    SetWriteFailureAfter(-1);
    const std::string second = IniText();
    EXPECT_NE(second.find("ChimeCnt=7"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    // The mask removes the file type, which st_mode holds beside the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    GetOptionFlags()[kOptChimeCnt] = 9;
    // Half the length makes the write break off in the middle. The old text must still be complete
    // afterwards, so the new text cannot have been written straight over it.
    SetWriteFailureAfter(static_cast<long long>(second.size()) / 2);
    EXPECT_EQ(WriteSettings(), 0) << "the failed write is reported";
    SetWriteFailureAfter(-1);
    EXPECT_EQ(IniText(), second);
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename(), kSettingsFileName) << "no temporary file is left";
}

// Temporary files of a writer killed before its rename go at the next start; other files stay.
TEST_F(Settings, LeftoverTemporariesGoAtTheNextStart) {
    const std::string ini = (folder_ / kSettingsFileName).string();
    const std::string registry = RegistryFilePath();
    // A bare .tmp or .tmp- with six letters or digits is taken for a leftover, beside the ini file
    // and beside the registry file. The nine characters of "long-name" do not fit that form, so
    // that file stays.
    for (const std::string& leftover : {ini + ".tmp-Ab12Cd", ini + ".tmp", registry + ".tmp-x9Y8z7"})
        std::ofstream(leftover) << "half";
    std::ofstream(ini + ".old") << "kept";
    std::ofstream(ini + ".tmp-long-name") << "kept";
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_FALSE(fs::exists(ini + ".tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(ini + ".tmp"));
    EXPECT_FALSE(fs::exists(registry + ".tmp-x9Y8z7"));
    EXPECT_TRUE(fs::exists(ini + ".old"));
    EXPECT_TRUE(fs::exists(ini + ".tmp-long-name"));
}

TEST_F(Settings, AProgramFolderThatCannotBeWrittenSendsTheFileToTheUserDataFolder) {
    // This folder is never created, so a file cannot be opened in it for writing.
    const fs::path missing = folder_ / "not-there";
    SetProgramFolder(missing.string());
    ASSERT_EQ(ReadSettings(), 1);
    GetOptionFlags()[kOptMusicSw] = 0;
    ASSERT_EQ(WriteSettings(), 1);
    EXPECT_TRUE(fs::exists(UserDataFolderPath() + kSettingsFileName));
    EXPECT_EQ(SettingsFilePath(), UserDataFolderPath() + kSettingsFileName);
    // Set to the opposite of what was saved, so the 0 after reading can only come from the file in
    // the user data folder.
    GetOptionFlags()[kOptMusicSw] = 1;
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetOptionFlags()[kOptMusicSw], 0);
}

TEST_F(Settings, AnOverLongRootOrFolderIsNotTaken) {
    const std::string long_root = "/" + std::string(300, 'r') + "/";
    // The root of 302 characters is treated as if none were given, so the registry's root applies
    // and the equally long VqPath is not used either.
    WriteIni("CDROMDrive=" + long_root + "\nVqPath=" + long_root + "\n");
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(GetDataPath(PATH_VQ), "/opt/velmora-data/run/");
    EXPECT_EQ(SetDataPath(PATH_MAPFILE, long_root), 0);
    EXPECT_EQ(SetDataPath(PATH_MAPFILE, "/maps"), 1);
    EXPECT_EQ(GetDataPath(PATH_MAPFILE), "/maps/");
    // With the registry's root too long as well and no root in the file, there is none left and
    // the start is refused.
    RecordInstallPath(long_root);
    WriteIni("");
    EXPECT_EQ(ReadSettings(), 0);
}

TEST(ParseIntList, SplitsAtTheSeparatorAndLeavesOutOnBrokenText) {
    // Filled with 7 so that a place set to 0 can be told from one that was not touched.
    int32_t v[3] = {7, 7, 7};
    EXPECT_EQ(ParseIntList(3, ',', v, "4,-5"), 1);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], -5);
    EXPECT_EQ(v[2], 0);
    // The empty middle part refuses the text, and v[0] stays 4 rather than becoming 1: nothing is
    // stored unless the whole text is good.
    EXPECT_EQ(ParseIntList(3, ',', v, "1,,3"), 0);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(ParseIntList(2, ';', v, "8;9;10"), 1);
    EXPECT_EQ(v[1], 9);
}

TEST_F(Settings, NationKeysAndTheScoutFlagApplyToTheNationsTakingPart) {
    // As the results show, 1 makes a nation a person's and 2 the computer's. Green's 1 has no
    // effect because that nation is absent, and Blue's 7 is no known value, so its controller
    // stays. ScoutFlag=2 turns the fog of war off.
    WriteIni("Red=1\nGreen=1\nYellow=2\nBlue=7\nScoutFlag=2\n");
    ASSERT_EQ(ReadSettings(), 1);
    NationRecord* nations = GetNationTable();
    // The nations are set up after the read, so ApplyNationKeys has to work from the keys that
    // ReadSettings kept; the order is read first, then fill the table, then apply.
    nations[0].controller = kControllerComputer;
    nations[1].controller = kControllerComputer;
    nations[2].controller = kControllerAbsent;
    nations[3].controller = kControllerPerson;
    GetMapHeader()->fogOfWar = 1;
    ApplyNationKeys();
    EXPECT_EQ(nations[0].controller, kControllerComputer);
    EXPECT_EQ(nations[1].controller, kControllerPerson);
    EXPECT_EQ(nations[2].controller, kControllerAbsent);
    EXPECT_EQ(nations[3].controller, kControllerComputer);
    EXPECT_EQ(GetMapHeader()->fogOfWar, 0);
}

} // namespace
