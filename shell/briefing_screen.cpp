/*
 * Runs the briefing as a modal dialog over an off-screen image. WM_INITDIALOG reads the scenario's
 * text and makes the image; each button press moves the BriefingView through BriefingNext or
 * BriefingBack, and Show redraws the image, which WM_PAINT copies to the window. The state lives
 * in gScreen from WM_INITDIALOG to WM_DESTROY, so one screen can be open at a time. The two move
 * functions and PaintBriefingPage work from their arguments and do not touch gScreen.
 */
#include "shell/briefing_screen.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/bitmap_helpers.h"
#include "display/blitters.h"
#include "display/dib_image.h"
#include "display/text_helpers.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "scenario/briefing_text.h"
#include "scenario/scenario_titles.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start_flow.h"
#include "shell/game_state_words.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kBriefingDialog = 10012;
constexpr int kNextButton = 3617;
constexpr int kBackButton = 3618;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kButtonY = 450;
constexpr size_t kShownBytes = 512;
constexpr const char* kPagePictures[3] = {"news.bmp", "mission1.bmp", "mission2.bmp"};

// Only the first byte is tested, so a field holding nothing but blanks counts as text.
bool HasText(const char* field) { return field[0] != '\0'; }

// A picture of the program folder; an empty picture (drawn as nothing) when the file is missing.
std::unique_ptr<DibImage> ProgramPicture(const char* file) {
    const std::string path = MakeProgramPath(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::make_unique<DibImage>();
    return std::make_unique<DibImage>(path.c_str());
}

// The pair after `pair` on a page of six paragraphs, or -1 for the next page.
int NextPair(int pair, const char (*paragraphs)[1024]) {
    // Pairs are 0, 2 and 4, so stopping at 4 keeps pair + 3 within the six paragraphs. Only the
    // very next pair is looked at: from pair 0, empty paragraphs 2 and 3 end the page whatever 4
    // and 5 hold.
    if (pair >= 4) return -1;
    return HasText(paragraphs[pair + 2]) || HasText(paragraphs[pair + 3]) ? pair + 2 : -1;
}

// At most the first 512 bytes of a field, whole characters.
std::string Shown(const char* field, size_t size) {
    const std::string text = FixedFieldToString(field, size);
    return text.substr(0, Cp932CutLength(text, kShownBytes));
}

// Bold is the same text drawn a second time one pixel to the right.
void Line(HWND window, DibImage* image, int x, int y, const std::string& text, int height, bool bold) {
    DrawTextAtOnDib(window, image, x, y, text.c_str(), height, 1, RGB(0, 0, 0));
    if (bold) DrawTextAtOnDib(window, image, x + 1, y, text.c_str(), height, 1, RGB(0, 0, 0));
}

// Lines first to first + count - 1 of the wrapped text that exist; the last line is left out
// when `skipLast` (texts end with a line end, so it is the empty rest).
void Lines(HWND window, DibImage* image, const std::vector<std::string>& lines, size_t first, size_t count, int x,
           int y, int pitch, int height, bool skipLast) {
    // With `skipLast` the vector must hold at least one line, because size() - 1 is unsigned and
    // would wrap round.
    const size_t end = skipLast ? lines.size() - 1 : lines.size();
    for (size_t i = first; i < end && i < first + count; ++i)
        Line(window, image, x, y + pitch * static_cast<int>(i - first), lines[i], height, false);
}

// The file holds one strip per scenario, stacked from the top: with height 64, scenario 3 is read
// from row 192. A scenario without a title copies nothing.
void CopyStrip(DibImage* image, const char* file, int width, int height, int scenario, int x, int y) {
    if (GetScenarioTitle(scenario) == nullptr) return;
    RnDIBitBlt(image, x, y, width, height, ProgramPicture(file).get(), 0, height * scenario, 255);
}

// The open screen: its text and view, and the image painted to the window.
struct BriefingScreen {
    BriefingText text{};
    BriefingView view;
    std::unique_ptr<DibImage> image;
};
std::unique_ptr<BriefingScreen> gScreen;

// Needs gScreen and runs after each change of the view. The image is redrawn first; UpdateWindow
// then has WM_PAINT handled at once instead of when the queue is empty.
void Show(HWND dialog) {
    BriefingScreen& s = *gScreen;
    PaintBriefingPage(dialog, s.image.get(), s.text, s.view, GetScenarioNumber());
    if (HWND next = GetDlgItem(dialog, kNextButton)) SetWindowText(next, Utf8ToCp932(s.view.page == 2 ? "開始" : "次へ").c_str());
    InvalidateRect(dialog, nullptr, FALSE);
    UpdateWindow(dialog);
}

// `x` gets the button's own width and returns its left edge, so the layout follows the dialog
// template. At width 80 the back button spans 448 to 528 and the next button 544 to 624; the gap
// is 16 pixels at any width.
void PlaceButton(HWND dialog, int id, int (*x)(int width)) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) return;
    RECT r{};
    GetWindowRect(button, &r);
    const int w = r.right - r.left;
    MoveWindow(button, x(w), kButtonY, w, r.bottom - r.top, FALSE);
}

INT_PTR BriefingDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        gScreen = std::make_unique<BriefingScreen>();
        ReadBriefingText(gScreen->text, GetBriefingPath(GetScenarioNumber()).c_str());
        RGBQUAD table[256] = {};
        const std::unique_ptr<DibImage> news = ProgramPicture(kPagePictures[0]);
        news->GetPaletteEntries(0, 256, table);
        // The image takes the 256 colours of the news picture, read just above; when that picture
        // is not valid, no table is passed.
        gScreen->image = std::make_unique<DibImage>(dialog, kScreenWidth, kScreenHeight, news->IsValid() ? table : nullptr);
        CenterWindowSize(dialog, kScreenWidth, kScreenHeight);
        PlaceButton(dialog, kBackButton, [](int w) { return 608 - 2 * w; });
        PlaceButton(dialog, kNextButton, [](int w) { return 624 - w; });
        // During a running game the music is left alone, and the hook may be unset, so it is
        // tested before the call.
        if (!IsGameActive() && GetGameFlowParts().switchToThemeMusic) GetGameFlowParts().switchToThemeMusic();
        Show(dialog);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // Other commands, IDCANCEL among them, are left unhandled, so the dialog ends only through
        // its two buttons.
        if (id != kNextButton && id != kBackButton) return FALSE;
        BriefingView& view = gScreen->view;
        const BriefingMove move = id == kNextButton ? BriefingNext(view, gScreen->text) : BriefingBack(view);
        if (move == BriefingMove::kStart) EndDialog(dialog, 1);
        else if (move == BriefingMove::kBack) EndDialog(dialog, 0);
        else Show(dialog);
        return TRUE;
    }
    case WM_PAINT:
        // The test covers paint messages that arrive while no screen state exists, before
        // WM_INITDIALOG or after WM_DESTROY.
        if (gScreen && gScreen->image) PaintFromBitmap(dialog, gScreen->image->GetBitmap(), nullptr);
        return TRUE;
    // Reports the background as erased, so it is not filled before the image is copied, which
    // would flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_DESTROY: gScreen.reset(); return TRUE;
    default: return FALSE;
    }
}

} // namespace

std::string GetBriefingPath(int scenario) {
    const char* title = GetScenarioTitle(scenario);
    return title == nullptr ? std::string() : GetMapFolder() + title + ".txt";
}

BriefingMove BriefingNext(BriefingView& view, const BriefingText& text) {
    if (view.page == 2) return BriefingMove::kStart;
    // Page 2 has returned above, so the page here is 0 or 1 and the text is one of the two
    // six-paragraph fields.
    const int next = NextPair(view.pair, view.page == 0 ? text.body : text.operationText);
    if (next >= 0) {
        view.pair = next;
    } else {
        ++view.page;
        // The next page opens on its first pair even when that pair is empty, since NextPair is
        // not asked about it.
        view.pair = 0;
    }
    return BriefingMove::kStay;
}

BriefingMove BriefingBack(BriefingView& view) {
    if (view.pair > 0) {
        view.pair -= 2;
    } else if (view.page == 0) {
        return BriefingMove::kBack;
    } else {
        // The pair is already 0 here, so going back opens the earlier page at its first pair, not
        // at the last one shown there.
        --view.page;
    }
    return BriefingMove::kStay;
}

void PaintBriefingPage(HWND window, DibImage* image, const BriefingText& text, const BriefingView& view, int scenario) {
    // The page picture is drawn first because it covers the whole image and with it the text of
    // the previous view.
    RnDIBitBlt(image, 0, 0, kScreenWidth, kScreenHeight, ProgramPicture(kPagePictures[view.page]).get(), 0, 0, 255);
    const size_t p = static_cast<size_t>(view.pair);
    if (view.page == 0) {
        CopyStrip(image, "title.bmp", 608, 64, scenario, 16, 8);
        // Only the first wrapped line of the headline is drawn.
        Line(window, image, 18, 84, WrapText(Shown(text.subheadline, sizeof text.subheadline), 48)[0], 20, true);
        Lines(window, image, WrapText(FixedFieldToString(text.body[p], 1024), 50), 0, 8, 16, 116, 20, 16, false);
        // This text starts at x 240, just right of the photo, which spans 16 to 232. The paragraph
        // above it ends with its eighth line at y 256, clear of both.
        Lines(window, image, WrapText(FixedFieldToString(text.body[p + 1], 1024), 48), 0, 7, 240, 308, 20, 16, false);
        CopyStrip(image, "photo.bmp", 216, 160, scenario, 16, 300);
    } else if (view.page == 1) {
        Line(window, image, 18, 114, WrapText(Shown(text.operationName, sizeof text.operationName), 72)[0], 20, true);
        Lines(window, image, WrapText(Shown(text.operationText[p], 1024), 74), 0, 6, 24, 148, 20, 16, true);
        Lines(window, image, WrapText(Shown(text.operationText[p + 1], 1024), 48), 0, 8, 232, 284, 20, 16, true);
    } else {
        const std::vector<std::string> victory = WrapText(Shown(text.victoryConditions, sizeof text.victoryConditions), 56);
        Lines(window, image, victory, 0, victory.size(), 40, 112, 24, 20, true);
        const std::vector<std::string> nations = WrapText(Shown(text.nations, sizeof text.nations), 56);
        // The nations follow the victory text with one free row between. Four wrapped lines, of
        // which three are drawn at 112, 136 and 160, give top = 136 + 72 = 208.
        const int top = 136 + 24 * static_cast<int>(victory.size() - 1);
        Line(window, image, 40, top, nations[0], 20, true);
        Lines(window, image, nations, 1, nations.size(), 40, top + 24, 24, 20, true);
    }
}

int ShowBriefing(HWND window, int) {
    // DialogBox returns only after the dialog has closed, so this call and the one after it
    // enclose the whole time it is open.
    EnableToolAndCommand(0, 1);
    const INT_PTR answer = DialogBox(GetAppInstance(), MAKEINTRESOURCE(kBriefingDialog), window, BriefingDlgProc);
    EnableToolAndCommand(1, 1);
    // DialogBox gives -1 when the dialog cannot be created, and that counts as backing out.
    return answer == 1 ? 1 : 0;
}
