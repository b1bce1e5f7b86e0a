#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

class OpenALAudioBackend;

// Sound rendered through the loopback output, one vector per side, with the
// measurements the tests make on it.
class AudioCapture {
public:
    explicit AudioCapture(int rate) : rate(rate) {}
    // Renders that long in steps of stepMs, running the output's per-frame
    // update before each step as the engine's frames would; appends the result.
    void record(OpenALAudioBackend& output, double seconds, int stepMs = 10);
    // Same, with an action before each step (a frame of the engine).
    template <typename F>
    void record(OpenALAudioBackend& output, double seconds, int stepMs, F everyStep);

    size_t frameAt(double seconds) const { return static_cast<size_t>(seconds * rate); }
    double seconds() const { return static_cast<double>(left.size()) / rate; }
    // Frequency in Hz from the rising zero crossings between two times.
    double pitch(const std::vector<float>& side, double from, double to) const;
    double rms(const std::vector<float>& side, double from, double to) const;
    double peak(const std::vector<float>& side, double from, double to) const;
    // The largest step from one value to the next; a break in a waveform
    // shows up as a step far above the tone's own slope.
    double largestStep(const std::vector<float>& side, double from, double to) const;

    int rate;
    std::vector<float> left;
    std::vector<float> right;

private:
    void renderStep(OpenALAudioBackend& output, int frames);
};

template <typename F>
void AudioCapture::record(OpenALAudioBackend& output, double seconds, int stepMs, F everyStep)
{
    int stepFrames = rate * stepMs / 1000;
    for (size_t total = static_cast<size_t>(seconds * rate); total > 0;) {
        everyStep();
        int n = static_cast<int>(std::min<size_t>(total, static_cast<size_t>(stepFrames)));
        renderStep(output, n);
        total -= static_cast<size_t>(n);
    }
}
