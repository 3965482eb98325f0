// Accelerator tables: from the resource folder's accelerators/*.acc, and their translation.
//   ACCELERATORS 300
//       Ctrl+Shift+C   40007
//       Ctrl+B         2011   CHAR      (a character entry: the key's character, Ctrl+B is 2)
//   END
#include "platform/resource_files.h"
#include "platform/win_input.h"
#include "platform/win_menu.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

// Turns accelerator text blocks into tables of ACCEL entries and matches key messages against
// them. LoadAccelerators parses a block line by line through ParseKey and KeyByName, then hands
// the entries to CreateAcceleratorTable, which records the new handle in a process-wide set.
// Translation and destruction look a handle up in that set before they touch it, so a null or
// unregistered handle gets 0 or FALSE. A match is sent as WM_COMMAND before TranslateAccelerator
// returns.
struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

std::set<HACCEL>& Tables() {
    static std::set<HACCEL> tables;
    return tables;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Expects an upper-case name and answers 0 when there is no such key. "F5" gives VK_F1 + 4, a lone
// "F" is the letter, and "F25" falls through to the map and gives 0.
int KeyByName(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return std::toupper(static_cast<unsigned char>(name[0]));
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24) return VK_F1 + n - 1;
    }
    static const std::map<std::string, int> names = {
        {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}, {"UP", VK_UP},         {"DOWN", VK_DOWN},
        {"ENTER", VK_RETURN},  {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE}, {"TAB", VK_TAB},
        {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT}, {"HOME", VK_HOME},   {"END", VK_END},
        {"PAGEUP", VK_PRIOR},  {"PAGEDOWN", VK_NEXT}, {"BACK", VK_BACK}};
    const auto it = names.find(name);
    return it == names.end() ? 0 : it->second;
}

// "Ctrl+Shift+C" into an entry; false for a name it does not know.
bool ParseKey(const std::string& text, bool character, ACCEL* out) {
    BYTE mods = 0;
    std::string rest = Upper(text);
    for (;;) {
        const size_t plus = rest.find('+');
        // Each round peels one modifier off the front. A plus with nothing behind it ends the
        // loop, so "CTRL+" is looked up whole as a key name and fails.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        const std::string mod = rest.substr(0, plus);
        if (mod == "CTRL") mods |= FCONTROL;
        else if (mod == "SHIFT") mods |= FSHIFT;
        else if (mod == "ALT") mods |= FALT;
        else return false;
        rest = rest.substr(plus + 1);
    }
    const int key = KeyByName(rest);
    if (key == 0) return false;
    if (character) {
        // Ctrl with a letter gives the control character; other characters are themselves.
        if ((mods & FCONTROL) != 0 && key >= 'A' && key <= 'Z') out->key = static_cast<WORD>(key - 'A' + 1);
        else if (key >= 'A' && key <= 'Z' && (mods & FSHIFT) == 0) out->key = static_cast<WORD>(std::tolower(key));
        else out->key = static_cast<WORD>(key);
        // Ctrl and Shift are already worked into the character, so only Alt is kept. FVIRTKEY
        // stays clear, which makes TranslateAccelerator compare this entry with character
        // messages.
        out->fVirt = static_cast<BYTE>(mods & FALT);
    } else {
        out->key = static_cast<WORD>(key);
        out->fVirt = static_cast<BYTE>(mods | FVIRTKEY);
    }
    return true;
}

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (entries == nullptr || count <= 0) return nullptr;
    HACCEL t = new HACCEL__;
    t->entries.assign(entries, entries + count);
    Tables().insert(t);
    return t;
}

BOOL DestroyAcceleratorTable(HACCEL accel) {
    if (Tables().erase(accel) == 0) return FALSE;
    delete accel;
    return TRUE;
}

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
    const plat::ResourceBlock* block = plat::FindResourceBlock("accelerators", ".acc", "ACCELERATORS", name);
    if (block == nullptr) return nullptr;
    std::vector<ACCEL> entries;
    int line_no = block->first_line;
    for (const auto& line : block->lines) {
        ++line_no;
        const auto words = plat::SplitResourceLine(line);
        if (words.empty() || words[0][0] == '#') continue;
        ACCEL a{};
        const bool character = words.size() >= 3 && Upper(words[2]) == "CHAR";
        char* end = nullptr;
        const unsigned long cmd = words.size() >= 2 ? std::strtoul(words[1].c_str(), &end, 10) : 0;
        // The command must be a whole decimal number from 1 to 65535, since it has to fit the WORD
        // in ACCEL. A bad line is reported and skipped, and the rest of the table still loads.
        if (words.size() < 2 || end == nullptr || *end != '\0' || cmd == 0 || cmd > 0xFFFF || !ParseKey(words[0], character, &a)) {
            std::fprintf(stderr, "%s:%d: accelerator needs \"keys command [CHAR]\"\n", block->file.c_str(), line_no);
            continue;
        }
        a.cmd = static_cast<WORD>(cmd);
        entries.push_back(a);
    }
    // A block without one usable line passes a count of 0 and so yields a null handle.
    return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, const MSG* msg) {
    if (msg == nullptr || Tables().count(accel) == 0 || !IsWindow(hwnd)) return 0;
    const bool key_down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool char_msg = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key_down && !char_msg) return 0;
    // Virtual-key entries need exactly these modifiers: an entry for Ctrl+C does not fire while
    // Shift is held as well.
    const BYTE mods = static_cast<BYTE>((Down(VK_SHIFT) ? FSHIFT : 0) | (Down(VK_CONTROL) ? FCONTROL : 0) |
                                        (Down(VK_MENU) ? FALT : 0));
    for (const ACCEL& a : accel->entries) {
        const bool virt = (a.fVirt & FVIRTKEY) != 0;
        if (virt && key_down && a.key == msg->wParam && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == mods) {
        } else if (!virt && char_msg && a.key == msg->wParam && ((a.fVirt & FALT) != 0) == (msg->message == WM_SYSCHAR)) {
        } else {
            continue;
        }
        // The 1 in the high word tells the receiver that the command came from an accelerator. The
        // first matching entry wins, so order matters when two entries share a key.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
