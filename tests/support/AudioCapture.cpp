/*
 * Renders loopback sound into one sample vector per side and measures those samples. Each
 * measurement turns its time range into frames at the capture's rate and cuts the end down to the
 * samples captured, so a range past the end just measures fewer samples.
 */
#include "support/AudioCapture.h"
#include "platform/OpenALAudioBackend.h"
#include <algorithm>
#include <cmath>

void AudioCapture::record(OpenALAudioBackend& output, double seconds, int stepMs)
{
    record(output, seconds, stepMs, [&output] { output.update(100); });
}

void AudioCapture::renderStep(OpenALAudioBackend& output, int frames)
{
    // The output writes interleaved stereo, with left at even indexes and right at odd ones.
    std::vector<float> buffer(2 * static_cast<size_t>(frames));
    output.render(buffer.data(), frames);
    for (int i = 0; i < frames; ++i) {
        left.push_back(buffer[2 * i]);
        right.push_back(buffer[2 * i + 1]);
    }
}

double AudioCapture::pitch(const std::vector<float>& side, double from, double to) const
{
    size_t end = std::min(frameAt(to), side.size());
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = frameAt(from) + 1; i < end; ++i) {
        // Only rising crossings count: a negative value followed by one at or above zero.
        if (side[i - 1] >= 0.0f || side[i] < 0.0f)
            continue;
        // Where the line between the two values meets zero.
        double at = static_cast<double>(i - 1) + side[i - 1] / (side[i - 1] - side[i]);
        if (first < 0.0)
            first = at;
        last = at;
        ++crossings;
    }
    // Crossings are one period apart. At 44100 Hz a 441 Hz tone crosses every 100 frames, so 5
    // crossings span 400 frames and give 4 × 44100 / 400 = 441; fewer than two crossings give 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

double AudioCapture::rms(const std::vector<float>& side, double from, double to) const
{
    size_t end = std::min(frameAt(to), side.size());
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = frameAt(from); i < end; ++i, ++n)
        sum += static_cast<double>(side[i]) * side[i];
    // An empty range gives 0 rather than dividing by zero.
    return n ? std::sqrt(sum / n) : 0.0;
}

double AudioCapture::peak(const std::vector<float>& side, double from, double to) const
{
    size_t end = std::min(frameAt(to), side.size());
    double m = 0.0;
    for (size_t i = frameAt(from); i < end; ++i)
        m = std::max(m, static_cast<double>(std::fabs(side[i])));
    return m;
}

double AudioCapture::largestStep(const std::vector<float>& side, double from, double to) const
{
    size_t end = std::min(frameAt(to), side.size());
    double m = 0.0;
    for (size_t i = frameAt(from) + 1; i < end; ++i)
        m = std::max(m, static_cast<double>(std::fabs(side[i] - side[i - 1])));
    return m;
}
