#pragma once
#include <vector>

// Sampled sound in memory: interleaved float samples in -1..1.
struct AudioClip {
    int rate = 22050;
    int channels = 1;
    bool bLoop = false;   // the end joins the start without a click
    std::vector<float> samples;

    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0.0; }
};
