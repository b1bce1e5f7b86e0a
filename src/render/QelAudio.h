#pragma once
#include "engine/RuntimeClassRecord.h"
#include <source_location>
#include <string>

class AudioBackend;
class SoundStream;

// The engine's audio service: opens an output with fallbacks down to the
// no-sound device (which means running muted), pauses and resumes all sound
// with the engine's modes, holds the global music volume and keeps track of the
// one music stream that plays.
class QelAudio {
public:
    explicit QelAudio(AudioBackend& backend);
    virtual const RuntimeClassRecord* getClass() const;
    virtual ~QelAudio();
    virtual void onQELmodeChange(int oldMode, int newMode);

    // The per-frame update of the output.
    void update();
    double getCPU() const;
    void setMusicVolume(float volume);
    void stopAll();
    void playMusic(SoundStream* stream);
    void fadeMusic(float volume, double seconds);
    std::string getBASSErrorString(int code) const;
    void dumpInfo();
    // Ends the program with the check text of an output call that failed, naming
    // the output's last error.
    [[noreturn]] void failedCall(const char* statement, const char* function,
                                 std::source_location where = std::source_location::current()) const;

    static const RuntimeClassRecord classRecord;
    static constexpr int UPDATE_LENGTH_MS = 100;

    int frequency = 22050;
    bool bMute = false;
    SoundStream* pCurrentMusic = nullptr;
    AudioBackend& backend;

private:
    void readConfiguration();
    void listDevices(int& count);
    void openOutput(int deviceCount);
};
