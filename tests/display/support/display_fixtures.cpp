/*
 * Supplies what the display tests share: numbered images and their encoded bytes, a temporary
 * program folder, a plain window and the message boxes shown. The folder and the list of boxes are
 * state of the whole process, so a later ScratchFolder takes over as program folder and each box
 * is reported once. An environment registered at start-up prepares the answers and the string
 * table before the first test runs.
 */
#include "support/display_fixtures.h"

#include "platform/codec/cp932.h"
#include "model/program_folder.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

ArtImage CountingImage(int w, int h) {
    ArtImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.At(x, y) = static_cast<uint8_t>((x + 16 * y) & 0xFF);
    return img;
}

std::vector<uint8_t> CountingBmp(int w, int h) { return EncodeBmp8(CountingImage(w, h), GamePalette()); }

// Needs four bytes from `at` on. Each byte is widened before its shift, so a top byte of 0x80 or
// more does not run into a sign bit; 01 02 00 00 gives 513.
uint32_t Field32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

void SetField16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void SetField32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-display-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so afterwards it holds the real folder
    // name; on failure dir_ stays empty.
    dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    SetProgramFolder(dir_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // With an error_code a failed removal is not thrown, which in a destructor would end the
    // program.
    std::filesystem::remove_all(dir_, ec);
}

void ScratchFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::FILE* f = std::fopen(Path(name).c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void ScratchFolder::WriteGameSheets() const {
    for (const char* sheet : {"ter32.bmp", "news.bmp"}) Write(sheet, EncodeBmp8(ArtImage(16, 16), GamePalette()));
}

namespace {
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }
} // namespace

HWND MakePlainWindow(int width, int height) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "DisplayTestPlainWindow";
    // The result is not looked at: on a second call the class exists already, and the window can
    // still be made from it.
    RegisterClass(&wc);
    return CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                          nullptr, nullptr);
}

std::vector<std::string> TakeShownBoxes() {
    static size_t seen = 0;
    const auto& all = ShownMessageBoxes();
    // A list shorter than the count means it was emptied in between, so reading starts again at
    // its first box.
    if (seen > all.size()) seen = 0;
    std::vector<std::string> out;
    for (size_t i = seen; i < all.size(); ++i) out.push_back(Cp932ToUtf8(all[i].caption) + "|" + Cp932ToUtf8(all[i].text));
    seen = all.size();
    return out;
}

namespace {

// Message boxes in these tests are answered at once, never waited for; texts come from the
// program's string table.
class AnswerEveryBox : public ::testing::Environment {
public:
    void SetUp() override {
        for (int i = 0; i < 10000; ++i) ScriptMessageBoxAnswer(IDOK);
        SetResourceFolder(VELMORA_SOURCE_DIR "/resources"); // the program's own string table
    }
};

// The initialiser runs before main, in time for SetUp to come ahead of the tests; the framework
// owns the object and deletes it.
const ::testing::Environment* const kAnswerEveryBox = ::testing::AddGlobalTestEnvironment(new AnswerEveryBox);

} // namespace
