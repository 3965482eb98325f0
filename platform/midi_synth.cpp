#include "platform/midi_synth.h"
#include "platform/midi_render.h"
#include "platform/media_files.h"

#include <alsa/asoundlib.h>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace plat {

namespace {

bool g_quiet = false;

void SynthMessage(int level, const char* message, void*) {
    if (g_quiet || level > FLUID_WARN) return;
    std::fprintf(stderr, "music: %s\n", message);
}

// The samples of a General MIDI SoundFont this size are 22 kHz: a higher rate costs more and
// sounds no better. Chorus is off, the voices are bounded, the blocks are long and the samples
// are read with linear interpolation for the same reason.
constexpr int kMusicRate = 22050;

void ApplySynthSettings(fluid_settings_t* settings, int sample_rate) {
    fluid_settings_setnum(settings, "synth.sample-rate", sample_rate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", 40);
    fluid_settings_setint(settings, "audio.period-size", 512); // music needs no short latency
}

// The players keep the synthesiser's time (its rendered samples) and take their steps inside its
// rendering; `rendering` is held over each block rendered and over every use of a player.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* output = nullptr;
    std::mutex rendering;
};

// One block for the sound output: the dry sound with the effects mixed in, as the output's own
// rendering does.
int RenderBlock(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* s = static_cast<Synth*>(data);
    std::lock_guard<std::mutex> lock(s->rendering);
    if (nfx != 0 || nout < 2) return fluid_synth_process(s->synth, len, nfx, fx, nout, out);
    float* effects[] = {out[0], out[1], out[0], out[1]};
    return fluid_synth_process(s->synth, len, 4, effects, nout, out);
}

// With no sound output the synthesiser is rendered to nothing at the pace of the clock, so that
// the players keep time and end.
void RenderSilently(Synth* s) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = kMusicRate / 50;
    std::vector<float> left(kBlock), right(kBlock);
    const Clock::time_point start = Clock::now();
    long long rendered = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::lock_guard<std::mutex> lock(s->rendering);
        for (; rendered + kBlock <= elapsed * kMusicRate / 1000; rendered += kBlock)
            fluid_synth_write_float(s->synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
    }
}

// The sound library's own complaints while an output is tried (no card, no server).
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The outputs tried in turn; with none the music is rendered silently.
void OpenOutput(Synth& s) {
    RouteSynthMessages(true);
    snd_lib_error_set_handler(QuietAlsa);
    for (const char* driver : {"pulseaudio", "alsa"}) {
        fluid_settings_setstr(s.settings, "audio.driver", driver);
        s.output = new_fluid_audio_driver2(s.settings, RenderBlock, &s);
        if (s.output != nullptr) break;
    }
    snd_lib_error_set_handler(nullptr);
    RouteSynthMessages(false);
    if (s.output != nullptr) return;
    std::thread(RenderSilently, &s).detach();
    std::fprintf(stderr, "music: no sound output; the music plays silently\n");
}

// A synthesiser with the SoundFont and the settings; nullptr when the SoundFont cannot be loaded.
fluid_synth_t* NewSynth(fluid_settings_t* settings, const std::string& font) {
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) return nullptr;
    if (fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        return nullptr;
    }
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    return synth;
}

// Made once and kept to the end of the process: its output renders on its own thread up to then.
Synth& MakeSynth() {
    auto& s = *new Synth;
    const std::string font = FindSoundFont();
    if (font.empty()) {
        std::fprintf(stderr, "music: no General MIDI SoundFont is installed; the music is off\n");
        return s;
    }
    RouteSynthMessages(false);
    s.settings = new_fluid_settings();
    ApplySynthSettings(s.settings, kMusicRate);
    fluid_settings_setint(s.settings, "player.reset-synth", 0);
    s.synth = NewSynth(s.settings, font);
    if (s.synth == nullptr) {
        std::fprintf(stderr, "music: the SoundFont %s cannot be loaded; the music is off\n", font.c_str());
        delete_fluid_settings(s.settings);
        s.settings = nullptr;
        return s;
    }
    OpenOutput(s);
    return s;
}

Synth& Shared() {
    static Synth& synth = MakeSynth();
    return synth;
}

} // namespace

void RouteSynthMessages(bool quiet) {
    g_quiet = quiet;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, SynthMessage, nullptr);
}

bool PastLastEvent(fluid_player_t* player, std::atomic<int>& length) {
    int total = length.load();
    if (total <= 0) {
        total = fluid_player_get_total_ticks(player);
        if (total > 0) length.store(total);
    }
    return total > 0 && fluid_player_get_current_tick(player) >= total;
}

fluid_synth_t* SharedMidiSynth() { return Shared().synth; }

std::unique_lock<std::mutex> LockMidiPlayers() { return std::unique_lock<std::mutex>(Shared().rendering); }

std::string FindSoundFont() {
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

bool RenderMidiToWave(const std::string& midi_path, const std::string& wave_path, int sample_rate) {
    const std::vector<uint8_t> bytes = ReadWholeFile(midi_path, 4u << 20);
    const std::string font = FindSoundFont();
    if (!IsWholeMidiFile(bytes) || font.empty()) return false;
    RouteSynthMessages(false);
    fluid_settings_t* settings = new_fluid_settings();
    ApplySynthSettings(settings, sample_rate);
    fluid_settings_setstr(settings, "audio.file.name", wave_path.c_str());
    fluid_settings_setstr(settings, "audio.file.type", "wav");
    fluid_settings_setstr(settings, "audio.file.format", "s16");
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = NewSynth(settings, font);
    bool ok = synth != nullptr;
    fluid_player_t* player = ok ? new_fluid_player(synth) : nullptr;
    ok = player != nullptr && fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_OK;
    fluid_file_renderer_t* renderer = ok ? new_fluid_file_renderer(synth) : nullptr;
    ok = renderer != nullptr && fluid_player_play(player) == FLUID_OK;
    // To the piece's last event, as the sequencer device plays it before it starts again.
    std::atomic<int> length{0};
    while (ok && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && !PastLastEvent(player, length))
        ok = fluid_file_renderer_process_block(renderer) == FLUID_OK;
    if (renderer != nullptr) delete_fluid_file_renderer(renderer);
    if (player != nullptr) delete_fluid_player(player);
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}

} // namespace plat
