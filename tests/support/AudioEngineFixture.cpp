/*
 * Starts the engine on an OpenAL loopback output, runs the engine's audio, the virtual clock and
 * the sample capture in lockstep, and reads the log back as lines.
 */
#include "support/AudioEngineFixture.h"
#include "engine/Qel.h"
#include "platform/OpenALAudioBackend.h"
#include "platform/VirtualClock.h"
#include "render/QelAudio.h"
#include <algorithm>

void AudioEngineFixture::startOnLoopback()
{
    auto backend = std::make_unique<OpenALAudioBackend>(OpenALAudioBackend::Output::LOOPBACK);
    output = backend.get();
    // output keeps the raw pointer because the owning pointer is moved into audioBackend before
    // startEngine runs.
    audioBackend = std::move(backend);
    startEngine();
    // The capture rate is the output's frequency, which can only be read once the backend exists.
    capture = std::make_unique<AudioCapture>(output->outputFrequency());
}

void AudioEngineFixture::run(double seconds, int stepMs)
{
    capture->record(*output, seconds, stepMs, [this, stepMs] {
        qel->pQelAudio->update();
        clock->advance(stepMs / 1000.0);
    });
}

std::vector<std::string> AudioEngineFixture::logLines() const
{
    std::vector<std::string> lines;
    std::string log = logText();
    for (size_t at = 0; at < log.size();) {
        size_t end = std::min(log.find("\r\n", at), log.size());
        std::string line = log.substr(at, end - at);
        // A line with no tab keeps all of its text, since npos plus one is 0.
        lines.push_back(line.substr(line.find('\t') + 1));
        at = end + 2;
    }
    return lines;
}

bool AudioEngineFixture::logHasBlock(const std::vector<std::string>& block) const
{
    std::vector<std::string> lines = logLines();
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}
