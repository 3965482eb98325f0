// The recording media device of tests and headless runs.
#include "platform/mci_device.h"
#include "platform/win_test_seams.h"

#include <map>
#include <set>

namespace {

// Stands in for real media devices: each open and command is written to one shared list, with no
// sound or picture made. RecordingDevice logs through RecordMediaCall, and once opened it is
// entered under its id in the map behind Live. A play with MCI_NOTIFY stays pending until
// FinishRecordedPlay finds the device in that map and reports success, or until a close, pause or
// step reports it as aborted. Tests read the list with RecordedMediaCalls and empty it with
// ClearRecordedMediaCalls.
bool g_recording = false;
std::vector<MediaCallRecord> g_calls;
std::set<std::string> g_failing;

const char* CallName(UINT command) {
    switch (command) {
    case MCI_CLOSE: return "close";
    case MCI_PLAY: return "play";
    case MCI_PAUSE: return "pause";
    case MCI_STEP: return "step";
    case MCI_STATUS: return "status";
    case MCI_WHERE: return "where";
    case MCI_WINDOW: return "window";
    case MCI_SETAUDIO: return "setaudio";
    default: return "other";
    }
}

class RecordingDevice;
std::map<unsigned, RecordingDevice*>& Live() {
    static std::map<unsigned, RecordingDevice*> live;
    return live;
}

class RecordingDevice : public plat::MciDevice {
public:
    // The map does not own its devices, so the entry must go here or FinishRecordedPlay would
    // follow a dangling pointer. After a refused open there is no entry and the erase does
    // nothing.
    ~RecordingDevice() override { Live().erase(id); }

    MCIERROR Open(const plat::MciOpenRequest& request) override {
        plat::RecordMediaCall("open", type, request.element, request.flags, id);
        // The call is logged before this check, so a refused open shows in the list too, but the
        // device never enters Live.
        if (plat::IsRecordedOpenFailing(request.element)) return MCIERR_INVALID_FILE;
        Live()[id] = this;
        return 0;
    }

    MCIERROR Command(UINT command, DWORD flags, DWORD_PTR parms) override {
        plat::RecordMediaCall(CallName(command), type, "", flags, id);
        const auto* generic = reinterpret_cast<const MCI_GENERIC_PARMS*>(parms);
        switch (command) {
        case MCI_PLAY:
            // Only arms the notification: no time passes here, so the test decides when the play
            // ends.
            if ((flags & MCI_NOTIFY) != 0 && generic != nullptr) ArmNotify(generic->dwCallback);
            return 0;
        case MCI_CLOSE:
        case MCI_PAUSE:
        case MCI_STEP:
            Notify(MCI_NOTIFY_ABORTED);
            return 0;
        case MCI_STATUS:
            if (parms != 0) reinterpret_cast<MCI_STATUS_PARMS*>(parms)->dwReturn = 0;
            return 0;
        case MCI_WHERE:
            if (parms != 0) reinterpret_cast<MCI_ANIM_RECT_PARMS*>(parms)->rc = RECT{0, 0, 320, 240};
            return 0;
        default:
            return 0;
        }
    }

    bool Finish() {
        if (!NotifyArmed()) return false;
        Notify(MCI_NOTIFY_SUCCESSFUL);
        return true;
    }
};

} // namespace

namespace plat {

bool IsMediaRecording() { return g_recording; }
bool IsRecordedOpenFailing(const std::string& element) { return g_failing.count(element) != 0; }
void RecordMediaCall(const char* call, const std::string& device, const std::string& file, DWORD flags, MCIDEVICEID id) {
    g_calls.push_back(MediaCallRecord{call, device, file, flags, id});
}
std::unique_ptr<MciDevice> MakeRecordingDevice() { return std::make_unique<RecordingDevice>(); }

} // namespace plat

void SetMediaRecording(BOOL record) {
    g_recording = record != FALSE;
    // Ends the planned open failures but keeps the recorded calls, which can still be read after
    // recording stops.
    if (!g_recording) g_failing.clear();
}
const std::vector<MediaCallRecord>& RecordedMediaCalls() { return g_calls; }
void ClearRecordedMediaCalls() { g_calls.clear(); }
void FailRecordedMediaOpen(const std::string& file) { g_failing.insert(file); }
BOOL FinishRecordedPlay(unsigned id) {
    auto it = Live().find(id);
    return it != Live().end() && it->second->Finish() ? TRUE : FALSE;
}
