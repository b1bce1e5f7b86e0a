#pragma once
#include "support/AudioCapture.h"
#include "support/EngineFixture.h"
#include <memory>
#include <string>
#include <vector>

class OpenALAudioBackend;

// An engine whose audio renders through OpenAL Soft's loopback device, with the
// engine's clock and the output's running together.
class AudioEngineFixture : public EngineFixture {
protected:
    void startOnLoopback();
    // Frames of stepMs each: the audio update, the clock moving on, and that
    // much sound rendered into the capture.
    void run(double seconds, int stepMs = 10);
    int rate() const { return capture ? capture->rate : 0; }
    // The log's lines without their time column.
    std::vector<std::string> logLines() const;
    // Whether the lines follow each other in the log.
    bool logHasBlock(const std::vector<std::string>& block) const;

    OpenALAudioBackend* output = nullptr;
    std::unique_ptr<AudioCapture> capture;
};
