#pragma once
// The program's settings: data folders, window sizes and points, the 22 option bytes and a few
// start-up overrides for a game, kept in "vivir.ini" (section "DU rud Oruzudo"). They are read
// once when the main frame is made and written once when it goes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/game_arenas.h"
#include "platform/win_types.h"

inline constexpr int kOptionCount = 22;
inline constexpr int kFolderCount = 9;
inline constexpr int kWindowPointCount = 14;
inline constexpr int kSizePairCount = 3;
inline constexpr size_t kPathFieldSize = 259;

// Data folder slots.
enum DataPathSlot : int {
    PATH_VQ = 0,
    PATH_WEAPON = 1,
    PATH_BACKGROUND = 2,
    PATH_MUSIC = 3,
    PATH_MAPIMAGE = 4,
    PATH_FIRE = 5,
    PATH_MAPFILE = 6,
    PATH_GAMEFILE = 7,
    PATH_CHIME = 8,
};

// Option bytes by number.
enum OptionByte : int {
    kOptRealFightSw = 0,
    kOptRealFightStatus = 1,
    kOptOtherRealFightSw = 2,
    kOptCntSw = 3,
    kOptBombSw = 4,
    kOptPartySw = 5,
    kOptBuildSw = 6,
    kOptWinSw = 7,
    kOptFontStatus = 8,
    kOptWindowSw = 9,
    kOptWindowStatus = 10,
    kOptPosStatus = 11,
    kOptMusicSw = 12,
    kOptSoundEffectSw = 13,
    kOptChimeSw = 14,
    kOptChimeCnt = 15,
    kOptChimeSelect = 16,
    kOptScrollWidth = 17,
    kOptToolStatus = 18,
    kOptCommandStatus = 19,
    kOptAlameCount = 20,
    kOptHexFrame = 21,
};

// The option bytes every part of the program reads.
struct OptionFlags {
    uint8_t bytes[kOptionCount];
    uint8_t& operator[](int index) { return bytes[index]; }
    uint8_t operator[](int index) const { return bytes[index]; }
};
static_assert(sizeof(OptionFlags) == kOptionCount);
OptionFlags& GetOptionFlags();

// The smallest and largest value an option byte may hold, and its default.
struct OptionRange {
    uint8_t low;
    uint8_t high;
    uint8_t fallback;
};
OptionRange GetOptionRange(int index);

struct WindowPointRecord {
    int32_t x;
    int32_t y;
    int32_t state;
};
struct SizePairRecord {
    int32_t width;
    int32_t height;
};
// The stored sizes: main frame ("VqWinSize"), map view frame ("ViewWinSize"), party table
// ("PartyTblSize").
enum SavedSizeKind : int { kSavedMainFrameSize = 0, kSavedViewFrameSize = 1, kSavedPartyTableSize = 2 };

// The settings as they stand in game-state block B.
struct SettingsRecord {
    char version[16];
    char cdromDrive[kPathFieldSize]; // the data root, ending with a separator
    char folders[kFolderCount][kPathFieldSize];
    SizePairRecord sizes[kSizePairCount];
    WindowPointRecord points[kWindowPointCount];
    uint8_t options[kOptionCount];
    int32_t debugFlag;
    int32_t personKey; // "Tamrin": not 0 = the view is not centred on the capital at a turn start
    int32_t nationKeys[4];
    int32_t scoutFlag;
};
static_assert(sizeof(SettingsRecord) == arena::kSettingsRecordSize);
static_assert(offsetof(SettingsRecord, cdromDrive) == 16 && offsetof(SettingsRecord, folders) == 275);
static_assert(offsetof(SettingsRecord, sizes) == 2608 && offsetof(SettingsRecord, points) == 2632);
static_assert(offsetof(SettingsRecord, options) == 2800 && offsetof(SettingsRecord, debugFlag) == 2824);
static_assert(offsetof(SettingsRecord, nationKeys) == 2832 && offsetof(SettingsRecord, scoutFlag) == 2848);

inline constexpr const char* kSettingsFileName = "vivir.ini";
inline constexpr const char* kSettingsSection = "DU rud Oruzudo";
inline constexpr const char* kSettingsVersion = "1.00 Rel2";
inline constexpr const char* kInstallPathValue = "DSTPATH";
inline constexpr const char* kInstallRegistryKey = "Software\\Orlenk Corporation\\Velmora\\1.00.000\\INFO";

// The install path from the registry, ending with '/'; 1, or 0 when it is not recorded (or
// too long to hold a data folder).
int ReadInstallPath(std::string* out);

// Fills the record and OptionFlags from the settings file, taking the default for every key
// that is missing or does not hold a proper value. 0 only when the data root must come from the
// registry and cannot.
int ReadSettings();
// Writes the settings the program keeps back into the file; every other line stays as it was.
// 1, or 0 when the file cannot be written (the old one is then unchanged).
int WriteSettings();
// Where the settings file is read and written.
std::string SettingsFilePath();

// A data folder (ending with '/'); empty for a slot outside 0 to 8.
std::string GetDataPath(int slot);
// Remembers a folder for the slot (the file dialogs keep the last folder); a text that does not
// fit the slot is refused with 0.
int SetDataPath(int slot, std::string_view folder);
// The slot's folder + file name.
std::string MakeDataPath(int slot, std::string_view file_name);

WindowPointRecord GetSavedWindowPoint(int index);
void SetSavedWindowPoint(int index, WindowPointRecord point);
SizePairRecord GetSavedWindowSize(int kind);
void SetSavedWindowSize(int kind, SizePairRecord size);

// The screen figures the window defaults are made from.
struct ScreenMetrics {
    int width;
    int height;
    int frame;   // sizing-frame height
    int caption; // caption height
    std::vector<RECT> screens; // every screen's rectangle (none: the one of width x height)
};
ScreenMetrics CurrentScreenMetrics();
WindowPointRecord DefaultWindowPoint(int index, const ScreenMetrics& screen);

// Splits text at the separator into at most count decimal integers; integers missing at the
// end are 0. 0 when a piece is not a decimal integer of 32 bits (out is then unchanged).
int ParseIntList(int count, char separator, int32_t* out, const char* text);

// The web page command 40009 opens: key "HomePage", read only (never written back); empty when
// the file has none.
const std::string& GetHomePageSetting();

// At a local game's start: the nation keys make active nations person- (1) or computer-played
// (2); the scout flag turns the fog of war on (1) or off (2).
void ApplyNationKeys();
