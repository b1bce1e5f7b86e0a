#pragma once
#include "AudioClip.h"
#include "Noise.h"
#include <functional>
#include <vector>

// Building blocks of the generated sound effects: oscillators, filtered
// noise, envelopes and mixing, all on mono buffers at one sample rate.
class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle };
    using Curve = std::function<float(float t)>;   // t in 0..1 over the sound

    static constexpr int RATE = 22050;

    explicit Synth(unsigned seed) : rnd(seed) {}

    static std::vector<float> silence(float seconds);
    // A tone whose frequency follows freq(t) (Hz) and whose level follows env(t).
    std::vector<float> tone(float seconds, const Curve& freq, const Curve& env, Wave wave = Wave::Sine);
    // White noise through a one-pole low-pass whose cutoff follows cutoff(t) (Hz).
    std::vector<float> noise(float seconds, const Curve& cutoff, const Curve& env);
    // Inharmonic partials decaying at their own rates: bells and metal.
    std::vector<float> clang(float seconds, float base, const std::vector<float>& ratios, float decay);
    // Pieces of loops: a steady tone rounded to whole cycles over the loop, and
    // noise whose end is folded over its start, both exactly `seconds` long.
    std::vector<float> loopTone(float seconds, float freq, float gain, Wave wave);
    std::vector<float> loopNoise(float seconds, float cutoff, float gain, float fade);
    // Plucked string (Karplus-Strong), for the music.
    std::vector<float> pluck(float seconds, float freq, float damping = 0.996f);

    static Curve constant(float v);
    static Curve line(float a, float b);
    static Curve expo(float a, float b);                       // exponential glide from a to b
    static Curve attackDecay(float attack, float decayPower);  // quick rise, falling tail
    static Curve pulse(float rate, float duty);                // gate on and off rate times per second

    static void add(std::vector<float>& into, const std::vector<float>& what, float gain = 1.0f, float at = 0.0f);
    static void normalise(std::vector<float>& s, float peak = 0.8f);
    static void echo(std::vector<float>& s, float delay, float feedback);
    static void highpass(std::vector<float>& s, float cutoff);
    // Makes a buffer loop: its last `fade` seconds are folded over its start.
    static void makeLoop(std::vector<float>& s, float fade);
    static AudioClip clip(std::vector<float> samples, bool bLoop = false);

private:
    Noise rnd;
};
