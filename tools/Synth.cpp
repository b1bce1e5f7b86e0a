/*
 * Makes mono float buffers at RATE: tone and noise run sample by sample, asking their Curve
 * arguments for frequency, cutoff and level at normalised time t, while clang and pluck draw
 * random phases and excitation from the member generator. The static helpers then mix, shape and
 * loop those buffers, and clip clamps the result into an AudioClip. All randomness comes from rnd,
 * so two Synths with one seed making the same calls in the same order give identical samples.
 */
#include "Synth.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float TAU = 6.2831853f;

// Phase is counted in cycles and only its fraction matters; square and saw peak at 0.7 and 0.8,
// triangle goes -1 at p 0, +1 at 0.5 and back to -1, sine peaks at 1.
float waveAt(Synth::Wave w, float phase)
{
    float p = phase - std::floor(phase);
    switch (w) {
    case Synth::Wave::Square: return p < 0.5f ? 0.7f : -0.7f;
    case Synth::Wave::Saw: return (2 * p - 1) * 0.8f;
    case Synth::Wave::Triangle: return (p < 0.5f ? 4 * p - 1 : 3 - 4 * p);
    default: return std::sin(TAU * p);
    }
}

// Negative durations give no samples and fractions truncate: 0.5 s is 11025 samples.
size_t count(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * Synth::RATE); }
}

std::vector<float> Synth::silence(float seconds) { return std::vector<float>(count(seconds), 0.0f); }

std::vector<float> Synth::tone(float seconds, const Curve& freq, const Curve& env, Wave wave)
{
    std::vector<float> out(count(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // t runs over [0, 1), so a curve is never asked for its value at 1.
        float t = static_cast<float>(i) / out.size();
        // Adding freq/RATE each sample keeps the waveform continuous while the frequency glides;
        // the sum is kept in double so long buffers don't lose precision.
        phase += freq(t) / RATE;
        out[i] = waveAt(wave, static_cast<float>(phase)) * env(t);
    }
    return out;
}

std::vector<float> Synth::noise(float seconds, const Curve& cutoff, const Curve& env)
{
    std::vector<float> out(count(seconds));
    float y = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / out.size();
        // One-pole low-pass coefficient, with the cutoff capped at 0.45*RATE (9922.5 Hz); low
        // cutoffs smooth the noise down, so the output is boosted by up to 2.5 times as a falls.
        float a = 1 - std::exp(-TAU * std::min(cutoff(t), RATE * 0.45f) / RATE);
        y += a * (rnd.range(-1, 1) - y);
        out[i] = y * env(t) * (1.0f + 1.5f * (1 - a));
    }
    return out;
}

std::vector<float> Synth::loopTone(float seconds, float freq, float gain, Wave wave)
{
    // Whole cycles make the end meet the start: 90.3 Hz over 0.25 s is 22.575 cycles, rounded to
    // 23, so the tone plays at 92 Hz.
    float cycles = std::round(freq * seconds);
    return tone(seconds, constant(cycles / seconds), constant(gain), wave);
}

std::vector<float> Synth::loopNoise(float seconds, float cutoff, float gain, float fade)
{
    // The extra fade seconds are generated and then folded back onto the start by makeLoop.
    std::vector<float> n = noise(seconds + fade, constant(cutoff), constant(gain));
    makeLoop(n, fade);
    return n;
}

std::vector<float> Synth::clang(float seconds, float base, const std::vector<float>& ratios, float decay)
{
    std::vector<float> out(count(seconds), 0.0f);
    for (size_t k = 0; k < ratios.size(); ++k) {
        // Higher partials decay faster (0.7 per index) and start quieter (1 + 0.5 per index); here
        // t is in seconds, not normalised.
        float f = base * ratios[k], rate = decay * (1 + k * 0.7f), phase = rnd.next();
        for (size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / RATE;
            out[i] += std::sin(TAU * (f * t + phase)) * std::exp(-rate * t) / (1 + k * 0.5f);
        }
    }
    return out;
}

std::vector<float> Synth::pluck(float seconds, float freq, float damping)
{
    std::vector<float> out(count(seconds));
    // The delay length sets the pitch and truncates: 440 Hz gives 50 samples, so the string sounds
    // at 441 Hz.
    size_t period = std::max<size_t>(2, static_cast<size_t>(RATE / freq));
    std::vector<float> ring(period);
    for (auto& v : ring)
        v = rnd.range(-1, 1);
    size_t pos = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        size_t next = (pos + 1) % period;
        float v = ring[pos];
        // Averaging two neighbours softens the string on every pass and damping below 1 makes it
        // die away.
        ring[pos] = damping * 0.5f * (ring[pos] + ring[next]);
        out[i] = v;
        pos = next;
    }
    return out;
}

Synth::Curve Synth::constant(float v)
{
    return [v](float) { return v; };
}

Synth::Curve Synth::line(float a, float b)
{
    return [a, b](float t) { return a + (b - a) * t; };
}

Synth::Curve Synth::expo(float a, float b)
{
    // a and b must be non-zero with one sign; 100 to 400 gives 200 at t 0.5.
    return [a, b](float t) { return a * std::pow(b / a, t); };
}

Synth::Curve Synth::attackDecay(float attack, float decayPower)
{
    return [attack, decayPower](float t) {
        if (t < attack)
            return t / attack;
        // After the attack the level falls from 1 to 0 at t 1: attack 0.1 and power 2 give 0.25 at
        // t 0.55.
        return std::pow(1 - (t - attack) / (1 - attack), decayPower);
    };
}

Synth::Curve Synth::pulse(float rate, float duty)
{
    // rate counts gate cycles across the whole sound, since t spans 0..1: rate 4 with duty 0.25
    // opens for the first quarter of each of four slices.
    return [rate, duty](float t) { return std::fmod(t * rate, 1.0f) < duty ? 1.0f : 0.0f; };
}

void Synth::add(std::vector<float>& into, const std::vector<float>& what, float gain, float at)
{
    // The start time is in seconds; into is grown with zeros as needed and what is mixed in, not
    // copied.
    size_t start = count(at);
    if (into.size() < start + what.size())
        into.resize(start + what.size(), 0.0f);
    for (size_t i = 0; i < what.size(); ++i)
        into[start + i] += what[i] * gain;
}

void Synth::normalise(std::vector<float>& s, float peak)
{
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A buffer with no sample above 1e-6 is left as it is rather than scaled up enormously.
    if (m < 1e-6f)
        return;
    for (float& v : s)
        v *= peak / m;
}

void Synth::echo(std::vector<float>& s, float delay, float feedback)
{
    size_t d = count(delay);
    if (d == 0)
        return;
    // Later samples read ones already echoed, so repeats recur every delay at feedback, feedback
    // squared and so on, until the buffer's unchanged end.
    for (size_t i = d; i < s.size(); ++i)
        s[i] += s[i - d] * feedback;
}

void Synth::highpass(std::vector<float>& s, float cutoff)
{
    // One-pole high-pass: each output is a times the previous output plus the change in input.
    float a = std::exp(-TAU * cutoff / RATE), prevIn = 0, prevOut = 0;
    for (float& v : s) {
        float out = a * (prevOut + v - prevIn);
        prevIn = v;
        prevOut = out;
        v = out;
    }
}

void Synth::makeLoop(std::vector<float>& s, float fade)
{
    // The fade is at most half the buffer. The new start blends from the tail (w 0) to its own
    // samples (w 1) and the tail is dropped, so the last kept sample runs on into what was the
    // tail's first: a 1 s buffer with a 0.25 s fade keeps 0.75 s.
    size_t n = std::min(count(fade), s.size() / 2);
    if (n == 0)
        return;
    size_t keep = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float w = static_cast<float>(i) / n;
        s[i] = s[i] * w + s[keep + i] * (1 - w);
    }
    s.resize(keep);
}

AudioClip Synth::clip(std::vector<float> samples, bool bLoop)
{
    AudioClip c;
    c.rate = RATE;
    c.channels = 1;
    c.bLoop = bLoop;
    // Anything beyond full scale is cut hard to -1 or 1.
    for (float& v : samples)
        v = std::clamp(v, -1.0f, 1.0f);
    c.samples = std::move(samples);
    return c;
}
