#pragma once
// The devices behind mciSendCommand: each open device is one object; the table in mci.cpp
// gives it an id and routes the commands to it.
#include "platform/win_media.h"

#include <memory>
#include <mutex>
#include <string>

namespace plat {

struct MciOpenRequest {
    std::string type;
    std::string element; // CP932 as given
    DWORD flags = 0;
    DWORD style = 0;
    HWND parent = nullptr;
};

class MciDevice {
public:
    virtual ~MciDevice() = default;
    virtual MCIERROR Open(const MciOpenRequest& request) = 0;
    virtual MCIERROR Command(UINT command, DWORD flags, DWORD_PTR parms) = 0;

    MCIDEVICEID id = 0;
    std::string type;

protected:
    // A play with MCI_NOTIFY: the window that is told of its end (an earlier one is superseded).
    void ArmNotify(DWORD_PTR callback);
    // The play ended (any thread): posts the code to the waiting window, once.
    void Notify(WPARAM code);
    bool NotifyArmed();

private:
    std::mutex notify_mutex_;
    HWND notify_ = nullptr;
};

std::unique_ptr<MciDevice> MakeSequencerDevice();
std::unique_ptr<MciDevice> MakeMovieDevice();
std::unique_ptr<MciDevice> MakeRecordingDevice();

// The recording seam (win_test_seams.h).
bool IsMediaRecording();
bool IsRecordedOpenFailing(const std::string& element);
void RecordMediaCall(const char* call, const std::string& device, const std::string& file, DWORD flags, MCIDEVICEID id);

// Qt Multimedia takes its media back end from the environment when it first starts: the
// program chooses the FFmpeg one itself, before anything of Qt Multimedia runs.
void ChooseMediaBackEnd();

} // namespace plat
