// The media layer: file checks, the device table and its notifications, the FluidSynth sequencer,
// wave sounds and the movie device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media_files.h"
#include "platform/midi_render.h"
#include "platform/win_media.h"
#include "platform/win_test_seams.h"
#include "support/platform_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A quarter-second piece: one track, one note.
Bytes TinyMidi() {
    // The track's length field, 16, is the sum of its four events: 3 + 4 + 5 + 4 bytes. The delta
    // time 0x83 0x60 reads as 3 * 128 + 96 = 480 ticks. The tests below patch this array by
    // position: byte 11 is the low byte of the track count, and the second byte from the end is
    // the 0x2F of the end-of-track event. An event added here must change the length too, or the
    // file no longer counts as whole.
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, 1 track, 480 ticks
            'M', 'T', 'r', 'k', 0, 0, 0, 16,
            0x00, 0xC0, 0x00,             // program 0
            0x00, 0x90, 60, 100,          // note on
            0x83, 0x60, 0x80, 60, 0,      // 480 ticks later: note off
            0x00, 0xFF, 0x2F, 0x00};      // end of track
}

// Four hundred short notes, one a tick: much for the player to load and to step through.
Bytes BusyMidi() {
    Bytes track = {0x00, 0xC0, 0x00};
    // Each pass adds eight bytes: note on after one tick, note off after one more. Keys run from
    // 40 to 79 and start over. With the 3 bytes before and the 4 after, the track is 3 + 400 * 8 +
    // 4 = 3207 bytes long.
    for (int i = 0; i < 400; ++i) {
        const auto key = static_cast<uint8_t>(40 + i % 40);
        track.insert(track.end(), {0x01, 0x90, key, 100, 0x01, 0x80, key, 0});
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    // The length can be written only now that the track is complete. MIDI wants it with the high
    // byte first: 3207 is 0x0C87, so the bytes are 00 00 0C 87.
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(track.size() >> shift));
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

// `seconds` of a 440 Hz tone, 16-bit mono at 8000 samples a second.
Bytes ToneWave(double seconds) {
    // The sample count sets both sizes in the header. For 0.25 s it is 2000 samples, so 4000 bytes
    // of data and a RIFF size of 4036, which leaves out the 8 bytes of the RIFF tag and the size
    // itself.
    const int n = static_cast<int>(seconds * 8000);
    Bytes b;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
    tag("RIFF"); put32(static_cast<uint32_t>(36 + 2 * n)); tag("WAVE");
    // In order: chunk size 16, format 1 (PCM), one channel, 8000 samples and 16000 bytes a second,
    // 2 bytes a frame, 16 bits. The format code lands at byte 20 and the bit count at byte 34,
    // where the file check test patches them.
    tag("fmt "); put32(16); put16(1); put16(1); put32(8000); put32(16000); put16(2); put16(16);
    tag("data"); put32(static_cast<uint32_t>(2 * n));
    // The step 0.3456 is 2 * pi * 440 / 8000. The sample goes through int16_t first, because
    // converting a negative double straight to an unsigned type is undefined.
    for (int i = 0; i < n; ++i) put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3456))));
    return b;
}

// Puts the process id into the name, so test processes running side by side don't write over each
// other's files. The same name used twice in one process replaces the first file. The stream is a
// temporary that is flushed and closed at the end of its statement, so the file is complete when
// the path is returned.
std::string WriteTemp(const std::string& name, const Bytes& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("media-test-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Pumps the queue until MM_MCINOTIFY reaches `window` or the time is up; answers its wParam (0: none).
WPARAM WaitForNotify(HWND window, int limit_ms, LPARAM* device = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    MSG msg;
    while (std::chrono::steady_clock::now() < end) {
        // The null window takes messages for all of this thread's windows off the queue. A
        // notification for another window is dispatched and gone, so a later wait for that window
        // won't find it: wait in the order the messages are expected.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == MM_MCINOTIFY && msg.hwnd == window) {
                if (device != nullptr) *device = msg.lParam;
                return msg.wParam;
            }
            DispatchMessage(&msg);
        }
        Sleep(5);
    }
    // The notification codes are all nonzero, so 0 can stand for a wait that ran out.
    return 0;
}

// Uses the animation parameter block for every device type, as it begins with the fields of the
// plain open block. An empty `file` opens the device without an element; a parent adds the child
// style and parent flags. `id` is written after a failed open too, so test the returned error
// before using it.
MCIERROR Open(const char* type, const std::string& file, MCIDEVICEID* id, HWND parent = nullptr) {
    MCI_ANIM_OPEN_PARMS open{0, 0, type, file.empty() ? nullptr : file.c_str(), nullptr, WS_CHILD, parent};
    DWORD flags = MCI_OPEN_TYPE | MCI_WAIT | (file.empty() ? 0 : MCI_OPEN_ELEMENT);
    if (parent != nullptr) flags |= MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT;
    const MCIERROR error = mciSendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open));
    *id = open.wDeviceID;
    return error;
}

// Asks for a notification on each play and passes the window in the callback field. `from` counts
// only when `flags` holds MCI_FROM; without it a play goes on from the current position.
MCIERROR Play(MCIDEVICEID id, HWND notify, DWORD flags = 0, DWORD from = 0) {
    MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(notify), from, 0};
    return mciSendCommand(id, MCI_PLAY, MCI_NOTIFY | flags, reinterpret_cast<DWORD_PTR>(&play));
}

// Gives each test a fresh recorder window to receive the notifications. Recording mode and the
// recorded calls are global, so the teardown clears both, or the next test would talk to the
// recording device and count old calls.
class Media : public ::testing::Test {
protected:
    void SetUp() override { window_ = MakeTestWindow(RecorderClass(), WS_POPUP, 100, 100); }
    void TearDown() override {
        SetMediaRecording(FALSE);
        ClearRecordedMediaCalls();
        ResetPlatformState();
    }
    HWND window_ = nullptr;
};

TEST(MediaFiles, OnlyWholePcmWavesAndWholeMidiFilesPass) {
    const Bytes wave = ToneWave(0.25);
    plat::WaveLayout layout;
    ASSERT_TRUE(plat::ReadWaveLayout(wave, &layout));
    EXPECT_EQ(layout.channels, 1);
    EXPECT_EQ(layout.bits, 16);
    EXPECT_EQ(layout.DurationMs(), 250);

    // Each copy breaks one thing in a good wave. `cut` lacks 10 of the 4000 data bytes its header
    // promises, 3 is the code for floating-point samples, and 24 bits is a depth the reader
    // refuses.
    Bytes cut(wave.begin(), wave.end() - 10), float_format = wave, deep = wave, late_format = wave;
    float_format[20] = 3;
    deep[34] = 24;
    // Byte 12 is where the name of the first chunk stands. With "data" written over "fmt ", the
    // reader meets sample data before it knows any format.
    for (size_t i = 0; i < 4; ++i) late_format[12 + i] = static_cast<uint8_t>("data"[i]); // "data" first
    const struct {
        const char* what;
        Bytes bytes;
    } bad_waves[] = {{"empty", {}}, {"cut short", cut}, {"not PCM", float_format}, {"24 bits", deep}, {"no format first", late_format},
                     {"not RIFF", Bytes(wave.begin() + 4, wave.end())}};
    for (const auto& c : bad_waves) EXPECT_FALSE(plat::ReadWaveLayout(c.bytes, &layout)) << c.what;

    const Bytes midi = TinyMidi();
    EXPECT_TRUE(plat::IsWholeMidiFile(midi));
    // One file ends its track with an event other than 0x2F; the other announces two tracks but
    // holds one.
    Bytes no_end = midi, more_tracks = midi;
    no_end[no_end.size() - 2] = 0x2E;
    more_tracks[11] = 2;
    const struct {
        const char* what;
        Bytes bytes;
    } bad_midi[] = {{"cut in its track", Bytes(midi.begin(), midi.end() - 3)}, {"no end of track", no_end},
                    {"a track missing", more_tracks}, {"no header", Bytes(midi.begin() + 14, midi.end())}};
    for (const auto& c : bad_midi) EXPECT_FALSE(plat::IsWholeMidiFile(c.bytes)) << c.what;
}

TEST_F(Media, UnknownDeviceTypesAndDevicesAreRefused) {
    MCIDEVICEID id = 0;
    EXPECT_EQ(Open("cdaudio", "", &id), MCIERR_INVALID_DEVICE_NAME);
    // No device has the number 999, and the refusal must come before the null parameter block is
    // looked at.
    EXPECT_EQ(mciSendCommand(999, MCI_PLAY, 0, 0), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT, 0), MCIERR_MISSING_PARAMETER);
}

TEST_F(Media, TheRecordingDeviceTellsTheWindowOfTheEndOfItsPlay) {
    SetMediaRecording(TRUE);
    FailRecordedMediaOpen("bad.mid");
    MCIDEVICEID id = 0;
    EXPECT_EQ(Open("sequencer", "bad.mid", &id), MCIERR_INVALID_FILE);
    ASSERT_EQ(Open("sequencer", "Theme.mid", &id), 0u);
    HWND other = MakeTestWindow(RecorderClass(), WS_POPUP, 10, 10);
    // A play must be waiting before it can be finished, so this returns FALSE and sends nothing.
    EXPECT_EQ(FinishRecordedPlay(id), FALSE) << "nothing waits yet";
    Play(id, other);
    // The second play takes over the device while the first still waits. The first window is told
    // that its play was superseded, and from here on the end belongs to `window_`.
    Play(id, window_, MCI_FROM);
    EXPECT_EQ(WaitForNotify(other, 100), MCI_NOTIFY_SUPERSEDED);
    EXPECT_EQ(FinishRecordedPlay(id), TRUE);
    LPARAM device = 0;
    EXPECT_EQ(WaitForNotify(window_, 100, &device), MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(device, static_cast<LPARAM>(id));
    Play(id, window_);
    // Closing with a play still waiting must answer that play as aborted, so no caller waits for
    // an end that can't come.
    mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0);
    EXPECT_EQ(WaitForNotify(window_, 100), MCI_NOTIFY_ABORTED);
    // Two opens, three plays and one close make six. The refused open is recorded as well, at
    // index 0, which puts the good open at 1 and the play with MCI_FROM at 3. FinishRecordedPlay
    // adds no entry.
    ASSERT_EQ(RecordedMediaCalls().size(), 6u);
    EXPECT_EQ(RecordedMediaCalls()[1].file, "Theme.mid");
    EXPECT_EQ(RecordedMediaCalls()[3].flags & MCI_FROM, MCI_FROM);
}

TEST_F(Media, TheSequencerRefusesMissingAndDamagedFilesAndTellsTheEndOfAPiece) {
    MCIDEVICEID id = 0;
    EXPECT_EQ(Open("sequencer", "/nonexistent/Blue.mid", &id), MCIERR_FILE_NOT_FOUND);
    const Bytes midi = TinyMidi();
    // Dropping the last 4 bytes removes the whole end-of-track event. Both refusals are tested
    // before the SoundFont check, so they must work on a machine that has none.
    EXPECT_EQ(Open("sequencer", WriteTemp("cut.mid", Bytes(midi.begin(), midi.end() - 4)), &id), MCIERR_INVALID_FILE);
    if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no SoundFont installed";
    ASSERT_EQ(Open("sequencer", WriteTemp("tiny.mid", midi), &id), 0u);
    ASSERT_EQ(Play(id, window_), 0u);
    EXPECT_EQ(WaitForNotify(window_, 3000), MCI_NOTIFY_SUCCESSFUL) << "the end reaches the window's thread";
    // The piece stands at its end now, so the play needs MCI_FROM with position 0 to sound again.
    ASSERT_EQ(Play(id, window_, MCI_FROM), 0u);
    EXPECT_EQ(WaitForNotify(window_, 3000), MCI_NOTIFY_SUCCESSFUL) << "played again from its start";
    // The device was opened as "sequencer": the lookup ignores case, and it answers 0 once the
    // device is closed.
    EXPECT_EQ(mciGetDeviceID("Sequencer"), id);
    EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0), 0u);
    EXPECT_EQ(mciGetDeviceID("sequencer"), 0u);
}

// Music stopped and started again and again, as each new game, report and jukebox pick does:
// a player is deleted while the synthesiser may be in one of its steps, and none may crash.
TEST_F(Media, TheSequencerSurvivesMusicStoppedAndStartedManyTimes) {
    if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no SoundFont installed";
    const std::string piece = WriteTemp("busy.mid", BusyMidi());
    for (int round = 0; round < 300; ++round) {
        MCIDEVICEID id = 0;
        ASSERT_EQ(Open("sequencer", piece, &id), 0u);
        ASSERT_EQ(Play(id, window_), 0u);
        // The waits run through 0 to 3 ms here and 0 to 2 ms below, twelve pairs in all, so
        // restart and close meet the synthesiser at varying moments. They are far shorter than the
        // piece, so a player is normally deleted while it plays.
        Sleep(round % 4);
        ASSERT_EQ(Play(id, window_, MCI_FROM), 0u) << "a restart from the start, as the jukebox does";
        Sleep(round % 3);
        ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0), 0u);
    }
    // Empties the queue until 20 ms pass without a notification. Otherwise the wait below could
    // take a leftover from the rounds for the end of the last piece.
    while (WaitForNotify(window_, 20) != 0) {} // the rounds' superseded and aborted plays
    MCIDEVICEID id = 0;
    ASSERT_EQ(Open("sequencer", WriteTemp("tiny.mid", TinyMidi()), &id), 0u);
    ASSERT_EQ(Play(id, window_), 0u);
    EXPECT_EQ(WaitForNotify(window_, 3000), MCI_NOTIFY_SUCCESSFUL) << "the music still plays to its end";
    mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0);
}

TEST_F(Media, BadSoundsPlayNothingAndASynchronousSoundReturns) {
    EXPECT_FALSE(sndPlaySound("/nonexistent/exp0.wav", SND_ASYNC));
    const Bytes wave = ToneWave(0.2);
    // The header still promises the full length, so a file that lacks its last 100 bytes is
    // refused before anything sounds.
    EXPECT_FALSE(sndPlaySound(WriteTemp("cut.wav", Bytes(wave.begin(), wave.end() - 100)).c_str(), SND_SYNC));
    const std::string good = WriteTemp("tone.wav", wave);
    const auto start = std::chrono::steady_clock::now();
    // The result is left unchecked, as a machine without sound output may refuse. What counts is
    // that the call returns: the tone lasts 0.2 s, the limit is 3 s.
    sndPlaySound(good.c_str(), SND_SYNC | SND_NODEFAULT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "never longer than the sound and a margin";
    sndPlaySound(good.c_str(), SND_ASYNC);
    // A null name stops the sound started just above, and the call answers FALSE since it starts
    // none.
    EXPECT_FALSE(sndPlaySound(nullptr, 0)) << "a stop plays nothing";
}

TEST_F(Media, TheLogoMovieOpensHiddenAtItsSizeAndTellsItsEnd) {
    MCIDEVICEID id = 0;
    // Opens the device without a file to see whether movies can be played here at all; only then
    // do the file errors below have a meaning.
    if (Open("avivideo", "", &id) != 0) GTEST_SKIP() << "no media back end";
    mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0);
    EXPECT_EQ(Open("avivideo", "/nonexistent/zrlogo.avi", &id, window_), MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(Open("avivideo", WriteTemp("bad.avi", Bytes(4000, 0x5A)), &id, window_), MCIERR_INVALID_FILE);

    ASSERT_EQ(Open("avivideo", std::string(VELMORA_GAME_DIR) + "/tv2open/zrlogo.avi", &id, window_), 0u);
    // The movie's window is made by the device, so its handle has to be asked for. It must be a
    // hidden child of `window_`, as showing it is left to the caller.
    MCI_STATUS_PARMS status{0, 0, MCI_ANIM_STATUS_HWND, 0};
    ASSERT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
    const HWND movie = reinterpret_cast<HWND>(status.dwReturn);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GetParent(movie), window_);
    EXPECT_FALSE(IsWindowVisible(movie));
    MCI_ANIM_RECT_PARMS where{};
    mciSendCommand(id, MCI_WHERE, MCI_ANIM_WHERE_SOURCE, reinterpret_cast<DWORD_PTR>(&where));
    EXPECT_EQ(where.rc.right - where.rc.left, 320);
    EXPECT_EQ(where.rc.bottom - where.rc.top, 240);
    // Starting at frame 70 keeps the wait short while still reaching the real end of the movie.
    ASSERT_EQ(Play(id, window_, MCI_FROM, 70), 0u) << "the last five frames";
    EXPECT_EQ(WaitForNotify(window_, 4000), MCI_NOTIFY_SUCCESSFUL);
    mciSendCommand(id, MCI_CLOSE, MCI_WAIT, 0);
    // The device owns the movie window, so closing it must destroy the window as well.
    EXPECT_FALSE(IsWindow(movie));
}

} // namespace
