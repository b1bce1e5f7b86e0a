#pragma once

// The sound output as the engine's frame loop sees it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* backendName() const = 0;
    // Steps slides and streams; called once per ticked frame.
    virtual void update(int updateLengthMs) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Share of one core spent mixing, in percent.
    virtual double cpuLoad() const = 0;
};
