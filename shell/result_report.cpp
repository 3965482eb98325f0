/*
 * Runs the end-of-game report as a modal dialog and keeps the recorded result it is based on.
 * ShowGameEffect settles a missing result and completes the turn statistics first, because the
 * dialog only reads them. InitReport then builds gScreen, the state shared by the dialog's
 * handlers, and WM_DESTROY releases it. ShowPage draws a page into an off-screen image and
 * WM_PAINT copies that image to the window. A timer adds the graph lines to the same image step by
 * step, so a page is drawn from scratch only when the user changes pages.
 */
#include "shell/result_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "display/blitters.h"
#include "display/bitmap_helpers.h"
#include "display/dib_image.h"
#include "display/shape_helpers.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "rules/effect_sound.h"
#include "rules/game_result.h"
#include "rules/music.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/turn_stats.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "shell/dialog_helpers.h"
#include "shell/program_picture.h"

namespace {

constexpr const char* kDialogName = "GameEffectDialogBox";
constexpr int kNextButton = 20003;
constexpr int kBackButton = 20004;
constexpr UINT_PTR kGrowTimer = 100;
constexpr UINT kGrowMilliseconds = 100;
constexpr int kThemeTrack = 4;
constexpr int kLastTurn = kTurnStatsTurns - 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLineColors[4] = {RGB(0, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0)};
constexpr const char* kPageTitles[8] = {"",           "領土数：数",     "収入力：価格", "戦力数：数",
                                        "戦力価値：価格", "撃破数：数", "被害数：数",   "被害額：価格"};
constexpr const char* kRowLabels[9] = {"国　　　名", "参　戦　者", "同　　　盟", "補充した＄", "残　高　＄",
                                       "失った部隊", "戦　　　果", "敗北した国", "終了ターン"};
constexpr int kSurrenderedString = 22822;
constexpr int kDefeatString = 22823;
constexpr int kVictoryString = 22824;
constexpr int kFallenString = 22934;

int gResult = 0;
int gShowing = 0;

std::string Cp(const char* utf8) { return Utf8ToCp932(utf8); }

// The current turn, kept inside the statistics table's 101 turns.
int ReportTurn() {
    const MapHeader* header = GetMapHeader();
    // Without a map the answer is turn 0; a header turn of 130 gives 100, the last index the table
    // has.
    return header ? std::clamp<int>(header->turn, 0, kLastTurn) : 0;
}

std::string NationName(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record ? FixedFieldToString(record->name, sizeof record->name) : std::string();
}

void CellText(HWND window, DibImage* image, int column, int row, const std::string& text) {
    // Columns count from 0, so nation 3 in row 2 starts at x = 123 + 248 = 371 and y = 110 + 42 =
    // 152. Each cell is 122 wide, which leaves 2 pixels between columns.
    const int left = 123 + 124 * column;
    const int top = 110 + 21 * row;
    DrawTextInRectOnDib(window, image, left, top, left + 122, top + 12, StripSpaces(text.c_str()), 12, 1, kWhite,
                        DT_CENTER);
}

// The marks of the other nations in the alliance: 15 x 15 each, 16 pixels apart, centred in the
// cell, 2 pixels above the row's top.
void AllianceCell(HWND window, DibImage* image, int nation, uint16_t mask, DibImage* marks) {
    // An empty mask shows dashes, while a mask that holds no nation but this one shows "なし"
    // further down.
    if (mask == 0) return CellText(window, image, nation - 1, 2, Cp("－－"));
    int others[4];
    int count = 0;
    for (int m = 1; m <= 4; ++m)
        if (m != nation && (mask & NationBit(m))) others[count++] = m;
    if (count == 0) return CellText(window, image, nation - 1, 2, Cp("なし"));
    // Two allies take 16 * 2 - 1 = 31 pixels, since the last mark has no gap after it. That leaves
    // (122 - 31) / 2 = 45 on the left, so nation 1's marks start at x = 168 and 184.
    const int left = 123 + 124 * (nation - 1) + (122 - (16 * count - 1)) / 2;
    for (int i = 0; i < count; ++i)
        RnDIBitBlt(image, left + 16 * i, 110 + 21 * 2 - 2, 15, 15, marks, 15 * (others[i] - 1), 0, 0);
}

void PaintNationColumn(HWND window, DibImage* image, int nation, int code, DibImage* marks) {
    const int column = nation - 1;
    // This return comes before the nation record is dereferenced; with any other code the record
    // must exist.
    if (code == kResultNone) {
        for (int row = 0; row < 9; ++row) CellText(window, image, column, row, Cp(row == 1 ? "不参加" : "－－"));
        return;
    }
    const NationRecord& record = *GetNationRecord(nation);
    const int turn = ReportTurn();
    char number[32];
    CellText(window, image, column, 0, NationName(nation));
    CellText(window, image, column, 1, Cp(IsPersonRow(record.controller, IsSingleGame() != 0) ? "人　　　　間" : "コンピュータ"));
    AllianceCell(window, image, nation, record.allianceMask, marks);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(SumSpentFunds(nation)));
    CellText(window, image, column, 3, number);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(record.funds));
    CellText(window, image, column, 4, number);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(SumLostParties(nation)));
    CellText(window, image, column, 5, number);
    // Any code that is not fallen, surrendered or victory is shown as a defeat.
    const int outcome = code == kResultFallen        ? kFallenString
                        : code == kResultSurrendered ? kSurrenderedString
                        : code == kResultVictory     ? kVictoryString
                                                     : kDefeatString;
    std::snprintf(number, sizeof number, "%4s", LoadResString(outcome));
    CellText(window, image, column, 6, number);
    const int conqueror = ConquerorOf(code, record.defeatedBy);
    CellText(window, image, column, 7, conqueror ? NationName(conqueror) : Cp("－－"));
    // A nation that fell or surrendered shows the turn of its own end, the others the current one:
    // if nation 2 fell on turn 12 and the game stopped on turn 30, its cell reads 12 and the
    // winner's 30.
    const bool fell = code == kResultFallen || code == kResultSurrendered;
    std::snprintf(number, sizeof number, fell ? "%3d" : "%d", fell ? static_cast<int>(record.fallTurn) : turn);
    CellText(window, image, column, 8, number);
}

void PaintResultTable(HWND window, DibImage* image) {
    const MapHeader* header = GetMapHeader();
    if (header == nullptr) return;
    DrawTextInRectOnDib(window, image, 24, 18, 104, 32, Cp("マップ名：").c_str(), 14, 1, kWhite, DT_LEFT);
    DrawTextInRectOnDib(window, image, 136, 18, 356, 32, FixedFieldToString(header->title, sizeof header->title).c_str(),
                        14, 1, kWhite, DT_LEFT);
    DrawTextInRectOnDib(window, image, 24, 40, 124, 54, Cp("終了ターン数：").c_str(), 14, 1, kWhite, DT_LEFT);
    DrawTextInRectOnDib(window, image, 136, 40, 356, 54, std::to_string(header->turn).c_str(), 14, 1, kWhite, DT_LEFT);
    std::unique_ptr<DibImage> table = LoadProgramPicture("jinei.bmp");
    CopyDIBRect(image, 16, 80, table->GetWidth(), table->GetHeight(), table.get(), 0, 0);
    std::unique_ptr<DibImage> marks = LoadProgramPicture("campMark.bmp");
    for (int k = 0; k < 9; ++k)
        DrawTextInRectOnDib(window, image, 16, 110 + 21 * k, 121, 122 + 21 * k, Cp(kRowLabels[k]).c_str(), 12, 1, kBlack,
                            DT_CENTER);
    // The codes are computed for all four nations in one call; the array is indexed from 0, the
    // nations from 1.
    const std::array<int, 4> codes = ComputeResultCodes(ReadResultInputs());
    for (int nation = 1; nation <= 4; ++nation) PaintNationColumn(window, image, nation, codes[nation - 1], marks.get());
}

// The largest value of the page's field over the four nations and turns 0 to T.
int64_t PageScale(int page) {
    // Starting at 100 keeps the value passed to GraphScale from being smaller, even when every
    // field on the page is 0.
    int64_t maximum = 100;
    for (int nation = 1; nation <= 4; ++nation)
        for (int turn = 0; turn <= ReportTurn(); ++turn)
            if (const TurnStatsRecord* r = GetTurnStatsRecord(nation, turn))
                maximum = std::max<int64_t>(maximum, GraphFieldValue(page, *r));
    return GraphScale(maximum);
}

void Label(HWND window, DibImage* image, int x, int y, const char* format, long long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    DrawTextAtOnDib(window, image, x, y, text, 12, 1, kWhite);
}

void PaintGraphAxes(HWND window, DibImage* image, int page) {
    DrawLineOnDib(window, image, kGraphLeft, kGraphTop, kGraphLeft, kGraphBottom, 0, 1, kWhite);
    DrawLineOnDib(window, image, kGraphLeft, kGraphBottom, 570, kGraphBottom, 0, 1, kWhite);
    const int pixels = GraphTurnPixels(ReportTurn());
    // At 10 pixels a turn the axis covers 50 turns with a mark at each; otherwise it covers 100
    // turns with a mark at every tenth.
    const int turns = pixels == 10 ? 50 : 100;
    const int every = pixels == 10 ? 1 : 10;
    for (int t = every; t <= turns; t += every) {
        const int x = kGraphLeft + t * pixels;
        // Marks at multiples of ten are longer, and they alone get a number. The number is moved
        // left by 4 pixels, or by 6 for the three digits of 100.
        const int reach = t % 10 == 0 ? 4 : 2;
        DrawLineOnDib(window, image, x, kGraphBottom - reach, x, kGraphBottom + reach, 0, 1, kWhite);
        if (t % 10 == 0) Label(window, image, x - (t < 100 ? 4 : 6), 324, "%2lld", t);
    }
    const int64_t scale = PageScale(page);
    Label(window, image, 24, 14, "%7lld", scale);
    // d counts down the axis from the top in hundredths of the scale, 3 pixels each. With a scale
    // of 1000, d = 30 lies 90 pixels below the top and is labelled 1000 / 10 * (10 - 3) = 700. The
    // top label is already drawn above, so d = 0 gets only its mark.
    for (int d = 98; d >= 0; d -= 2) {
        const int y = kGraphTop + 3 * d;
        const int reach = d % 10 == 0 ? 4 : 2;
        DrawLineOnDib(window, image, kGraphLeft - reach, y, kGraphLeft + reach, y, 0, 1, kWhite);
        if (d % 10 == 0 && d > 0) Label(window, image, 24, y - 6, "%7lld", scale / 10 * (10 - d / 10));
    }
}

void DrawNationGraph(HWND window, DibImage* image, int page, int first, int last, int nation) {
    const NationRecord* record = GetNationRecord(nation);
    // Seats without a player have no line.
    if (record == nullptr || record->controller == kControllerNone || record->controller == kControllerAbsent) return;
    const int64_t scale = PageScale(page);
    const int pixels = GraphTurnPixels(ReportTurn());
    bool started = false;
    int previous = 0;
    // The range is cut to the statistics table, so callers may pass turns outside it.
    for (int i = std::max(first, 0); i <= std::min(last, kLastTurn); ++i) {
        // A fall turn of 0 means the nation has not fallen. Otherwise its line still includes the
        // turn of the fall: with fallTurn 7 the last point is turn 7.
        if (record->fallTurn != 0 && record->fallTurn < i) break;
        const TurnStatsRecord* r = GetTurnStatsRecord(nation, i);
        const int y = GraphY(GraphFieldValue(page, *r), scale);
        // The first turn only sets the starting point, so a call with first equal to last draws
        // nothing. Each later turn adds one segment from the turn before it.
        if (started)
            DrawLineOnDib(window, image, kGraphLeft + (i - 1) * pixels, previous, kGraphLeft + i * pixels, y, 0, 1,
                          kLineColors[nation - 1]);
        started = true;
        previous = y;
    }
}

// The open report: its page, the graph's step, the page image and the ending picture.
struct ReportScreen {
    int page = 0;
    // The turn up to which the next timer tick draws the graphs; ShowPage sets it back to 0.
    int step = 0;
    // Set once InitReport has finished its first ShowPage; until then WM_PAINT plays no sound.
    bool firstPaint = false;
    bool soundPlayed = false;
    std::unique_ptr<DibImage> image;
    std::unique_ptr<DibImage> ending;
};
std::unique_ptr<ReportScreen> gScreen;

void PlayResultSound() {
    // Every timer redraw leads to another WM_PAINT, so without this flag the fanfare and the
    // jukebox toggle would be repeated with each of them.
    if (!gScreen || gScreen->soundPlayed) return;
    gScreen->soundPlayed = true;
    PlayWinLoseSound(GetGameVerdict());
    ToggleJukebox();
}

void SetButtonText(HWND dialog, const char* utf8) {
    if (HWND button = GetDlgItem(dialog, kNextButton)) SetWindowText(button, Cp(utf8).c_str());
}

void ShowPage(HWND dialog) {
    ReportScreen& s = *gScreen;
    PaintReportPage(dialog, s.image.get(), s.page, s.ending.get());
    // Page 0 matches neither test, so the button keeps the text it had: the dialog's own at the
    // start, "次へ" after coming back from page 1.
    if (s.page >= 1 && s.page <= 7) SetButtonText(dialog, "次へ");
    if (s.page == kReportLastPage) SetButtonText(dialog, "終了");
    if (HWND back = GetDlgItem(dialog, kBackButton)) ShowWindow(back, s.page > 0 ? SW_SHOW : SW_HIDE);
    // The page was just repainted without lines, so the graphs have to grow again from turn 0.
    s.step = 0;
    InvalidateRect(dialog, nullptr, FALSE);
    UpdateWindow(dialog);
}

void InitReport(HWND dialog) {
    gScreen = std::make_unique<ReportScreen>();
    // Only a recorded win picks the first picture; a loss and a game with no result both get the
    // second.
    const char* ending = gResult == 1 ? "ending_1.bmp" : "ending_2.bmp";
    gScreen->ending = LoadProgramPicture(ending);
    RGBQUAD table[256] = {};
    gScreen->ending->GetPaletteEntries(0, 256, table);
    // The page image takes over the ending picture's colour table, because that picture is later
    // copied into it as page 8. If the picture did not load, no table is passed.
    gScreen->image = std::make_unique<DibImage>(dialog, kReportPageWidth, kReportPageHeight,
                                                gScreen->ending->IsValid() ? table : nullptr);
    SelectJukeboxTrack(kThemeTrack);
    CenterWindowSize(dialog, kReportPageWidth, 420);
    if (HWND next = GetDlgItem(dialog, kNextButton)) MoveWindow(next, 540, 365, 80, 24, FALSE);
    if (HWND back = GetDlgItem(dialog, kBackButton)) MoveWindow(back, 455, 365, 80, 24, FALSE);
    ShowPage(dialog);
    // Set after ShowPage because its UpdateWindow can paint at once, which would start the sound
    // while the dialog is still being set up.
    gScreen->firstPaint = true;
    SetTimer(dialog, kGrowTimer, kGrowMilliseconds, nullptr);
}

void GrowGraphs(HWND dialog) {
    ReportScreen& s = *gScreen;
    // A game at turn 30 takes 31 ticks, steps 0 to 30, or about three seconds; later ticks do
    // nothing until the page changes.
    if (s.step > ReportTurn()) return;
    if (s.page >= 1 && s.page <= 7) {
        // Each tick draws again from turn 0 over the lines already there. The background is not
        // cleared, so the graph only gets longer.
        DrawAllGraphs(dialog, s.image.get(), s.page, 0, s.step);
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
    }
    // The step also advances on pages 0 and 8, where nothing is drawn; ShowPage resets it before a
    // graph page appears.
    ++s.step;
}

INT_PTR GameEffectDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        InitReport(dialog);
        return TRUE;
    case WM_PAINT:
        if (!gScreen) return FALSE;
        PaintFromBitmap(dialog, gScreen->image->GetBitmap(), nullptr);
        if (gScreen->firstPaint) PlayResultSound();
        return TRUE;
    case WM_TIMER:
        if (wparam == kGrowTimer && gScreen) GrowGraphs(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case kNextButton:
            // On the last page the same button closes the report.
            if (gScreen->page >= kReportLastPage) {
                EndDialog(dialog, 0);
            } else {
                ++gScreen->page;
                ShowPage(dialog);
            }
            return TRUE;
        case kBackButton:
            if (gScreen->page > 0) {
                --gScreen->page;
                ShowPage(dialog);
            }
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
        }
    // The page image is painted over the window, so reporting the background as erased avoids
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_DESTROY:
        StopJukebox();
        // The timer is stopped before the screen it draws into is released; the WM_TIMER case also
        // tests gScreen in case a tick is still queued.
        KillTimer(dialog, kGrowTimer);
        gScreen.reset();
        return TRUE;
    default: return FALSE;
    }
}

// A game that reaches its turn limit without a result gets the verdict's outcome before the
// report opens, so the picture, the fanfare and the table all tell the same; a game with no
// person here keeps none.
void DecideTurnLimitResult() {
    const ResultInputs game = ReadResultInputs();
    // With a limit of 50, turn 49 leaves the result open and turn 50 settles it. A result already
    // recorded is not replaced.
    if (gResult != 0 || game.turn < game.turnLimit) return;
    for (const ResultNation& n : game.nations)
        if (n.humanHere) return SetGameResult(GetGameVerdict() ? 1 : 2);
}

} // namespace

void SetGameResult(int result) {
    gResult = result;
    if (result != 2) return;
    const MapHeader* header = GetMapHeader();
    // A loss marks the player's nation as fallen on the current turn, which is also where its
    // graph line ends. Without a map or a human nation's record only the result is stored.
    if (NationRecord* player = GetNationRecord(FindHumanNation()); player && header) player->fallTurn = header->turn;
}

int GetRecordedGameResult() { return gResult; }

ResultInputs ReadResultInputs() {
    ResultInputs game;
    game.result = gResult;
    game.player = FindHumanNation();
    game.singleGame = IsSingleGame() != 0;
    if (const MapHeader* header = GetMapHeader()) {
        game.turn = header->turn;
        game.turnLimit = header->turnLimit;
    }
    for (int n = 1; n <= 4; ++n) {
        const NationRecord* r = GetNationRecord(n);
        // A nation without a record keeps the default values of its entry.
        if (r == nullptr) continue;
        game.nations[n - 1] = {r->controller, r->allianceMask, r->fallTurn, r->defeatedBy, IsHumanNation(n) != 0};
    }
    return game;
}

int GetGameVerdict() { return JudgeGameVerdict(ReadResultInputs()); }

int IsGameEffectShowing() { return gShowing; }

void PaintReportPage(HWND window, DibImage* image, int page, DibImage* ending) {
    // A page past the last one stops the sound and leaves the image as it was.
    if (page > kReportLastPage) return StopWaveSound();
    // Leaving the table cuts off a fanfare that is still playing; drawing page 0 does not.
    if (page > 0) StopWaveSound();
    FillRectOnDib(window, image, 0, 0, kReportPageWidth - 1, kReportPageHeight - 1, kBlack);
    if (page == 0) return PaintResultTable(window, image);
    if (page == kReportLastPage) {
        RnDIBitBlt(image, 0, 0, kReportPageWidth, kReportPageHeight, ending, 0, 0, 0);
        return;
    }
    DrawTextInRectOnDib(window, image, 100, 4, 220, 18, Cp(kPageTitles[page]).c_str(), 14, 1, kWhite, DT_LEFT);
    PaintGraphAxes(window, image, page);
}

void DrawAllGraphs(HWND window, DibImage* image, int page, int first, int last) {
    for (int nation = 1; nation <= 4; ++nation) DrawNationGraph(window, image, page, first, last, nation);
    // The first human nation is drawn a second time so that its line covers the others where they
    // cross.
    for (int nation = 1; nation <= 4; ++nation) {
        if (IsHumanNation(nation)) return DrawNationGraph(window, image, page, first, last, nation);
    }
}

int ShowGameEffect(HWND window) {
    // This must come first: the ending picture, the sound and the result codes all read the
    // recorded result.
    DecideTurnLimitResult();
    StopMusic();
    if (const MapHeader* header = GetMapHeader()) {
        // Records the current turn for the nation on move and those after it, so with nation 3 on
        // move nations 3 and 4 are recorded. The graphs read that turn as their last point, so
        // this has to happen before the dialog opens. A nationOnMove below 1 starts at nation 1.
        for (int nation = std::max<int>(header->nationOnMove, 1); nation <= 4; ++nation)
            if (const NationRecord* record = GetNationRecord(nation); record && record->controller > kControllerAbsent)
                RecordTurnStats(nation);
    }
    EndJukebox();
    gShowing = 1;
    RunRuleDialog(kDialogName, GameEffectDlgProc, 0, window);
    gShowing = 0;
    ClearJukeboxFlag();
    return 0;
}
