// Wave sounds on Qt Multimedia's audio output: one sound at a time, from samples read and
// checked here (a file once read is kept). One output stream stays open for the sounds' format
// and the samples are handed to it as it has room, so a sound starts without waiting for the
// sound server, and a new sound cuts the last one short within the stream's short buffer.
#include "platform/media_files.h"
#include "platform/mci_device.h"
#include "platform/text_cp932_qt.h"
#include "platform/window_object.h"
#include "platform/win_media.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>
#include <map>
#include <memory>

namespace {

constexpr int kBufferMs = 120; // the stream's buffer: it starts playing once it is full
constexpr int kFeedMs = 10;    // how often samples are handed over

struct WaveSound {
    QAudioFormat format;
    QByteArray samples;
    int64_t duration_ms = 0;
};

struct WaveOutput {
    std::map<std::string, std::shared_ptr<const WaveSound>> cache;
    std::unique_ptr<QMediaDevices> devices;
    std::unique_ptr<QAudioSink> sink;
    QAudioFormat format;
    QIODevice* stream = nullptr;
    std::shared_ptr<const WaveSound> playing;
    qsizetype handed = 0; // bytes of the playing sound given to the stream
    std::unique_ptr<QTimer> feeder;
};

// Kept to the end of the process: Qt's objects must not outlive the application object.
WaveOutput& Output() {
    static WaveOutput* output = new WaveOutput;
    return *output;
}

std::shared_ptr<const WaveSound> LoadSound(const std::string& path) {
    auto& cache = Output().cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::vector<uint8_t> bytes = plat::ReadWholeFile(path, 64u << 20);
    plat::WaveLayout layout;
    if (!plat::ReadWaveLayout(bytes, &layout)) return nullptr;
    auto sound = std::make_shared<WaveSound>();
    sound->format.setChannelCount(layout.channels);
    sound->format.setSampleRate(layout.sample_rate);
    sound->format.setSampleFormat(layout.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    sound->samples = QByteArray(reinterpret_cast<const char*>(bytes.data() + layout.data_offset),
                                static_cast<qsizetype>(layout.data_bytes));
    // Silence after the sound fills the stream's buffer even for the shortest sound.
    sound->samples.append(sound->format.bytesForDuration(kBufferMs * 1000), layout.bits == 8 ? '\x80' : '\0');
    sound->duration_ms = layout.DurationMs();
    cache[path] = sound;
    return sound;
}

// Hands the stream what it has room for.
void Feed() {
    WaveOutput& out = Output();
    if (!out.playing || out.stream == nullptr) return;
    const qsizetype room = out.sink->bytesFree();
    const qsizetype left = out.playing->samples.size() - out.handed;
    const qsizetype n = std::min(room, left);
    if (n > 0) out.handed += out.stream->write(out.playing->samples.constData() + out.handed, n);
    if (out.handed >= out.playing->samples.size()) {
        out.playing.reset();
        out.feeder->stop();
    }
}

// The stream of the sound's format on the machine's output; false without a sound card.
bool OpenStream(const QAudioFormat& format) {
    WaveOutput& out = Output();
    if (!out.devices) {
        plat::ChooseMediaBackEnd();
        out.devices = std::make_unique<QMediaDevices>();
        out.feeder = std::make_unique<QTimer>();
        out.feeder->setInterval(kFeedMs);
        QObject::connect(out.feeder.get(), &QTimer::timeout, [] { Feed(); });
    }
    if (out.sink && out.format == format && out.stream != nullptr) return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) return false;
    if (out.sink) out.sink->stop();
    out.sink = std::make_unique<QAudioSink>(device, format);
    out.sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
    out.format = format;
    out.stream = out.sink->start();
    return out.stream != nullptr;
}

// A synchronous sound holds the caller until it has ended, the windows still painting.
void WaitForEnd(int64_t duration_ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < duration_ms) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kFeedMs);
}

} // namespace

BOOL sndPlaySound(const char* name, UINT flags) {
    if (plat::IsMediaRecording()) {
        plat::RecordMediaCall("sound", "wave", name != nullptr ? name : "", flags, 0);
        return name != nullptr ? TRUE : FALSE;
    }
    plat::EnsureApplication();
    WaveOutput& out = Output();
    out.playing.reset();
    if (name == nullptr) return FALSE;
    std::shared_ptr<const WaveSound> sound = LoadSound(plat::PathFromCp932(name));
    if (!sound || !OpenStream(sound->format)) return FALSE;
    out.playing = sound;
    out.handed = 0;
    Feed();
    if (out.playing) out.feeder->start();
    if ((flags & SND_ASYNC) == 0) WaitForEnd(sound->duration_ms);
    return TRUE;
}
