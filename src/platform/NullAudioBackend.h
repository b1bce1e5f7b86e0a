#pragma once
#include "platform/AudioBackend.h"

// Silence: used when no sound device exists and in headless runs.
class NullAudioBackend : public AudioBackend {
public:
    const char* backendName() const override { return "null"; }
    void update(int) override { ++updates; }
    void pause() override { bPaused = true; }
    void resume() override { bPaused = false; }
    double cpuLoad() const override { return 0.0; }

    int updates = 0;
    bool bPaused = false;
};
