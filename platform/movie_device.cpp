// The "avivideo" device: a movie decoded by Qt Multimedia's FFmpeg back end, its frames shown
// in a child window of its own.
#include "platform/dc.h"
#include "platform/mci_device.h"
#include "platform/text_cp932_qt.h"
#include "platform/window_object.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <map>

namespace {

constexpr const char* kMovieClass = "VelmoraMovieWindow";
constexpr int kOpenWaitMs = 3000;

class MovieDevice;
// Leads from a window to its device for MovieWndProc. The map is never destroyed, so a window
// message late in the process's exit still finds it intact.
std::map<HWND, MovieDevice*>& MovieWindows() {
    static auto* windows = new std::map<HWND, MovieDevice*>;
    return *windows;
}

LRESULT MovieWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

void RegisterMovieClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = MovieWndProc;
    wc.lpszClassName = kMovieClass;
    // A failed registration leaves the flag false, so the next open tries again.
    registered = RegisterClass(&wc) != 0;
}

// Runs Qt's events until the condition holds or the time is up.
template <typename Done> bool WaitFor(Done done, int limit_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= limit_ms) return false;
        // User input stays queued, so a key or click cannot re-enter the program while a movie is
        // still loading.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    return true;
}

// A new picture travels from the sink to ShowFrame, which stores it and invalidates the window;
// the resulting WM_PAINT comes back through MovieWndProc to Paint. Playing forward is the player's
// work, while playing backward is done by a timer that seeks a paused player.
class MovieDevice : public plat::MciDevice {
public:
    ~MovieDevice() override { Close(); }

    // A failure may leave some members made but window_ null; Command then accepts only MCI_CLOSE,
    // and Close releases whatever exists.
    MCIERROR Open(const plat::MciOpenRequest& request) override {
        plat::EnsureApplication();
        plat::ChooseMediaBackEnd();
        player_ = std::make_unique<QMediaPlayer>();
        if (!player_->isAvailable()) return MCIERR_DEVICE_NOT_READY;
        // Opening the device without a file succeeds but makes no window, so only closing it works
        // afterwards.
        if (request.element.empty()) return 0;
        const QString path = QString::fromStdString(plat::PathFromCp932(request.element.c_str()));
        if (!QFileInfo(path).isFile()) return MCIERR_FILE_NOT_FOUND;
        sink_ = std::make_unique<QVideoSink>();
        player_->setVideoOutput(sink_.get());
        if (!QMediaDevices::defaultAudioOutput().isNull()) {
            audio_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(audio_.get());
        }
        QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, [this](const QVideoFrame& frame) { ShowFrame(frame); });
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia) Notify(MCI_NOTIFY_SUCCESSFUL);
        });
        player_->setSource(QUrl::fromLocalFile(path));
        // setSource loads in the background, and the video check, size and frame rate below need
        // the finished result. Invalid media ends the wait early instead of using up the whole
        // limit.
        const bool loaded = WaitFor([this] {
            const auto status = player_->mediaStatus();
            return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia;
        }, kOpenWaitMs);
        if (!loaded || player_->mediaStatus() != QMediaPlayer::LoadedMedia || !player_->hasVideo()) return MCIERR_INVALID_FILE;
        ReadVideoFacts();
        RegisterMovieClass();
        const DWORD style = (request.flags & MCI_ANIM_OPEN_WS) != 0 ? request.style : WS_CHILD;
        // The window is created hidden even if the caller's style asks for visible; MCI_WINDOW
        // shows it.
        window_ = CreateWindowEx(0, kMovieClass, "", style & ~WS_VISIBLE, 0, 0, size_.width(), size_.height(),
                                 request.parent, nullptr, nullptr, nullptr);
        if (window_ == nullptr) return MCIERR_DEVICE_NOT_READY;
        // Entered only once the handle is known, so messages sent during creation go to the
        // default procedure.
        MovieWindows()[window_] = this;
        reverse_.setInterval(static_cast<int>(frame_ms_));
        QObject::connect(&reverse_, &QTimer::timeout, [this] { StepBack(); });
        return 0;
    }

    MCIERROR Command(UINT command, DWORD flags, DWORD_PTR parms) override {
        if (!window_) return command == MCI_CLOSE ? 0 : MCIERR_UNSUPPORTED_FUNCTION;
        switch (command) {
        case MCI_PLAY: {
            const auto* play = reinterpret_cast<const MCI_PLAY_PARMS*>(parms);
            // Armed before either direction starts, so that reaching the end finds the callback in
            // place.
            if ((flags & MCI_NOTIFY) != 0 && play != nullptr) ArmNotify(play->dwCallback);
            // Positions arrive in frames and the player counts milliseconds: frame 30 at 66 ms a
            // frame seeks to 1980.
            if ((flags & MCI_FROM) != 0 && play != nullptr) player_->setPosition(play->dwFrom * frame_ms_);
            if ((flags & MCI_DGV_PLAY_REVERSE) != 0) {
                // The player must stand still here, or its own forward progress would work against
                // the timer's backward steps.
                player_->pause();
                reverse_.start();
            } else {
                reverse_.stop();
                player_->play();
            }
            return 0;
        }
        case MCI_PAUSE:
            reverse_.stop();
            player_->pause();
            return 0;
        case MCI_STEP: {
            reverse_.stop();
            player_->pause();
            const auto* step = reinterpret_cast<const MCI_ANIM_STEP_PARMS*>(parms);
            const qint64 frames = (flags & MCI_ANIM_STEP_FRAMES) != 0 && step != nullptr ? step->dwFrames : 1;
            // Without a frame count the step is one frame. Five frames in reverse at 66 ms give
            // -330, which from position 200 is clamped to 0.
            const qint64 delta = frames * frame_ms_ * ((flags & MCI_ANIM_STEP_REVERSE) != 0 ? -1 : 1);
            player_->setPosition(std::clamp<qint64>(player_->position() + delta, 0, player_->duration()));
            return 0;
        }
        case MCI_STATUS: {
            auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(parms);
            // The window handle is the only status item answered.
            if (status == nullptr || status->dwItem != MCI_ANIM_STATUS_HWND) return MCIERR_UNSUPPORTED_FUNCTION;
            status->dwReturn = reinterpret_cast<DWORD_PTR>(window_);
            return 0;
        }
        case MCI_WHERE: {
            auto* where = reinterpret_cast<MCI_ANIM_RECT_PARMS*>(parms);
            if (where == nullptr) return MCIERR_MISSING_PARAMETER;
            where->rc = RECT{0, 0, size_.width(), size_.height()};
            return 0;
        }
        case MCI_WINDOW: {
            const auto* window = reinterpret_cast<const MCI_ANIM_WINDOW_PARMS*>(parms);
            if (window != nullptr && (flags & MCI_ANIM_WINDOW_STATE) != 0) ShowWindow(window_, static_cast<int>(window->nCmdShow));
            return 0;
        }
        case MCI_SETAUDIO:
            // With no sound output there is no audio_, and muting still reports success.
            if (audio_) audio_->setMuted((flags & MCI_SET_OFF) != 0);
            return 0;
        case MCI_CLOSE:
            Close();
            return 0;
        default:
            return MCIERR_UNRECOGNIZED_COMMAND;
        }
    }

    void Paint(HWND hwnd) {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without a surface, since they validate the window;
        // otherwise WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        if (QImage* surface = GetWindowSurface(hwnd)) {
            QPainter painter(surface);
            if (frame_.isNull()) painter.fillRect(surface->rect(), Qt::black);
            else painter.drawImage(surface->rect(), frame_);
            // The painter has to let go of the image before its pixels are flushed to the window.
            painter.end();
            RECT all{0, 0, surface->width(), surface->height()};
            FlushWindowSurface(hwnd, all);
        }
        EndPaint(hwnd, &ps);
    }

private:
    // The picture size and the frame length, from the movie's own description.
    void ReadVideoFacts() {
        QMediaMetaData facts = player_->metaData();
        const QList<QMediaMetaData> tracks = player_->videoTracks();
        // Some containers give the resolution only on the video track; the frame rate is then read
        // from that track as well.
        if (!facts.value(QMediaMetaData::Resolution).isValid() && !tracks.isEmpty()) facts = tracks.front();
        size_ = facts.value(QMediaMetaData::Resolution).toSize();
        if (size_.isEmpty()) size_ = QSize(320, 240);
        const double rate = facts.value(QMediaMetaData::VideoFrameRate).toDouble();
        // Rounded to whole milliseconds: 24 frames a second give 42. A missing rate reads as 0
        // and, like an implausible one, falls back to 66.
        frame_ms_ = rate > 0.5 && rate < 200 ? static_cast<qint64>(1000.0 / rate + 0.5) : 66;
    }

    void ShowFrame(const QVideoFrame& frame) {
        frame_ = frame.toImage();
        if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
    }

    void StepBack() {
        const qint64 at = player_->position() - frame_ms_;
        // Reaching the start ends reverse play and reports success, as EndOfMedia does for forward
        // play.
        if (at <= 0) {
            reverse_.stop();
            player_->setPosition(0);
            Notify(MCI_NOTIFY_SUCCESSFUL);
            return;
        }
        player_->setPosition(at);
    }

    // Runs for MCI_CLOSE and again from the destructor, so each step must tolerate members already
    // released.
    void Close() {
        Notify(MCI_NOTIFY_ABORTED);
        reverse_.stop();
        if (player_) player_->stop();
        if (window_ != nullptr) {
            // Taken out of the map first, so that messages sent during destruction no longer reach
            // this device.
            MovieWindows().erase(window_);
            DestroyWindow(window_);
            window_ = nullptr;
        }
        // The player goes first because it still points to the sink and the audio output.
        player_.reset();
        sink_.reset();
        audio_.reset();
    }

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QAudioOutput> audio_;
    QTimer reverse_;
    HWND window_ = nullptr;
    QImage frame_;
    QSize size_;
    qint64 frame_ms_ = 66;
};

LRESULT MovieWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        auto it = MovieWindows().find(hwnd);
        if (it != MovieWindows().end()) {
            it->second->Paint(hwnd);
            return 0;
        }
    }
    // Claims the background as erased: Paint covers the whole surface, and a separate erase would
    // flicker between frames.
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

} // namespace

namespace plat {
std::unique_ptr<MciDevice> MakeMovieDevice() { return std::make_unique<MovieDevice>(); }
} // namespace plat
