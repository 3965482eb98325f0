/*
 * Moves the program's settings between an ini file and the settings record, and answers for them
 * in between. ReadSettings finds the data root first, since most folder defaults hang on it, then
 * fills sizes, points and options, replacing unusable values by defaults. While the program runs,
 * the getters and setters for folders, points and sizes work on the record, but the options live
 * in a separate copy that ReadSettings fills and WriteSettings copies back before writing.
 * ApplyNationKeys puts the start-up overrides into the nation records and the map header, so those
 * must hold the game by then.
 */
#include "shell/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/codec/cp932.h"
#include "platform/files/safe_file_write.h"
#include "model/data_file_paths.h"
#include "platform/win_profile.h"
#include "platform/win_registry.h"
#include "platform/win_window.h"
#include "rules/nation_predicates.h"
#include "rules/settings_keys.h"
#include "shell/child_window_ids.h"
#include "shell/startup_checks.h"
#include "shell/window_placement.h"

namespace {
// In DataPathSlot order, as is the table of defaults below: ReadSettings and WriteSettings pair
// key, default and field by the same index.
constexpr const char* kFolderKeys[kFolderCount] = {"VqPath",       "WeaponPath", "BackgroundPath",
                                                   "MusicPath",    "MapImagePath", "FirePath",
                                                   "MapFilePath",  "GameFilePath", "ChimePath"};
// Default folders under the data root (empty: the program folder decides, see below).
constexpr const char* kFolderDefaults[kFolderCount] = {"run/", "real/", "realbg/", "", "map/",
                                                       "fire/", "map/", "", "chime/"};
constexpr size_t kLongestRootFolder = 7; // "realbg/"
// One byte of the field is left for the closing zero, so a text may have 258 characters and a root
// 258 - 7 = 251.
constexpr size_t kMaxTextLength = kPathFieldSize - 1;
// A root longer than this could not hold its longest folder.
constexpr size_t kMaxRootLength = kMaxTextLength - kLongestRootFolder;

constexpr const char* kSizeKeys[kSizePairCount] = {"VqWinSize", "ViewWinSize", "PartyTblSize"};
constexpr const char* kPointKeys[kWindowPointCount] = {
    "HqPoint",        "PartyTblPoint",    "ProgressPoint", "ToolPoint",   "CommandPoint",
    "ViewPoint",      "PartyInfoPoint",   "TerrainInfoPoint", "NationPoint", "WeaponPoint",
    "TerrainPoint",   "LabelPoint",       "ChatPoint",     "MainPoint"};
constexpr const char* kOptionKeys[kOptionCount] = {
    "RealFightSw", "RealFightStatus", "OthercountriesRealFightSw", "CntSw",        "BombSw",
    "PartySw",     "BuildSw",         "WinSw",                     "FontStatus",   "WindowSw",
    "WindowStatus", "PosStatus",      "MusicSw",                   "SoundEffectSw", "ChimeSw",
    "ChimeCnt",    "ChimeSelect",     "ScrollWidth",               "ToolStatus",   "CommandStatus",
    "AlameCount",  "HexFrame"};
// Low, high and fallback in OptionByte order: entry 17, the scroll width, takes 1 to 255 and
// starts at 8.
constexpr OptionRange kOptionRanges[kOptionCount] = {
    {0, 1, 1}, {0, 1, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1},
    {0, 1, 0}, {0, 1, 1}, {0, 2, 0}, {0, 3, 3}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 10, 1},
    {0, 4, 0}, {1, 255, 8}, {0, 255, 0}, {0, 255, 0}, {0, 255, 1}, {0, 1, 0}};
constexpr const char* kNationKeys[4] = {"Blue", "Red", "Green", "Yellow"};

// Window indexes with their own default places.
constexpr int kHqPoint = 0;
constexpr int kToolPoint = 3;
constexpr int kViewPoint = 5;
constexpr int kPartyInfoPoint = 6;
constexpr int kTerrainInfoPoint = 7;
constexpr int kMainPoint = 13;
constexpr int kZoomedState = 3;

OptionFlags gOptions{};
std::string gHomePage;

// The record in block B; a zeroed stand-in before the blocks exist, so early callers read nothing.
SettingsRecord& Record() {
    // What a setter stores here stays here: once the blocks exist, Record answers with the block's
    // record and these values are not carried over.
    static SettingsRecord before_blocks{};
    SettingsRecord* r = GetSettingsRecord();
    return r ? *r : before_blocks;
}

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The key's text; nullopt-like empty answer with found = false when the key is missing.
std::string ReadText(const std::string& file, const char* key, bool* found) {
    std::vector<char> buffer(4096, '\0');
    // A one-character text stands for a missing key, so that a key present with an empty value
    // still counts as found.
    constexpr const char* kMissing = "\x01";
    GetPrivateProfileString(kSettingsSection, key, kMissing, buffer.data(), static_cast<DWORD>(buffer.size()),
                            file.c_str());
    std::string text(buffer.data());
    *found = text != kMissing;
    return *found ? text : std::string();
}

// A decimal integer of 32 bits with nothing else around it but blanks.
bool ParseInt(std::string_view text, int32_t* out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Sixteen characters leave room for "-2147483648" (11) and some leading zeros, and keep
    // strtoll far from overflow.
    if (text.empty() || text.size() > 16) return false;
    const std::string s(text);
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || value < INT32_MIN || value > INT32_MAX) return false;
    *out = static_cast<int32_t>(value);
    return true;
}

int32_t ReadInt(const std::string& file, const char* key, int32_t fallback) {
    bool found = false;
    const std::string text = ReadText(file, key, &found);
    int32_t value = fallback;
    return found && ParseInt(text, &value) ? value : fallback;
}

// A number out of range is pulled to the nearer bound, while a missing or malformed one takes the
// default: for "ScrollWidth" (1 to 255, default 8), "300" gives 255, "0" gives 1 and "wide" gives
// 8.
uint8_t ReadOption(const std::string& file, int index) {
    const OptionRange range = kOptionRanges[index];
    const int32_t value = ReadInt(file, kOptionKeys[index], range.fallback);
    if (value < range.low) return range.low;
    if (value > range.high) return range.high;
    return static_cast<uint8_t>(value);
}

// A folder text that fits its field, ending with the separator; the fallback otherwise.
std::string ReadFolder(const std::string& file, const char* key, const std::string& fallback) {
    bool found = false;
    const std::string text = WithSeparator(ReadText(file, key, &found));
    return found && !text.empty() && text.size() <= kMaxTextLength ? text : fallback;
}

// The caller fills `out` with its defaults first; they stand when the key is missing, empty or
// malformed. The empty text is caught here because ParseIntList would take it as all zeros.
void ReadList(const std::string& file, const char* key, int count, int32_t* out) {
    bool found = false;
    const std::string text = ReadText(file, key, &found);
    if (found && !text.empty()) ParseIntList(count, ',', out, text.c_str());
}

bool WriteText(const std::string& file, const char* key, const std::string& value) {
    return WritePrivateProfileString(kSettingsSection, key, value.c_str(), file.c_str()) != FALSE;
}

std::string FormatList(const int32_t* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// A stored point is kept when its state is one the windows know and, unless it stores no place
// (x = -1), a window can stand there with its title bar on a screen (a point in the MDI client
// within the screen's size from its corner); otherwise the window's default stands.
bool IsUsablePoint(int index, const WindowPointRecord& p, const ScreenMetrics& s) {
    if (p.state < WINSTATE_CLOSED || p.state > WINSTATE_ZOOMED) return false;
    if (p.x == -1) return true;
    const RECT whole{0, 0, s.width, s.height};
    const std::vector<RECT> screens = StoresScreenPoint(index) && !s.screens.empty() ? s.screens : std::vector<RECT>{whole};
    return PointCanShowTitleBar({p.x, p.y}, s.frame, s.caption, screens);
}

// A stored size is kept when it has both sides, or is the default-position pair.
bool IsUsableSize(const SizePairRecord& size) {
    // CW_USEDEFAULT is negative as an int, so this pair has to be let through before the test for
    // positive sides.
    if (size.width == CW_USEDEFAULT && size.height == CW_USEDEFAULT) return true;
    return size.width > 0 && size.height > 0;
}

} // namespace

OptionFlags& GetOptionFlags() { return gOptions; }

OptionRange GetOptionRange(int index) {
    return index >= 0 && index < kOptionCount ? kOptionRanges[index] : OptionRange{0, 0, 0};
}

int ReadInstallPath(std::string* out) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallRegistryKey, 0, KEY_READ, &key) != static_cast<LONG>(ERROR_SUCCESS)) {
        return 0;
    }
    char path[261] = {};
    // One byte is kept back, so the zeroed array still ends the text when the registry value has
    // no closing zero.
    DWORD size = sizeof path - 1;
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, kInstallPathValue, nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(key);
    if (result != static_cast<LONG>(ERROR_SUCCESS) || type != REG_SZ || path[0] == '\0') return 0;
    const std::string root = WithSeparator(path);
    if (root.size() > kMaxRootLength) return 0;
    if (out) *out = root;
    return 1;
}

ScreenMetrics CurrentScreenMetrics() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CYFRAME),
            GetSystemMetrics(SM_CYCAPTION), GetScreenRects()};
}

// On a 1024 x 768 screen with frame 4 and caption 19, the right-hand column starts at x = 1024 - 4
// - 152 = 868, with tops at 62, 263 and 376. kHqPoint gets (820, 461) and state 1, as 461 + 19 + 4
// + 224 = 708 fits the height; on a screen 600 high it gets state 0.
WindowPointRecord DefaultWindowPoint(int index, const ScreenMetrics& s) {
    const int f = s.frame;
    const int c = s.caption;
    switch (index) {
    case kToolPoint:
        return {s.width - f - 152, f + 2 * c + 20, 1};
    case kPartyInfoPoint:
        return {s.width - f - 152, 2 * f + 3 * c + 198, 1};
    case kTerrainInfoPoint:
        return {s.width - f - 152, 3 * f + 4 * c + 288, 1};
    case kHqPoint: {
        const int y = 4 * f + 5 * c + 350;
        return {s.width - f - 200, y, y + c + f + 224 <= s.height ? 1 : 0};
    }
    case kViewPoint:
    case kMainPoint:
        return {0, 0, kZoomedState};
    default:
        return {-1, -1, 0};
    }
}

// Works on a copy, so a bad piece late in the text leaves `out` as it was. With count 3, "5,7"
// gives 5, 7, 0 and so does "5,7,", while "5,,7" fails on its empty piece. Pieces beyond count are
// not looked at.
int ParseIntList(int count, char separator, int32_t* out, const char* text) {
    if (!out || !text || count <= 0) return 0;
    std::vector<int32_t> values(static_cast<size_t>(count), 0);
    std::string_view rest(text);
    for (int i = 0; i < count && !rest.empty(); ++i) {
        const size_t cut = rest.find(separator);
        if (!ParseInt(rest.substr(0, cut), &values[static_cast<size_t>(i)])) return 0;
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    std::memcpy(out, values.data(), values.size() * sizeof(int32_t));
    return 1;
}

std::string SettingsFilePath() { return ReadableDataPath(kSettingsFileName); }

// Returns 0 without a record, with a program folder too long to take "save/" behind it, or without
// a data root. The first two are tested before the record is cleared, so they leave it as it was;
// only a full run copies the options to OptionFlags.
int ReadSettings() {
    if (!GetSettingsRecord()) return 0;
    SettingsRecord& r = Record();
    const std::string file = SettingsFilePath();
    // What a writer killed before its rename left beside the settings and the registry stand-in.
    for (const std::string& written : {file, WritableDataPath(kSettingsFileName), RegistryFilePath()})
        if (!written.empty()) RemoveLeftoverTemporaries(written);
    const std::string program = GetModuleDir();
    if (program.size() + std::strlen("save/") > kMaxTextLength) return 0;

    std::memset(&r, 0, sizeof r);
    StringToFixedField(kSettingsVersion, r.version, sizeof r.version);

    bool found = false;
    std::string root = WithSeparator(ReadText(file, "CDROMDrive", &found));
    // The stored root is dropped when it is missing or leaves no room for the longest folder; the
    // registry then has to supply one.
    const bool new_root = root.empty() || root.size() > kMaxRootLength;
    if (new_root && !ReadInstallPath(&root)) return 0;
    StringToFixedField(root, r.cdromDrive, sizeof r.cdromDrive);

    for (int slot = 0; slot < kFolderCount; ++slot) {
        std::string fallback = root + kFolderDefaults[slot];
        if (slot == PATH_MUSIC) fallback = program;
        if (slot == PATH_GAMEFILE) fallback = program + "save/";
        // With a root from the registry the other folder keys are passed over, so no folder stays
        // behind under an old root; the music default does not hang on the root, and its key is
        // still read.
        const bool read_key = !new_root || slot == PATH_MUSIC;
        const std::string folder = read_key ? ReadFolder(file, kFolderKeys[slot], fallback) : fallback;
        StringToFixedField(folder, r.folders[slot], kPathFieldSize);
    }

    const ScreenMetrics screen = CurrentScreenMetrics();
    for (int i = 0; i < kSizePairCount; ++i) {
        int32_t pair[2] = {CW_USEDEFAULT, CW_USEDEFAULT};
        if (i == kSavedViewFrameSize) {
            pair[0] = screen.width;
            pair[1] = screen.height;
        }
        // Kept before ReadList writes into the pair: "800" alone parses as 800 x 0, which
        // IsUsableSize turns down in favour of this default.
        const SizePairRecord fallback{pair[0], pair[1]};
        ReadList(file, kSizeKeys[i], 2, pair);
        r.sizes[i] = {pair[0], pair[1]};
        if (!IsUsableSize(r.sizes[i])) r.sizes[i] = fallback;
    }
    for (int i = 0; i < kWindowPointCount; ++i) {
        const WindowPointRecord d = DefaultWindowPoint(i, screen);
        int32_t point[3] = {d.x, d.y, d.state};
        // A short list is filled up with zeros, not with the defaults: "100,50" gives state 0.
        ReadList(file, kPointKeys[i], 3, point);
        r.points[i] = {point[0], point[1], point[2]};
        if (!IsUsablePoint(i, r.points[i], screen)) r.points[i] = d;
    }
    for (int i = 0; i < kOptionCount; ++i) r.options[i] = ReadOption(file, i);
    r.debugFlag = ReadInt(file, "DebugFlag", 0);
    r.personKey = ReadInt(file, "Tamrin", 0);
    for (int n = 0; n < 4; ++n) r.nationKeys[n] = ReadInt(file, kNationKeys[n], 0);
    r.scoutFlag = ReadInt(file, "ScoutFlag", 0);
    gHomePage = ReadText(file, "HomePage", &found);
    // Has to follow the option loop, or the program would run on the zeros left by the memset.
    std::memcpy(gOptions.bytes, r.options, sizeof gOptions.bytes);
    return 1;
}

// Keys that are read but not written here, such as "Tamrin", "ScoutFlag" and "HomePage", keep the
// line they had in the file.
int WriteSettings() {
    if (!GetSettingsRecord()) return 0;
    SettingsRecord& r = Record();
    const std::string file = WritableDataPath(kSettingsFileName);
    if (file.empty()) return 0;
    // The whole file is written once, keeping every line of the one the settings were read from.
    const std::string readFrom = SettingsFilePath();
    ProfileWriteBatch batch(file.c_str(), readFrom.c_str());

    bool ok = WriteText(file, "Version", FixedFieldToString(r.version, sizeof r.version));
    // The write stands left of `&& ok`, so one failed key does not stop the later ones from being
    // tried.
    ok = WriteText(file, "CDROMDrive", FixedFieldToString(r.cdromDrive, kPathFieldSize)) && ok;
    for (int slot = 0; slot < kFolderCount; ++slot) {
        ok = WriteText(file, kFolderKeys[slot], FixedFieldToString(r.folders[slot], kPathFieldSize)) && ok;
    }
    for (int i = 0; i < kSizePairCount; ++i) {
        const int32_t pair[2] = {r.sizes[i].width, r.sizes[i].height};
        ok = WriteText(file, kSizeKeys[i], FormatList(pair, 2)) && ok;
    }
    for (int i = 0; i < kWindowPointCount; ++i) {
        const int32_t point[3] = {r.points[i].x, r.points[i].y, r.points[i].state};
        ok = WriteText(file, kPointKeys[i], FormatList(point, 3)) && ok;
    }
    // The record's option bytes are as old as the last read or write; the live ones must come over
    // before they are written.
    std::memcpy(r.options, gOptions.bytes, sizeof r.options);
    for (int i = 0; i < kOptionCount; ++i) {
        if (i == kOptScrollWidth || i == kOptHexFrame) continue; // read at start, never kept
        ok = WriteText(file, kOptionKeys[i], std::to_string(r.options[i])) && ok;
    }
    ok = batch.Commit() != FALSE && ok;
    return ok ? 1 : 0;
}

std::string GetDataPath(int slot) {
    if (slot < 0 || slot >= kFolderCount) return {};
    return FixedFieldToString(Record().folders[slot], kPathFieldSize);
}

// An empty folder is accepted and empties the slot. The limit counts the added separator: 257
// characters plus '/' fit, 258 without a final '/' do not.
int SetDataPath(int slot, std::string_view folder) {
    if (slot < 0 || slot >= kFolderCount) return 0;
    const std::string text = WithSeparator(std::string(folder));
    if (text.size() > kMaxTextLength) return 0;
    StringToFixedField(text, Record().folders[slot], kPathFieldSize);
    return 1;
}

// For a slot out of range, or an empty one, this is the bare file name, since an empty folder gets
// no separator.
std::string MakeDataPath(int slot, std::string_view file_name) {
    return WithSeparator(GetDataPath(slot)) + std::string(file_name);
}

WindowPointRecord GetSavedWindowPoint(int index) {
    if (index < 0 || index >= kWindowPointCount) return {-1, -1, 0};
    return Record().points[index];
}

void SetSavedWindowPoint(int index, WindowPointRecord point) {
    if (index >= 0 && index < kWindowPointCount) Record().points[index] = point;
}

SizePairRecord GetSavedWindowSize(int kind) {
    if (kind < 0 || kind >= kSizePairCount) return {CW_USEDEFAULT, CW_USEDEFAULT};
    return Record().sizes[kind];
}

void SetSavedWindowSize(int kind, SizePairRecord size) {
    if (kind >= 0 && kind < kSizePairCount) Record().sizes[kind] = size;
}

const std::string& GetHomePageSetting() { return gHomePage; }

int GetPersonKey() { return Record().personKey; }

// Nations count from 1 and keys from 0, so the "Blue" key goes to nation 1. A key other than 1 or
// 2 leaves the controller as the game set it, and a scout flag other than 1 or 2 leaves the fog
// alone.
void ApplyNationKeys() {
    const SettingsRecord& r = Record();
    for (int n = 1; n <= 4; ++n) {
        NationRecord* nation = GetNationRecord(n);
        if (!nation || !IsNationActive(n)) continue;
        const int32_t key = r.nationKeys[n - 1];
        if (key == 1) nation->controller = kControllerPerson;
        if (key == 2) nation->controller = kControllerComputer;
    }
    MapHeader* header = GetMapHeader();
    if (!header) return;
    if (r.scoutFlag == 1) header->fogOfWar = 1;
    if (r.scoutFlag == 2) header->fogOfWar = 0;
}
