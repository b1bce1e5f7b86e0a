#pragma once
#include "engine/QelBase.h"
#include "platform/AudioBackend.h"
#include <cstdint>
#include <string>
#include <vector>

// A sample loaded whole into the output, with a random pitch range and a
// minimum interval between plays. Game code plays it fire-and-forget.
class Sound : public QelBase {
public:
    // Loads the named data file.
    Sound(const std::string& fileName, bool bLoop, int maxPlaybacks);
    // Loads a file already in memory; the name is for the log.
    Sound(const std::string& name, const std::vector<uint8_t>& data, bool bLoop, int maxPlaybacks);
    ~Sound() override;
    const RuntimeClassRecord* getClass() const override;

    // Once, at a random frequency factor from the pitch range.
    void play();
    // Once, at a factor (up to 100) or a rate in Hz (above).
    void playAtFrequency(float frequency);

    // The engine time that plays and their intervals are measured in.
    static double now();
    // The loaded sound of that resource name, or null.
    static Sound* find(const std::string& name);

    static const RuntimeClassRecord classRecord;

    double lastPlayTime = 0.0;
    double minInterval = 0.0;
    float pitchLow = 0.0f;
    float pitchHigh = 0.0f;
    AudioHandle pSample = 0;
    AudioSampleInfo info;

private:
    void load(const std::string& name, const uint8_t* data, size_t size, bool bLoop, int maxPlaybacks);
};
