// Wave sounds on Qt Multimedia's audio output: one sound at a time, from samples read and
// checked here (a file once read is kept, so a sound starts at once the next time).
#include "platform/media_files.h"
#include "platform/mci_device.h"
#include "platform/text_cp932_qt.h"
#include "platform/window_object.h"
#include "platform/win_media.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <map>
#include <memory>

namespace {

struct WaveSound {
    QAudioFormat format;
    QByteArray samples;
    int64_t duration_ms = 0;
};

struct WaveOutput {
    std::map<std::string, std::shared_ptr<const WaveSound>> cache;
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> buffer;
    std::shared_ptr<const WaveSound> playing;
    std::unique_ptr<QMediaDevices> devices;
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
    sound->duration_ms = layout.DurationMs();
    cache[path] = sound;
    return sound;
}

void StopSound() {
    WaveOutput& out = Output();
    if (out.sink) out.sink->stop();
    out.sink.reset();
    out.buffer.reset();
    out.playing.reset();
}

// The machine's sound output; a null device without a sound card.
QAudioDevice SoundOutput() {
    WaveOutput& out = Output();
    if (!out.devices) {
        plat::ChooseMediaBackEnd();
        out.devices = std::make_unique<QMediaDevices>();
    }
    return QMediaDevices::defaultAudioOutput();
}

// A synchronous sound holds the caller until it has ended, the windows still painting.
void WaitForEnd(int64_t duration_ms) {
    QElapsedTimer clock;
    clock.start();
    WaveOutput& out = Output();
    const int64_t limit = duration_ms + 250;
    while (out.sink && out.sink->state() != QAudio::IdleState && out.sink->state() != QAudio::StoppedState &&
           clock.elapsed() < limit)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
}

} // namespace

BOOL sndPlaySound(const char* name, UINT flags) {
    if (plat::IsMediaRecording()) {
        plat::RecordMediaCall("sound", "wave", name != nullptr ? name : "", flags, 0);
        return name != nullptr ? TRUE : FALSE;
    }
    plat::EnsureApplication();
    StopSound();
    if (name == nullptr) return FALSE;
    std::shared_ptr<const WaveSound> sound = LoadSound(plat::PathFromCp932(name));
    if (!sound) return FALSE;
    const QAudioDevice device = SoundOutput();
    if (device.isNull() || !device.isFormatSupported(sound->format)) return FALSE;
    WaveOutput& out = Output();
    out.playing = sound;
    out.buffer = std::make_unique<QBuffer>();
    out.buffer->setData(sound->samples);
    out.buffer->open(QIODevice::ReadOnly);
    out.sink = std::make_unique<QAudioSink>(device, sound->format);
    out.sink->start(out.buffer.get());
    if ((flags & SND_ASYNC) == 0) WaitForEnd(sound->duration_ms);
    return TRUE;
}
