// Menus from the resource folder's menus/*.menu:
//   MENU 1000 LANG ja
//   POPUP "ファイル(&F)"
//       MENUITEM 2002 "新規ゲーム(&N)...\tCtrl+N"
//       MENUITEM SEPARATOR
//       MENUITEM 2004 "上書き保存(&S)" GRAYED CHECKED
//   END
//   END
#include "platform/menu_object.h"
#include "platform/resource_files.h"
#include "platform/codec/cp932.h"
#include "platform/win_resources.h"

#include <cstdio>

namespace {

// Builds a menu tree from a block of text lines in the resource folder. LoadMenu keeps a stack of
// open menus: POPUP adds a submenu to the top one and pushes it, END pops it, and MENUITEM appends
// to the top. Texts pass through MenuText, which turns a backslash followed by t into a tab and
// the UTF-8 into CP932. A line that fits no form ends the load: the tree built so far is freed and
// nullptr is answered.
std::string MenuText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 't') {
            out += '\t';
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return Utf8ToCp932(out);
}

// Words it does not know are skipped without an error.
UINT StateFlags(const std::vector<std::string>& words, size_t from) {
    UINT flags = 0;
    for (size_t i = from; i < words.size(); ++i) {
        if (words[i] == "GRAYED") flags |= MF_GRAYED;
        else if (words[i] == "CHECKED") flags |= MF_CHECKED;
        else if (words[i] == "INACTIVE") flags |= MF_DISABLED;
    }
    return flags;
}

} // namespace

HMENU LoadMenu(HINSTANCE, const char* name) {
    const plat::ResourceBlock* block = plat::FindResourceBlock("menus", ".menu", "MENU", name);
    if (block == nullptr) return nullptr;
    HMENU root = CreateMenu();
    std::vector<HMENU> stack{root};
    int line_no = block->first_line;
    for (const auto& line : block->lines) {
        // Counted for blank and comment lines too, so the number in the error message matches the
        // file.
        ++line_no;
        const auto words = plat::SplitResourceLine(line);
        if (words.empty() || words[0][0] == '#') continue;
        bool ok = true;
        if (words[0] == "POPUP" && words.size() >= 2) {
            HMENU sub = CreatePopupMenu();
            // Attached before it is filled, so that DestroyMenu on the root also frees it after a
            // later bad line.
            AppendMenu(stack.back(), MF_POPUP | StateFlags(words, 2), reinterpret_cast<UINT_PTR>(sub), MenuText(words[1]).c_str());
            stack.push_back(sub);
        } else if (words[0] == "END" && stack.size() > 1) {
            stack.pop_back();
        } else if (words[0] == "MENUITEM" && words.size() == 2 && words[1] == "SEPARATOR") {
            AppendMenu(stack.back(), MF_SEPARATOR, 0, nullptr);
        } else if (words[0] == "MENUITEM" && words.size() >= 3) {
            char* end = nullptr;
            const unsigned long id = std::strtoul(words[1].c_str(), &end, 10);
            // The whole word must be a number that fits the 16 bits of WM_COMMAND: 65535 passes,
            // 65536 and 20x do not.
            ok = end != nullptr && *end == '\0' && id <= 0xFFFF;
            if (ok) AppendMenu(stack.back(), MF_STRING | StateFlags(words, 3), id, MenuText(words[2]).c_str());
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "%s:%d: menu line not understood\n", block->file.c_str(), line_no);
            DestroyMenu(root);
            return nullptr;
        }
    }
    return root;
}
