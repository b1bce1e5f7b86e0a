#pragma once
#include "platform/AudioBackend.h"
#include "platform/AudioSourcePool.h"
#include <chrono>
#include <map>
#include <memory>
#include <vector>

class AudioVoice;

// The sound output on OpenAL Soft: the system's outputs, or the loopback device
// that mixes only when asked (tests and benchmarks render through it without a
// sound card). Samples and streams are decoded by AudioDecoder.
class OpenALAudioBackend : public AudioBackend {
public:
    enum class Output { DEVICES, LOOPBACK };

    explicit OpenALAudioBackend(Output output = Output::DEVICES);
    ~OpenALAudioBackend() override;
    const char* backendName() const override;
    uint32_t version() const override;
    int errorCode() const override { return lastError; }

    bool getDeviceInfo(int device, AudioDeviceInfo& info) override;
    bool init(int device, int frequency) override;
    void free() override;
    bool getInfo(AudioOutputInfo& info) override;

    bool start() override;
    bool stop() override;
    bool pause() override;
    void update(int updateLengthMs) override;
    double cpuLoad() const override;
    bool setGlobalVolume(AudioVolume which, int volume) override;
    int getGlobalVolume(AudioVolume which) const override;

    AudioHandle sampleLoad(const void* data, size_t size, int maxPlaybacks, uint32_t flags) override;
    bool sampleGetInfo(AudioHandle sample, AudioSampleInfo& info) override;
    bool sampleFree(AudioHandle sample) override;
    AudioHandle sampleGetChannel(AudioHandle sample) override;
    AudioHandle streamCreate(const void* data, size_t size, uint32_t flags) override;
    bool streamFree(AudioHandle stream) override;

    bool channelPlay(AudioHandle channel, bool bRestart) override;
    bool channelStop(AudioHandle channel) override;
    AudioChannelState channelIsActive(AudioHandle channel) override;
    bool channelSetAttribute(AudioHandle channel, AudioAttribute attribute, float value) override;
    bool channelGetAttribute(AudioHandle channel, AudioAttribute attribute, float& value) override;
    bool channelSlideAttribute(AudioHandle channel, AudioAttribute attribute, float value, int milliseconds) override;

    // Loopback output only: mixes the next frames as interleaved stereo floats.
    bool render(float* out, int frames);
    int outputFrequency() const { return frequency; }

    static constexpr int MIN_FREQUENCY = 8000;
    static constexpr int MAX_FREQUENCY = 192000;

private:
    struct Device;
    struct Sample {
        unsigned buffer = 0;
        AudioSampleInfo info;
        std::vector<AudioHandle> slots; // channel handle per playback, 0 when never used
    };

    bool done(int error);
    bool hasOutput() const;
    std::vector<std::string> listOutputs() const;
    AudioVoice* findVoice(AudioHandle handle);
    Sample* findSample(AudioHandle handle);
    void deleteVoice(AudioHandle handle);
    float globalGain(const AudioVoice& voice) const;
    double outputTime();
    void measureLoad();

    Output output;
    std::unique_ptr<Device> device;
    bool bInitialised = false;
    int initialisedDevice = 0;
    int frequency = 0;
    bool bOutputPaused = false;
    int lastError = AudioError::OK;
    int volumes[3] = {10000, 10000, 10000};

    AudioSourcePool pool;
    std::map<AudioHandle, Sample> samples;
    std::map<AudioHandle, std::unique_ptr<AudioVoice>> voices;
    AudioHandle nextHandle = 1;
    uint64_t nextSerial = 1;

    // The output clock: seconds of output while not paused.
    double clockSeconds = 0.0;
    std::chrono::steady_clock::time_point lastClockRead;
    int64_t renderedFrames = 0;

    // Mixing load, refreshed about once a second.
    double load = 0.0;
    double loadWindowStart = 0.0;
    double loadCpuStart = 0.0;
    double renderCpuSeconds = 0.0;
    double renderAudioSeconds = 0.0;
};
