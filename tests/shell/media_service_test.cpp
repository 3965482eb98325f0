// The music, sound and movie services on the recording media device: which files open and
// play, when, and with which flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "platform/win_media.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/effect_sound.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "rules/movie.h"
#include "rules/music.h"
#include "rules/party_sound.h"
#include "rules/turn_alarm.h"
#include "shell/child_windows.h"
#include "shell/game_state_words.h"
#include "shell/main_frame.h"
#include "shell/music_service.h"
#include "shell/settings.h"
#include "shell/sound_service.h"

namespace {

using Calls = std::vector<std::string>;

// Posted by the test's timer, so that the owner becomes active from within a message loop that
// someone else is running.
constexpr UINT kBecomeActive = WM_USER + 1;
int gFlashTicks = 0;

// The owner loops the music on a successful end, as the main frame does; it counts the alarm's
// timer ticks and becomes the active window when asked.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The lParam of an end notice is the id of the device that finished. It is passed on so that
    // LoopMusic can tell the current piece from one closed since.
    if (msg == MM_MCINOTIFY && wparam == MCI_NOTIFY_SUCCESSFUL) LoopMusic(static_cast<unsigned>(lparam));
    if (msg == WM_TIMER && wparam == kAlarmTimer) ++gFlashTicks;
    if (msg == kBecomeActive) ForceActiveState(hwnd, TRUE);
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// "open Blue.mid", "play", "play from 0", "close" for the music; "sync exp0.wav" or
// "async exp0.wav" (with the folder's last part) for the sounds; the movie's commands by name.
Calls Recorded() {
    // Takes the calls as well as telling them: each use returns only what happened since the last
    // one. A bare Recorded() in a test therefore drops the calls that are not of interest.
    Calls calls;
    for (const MediaCallRecord& r : RecordedMediaCalls()) {
        if (r.device == "wave") {
            const std::string folder = r.file.size() > 0 ? r.file.substr(0, r.file.rfind('/')) : "";
            // For "/root/fire/fire03.wav" the folder is "/root/fire" and its last part "fire",
            // which gives "sync fire/fire03.wav". The part shows which data path was used.
            const std::string where = folder.substr(folder.rfind('/') + 1);
            // A wave call without a file is a stop. Flags that are neither asynchronous nor
            // exactly SND_SYNC with SND_NODEFAULT become "? ", which no expected list holds, so
            // they fail the comparison.
            calls.push_back(r.file.empty() ? "stop"
                                           : std::string((r.flags & SND_ASYNC) ? "async " : r.flags == (SND_SYNC | SND_NODEFAULT) ? "sync " : "? ") +
                                                 where + "/" + FileName(r.file));
        } else if (r.call == "open") {
            calls.push_back((r.device == "avivideo" ? "movie open " : "open ") + FileName(r.file));
        } else if (r.call == "play") {
            calls.push_back(r.flags & MCI_FROM ? "play from 0" : r.flags & MCI_DGV_PLAY_REVERSE ? "play backwards" : "play");
        } else if (r.call == "step") {
            calls.push_back(r.flags & MCI_ANIM_STEP_REVERSE ? "step back" : "step");
        } else if (r.call == "setaudio") {
            calls.push_back(r.flags & MCI_SET_ON ? "audio on" : "audio off");
        } else {
            calls.push_back(r.call);
        }
    }
    ClearRecordedMediaCalls();
    return calls;
}

// The device of the latest call, or 0 when none is recorded. Ask before Recorded(), which empties
// the list.
unsigned LastDevice() { return RecordedMediaCalls().empty() ? 0 : RecordedMediaCalls().back().id; }

// Delivers what waits, above all the end notices of finished plays, which reach OwnerProc only
// through the queue.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

class MediaService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        // Switched on before the first service call, so that every device call of the test lands
        // in the list.
        SetMediaRecording(TRUE);
        SetDataPath(PATH_MUSIC, "/game/");
        SetDataPath(PATH_FIRE, "/root/fire/");
        SetDataPath(PATH_CHIME, "/root/chime/");
        OptionFlags& o = GetOptionFlags();
        o[kOptMusicSw] = 1;
        o[kOptSoundEffectSw] = 1;
        SetAppActive(1);
        SetGameActive(0);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "MediaServiceOwner";
        RegisterClass(&wc);
        owner_ = CreateWindow("MediaServiceOwner", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        // Gives the music its owner window; without one no track opens.
        InitMusic(owner_);
        // Whatever the setup itself caused is dropped, so each test starts with an empty list.
        ClearRecordedMediaCalls();
    }
    void TearDown() override {
        // The services are closed while their owner window and the recording still exist; the
        // queue is emptied once the window is gone.
        CloseMusic();
        EndJukebox();
        CloseMovie(nullptr);
        StopPartySound();
        ClearPartySoundWeapon();
        SetComputerActing(0);
        DestroyWindow(owner_);
        Pump();
        SetMediaRecording(FALSE);
        ClearRecordedMediaCalls();
        ClearMessageBoxScript();
        FreeGameArenas();
    }
    // What the turn flow and the settings do: stop, load the nation's music, play it.
    static Calls NationMusic() {
        // Loading does nothing while music plays, so the old piece must stop first. Its close is
        // then cleared from the list, which leaves just the open and the play.
        StopMusic();
        ClearRecordedMediaCalls();
        LoadNationMusic();
        ResumeMusic();
        return Recorded();
    }
    HWND owner_ = nullptr;
};

TEST_F(MediaService, TheNationOnMovePlaysItsAnthemAndTheThemePlaysOutsideAGame) {
    const char* anthems[] = {"Blue.mid", "Red.mid", "Green.mid", "Yellow.mid", "Theme.mid"};
    EXPECT_EQ(NationMusic(), (Calls{"open Theme.mid", "play"}));
    SetGameActive(2);
    for (int nation = 1; nation <= 4; ++nation) {
        // Nations count from 1 but their table from 0, and musicIndex picks the track: nation 3
        // with index 1 is set in row 2 and must open Red.mid.
        for (int anthem = 0; anthem <= 4; ++anthem) {
            GetMapHeader()->nationOnMove = static_cast<uint16_t>(nation);
            GetNationTable()[nation - 1].musicIndex = static_cast<uint16_t>(anthem);
            EXPECT_EQ(NationMusic(), (Calls{std::string("open ") + anthems[anthem], "play"})) << nation << " " << anthem;
        }
    }
    GetNationTable()[0].musicIndex = 7;
    GetMapHeader()->nationOnMove = 1;
    EXPECT_EQ(NationMusic(), Calls{}) << "an anthem outside the five tracks opens nothing";
    GetMapHeader()->nationOnMove = 5;
    EXPECT_EQ(NationMusic(), Calls{});
    GetMapHeader()->nationOnMove = 2;
    GetNationTable()[1].musicIndex = 1;
    // Called without the stop in NationMusic. The first load finds nothing playing and starts
    // Red.mid; the second finds it playing and must leave the device alone.
    LoadNationMusic();
    ResumeMusic();
    Recorded();
    LoadNationMusic();
    ResumeMusic();
    EXPECT_EQ(Recorded(), Calls{}) << "nothing is loaded over music that plays";
}

TEST_F(MediaService, TheMusicStopsWhileTheProgramIsInactive) {
    SwitchToThemeMusic();
    Recorded();
    SetAppActive(0);
    // Leaving the program closes the device and does not just pause it, so coming back has to open
    // the piece again.
    EXPECT_EQ(Recorded(), Calls{"close"});
    SetAppActive(1);
    EXPECT_EQ(Recorded(), (Calls{"open Theme.mid", "play"}));
    SetAppActive(1);
    EXPECT_EQ(Recorded(), Calls{}) << "it plays already";
}

TEST_F(MediaService, TheTurnAlarmChimesTheChosenChimeTheChosenNumberOfTimes) {
    OptionFlags& o = GetOptionFlags();
    o[kOptChimeSw] = 1;
    // With 3 for the count and 2 for the choice, chime02.wav sounds three times.
    o[kOptChimeCnt] = 3;
    o[kOptChimeSelect] = 2;
    SetAppActive(0);
    GetOptionFlags()[kOptSoundEffectSw] = 0;
    ChimeForTurn();
    EXPECT_EQ(Recorded(), (Calls{"sync chime/chime02.wav", "sync chime/chime02.wav", "sync chime/chime02.wav"}))
        << "whatever the effect switch and the activity say";
    // The quit already waits when the alarm starts, so not even the first chime sounds. It must be
    // put back in the queue for the program's own loop.
    PostQuitMessage(0);
    ChimeForTurn();
    EXPECT_EQ(Recorded(), Calls{}) << "a quit ends it";
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) << "and is posted again";
    o[kOptChimeSw] = 0;
    ChimeForTurn();
    EXPECT_EQ(Recorded(), Calls{});

    // The frame is not active: its caption flashes and the chimes sound until it is.
    o[kOptChimeSw] = 1;
    SetChildWindow(WIN_MAIN, owner_);
    ShowWindow(owner_, SW_SHOWNOACTIVATE);
    ForceActiveState(nullptr, FALSE);
    gFlashTicks = 0;
    // FlashUntilFrameActive returns only once the frame is active, so the timer that activates the
    // owner has to be set before it is called. The 700 ms leave the alarm's own timer room to tick
    // first.
    SetTimer(owner_, 1, 700, [](HWND hwnd, UINT, UINT_PTR, DWORD) { PostMessage(hwnd, kBecomeActive, 0, 0); });
    FlashUntilFrameActive();
    // The timer repeats, so it is stopped before it can activate the owner again.
    KillTimer(owner_, 1);
    EXPECT_EQ(IsMainFrameActive(), 1);
    EXPECT_GT(gFlashTicks, 0);
    // The flashing goes on until the frame is active, but the chimes still end at the chosen count
    // of three.
    EXPECT_EQ(Recorded(), (Calls{"sync chime/chime02.wav", "sync chime/chime02.wav", "sync chime/chime02.wav"}));
    // The forced active state and the window table are shared with other tests, so both are put
    // back.
    ReleaseForcedActiveState();
    SetChildWindow(WIN_MAIN, nullptr);
}

TEST_F(MediaService, APieceStartsAgainAtItsEndWhileTheMusicOrTheJukeboxIsOn) {
    SwitchToThemeMusic();
    // Read before the list is emptied by the next line.
    unsigned device = LastDevice();
    Recorded();
    // Finishing a play only leaves an end notice in the queue. Pump brings it to OwnerProc,
    // LoopMusic compares its device, and the piece plays again from 0 without a new open.
    ASSERT_TRUE(FinishRecordedPlay(device));
    Pump();
    EXPECT_EQ(Recorded(), Calls{"play from 0"});

    GetOptionFlags()[kOptMusicSw] = 0;
    ASSERT_TRUE(FinishRecordedPlay(device));
    Pump();
    EXPECT_EQ(Recorded(), Calls{}) << "the switch went off while it played";

    SelectJukeboxTrack(2);
    ToggleJukebox();
    device = LastDevice();
    EXPECT_EQ(Recorded(), (Calls{"close", "open Green.mid", "play"})) << "the jukebox plays whatever the switch says";
    ASSERT_TRUE(FinishRecordedPlay(device));
    Pump();
    EXPECT_EQ(Recorded(), Calls{"play from 0"});

    // An end told by a device closed since is not the piece that plays now.
    ASSERT_TRUE(FinishRecordedPlay(device));
    ToggleJukebox();
    SelectJukeboxTrack(3);
    ToggleJukebox();
    Recorded();
    Pump();
    EXPECT_EQ(Recorded(), Calls{});
}

TEST_F(MediaService, TheMusicSwitchAndTheThemeAndTheJukeboxTracks) {
    GetOptionFlags()[kOptMusicSw] = 0;
    // The switch governs playing, not loading, so the piece is opened and waits.
    EXPECT_EQ(NationMusic(), Calls{"open Theme.mid"}) << "loaded, silent";
    GetOptionFlags()[kOptMusicSw] = 1;
    EXPECT_EQ(NationMusic(), (Calls{"open Theme.mid", "play"})) << "the settings turned it on";
    SwitchToThemeMusic();
    EXPECT_EQ(Recorded(), Calls{}) << "the theme plays already";
    PlayMusicTrack(0);
    EXPECT_EQ(Recorded(), (Calls{"close", "open Blue.mid", "play"}));
    SwitchToThemeMusic();
    EXPECT_EQ(Recorded(), (Calls{"close", "open Theme.mid", "play"}));
    PlayThemeMusic();
    EXPECT_EQ(Recorded(), Calls{}) << "something plays";

    // The tracks run from 0 to 4. A number outside may still close what plays, so closes are
    // allowed and everything else fails.
    for (int bad : {-1, 5, 6}) {
        PlayMusicTrack(bad);
        SelectJukeboxTrack(bad);
        ToggleJukebox();
        EndJukebox();
        for (const std::string& call : Recorded()) EXPECT_EQ(call, "close") << bad << ": no sixth track opens";
    }
    SelectJukeboxTrack(4);
    ToggleJukebox();
    StopJukebox();
    // The second stop finds the jukebox already off, which is why only one close is expected.
    StopJukebox();
    EXPECT_EQ(Recorded(), (Calls{"open Theme.mid", "play", "close"}));
    CloseMusic();
    EXPECT_EQ(Recorded(), Calls{});
    PlayMusicTrack(1);
    SwitchToThemeMusic();
    EXPECT_EQ(Recorded(), Calls{}) << "no owner, no music";
}

TEST_F(MediaService, EffectsNeedTheSwitchAndTheProgramActiveTheChimeNeedsNeither) {
    // The last row shows that the effect switch counts as on only at 1; a 2 silences the effects
    // as 0 does. A stop passes while the program is inactive but not while the switch is off. The
    // chime sounds in every row.
    const struct {
        int active, effects;
        Calls calls;
    } cases[] = {
        {1, 1, {"async game/exp0.wav", "async game/exp2.wav", "async game/bomb.wav", "sync fire/fire03.wav", "sync fire/fire16.wav",
                "sync game/win.wav", "sync game/lose.wav", "sync game/button.wav", "stop", "sync chime/chime03.wav"}},
        {0, 1, {"stop", "sync chime/chime03.wav"}},
        {1, 0, {"sync chime/chime03.wav"}},
        {1, 2, {"sync chime/chime03.wav"}},
    };
    for (const auto& c : cases) {
        SetAppActive(c.active);
        GetOptionFlags()[kOptSoundEffectSw] = static_cast<uint8_t>(c.effects);
        // Drops the music calls that the change of activity may have made.
        Recorded();
        PlayExp0Sound();
        PlayExp2Sound();
        PlayBombSound();
        PlayFireSound(3);
        PlayFireSound(16);
        // Numbers 17 and -1 lie outside the fire sounds and add nothing: the expected list goes
        // from fire16 straight to win.
        PlayFireSound(17);
        PlayFireSound(-1);
        PlayWinLoseSound(1);
        PlayWinLoseSound(0);
        PlayButtonSound();
        StopWaveSound();
        int count = 0;
        // PlayChime counts in the caller's variable. With a limit of 1 the first call plays and
        // raises it to 1; the second finds the limit reached, plays nothing and returns 0.
        EXPECT_EQ(PlayChime(3, 1, &count), 1);
        EXPECT_EQ(PlayChime(3, 1, &count), 0) << "the limit is reached";
        EXPECT_EQ(count, 1);
        std::vector<std::string> calls = Recorded();
        // Removes the music's calls, which are not under test here. The sounds' entries begin with
        // "sync", "async" or "stop", so none of them is lost.
        calls.erase(std::remove_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("close", 0) == 0 || s.rfind("open", 0) == 0 || s.rfind("play", 0) == 0; }),
                    calls.end());
        EXPECT_EQ(calls, c.calls) << "active " << c.active << " switch " << c.effects;
    }
    int count = 0;
    // The number is clamped to 0 through 9: -4 plays chime00 and 12 plays chime09.
    for (int chime : {-4, 12}) PlayChime(chime, 5, &count);
    EXPECT_EQ(Recorded(), (Calls{"sync chime/chime00.wav", "sync chime/chime09.wav"})) << "the number stays within the ten chimes";
}

TEST_F(MediaService, APartySoundStartsOnceAndStopsOnce) {
    WeaponRecord* weapons = GetWeaponTable();
    weapons[10].moveSound = 3;
    // A moveSound of 255 means no sound, and 9 lies past the last sound; both must stay silent.
    weapons[11].moveSound = 255;
    weapons[12].moveSound = 9;
    PlayPartySound(1, 10);
    PlayPartySound(1, 10);
    EXPECT_EQ(Recorded(), Calls{"async game/tkse03.wav"}) << "once however often asked";
    EXPECT_EQ(GetPartySoundWeapon(), 10);
    PlayPartySound(0, 10);
    EXPECT_EQ(GetPartySoundWeapon(), -1);
    // Nothing sounds any more, so no second stop goes out, but the weapon is remembered again.
    PlayPartySound(0, 10);
    EXPECT_EQ(Recorded(), Calls{"stop"});
    EXPECT_EQ(GetPartySoundWeapon(), 10) << "a stop that changes nothing remembers the weapon again";
    PlayPartySound(1, 10);
    EXPECT_EQ(Recorded(), Calls{"async game/tkse03.wav"}) << "a new start plays again";
    // Weapon 10 still sounds here. Stops for weapons without a usable sound must not touch it,
    // which the single stop recorded by StopPartySound below confirms.
    for (uint16_t silent : {uint16_t{11}, uint16_t{12}, uint16_t{0xFFFF}, uint16_t{kWeaponCount}}) PlayPartySound(0, silent);
    EXPECT_EQ(Recorded(), Calls{}) << "no sound, a sound number past the eight, no weapon";
    StopPartySound();
    EXPECT_EQ(Recorded(), Calls{"stop"});
    SetComputerActing(1);
    PlayPartySound(1, 10);
    EXPECT_EQ(Recorded(), Calls{}) << "the computer's moves are silent";
    EXPECT_EQ(GetPartySoundWeapon(), 10) << "the weapon is still remembered";
    // Clears the remembered weapon first, so that the -1 expected below shows the inactive program
    // stored nothing.
    ClearPartySoundWeapon();
    EXPECT_EQ(GetPartySoundWeapon(), -1);
    SetComputerActing(0);
    SetAppActive(0);
    PlayPartySound(1, 10);
    EXPECT_EQ(Recorded(), Calls{});
    EXPECT_EQ(GetPartySoundWeapon(), -1) << "nothing is remembered while the program is inactive";
}

TEST_F(MediaService, AMovieOpensHiddenIsPlacedPlaysStepsAndCloses) {
    // The check opens a movie device without a file, hence the empty name, and closes it again.
    EXPECT_EQ(IsAviAvailable(), 1);
    EXPECT_EQ(Recorded(), (Calls{"movie open ", "close"})) << "the test device is closed again";
    ASSERT_EQ(OpenMovie(owner_, "/game/tv2open/zrlogo.avi"), 1);
    PlaceMovieWindow(10, 20);
    PlayMovie(owner_, 1);
    PlayMovie(owner_, 1);
    PlayMovie(owner_, 2);
    PlayMovie(owner_, 0);
    // The second argument picks the direction: 5 steps forward and 4 steps back. For the audio
    // below, 1 turns it on and 2 off.
    StepMovie(owner_, 5);
    StepMovie(owner_, 4);
    SetMovieAudio(owner_, 1);
    SetMovieAudio(owner_, 2);
    CloseMovie(owner_);
    EXPECT_EQ(Recorded(), (Calls{"movie open zrlogo.avi", "window", "status", "where", "play", "pause", "play backwards", "pause",
                                 "step", "step back", "audio on", "audio off", "close"}));

    FailRecordedMediaOpen("/game/tv2open/zrlogo.avi");
    // The answer is scripted before the open, because the failure shows a message box that waits
    // for one.
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_EQ(OpenMovie(owner_, "/game/tv2open/zrlogo.avi"), 0);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "Unable to open Movie = /game/tv2open/zrlogo.avi");
    EXPECT_EQ(ShownMessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    Recorded();
    // A failed open leaves no movie behind, so playing must send no command at all.
    PlayMovie(owner_, 1);
    EXPECT_EQ(Recorded(), Calls{}) << "nothing is open";

    // With the effects off the movement movie still plays, but its audio is turned off before the
    // play. Number 3 becomes rmove03.avi; the second open and the second close return 0 and reach
    // no device.
    GetOptionFlags()[kOptSoundEffectSw] = 0;
    EXPECT_EQ(OpenMoveMovie(owner_, 3, 5, 6), 1);
    EXPECT_EQ(OpenMoveMovie(owner_, 4, 5, 6), 0) << "one at a time";
    PlayMoveMovie();
    EXPECT_EQ(CloseMoveMovie(), 1);
    EXPECT_EQ(CloseMoveMovie(), 0);
    EXPECT_EQ(Recorded(), (Calls{"movie open rmove03.avi", "window", "status", "audio off", "where", "play", "close"}));
}

} // namespace
