// Dialog templates from the resource folder's dialogs/*.dlg.
#include "platform/resource_files.h"
#include "platform/style_names.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog_template.h"
#include "platform/win_window.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Takes a decimal number only if the whole string is used up and the value fits 16 signed bits;
// "12x", an empty string and 40000 all fail and leave *out as it was.
bool ToInt(const std::string& s, int* out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || end == nullptr || *end != '\0' || v < -32768 || v > 32767) return false;
    *out = static_cast<int>(v);
    return true;
}

// Reads four words from position at as left, top, width and height, and stores edges: 10 20 30 40
// becomes {10, 20, 40, 60}. Negative sizes are refused, negative positions are not.
bool ReadRect(const std::vector<std::string>& w, size_t at, RECT* r) {
    int v[4];
    if (w.size() < at + 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!ToInt(w[at + static_cast<size_t>(i)], &v[i])) return false;
    if (v[2] < 0 || v[3] < 0) return false;
    *r = RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
    return true;
}

// Builds the template line by line. One line that can't be read drops the whole template, so
// callers get a complete dialog or null. Blank and # lines are skipped but still counted, which
// keeps the reported line number right.
std::shared_ptr<DialogTemplate> Parse(const plat::ResourceBlock& block) {
    auto t = std::make_shared<DialogTemplate>();
    t->name = block.name;
    t->face = Utf8ToCp932("ＭＳ ゴシック");
    int line_no = block.first_line;
    for (const auto& line : block.lines) {
        ++line_no;
        const auto w = plat::SplitResourceLine(line);
        if (w.empty() || w[0][0] == '#') continue;
        bool ok = true;
        if (w[0] == "CAPTION" && w.size() == 2) {
            t->caption = Utf8ToCp932(w[1]);
        } else if (w[0] == "STYLE" || w[0] == "EXSTYLE") {
            const auto bits = plat::ParseStyle(w, 1);
            ok = bits.has_value();
            if (ok) (w[0] == "STYLE" ? t->style : t->ex_style) = bits->added;
        } else if (w[0] == "FONT" && w.size() == 3) {
            ok = ToInt(w[1], &t->point_size) && t->point_size > 0;
            t->face = Utf8ToCp932(w[2]);
        } else if (w[0] == "SIZE") {
            ok = w.size() == 5 && ReadRect(w, 1, &t->rect);
        } else if (w[0] == "CONTROL" && w.size() >= 8) {
            DialogItemTemplate item;
            item.class_name = w[1];
            item.text = Utf8ToCp932(w[3]);
            ok = ToInt(w[2], &item.id) && ReadRect(w, 4, &item.rect);
            const auto bits = plat::ParseStyle(w, 8);
            ok = ok && bits.has_value();
            if (ok) {
                // A control starts as a visible child. Removed bits are taken off last, so a line
                // can switch off WS_VISIBLE even though it is on by default.
                item.style = ((WS_CHILD | WS_VISIBLE) | bits->added) & ~bits->removed;
                t->items.push_back(std::move(item));
            }
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "%s:%d: dialog line not understood\n", block.file.c_str(), line_no);
            return nullptr;
        }
    }
    return t;
}

} // namespace

const DialogTemplate* FindDialogTemplate(const char* name) { return FindDialogTemplateIn(nullptr, name); }

const DialogTemplate* FindDialogTemplateIn(HMODULE module, const char* name) {
    const plat::ResourceBlock* block =
        plat::FindResourceBlock("dialogs", ".dlg", "DIALOG", name, plat::ResourceModuleName(module));
    if (block == nullptr) return nullptr;
    if (!block->parsed) {
        // The result is kept in the block, which shares ownership, so later calls return the same
        // pointer without parsing. A failed parse is not kept and runs again, with its message, on
        // the next call.
        std::shared_ptr<DialogTemplate> t = Parse(*block);
        if (!t) return nullptr;
        block->parsed = t;
    }
    return static_cast<const DialogTemplate*>(block->parsed.get());
}

// Base units of the dialog font: a 9-point face is 6 x 12 pixels per character cell.
RECT DialogUnitsToPixels(const DialogTemplate& dialog, const RECT& units) {
    // Rounds points times 4/3 to whole pixels: 10 points give 42 / 3 = 14 high and 7 wide. Edges
    // are scaled below rather than sizes, so controls that share an edge in dialog units still
    // meet in pixels.
    const int base_y = (dialog.point_size * 4 + 2) / 3;
    const int base_x = base_y / 2;
    return RECT{units.left * base_x / 4, units.top * base_y / 8, units.right * base_x / 4, units.bottom * base_y / 8};
}
