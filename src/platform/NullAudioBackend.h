#pragma once
#include "platform/AudioBackend.h"
#include <vector>

// Silence: the no-sound device alone, for headless runs. Every other device
// fails to open, so the audio service ends up muted. Tests can list extra
// devices and see the order in which they were tried.
class NullAudioBackend : public AudioBackend {
public:
    const char* backendName() const override { return "null"; }
    uint32_t version() const override { return 0x01000000; }
    int errorCode() const override { return lastError; }

    bool getDeviceInfo(int device, AudioDeviceInfo& info) override;
    bool init(int device, int frequency) override;
    void free() override;
    bool getInfo(AudioOutputInfo& info) override;

    bool start() override { return setPaused(false); }
    bool stop() override { return setPaused(true); }
    bool pause() override { return setPaused(true); }
    void update(int) override { ++updates; }
    double cpuLoad() const override { return 0.0; }
    bool setGlobalVolume(AudioVolume which, int volume) override;
    int getGlobalVolume(AudioVolume which) const override;

    // Nothing is ever loaded or played on the no-sound device.
    AudioHandle sampleLoad(const void*, size_t, int, uint32_t) override { return fail(); }
    bool sampleGetInfo(AudioHandle, AudioSampleInfo&) override { return fail(); }
    bool sampleFree(AudioHandle) override { return fail(); }
    AudioHandle sampleGetChannel(AudioHandle) override { return fail(); }
    AudioHandle streamCreate(const void*, size_t, uint32_t) override { return fail(); }
    bool streamFree(AudioHandle) override { return fail(); }
    bool channelPlay(AudioHandle, bool) override { return fail(); }
    bool channelStop(AudioHandle) override { return fail(); }
    AudioChannelState channelIsActive(AudioHandle) override;
    bool channelSetAttribute(AudioHandle, AudioAttribute, float) override { return fail(); }
    bool channelGetAttribute(AudioHandle, AudioAttribute, float&) override { return fail(); }
    bool channelSlideAttribute(AudioHandle, AudioAttribute, float, int) override { return fail(); }

    // Outputs listed after the no-sound device; each fails to open with realDeviceError.
    std::vector<std::string> listedDevices;
    int realDeviceError = AudioError::DRIVER;
    std::vector<int> initAttempts;
    bool bInitialised = false;
    int initialisedDevice = 0;
    int initialisedFrequency = 0;
    bool bPaused = false;
    int updates = 0;

private:
    bool setPaused(bool b);
    uint32_t fail() { lastError = bInitialised ? AudioError::HANDLE : AudioError::INIT; return 0; }

    int lastError = AudioError::OK;
    int volumes[3] = {10000, 10000, 10000};
};
