// The game result report over a small game: the whole dialog with its pages, buttons and
// fanfare, the pages' pictures, and the result recorded at the end of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "display/dib_image.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"
#include "platform/win_media.h"
#include "platform/win_test_seams.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "rules/game_result.h"
#include "rules/music.h"
#include "rules/turn_stats.h"
#include "shell/child_windows.h"
#include "shell/game_state_words.h"
#include "shell/music_service.h"
#include "shell/result_report.h"
#include "shell/settings.h"
#include "tools/art/bmp_writer.h"

namespace {

constexpr int kNext = 20003, kBack = 20004;

void SetName(NationRecord& n, const char* utf8) {
    std::memset(n.name, 0, sizeof n.name);
    const std::string name = Utf8ToCp932(utf8);
    std::memcpy(n.name, name.data(), name.size());
}

// Blue (a person) and Red (the computer) allied against Green (the computer), which
// surrendered to Blue in turn 6; Yellow takes no part. Turn 12 of 20; the statistics grow each
// turn, Red's income to 9,999,999.
class ResultReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        saved_folder_ = GetProgramFolder();
        SetProgramFolder(VELMORA_GAME_DIR);
        SetMediaRecording(TRUE);
        SetDataPath(PATH_MUSIC, "/game/");
        GetOptionFlags()[kOptSoundEffectSw] = 1;
        GetOptionFlags()[kOptMusicSw] = 1;
        SetAppActive(1);
        MapHeader* h = GetMapHeader();
        const std::string title = Utf8ToCp932("演習場");
        std::memcpy(h->title, title.data(), title.size());
        h->turn = 12;
        h->turnLimit = 20;
        h->nationOnMove = 1;
        NationRecord* n = GetNationTable();
        const char* names[4] = {"ＢＬＵＥ", "ＲＥＤ", "ＧＲＥＥＮ", "ＹＥＬＬＯＷ"};
        const uint16_t kinds[4] = {kControllerPerson, kControllerComputer, kControllerComputer, kControllerAbsent};
        const uint16_t masks[4] = {0x3, 0x3, 0x4, 0x8};
        for (int i = 0; i < 4; ++i) {
            SetName(n[i], names[i]);
            n[i].controller = kinds[i];
            n[i].allianceMask = masks[i];
            n[i].funds = 1000 * (i + 1);
        }
        n[2].fallTurn = 6;
        n[2].defeatedBy = 0x81;
        ClearTurnStats();
        for (int nation = 1; nation <= 3; ++nation) {
            for (int t = 0; t <= 12; ++t) {
                TurnStatsRecord* r = GetTurnStatsRecord(nation, t);
                r->sitesOwned = static_cast<uint16_t>(5 + t * nation);
                r->income = nation == 2 ? 9999999 / 12 * t : 100 * t;
                r->parties = static_cast<uint16_t>(10 + t);
            }
        }
        SetGameResult(0);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ResultReportOwner";
        RegisterClass(&wc);
        owner_ = CreateWindow("ResultReportOwner", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        InitMusic(owner_);
        ClearRecordedMediaCalls();
    }
    void TearDown() override {
        EndJukebox();
        CloseMusic();
        DestroyWindow(owner_);
        ClearDialogScript();
        SetMediaRecording(FALSE);
        ClearRecordedMediaCalls();
        SetProgramFolder(saved_folder_);
        SetGameResult(0);
        FreeGameArenas();
    }
    std::string saved_folder_;
    HWND owner_ = nullptr;
};

// The report is shown and painted once, then closed with its close box.
void PaintAndClose() {
    ScriptDialogStep([](HWND dialog) {
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
    });
    ScriptDialogPress(IDCANCEL);
}

std::vector<std::string> WaveSounds() {
    std::vector<std::string> sounds;
    for (const MediaCallRecord& r : RecordedMediaCalls())
        if (r.device == "wave" && !r.file.empty()) sounds.push_back(r.file.substr(r.file.rfind('/') + 1));
    return sounds;
}

std::string ButtonText(HWND dialog, int id) {
    char text[32] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

// Saves the page as a PNG into the folder named by VELMORA_REPORT_SHOTS, when it is set.
void SavePage(DibImage& image, const std::string& name) {
    const char* folder = std::getenv("VELMORA_REPORT_SHOTS");
    if (folder == nullptr) return;
    ArtImage art(image.GetWidth(), image.GetHeight());
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) art.At(x, y) = *image.GetPixelPtr(x, y);
    const std::string bmp = std::string(folder) + "/" + name + ".bmp";
    WriteBmp8(bmp, art, GamePalette(), nullptr);
    const std::string command = "convert '" + bmp + "' '" + std::string(folder) + "/" + name + ".png' && rm -f '" + bmp + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(ResultReport, PagesGoForwardAndBackAndTheLastEndsTheReport) {
    SetGameResult(1);
    struct Seen {
        int showing = 0;
        bool backShown[10] = {};
        std::string nextText[10];
    } seen;
    int page = 0;
    const auto look = [&](HWND dialog) {
        seen.showing = IsGameEffectShowing();
        seen.backShown[page] = IsWindowVisible(GetDlgItem(dialog, kBack)) != 0;
        seen.nextText[page] = ButtonText(dialog, kNext);
    };
    ScriptDialogStep(look);
    for (page = 0; page < 8;) {
        ScriptDialogPress(kNext);
        ScriptDialogStep([&, p = page + 1](HWND dialog) {
            page = p;
            look(dialog);
        });
        ++page;
    }
    page = 0;
    // Back from page 8 to 7 and on again; then the last page ends the report.
    ScriptDialogPress(kBack);
    ScriptDialogPress(kNext);
    ScriptDialogPress(kNext);
    EXPECT_EQ(ShowGameEffect(nullptr), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(seen.showing, 1);
    EXPECT_EQ(IsGameEffectShowing(), 0);
    EXPECT_FALSE(seen.backShown[0]);
    for (int p = 1; p <= 8; ++p) EXPECT_TRUE(seen.backShown[p]) << p;
    EXPECT_EQ(seen.nextText[1], Utf8ToCp932("次へ"));
    EXPECT_EQ(seen.nextText[8], Utf8ToCp932("終了"));
    // The fanfare of a victory once, at the first paint; the theme through the jukebox.
    EXPECT_EQ(WaveSounds(), std::vector<std::string>{"win.wav"});
    bool theme = false;
    for (const MediaCallRecord& r : RecordedMediaCalls()) theme = theme || r.file.find("Theme.mid") != std::string::npos;
    EXPECT_TRUE(theme);
}

TEST_F(ResultReport, ADefeatSetsTheFallTurnAndTheLimitDecidesOnce) {
    SetGameResult(2);
    EXPECT_EQ(GetNationTable()[0].fallTurn, 12);
    EXPECT_EQ(GetGameVerdict(), 0);
    SetGameResult(0);
    GetNationTable()[0].fallTurn = 0;
    // At the limit with Blue and Red allied and Green fallen the player wins, and the report
    // records it before it opens, so picture, fanfare and table agree.
    GetMapHeader()->turn = 20;
    PaintAndClose();
    ShowGameEffect(nullptr);
    EXPECT_EQ(GetRecordedGameResult(), 1);
    EXPECT_EQ(WaveSounds(), std::vector<std::string>{"win.wav"});
    // With nobody playing here, no result is recorded: every nation reads a defeat.
    SetGameResult(0);
    GetNationTable()[0].controller = kControllerComputer;
    ClearRecordedMediaCalls();
    PaintAndClose();
    ShowGameEffect(nullptr);
    EXPECT_EQ(GetRecordedGameResult(), 0);
    EXPECT_EQ(WaveSounds(), std::vector<std::string>{"lose.wav"});
}

int CountIndex(DibImage& image, int left, int top, int right, int bottom, int index) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += *image.GetPixelPtr(x, y) == index;
    return n;
}

int Inked(DibImage& image, int left, int top, int right, int bottom, int ground) {
    return (right - left) * (bottom - top) - CountIndex(image, left, top, right, bottom, ground);
}

TEST_F(ResultReport, PagesDrawTheTableTheGraphsAndTheEnding) {
    DibImage ending((GetProgramFolder() + "/ending_1.bmp").c_str());
    ASSERT_TRUE(ending.IsValid());
    RGBQUAD table[256];
    ending.GetPaletteEntries(0, 256, table);
    DibImage page(nullptr, kReportPageWidth, kReportPageHeight, table);
    SetGameResult(1);

    PaintReportPage(nullptr, &page, 0, &ending);
    SavePage(page, "page0");
    const int ground = *page.GetPixelPtr(2, 398);
    // The header, every label and every nation's cells hold text; Yellow's read "－－".
    EXPECT_GT(Inked(page, 24, 18, 104, 32, ground), 10);
    for (int column = 0; column < 4; ++column) {
        const int left = 123 + 124 * column;
        const int cell = *page.GetPixelPtr(left + 1, 110 + 21 * 4 - 3);
        EXPECT_GT(Inked(page, left, 110, left + 122, 122, cell), 10) << column;
        EXPECT_GT(Inked(page, left, 110 + 21 * 8, left + 122, 122 + 21 * 8, cell), 5) << column;
    }

    for (int p = 1; p <= 7; ++p) {
        PaintReportPage(nullptr, &page, p, &ending);
        DrawAllGraphs(nullptr, &page, p, 0, 12);
        SavePage(page, "page" + std::to_string(p));
        // The lines stay in the graph: nothing drawn right of turn 12 (x 190) or above its top.
        EXPECT_EQ(Inked(page, 195, 21, 570, 316, *page.GetPixelPtr(639, 399)), 0) << p;
        for (int y = 0; y < 20; ++y)
            for (int x = 71; x < 640; ++x) {
                const uint8_t v = *page.GetPixelPtr(x, y);
                const RGBQUAD c = table[v];
                EXPECT_FALSE(c.rgbRed > 200 && c.rgbGreen < 60 && c.rgbBlue < 60) << "red above the graph " << x << "," << y;
            }
    }
    // Page 2: Red's income reaches 9,999,999 and its line ends at the top of the graph.
    PaintReportPage(nullptr, &page, 2, &ending);
    DrawAllGraphs(nullptr, &page, 2, 0, 12);
    int red = 0;
    for (int y = 26; y < 32; ++y)
        for (int x = 180; x <= 190; ++x) {
            const RGBQUAD c = table[*page.GetPixelPtr(x, y)];
            red += c.rgbRed > 200 && c.rgbGreen < 60 && c.rgbBlue < 60;
        }
    EXPECT_GT(red, 0);

    PaintReportPage(nullptr, &page, 8, &ending);
    SavePage(page, "page8");
    EXPECT_EQ(*page.GetPixelPtr(320, 200), *ending.GetPixelPtr(320, 200));
    DibImage defeat((GetProgramFolder() + "/ending_2.bmp").c_str());
    PaintReportPage(nullptr, &page, 8, &defeat);
    SavePage(page, "page8-defeat");
}


// A cell of the page-0 table: column 0 to 3 (the nations), row 0 to 8.
std::vector<uint8_t> TableCell(DibImage& page, int column, int row) {
    std::vector<uint8_t> pixels;
    for (int y = 110 + 21 * row; y < 122 + 21 * row; ++y)
        for (int x = 123 + 124 * column; x < 245 + 124 * column; ++x) pixels.push_back(*page.GetPixelPtr(x, y));
    return pixels;
}

// The pixels of a cell whose colour is mostly one of the four nations' (1 Blue to 4 Yellow).
int NationColoured(DibImage& page, const RGBQUAD* table, int column, int row, int nation) {
    int n = 0;
    for (uint8_t v : TableCell(page, column, row)) {
        const RGBQUAD c = table[v];
        const bool r = c.rgbRed > 150, g = c.rgbGreen > 150, b = c.rgbBlue > 150;
        const bool colours[5] = {false, b && !r && !g, r && !g && !b, g && !r && !b, r && g && !b};
        n += colours[nation];
    }
    return n;
}

TEST_F(ResultReport, FourNationsInTwoAlliancesEachReadTheirOwnColumn) {
    // Blue (the person) and Green against Red and Yellow; Blue's side has won in turn 12.
    NationRecord* n = GetNationTable();
    const uint16_t masks[4] = {0x5, 0xA, 0x5, 0xA};
    for (int i = 0; i < 4; ++i) {
        n[i].allianceMask = masks[i];
        n[i].fallTurn = 0;
        n[i].defeatedBy = 0;
        if (i > 0) n[i].controller = kControllerComputer;
    }
    SetName(n[3], "イエロー連邦");
    SetGameResult(1);
    DibImage ending((GetProgramFolder() + "/ending_1.bmp").c_str());
    ASSERT_TRUE(ending.IsValid());
    RGBQUAD table[256];
    ending.GetPaletteEntries(0, 256, table);
    DibImage page(nullptr, kReportPageWidth, kReportPageHeight, table);
    PaintReportPage(nullptr, &page, 0, &ending);
    SavePage(page, "four-nations");

    const int ground = TableCell(page, 0, 6)[0];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 9; ++row) {
            if (row == 2 || row == 7) continue; // the flags; the conquerors read "－－" alike
            const std::vector<uint8_t> cell = TableCell(page, column, row);
            EXPECT_GT(std::count_if(cell.begin(), cell.end(), [ground](uint8_t v) { return v != ground; }), 5)
                << "column " << column << " row " << row;
        }
    }
    EXPECT_NE(TableCell(page, 3, 0), TableCell(page, 2, 0)) << "Yellow's name in its own column";
    // Results: the winners' cells alike, the losers' alike, and the two differ.
    EXPECT_EQ(TableCell(page, 0, 6), TableCell(page, 2, 6));
    EXPECT_EQ(TableCell(page, 1, 6), TableCell(page, 3, 6));
    EXPECT_NE(TableCell(page, 0, 6), TableCell(page, 1, 6));
    // Alliances: each nation's cell shows its ally's flag: the ally's colour leads by far.
    const int ally[4] = {3, 4, 1, 2};
    for (int column = 0; column < 4; ++column) {
        const int allyColoured = NationColoured(page, table, column, 2, ally[column]);
        EXPECT_GT(allyColoured, 20) << "column " << column;
        for (int nation = 1; nation <= 4; ++nation) {
            if (nation == ally[column]) continue;
            EXPECT_LT(3 * NationColoured(page, table, column, 2, nation), allyColoured)
                << "column " << column << " nation " << nation;
        }
    }
}

} // namespace
