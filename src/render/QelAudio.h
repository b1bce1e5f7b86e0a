#pragma once

class AudioBackend;

// The audio service over the sound output.
class QelAudio {
public:
    explicit QelAudio(AudioBackend& backend);
    virtual ~QelAudio();
    void update();
    void onQELmodeChange(int oldMode, int newMode);
    double getCPU() const;

    AudioBackend& backend;
};
