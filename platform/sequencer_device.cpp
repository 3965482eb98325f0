// The "sequencer" device: a Standard MIDI File played through the shared synthesiser. The
// player keeps the synthesiser's time; a watcher sees its end and tells the waiting window.
#include "platform/media_files.h"
#include "platform/mci_device.h"
#include "platform/midi_synth.h"
#include "platform/text_cp932_qt.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class SequencerDevice : public plat::MciDevice {
public:
    ~SequencerDevice() override { StopPlayer(true); }

    MCIERROR Open(const plat::MciOpenRequest& request) override {
        if (request.element.empty()) return plat::SharedMidiSynth() != nullptr ? 0 : MCIERR_DEVICE_NOT_READY;
        bytes_ = plat::ReadWholeFile(plat::PathFromCp932(request.element.c_str()), 4u << 20);
        if (bytes_.empty()) return MCIERR_FILE_NOT_FOUND;
        if (!plat::IsWholeMidiFile(bytes_)) return MCIERR_INVALID_FILE;
        synth_ = plat::SharedMidiSynth();
        return synth_ != nullptr ? 0 : MCIERR_DEVICE_NOT_READY;
    }

    MCIERROR Command(UINT command, DWORD flags, DWORD_PTR parms) override {
        switch (command) {
        case MCI_PLAY: return Play(flags, reinterpret_cast<const MCI_PLAY_PARMS*>(parms));
        case MCI_PAUSE:
        case MCI_CLOSE:
            StopPlayer(true);
            Notify(MCI_NOTIFY_ABORTED);
            return 0;
        default: return command == MCI_STATUS || command == MCI_WHERE || command == MCI_WINDOW ? MCIERR_UNSUPPORTED_FUNCTION
                                                                                              : MCIERR_UNRECOGNIZED_COMMAND;
        }
    }

private:
    // A play from the start (or after the end) takes a fresh player; otherwise the player goes
    // on from where it stands.
    MCIERROR Play(DWORD flags, const MCI_PLAY_PARMS* parms) {
        const bool from_start = (flags & MCI_FROM) != 0 || player_ == nullptr || AtEnd();
        if (from_start) {
            StopPlayer(false);
            if (!NewPlayer((flags & MCI_FROM) != 0 && parms != nullptr ? static_cast<int>(parms->dwFrom) : 0)) {
                StopPlayer(true);
                return MCIERR_INVALID_FILE;
            }
        }
        if ((flags & MCI_NOTIFY) != 0 && parms != nullptr) ArmNotify(parms->dwCallback);
        if (const auto lock = plat::LockMidiPlayers(); fluid_player_play(player_) != FLUID_OK) return MCIERR_INVALID_FILE;
        if (!watcher_.joinable()) {
            watching_ = true;
            watcher_ = std::thread([this] { Watch(); });
        }
        return 0;
    }

    // A player of the piece, standing at the tick `from`.
    bool NewPlayer(int from) {
        const auto lock = plat::LockMidiPlayers();
        player_ = new_fluid_player(synth_);
        length_ = 0;
        if (player_ == nullptr || fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK) return false;
        if (from != 0) fluid_player_seek(player_, from);
        return true;
    }

    // The piece ends with its last event (the player itself waits for the last sounds to die).
    void Watch() {
        while (watching_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (AtEnd()) {
                Notify(MCI_NOTIFY_SUCCESSFUL);
                return;
            }
        }
    }

    bool AtEnd() {
        const auto lock = plat::LockMidiPlayers();
        return fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING || plat::PastLastEvent(player_, length_);
    }

    // A stop cuts the sounds short; a play again lets the last notes ring out.
    void StopPlayer(bool cut) {
        watching_ = false;
        if (watcher_.joinable()) watcher_.join();
        if (player_ == nullptr) return;
        {
            const auto lock = plat::LockMidiPlayers();
            delete_fluid_player(player_); // stops it first
            player_ = nullptr;
        }
        if (cut) fluid_synth_all_sounds_off(synth_, -1);
        else fluid_synth_all_notes_off(synth_, -1);
    }

    std::vector<uint8_t> bytes_;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::atomic<int> length_{0}; // the piece's length in ticks once the player knows it
    std::thread watcher_;
    std::atomic<bool> watching_{false};
};

} // namespace

namespace plat {
std::unique_ptr<MciDevice> MakeSequencerDevice() { return std::make_unique<SequencerDevice>(); }
} // namespace plat
