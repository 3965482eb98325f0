// The opening: the picture machine's steps and ticks, and the dialog over the built logo movie
// and pictures on the recording media device: a movie that cannot be opened, a key during the
// movie, a click past it, and the pictures alone once the movie has been seen; the movie-only
// opening with and without its movie.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "platform/win_dialog.h"
#include "model/program_folder.h"
#include "platform/win_media.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/movie.h"
#include "rules/music.h"
#include "shell/music_service.h"
#include "shell/opening.h"
#include "shell/settings.h"

namespace {

TEST(OpeningSteps, NinePicturesEach145TicksThenTheTitleStays) {
    int step = 0, tick = 0;
    std::vector<std::pair<int, int>> copies; // (tick number, slide), slide 9 into A
    int ticks = 0;
    for (; ticks < 2000 && step < 31; ++ticks) {
        const OpeningAction a = OpeningStep(&step, &tick);
        if (a.copy == OpeningCopy::kSlideToA) copies.push_back({ticks, 9});
        if (a.copy == OpeningCopy::kSlideToB) copies.push_back({ticks, a.slide});
    }
    const std::vector<std::pair<int, int>> expected = {
        {6, 9}, {151, 1}, {296, 2}, {441, 3}, {586, 4}, {731, 5}, {876, 6}, {1021, 7}, {1166, 8}, {1311, 9},
    };
    EXPECT_EQ(copies, expected);
    EXPECT_EQ(ticks, 1311 + 1 + 82) << "the title copied, then step 30 holds 82 ticks";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(OpeningStep(&step, &tick).copy, OpeningCopy::kNone);
        EXPECT_EQ(step, 31) << "held";
    }
    for (int s : {0, 4, 29, 31}) EXPECT_EQ(OpeningShowsPictures(s), 0) << s;
    for (int s : {5, 16, 28}) EXPECT_EQ(OpeningShowsPictures(s), 1) << s;
}

std::vector<std::string> MediaCalls() {
    std::vector<std::string> calls;
    for (const MediaCallRecord& r : RecordedMediaCalls()) {
        const std::string file = r.file.substr(r.file.rfind('/') + 1);
        if (r.call == "open" || r.call == "play" || r.call == "close") calls.push_back(r.call + (file.empty() ? "" : " " + file));
    }
    return calls;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    for (const std::string& c : calls)
        if (c == call) return true;
    return false;
}

class Opening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        saved_ = GetProgramFolder();
        SetProgramFolder(VELMORA_GAME_DIR);
        SetDataPath(PATH_MUSIC, std::string(VELMORA_GAME_DIR) + "/");
        SetMediaRecording(TRUE);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "OpeningTestFrame";
        RegisterClass(&wc);
        frame_ = CreateWindow("OpeningTestFrame", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        InitMusic(frame_);
        ClearRecordedMediaCalls();
    }
    void TearDown() override {
        CloseMusic();
        DestroyWindow(frame_);
        SetMediaRecording(FALSE);
        ClearRecordedMediaCalls();
        ClearDialogScript();
        ClearMessageBoxScript();
        SetProgramFolder(saved_);
        FreeGameArenas();
    }
    std::string saved_;
    HWND frame_ = nullptr;
};

void Press(HWND dialog, UINT msg) { SendMessage(dialog, msg, 0, 0); }

TEST_F(Opening, MovieThenPicturesAsClicksAndKeysSay) {
    // A movie that exists but cannot be opened: the box, then the pictures with the theme at once.
    FailRecordedMediaOpen(std::string(VELMORA_GAME_DIR) + "/tv2open/zrlogo.avi");
    ScriptMessageBoxAnswer(IDOK);
    ScriptDialogStep([](HWND dialog) { Press(dialog, WM_KEYDOWN); });
    EXPECT_EQ(PlayOpening(frame_), 1);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_NE(ShownMessageBoxes()[0].text.find("zrlogo.avi"), std::string::npos);
    EXPECT_TRUE(Has(MediaCalls(), "open Theme.mid")) << "the pictures' theme";
    SetMediaRecording(FALSE);
    SetMediaRecording(TRUE);

    // A key during the movie ends the opening at once.
    ClearRecordedMediaCalls();
    ScriptDialogStep([](HWND dialog) { Press(dialog, WM_KEYDOWN); });
    PlayOpening(frame_);
    std::vector<std::string> calls = MediaCalls();
    EXPECT_TRUE(Has(calls, "open zrlogo.avi"));
    EXPECT_TRUE(Has(calls, "close"));
    EXPECT_FALSE(Has(calls, "open Theme.mid")) << "no pictures";

    // A click during the movie goes on to the pictures and their theme; a click there ends.
    ClearRecordedMediaCalls();
    ScriptDialogStep([](HWND dialog) { Press(dialog, WM_LBUTTONDOWN); });
    ScriptDialogStep([](HWND dialog) { Press(dialog, WM_LBUTTONDOWN); });
    PlayOpening(frame_);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    calls = MediaCalls();
    EXPECT_TRUE(Has(calls, "open zrlogo.avi"));
    EXPECT_TRUE(Has(calls, "open Theme.mid"));

    // Seen once, the movie is not played again: the pictures start at once; a right click or
    // Escape ends them.
    for (const bool escape : {false, true}) {
        ClearRecordedMediaCalls();
        if (escape) ScriptDialogPress(IDCANCEL);
        else ScriptDialogStep([](HWND dialog) { Press(dialog, WM_RBUTTONDOWN); });
        PlayOpening(frame_);
        EXPECT_EQ(PendingDialogSteps(), 0u);
        calls = MediaCalls();
        EXPECT_FALSE(Has(calls, "open zrlogo.avi"));
        EXPECT_TRUE(Has(calls, "open Theme.mid"));
    }
}

TEST_F(Opening, NoLogoMovieNoOpening) {
    SetProgramFolder("/nonexistent-program-folder");
    EXPECT_EQ(PlayOpening(frame_), 1);
    EXPECT_TRUE(RecordedMediaCalls().empty());
}


TEST_F(Opening, MovieOnlyOpeningPlaysMovie21WithTheThemeAndAClickEndsIt) {
    // Movie 21 stands in the data root.
    std::strcpy(GetSettingsRecord()->cdromDrive, "/data-root/");
    SIZE client{};
    const auto clickInside = [&client](HWND dialog) {
        RECT r{};
        GetClientRect(dialog, &r);
        client = {r.right, r.bottom};
        Press(dialog, WM_MOUSEACTIVATE);
    };

    // A movie that cannot be opened: its box, and the theme at once (it would wait for the
    // movie's end).
    FailRecordedMediaOpen("/data-root/rmove21.avi");
    ScriptMessageBoxAnswer(IDOK);
    ScriptDialogStep(clickInside);
    EXPECT_EQ(ShowOpeningMovie(frame_), 1);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_TRUE(Has(MediaCalls(), "open Theme.mid"));
    EXPECT_EQ(client.cx, 320);
    EXPECT_EQ(client.cy, 240);

    // With it: the movie plays, the theme waits for its end, the movie closes with the dialog.
    SetMediaRecording(FALSE);
    SetMediaRecording(TRUE);
    ClearRecordedMediaCalls();
    std::vector<std::string> beforeEnd;
    ScriptDialogStep([&beforeEnd](HWND dialog) {
        beforeEnd = MediaCalls();
        const std::vector<MediaCallRecord> records = RecordedMediaCalls();
        for (const MediaCallRecord& r : records)
            if (r.call == "play" && r.device == "avivideo") FinishRecordedPlay(r.id);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        Press(dialog, WM_LBUTTONDOWN);
    });
    EXPECT_EQ(ShowOpeningMovie(frame_), 1);
    EXPECT_TRUE(Has(beforeEnd, "open rmove21.avi"));
    EXPECT_FALSE(Has(beforeEnd, "open Theme.mid")) << "the theme waits for the movie's end";
    const std::vector<std::string> calls = MediaCalls();
    EXPECT_TRUE(Has(calls, "open Theme.mid")) << "the movie's end starts the theme";
    EXPECT_TRUE(Has(calls, "close"));
}

} // namespace
