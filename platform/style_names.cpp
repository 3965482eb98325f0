// Style names of the resource texts and their values.
#include "platform/style_names.h"

#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

#include <cstdlib>
#include <map>

namespace plat {

// Looks the name up exactly, case included, and only then tries it as a number, so a misspelt name
// ends as nullopt and not as some value.
std::optional<DWORD> StyleValue(const std::string& name) {
    // Built once, on the first call. A name missing here is unknown to ParseStyle too, so a style
    // newly used in the resource texts needs its entry in this map.
    static const std::map<std::string, DWORD> names = {
        {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_MINIMIZE", WS_MINIMIZE},
        {"WS_VISIBLE", WS_VISIBLE}, {"WS_DISABLED", WS_DISABLED}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
        {"WS_CLIPCHILDREN", WS_CLIPCHILDREN}, {"WS_MAXIMIZE", WS_MAXIMIZE}, {"WS_CAPTION", WS_CAPTION},
        {"WS_BORDER", WS_BORDER}, {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL}, {"WS_HSCROLL", WS_HSCROLL},
        {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_GROUP", WS_GROUP}, {"WS_TABSTOP", WS_TABSTOP},
        {"WS_MINIMIZEBOX", WS_MINIMIZEBOX}, {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
        {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW}, {"WS_POPUPWINDOW", WS_POPUPWINDOW},
        {"WS_EX_TOPMOST", WS_EX_TOPMOST}, {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
        {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW}, {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME},
        {"DS_CENTER", DS_CENTER}, {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX}, {"BS_RADIOBUTTON", BS_RADIOBUTTON},
        {"BS_3STATE", BS_3STATE}, {"BS_AUTO3STATE", BS_AUTO3STATE}, {"BS_GROUPBOX", BS_GROUPBOX},
        {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"BS_OWNERDRAW", BS_OWNERDRAW}, {"BS_BITMAP", BS_BITMAP},
        {"BS_PUSHLIKE", BS_PUSHLIKE}, {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER}, {"SS_RIGHT", SS_RIGHT},
        {"SS_ICON", SS_ICON}, {"SS_BLACKRECT", SS_BLACKRECT}, {"SS_GRAYRECT", SS_GRAYRECT},
        {"SS_WHITERECT", SS_WHITERECT}, {"SS_BLACKFRAME", SS_BLACKFRAME}, {"SS_GRAYFRAME", SS_GRAYFRAME},
        {"SS_WHITEFRAME", SS_WHITEFRAME}, {"SS_SIMPLE", SS_SIMPLE}, {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
        {"SS_OWNERDRAW", SS_OWNERDRAW}, {"SS_BITMAP", SS_BITMAP}, {"SS_NOTIFY", SS_NOTIFY}, {"SS_PATHELLIPSIS", SS_PATHELLIPSIS},
        {"SS_CENTERIMAGE", SS_CENTERIMAGE}, {"SS_SUNKEN", SS_SUNKEN}, {"ES_LEFT", ES_LEFT}, {"ES_CENTER", ES_CENTER},
        {"ES_RIGHT", ES_RIGHT}, {"ES_MULTILINE", ES_MULTILINE}, {"ES_PASSWORD", ES_PASSWORD},
        {"ES_AUTOVSCROLL", ES_AUTOVSCROLL}, {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"ES_READONLY", ES_READONLY},
        {"ES_NUMBER", ES_NUMBER}, {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT}, {"LBS_NOREDRAW", LBS_NOREDRAW},
        {"LBS_MULTIPLESEL", LBS_MULTIPLESEL}, {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
        {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE}, {"LBS_HASSTRINGS", LBS_HASSTRINGS},
        {"LBS_USETABSTOPS", LBS_USETABSTOPS}, {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
        {"LBS_MULTICOLUMN", LBS_MULTICOLUMN}, {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
        {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL}, {"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL}, {"LBS_NOSEL", LBS_NOSEL},
        {"CBS_SIMPLE", CBS_SIMPLE}, {"CBS_DROPDOWN", CBS_DROPDOWN}, {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
        {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED}, {"CBS_OWNERDRAWVARIABLE", CBS_OWNERDRAWVARIABLE},
        {"CBS_SORT", CBS_SORT}, {"CBS_HASSTRINGS", CBS_HASSTRINGS}, {"SBS_HORZ", SBS_HORZ}, {"SBS_VERT", SBS_VERT},
        {"TTS_ALWAYSTIP", TTS_ALWAYSTIP}};
    const auto it = names.find(name);
    if (it != names.end()) return it->second;
    // strtoul reads an empty string as 0 and stops at its terminator, which the test below would
    // accept as a valid number.
    if (name.empty()) return std::nullopt;
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x10" gives 16 and "16" gives 16, while a leading
    // zero means octal, so "010" gives 8.
    const unsigned long v = std::strtoul(name.c_str(), &end, 0);
    // The whole text must have been used up, so "12px" is refused. The range test matters where
    // unsigned long is wider than DWORD, since the cast would drop the upper bits.
    if (end != nullptr && *end == '\0' && v <= 0xFFFFFFFFul) return static_cast<DWORD>(v);
    return std::nullopt;
}

// Collects plain names in one mask and names after NOT in another. The words "WS_CHILD|NOT" and
// "WS_VISIBLE" give added = WS_CHILD and removed = WS_VISIBLE. A `from` past the last word gives
// two empty masks.
std::optional<StyleBits> ParseStyle(const std::vector<std::string>& words, size_t from) {
    StyleBits bits;
    // Lives outside both loops because NOT and the name it applies to usually arrive as separate
    // words.
    bool negate = false;
    for (size_t i = from; i < words.size(); ++i) {
        std::string w = words[i];
        // "A|B" may be written without spaces; split it.
        size_t start = 0;
        // The bound includes w.size(), where substr still returns an empty part. For "A|" the
        // parts are "A" and "", then start becomes 3 and the loop ends.
        while (start <= w.size()) {
            const size_t bar = w.find('|', start);
            const std::string part = w.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            // Without a further bar, start moves one past the size, the only value that ends the
            // loop.
            start = bar == std::string::npos ? w.size() + 1 : bar + 1;
            // A word that is just "|" splits into two empty parts. Skipping them leaves a pending
            // NOT in force.
            if (part.empty()) continue;
            if (part == "NOT") {
                negate = true;
                continue;
            }
            const auto v = StyleValue(part);
            // One unknown name rejects the whole style, not just that part.
            if (!v) return std::nullopt;
            // The two masks stay separate so that the caller can also clear bits that come from
            // its own default style.
            if (negate) bits.removed |= *v;
            else bits.added |= *v;
            // NOT covers one name only: in "NOT WS_VISIBLE|WS_CHILD" the second name is added.
            negate = false;
        }
    }
    return bits;
}

} // namespace plat
