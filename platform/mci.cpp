// The media control table: open devices by id, and the commands routed to them.
#include "platform/mci_device.h"
#include "platform/win_queue.h"

#include <QByteArray>
#include <map>
#include <strings.h>

namespace plat {

// The window is swapped under the lock, but the message is posted after it is released. A window
// still waiting for an earlier play hears that it was superseded, even if it is the same window
// again.
void MciDevice::ArmNotify(DWORD_PTR callback) {
    HWND superseded = nullptr;
    {
        std::lock_guard<std::mutex> lock(notify_mutex_);
        superseded = notify_;
        notify_ = reinterpret_cast<HWND>(callback);
    }
    if (superseded != nullptr) PostMessage(superseded, MM_MCINOTIFY, MCI_NOTIFY_SUPERSEDED, static_cast<LPARAM>(id));
}

// Taking the window and clearing it in one locked step is what makes the post happen once: a
// second caller finds null.
void MciDevice::Notify(WPARAM code) {
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> lock(notify_mutex_);
        window = notify_;
        notify_ = nullptr;
    }
    if (window != nullptr) PostMessage(window, MM_MCINOTIFY, code, static_cast<LPARAM>(id));
}

// The answer can be out of date on return, as another thread may end the play.
bool MciDevice::NotifyArmed() {
    std::lock_guard<std::mutex> lock(notify_mutex_);
    return notify_ != nullptr;
}

void ChooseMediaBackEnd() { qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg")); }

} // namespace plat

namespace {

// Kept to the end of the process: a movie's Qt objects must not outlive the application object.
std::map<MCIDEVICEID, std::unique_ptr<plat::MciDevice>>& Devices() {
    static auto* devices = new std::map<MCIDEVICEID, std::unique_ptr<plat::MciDevice>>;
    return *devices;
}
// Ids start at 1 because mciGetDeviceID returns 0 for "none".
MCIDEVICEID g_next_id = 1;

// The type is checked before the recording switch, so an unknown type fails while recording too.
std::unique_ptr<plat::MciDevice> MakeDevice(const std::string& type) {
    const bool known = strcasecmp(type.c_str(), "sequencer") == 0 || strcasecmp(type.c_str(), "avivideo") == 0;
    if (!known) return nullptr;
    if (plat::IsMediaRecording()) return plat::MakeRecordingDevice();
    return strcasecmp(type.c_str(), "sequencer") == 0 ? plat::MakeSequencerDevice() : plat::MakeMovieDevice();
}

MCIERROR Open(DWORD flags, DWORD_PTR parms) {
    auto* open = reinterpret_cast<MCI_OPEN_PARMS*>(parms);
    if (open == nullptr || (flags & MCI_OPEN_TYPE) == 0 || open->lpstrDeviceType == nullptr) return MCIERR_MISSING_PARAMETER;
    plat::MciOpenRequest request;
    request.type = open->lpstrDeviceType;
    request.flags = flags;
    if ((flags & MCI_OPEN_ELEMENT) != 0) {
        if (open->lpstrElementName == nullptr) return MCIERR_MISSING_PARAMETER;
        request.element = open->lpstrElementName;
    }
    if ((flags & (MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT)) != 0) {
        // The larger structure is read only when a flag says that the caller passed one.
        const auto* anim = reinterpret_cast<const MCI_ANIM_OPEN_PARMS*>(parms);
        if ((flags & MCI_ANIM_OPEN_WS) != 0) request.style = anim->dwStyle;
        if ((flags & MCI_ANIM_OPEN_PARENT) != 0) request.parent = anim->hWndParent;
    }
    std::unique_ptr<plat::MciDevice> device = MakeDevice(request.type);
    if (!device) return MCIERR_INVALID_DEVICE_NAME;
    // The id is set before Open so that the device can already use it there. A failed open uses up
    // its number.
    device->id = g_next_id++;
    device->type = request.type;
    const MCIERROR error = device->Open(request);
    // The device is destroyed on this return; the caller's wDeviceID and the table change only on
    // success.
    if (error != 0) return error;
    open->wDeviceID = device->id;
    Devices()[device->id] = std::move(device);
    return 0;
}

} // namespace

// MCI_OPEN is handled before the lookup because its device does not exist yet; other commands need
// a known id.
MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parms) {
    const auto flag_bits = static_cast<DWORD>(flags);
    if (command == MCI_OPEN) return Open(flag_bits, parms);
    auto it = Devices().find(device);
    if (it == Devices().end()) return MCIERR_INVALID_DEVICE_ID;
    if (command == MCI_CLOSE) {
        MCIERROR error = it->second->Command(MCI_CLOSE, flag_bits, parms);
        // The device goes away even when its close command reports an error, so the id is invalid
        // from here on.
        Devices().erase(device);
        return error;
    }
    return it->second->Command(command, flag_bits, parms);
}

// The map is ordered by id, so with several devices of one type the earliest opened is found.
MCIDEVICEID mciGetDeviceID(const char* device_type) {
    if (device_type == nullptr) return 0;
    for (const auto& [id, device] : Devices())
        if (strcasecmp(device->type.c_str(), device_type) == 0) return id;
    return 0;
}
