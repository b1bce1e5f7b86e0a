/*
 * Synthesises each game sound from a variant number: a Synth built from a number distinct for each
 * sound family and variant produces noise, tone and clang layers, Synth::add mixes further layers
 * into the first, and finish normalises the samples and wraps them in an AudioClip. Variants pick
 * lengths, pitches and waveforms through tables, switches or arithmetic on the number, often with
 * the tens digit choosing a family. Looping sounds build their parts with loopTone and loopNoise
 * and pass bLoop through finish; the rest end as one-shot clips.
 */
#include "SoundEffects.h"
#include "Synth.h"
#include <algorithm>
#include <cmath>

namespace {
using W = Synth::Wave;
constexpr float PI = 3.14159265f;

// Peaks stay well below full scale: the encoder's ringing must not clip.
AudioClip finish(std::vector<float> s, float peak = 0.7f, bool bLoop = false)
{
    // The requested peak is capped at 0.55, so explosion's 0.9 and the default 0.7 both normalise
    // to 0.55; only lower requests, such as the 0.5 of beep and hiss, change the level.
    Synth::normalise(s, std::min(peak, 0.55f));
    return Synth::clip(std::move(s), bLoop);
}

// Semitone ratio.
float semis(float n) { return std::pow(2.0f, n / 12.0f); }
}

AudioClip SoundEffects::silence(int) { return Synth::clip(Synth::silence(0.1f)); }

AudioClip SoundEffects::click(int)
{
    Synth s(1);
    auto out = s.noise(0.03f, Synth::constant(6000), Synth::expo(1, 0.01f));
    Synth::add(out, s.tone(0.03f, Synth::constant(2200), Synth::expo(1, 0.01f)), 0.5f);
    return finish(out, 0.6f);
}

AudioClip SoundEffects::pop(int)
{
    Synth s(2);
    return finish(s.tone(0.08f, Synth::expo(900, 180), Synth::attackDecay(0.05f, 2)), 0.7f);
}

AudioClip SoundEffects::explosion(int v)
{
    // Per-variant tables: v must lie in 0..5.
    static const float LENGTH[6] = {1.6f, 2.4f, 1.1f, 0.6f, 1.8f, 0.9f};
    static const float CUT[6] = {1800, 1200, 2200, 3000, 1500, 2600};
    Synth s(100 + v);
    float len = LENGTH[v];
    auto out = s.noise(len, Synth::expo(CUT[v], 120), Synth::attackDecay(0.01f, 2.2f));
    Synth::add(out, s.tone(len * 0.6f, Synth::expo(90, 35), Synth::attackDecay(0.02f, 2)), 0.6f);
    // Each sample is rounded to steps of 1/6: 0.3 becomes 1.8, then 2, then 0.333.
    if (v == 5)   // the Morrak's is crunchy and bit-stepped
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = std::round(out[i] * 6) / 6;
    Synth::echo(out, 0.09f, 0.25f);
    return finish(out, 0.9f);
}

AudioClip SoundEffects::featherBurst(int)
{
    Synth s(150);
    auto out = s.noise(0.5f, Synth::line(5000, 1500), Synth::attackDecay(0.05f, 1.5f));
    // Five short falling chirps, each 200 higher than the last and staggered by 0.06.
    for (int k = 0; k < 5; ++k)
        Synth::add(out, s.tone(0.12f, Synth::expo(1400 + k * 200.0f, 700), Synth::attackDecay(0.1f, 2)), 0.25f, k * 0.06f);
    return finish(out);
}

AudioClip SoundEffects::glass(int v)
{
    Synth s(200 + v);
    // Variant 2 is longer and, below, gets more clangs: 8 + 4v gives 16, against 8 for variant 0.
    float len = v == 2 ? 1.0f : 0.6f;
    auto out = s.noise(len, Synth::constant(9000), Synth::attackDecay(0.005f, 3));
    Synth::highpass(out, 2500);
    for (int k = 0; k < 8 + v * 4; ++k)
        Synth::add(out, s.clang(0.25f, 2500 + k * 377.0f, {1.0f, 2.7f}, 18), 0.12f, k * len / 14);
    return finish(out);
}

AudioClip SoundEffects::metalBang(int v)
{
    Synth s(250 + v);
    // Variant 0 is the deep, long bang at 70; the others start at 110 + 30v, so v = 2 gives 170.
    float base = v == 0 ? 70.0f : 110.0f + v * 30;
    float len = v == 0 ? 2.2f : 1.2f;
    auto out = s.noise(len, Synth::expo(2500, 150), Synth::attackDecay(0.01f, 2.5f));
    Synth::add(out, s.clang(len, base, {1.0f, 2.41f, 3.93f, 5.4f}, 2.5f), 0.5f);
    return finish(out, 0.9f);
}

// Bird-like squawks: a formant-ish chirp with vibrato. Variants pitch and shape it.
AudioClip SoundEffects::squawk(int v)
{
    // The tens digit picks the family and the units digit the pitch step: v = 23 is a chick death
    // at 1500 + 3 * 120 = 1860.
    int family = v / 10, k = v % 10;
    Synth s(300 + v);
    float base, len, fall;
    switch (family) {
    case 0: base = 520 + k * 60.0f; len = 0.18f; fall = 0.8f; break;    // Vorlen hit
    case 1: base = 600 + k * 50.0f; len = 0.5f; fall = 0.35f; break;    // Vorlen dies
    case 2: base = 1500 + k * 120.0f; len = 0.3f; fall = 0.5f; break;   // chick dies
    // In the boss family, k = 0 is shorter and higher and every other k shares one lower, longer
    // call.
    default: base = k ? 260.0f : 320.0f; len = k ? 1.8f : 1.0f; fall = k ? 0.3f : 0.6f; break;   // boss chick
    }
    // Vibrato swings the pitch by 25 percent, and the falling factor reaches fall when t is 1.
    auto freq = [=](float t) { return base * (1 + 0.25f * std::sin(t * 40)) * (1 - (1 - fall) * t); };
    auto out = s.tone(len, freq, Synth::attackDecay(0.08f, 1.2f), W::Saw);
    // A square layer just off the octave (2.01) keeps the two layers from locking in phase.
    Synth::add(out, s.tone(len, [=](float t) { return freq(t) * 2.01f; }, Synth::attackDecay(0.1f, 1.5f), W::Square), 0.3f);
    Synth::add(out, s.noise(len * 0.5f, Synth::constant(3000), Synth::attackDecay(0.05f, 2)), 0.2f);
    return finish(out);
}

AudioClip SoundEffects::ricochet(int v)
{
    Synth s(400 + v);
    // Each variant starts 600 higher and falls to 45 percent of its start.
    float f0 = 3000 + v * 600.0f;
    auto out = s.tone(0.45f, Synth::expo(f0, f0 * 0.45f), Synth::attackDecay(0.01f, 1.6f));
    Synth::add(out, s.noise(0.06f, Synth::constant(7000), Synth::expo(1, 0.05f)), 0.6f);
    return finish(out, 0.6f);
}

AudioClip SoundEffects::rock(int v)
{
    Synth s(450 + v);
    // Higher variants last 0.05 longer each and have their noise cutoff and thump pitch lowered.
    auto out = s.noise(0.35f + v * 0.05f, Synth::expo(900 - v * 100.0f, 120), Synth::attackDecay(0.005f, 2.5f));
    Synth::add(out, s.tone(0.25f, Synth::expo(120 - v * 10.0f, 50), Synth::attackDecay(0.01f, 2)), 0.7f);
    return finish(out);
}

AudioClip SoundEffects::crunch(int v)
{
    Synth s(500 + v);
    std::vector<float> out;
    // Variants below 10 give 3 + v cracks; 10 and up always give 5, spaced a little wider.
    int cracks = v >= 10 ? 5 : 3 + v;
    for (int k = 0; k < cracks; ++k)
        Synth::add(out, s.noise(0.05f, Synth::constant(4000 - k * 300.0f), Synth::expo(1, 0.05f)), 1.0f - k * 0.12f,
                   k * (v >= 10 ? 0.04f : 0.035f));
    if (v == 11)   // the shell breaks apart: a final hollow knock
        Synth::add(out, s.tone(0.2f, Synth::expo(500, 200), Synth::attackDecay(0.01f, 2)), 0.6f, 0.18f);
    return finish(out, 0.7f);
}

AudioClip SoundEffects::clank(int v)
{
    Synth s(550 + v);
    bool iron = v >= 10;
    // Variants from 10 up are iron, lower from 160 in steps of 25 and ringing longer; the rest
    // start at 400 in steps of 90.
    float base = iron ? 160.0f + (v - 10) * 25 : 400.0f + v * 90;
    auto out = s.clang(iron ? 0.6f : 0.4f, base, {1.0f, 2.76f, 5.4f, 8.9f}, iron ? 6.0f : 9.0f);
    Synth::add(out, s.noise(0.04f, Synth::constant(6000), Synth::expo(1, 0.05f)), 0.8f);
    return finish(out, 0.7f);
}

AudioClip SoundEffects::eat(int v)
{
    Synth s(600 + v);
    // Variants from 20 up chew 5 times, 10 to 19 three times, the rest twice; the units digit
    // raises the noise cutoff by 300 each.
    int chomps = v >= 20 ? 5 : v >= 10 ? 3 : 2;
    std::vector<float> out;
    for (int k = 0; k < chomps; ++k) {
        Synth::add(out, s.noise(0.09f, Synth::constant(2500 + (v % 10) * 300.0f), Synth::attackDecay(0.1f, 2)), 1.0f, k * 0.13f);
        Synth::add(out, s.tone(0.06f, Synth::expo(300, 150), Synth::attackDecay(0.1f, 2)), 0.5f, k * 0.13f);
    }
    if (v == 20)   // satisfied "mmm"
        Synth::add(out, s.tone(0.5f, Synth::line(220, 180), Synth::attackDecay(0.2f, 1), W::Triangle), 0.5f, chomps * 0.13f);
    return finish(out, 0.7f);
}

AudioClip SoundEffects::splat(int v)
{
    Synth s(650 + v);
    std::vector<float> out;
    switch (v) {
    case 0:   // bubble pop
        // Unlike the other pops this sweep rises, from 1500 to 3000.
        out = s.tone(0.06f, Synth::expo(1500, 3000), Synth::attackDecay(0.02f, 2));
        Synth::add(out, s.noise(0.03f, Synth::constant(8000), Synth::expo(1, 0.05f)), 0.5f);
        break;
    case 1:   // glop
        out = s.tone(0.25f, [](float t) { return 200 + 300 * std::sin(t * PI); }, Synth::attackDecay(0.1f, 1.5f));
        break;
    case 2:   // egg drop: a short falling whistle
        out = s.tone(0.35f, Synth::expo(1800, 700), Synth::attackDecay(0.1f, 1), W::Triangle);
        break;
    default:   // splats of eggs and droppings
        out = s.noise(0.3f, Synth::expo(2500, 300), Synth::attackDecay(0.005f, 2));
        // Variant 5 gets a higher thump than the other splats.
        Synth::add(out, s.tone(0.15f, Synth::expo(v == 5 ? 500.0f : 300.0f, 90), Synth::attackDecay(0.01f, 2)), 0.6f);
        break;
    }
    return finish(out, 0.7f);
}

// Loops: partials with a whole number of cycles in the loop keep it seamless,
// the noise part is folded over its start.
AudioClip SoundEffects::engineLoop(int v)
{
    Synth s(700 + v);
    float len = 2.0f;
    std::vector<float> out;
    auto hum = [&](float f, float gain, W wave) { Synth::add(out, s.loopTone(len, f, gain, wave)); };
    switch (v) {
    // Half-hertz partials still loop cleanly: 220.5 over the 2-second loop is 441 whole cycles,
    // and 82.5 and 67.5 give 165 and 135.
    case 0: hum(110, 0.5f, W::Saw); hum(220.5f, 0.3f, W::Sine); break;
    case 1: hum(95, 0.5f, W::Saw); hum(190, 0.25f, W::Square); break;
    case 2: hum(60, 0.6f, W::Square); break;
    case 3: hum(55, 0.6f, W::Saw); hum(82.5f, 0.3f, W::Square); break;
    case 4: hum(45, 0.7f, W::Saw); hum(67.5f, 0.3f, W::Saw); break;
    default: hum(35, 0.6f, W::Sine); break;   // rumble
    }
    // Variant 10 swaps the light noise for a loud low rumble, cutoff 200 at gain 1.0.
    Synth::add(out, s.loopNoise(len, v == 10 ? 200.0f : 900.0f, v == 10 ? 1.0f : 0.35f, 0.25f), 0.6f);
    if (v == 1 || v == 2) {   // coughing: gaps in the hum
        for (size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / Synth::RATE;
            // The gain swings between 0.1 and 1.0; 3 cycles a second over 2 seconds is 6 whole
            // cycles, so variant 1 still loops.
            out[i] *= 0.55f + 0.45f * std::sin(t * 2 * PI * (v == 2 ? 6 : 3));
        }
    }
    if (v == 2) {   // the sputter plays once: let it die out
        for (size_t i = 0; i < out.size(); ++i)
            out[i] *= 1.0f - static_cast<float>(i) / out.size();
        return finish(out, 0.7f, false);
    }
    return finish(out, 0.7f, true);
}

AudioClip SoundEffects::beamLoop(int v)
{
    Synth s(750 + v);
    float len = 1.0f;
    std::vector<float> out;
    auto buzz = [&](float f, float gain, W wave) { Synth::add(out, s.loopTone(len, f, gain, wave)); };
    // The units digit steps the pitch by 35 from 120; variants from 20 up use a square
    // fundamental, and 10 to 19 a brighter noise.
    float base = 120 + (v % 10) * 35.0f;
    buzz(base, 0.5f, v >= 20 ? W::Square : W::Saw);
    buzz(base * 1.5f, 0.25f, W::Square);
    buzz(base * 4, 0.1f, W::Sine);
    // Odd variants mix the noise louder.
    Synth::add(out, s.loopNoise(len, v >= 10 && v < 20 ? 6000.0f : 3000.0f, 0.5f, 0.2f), v % 2 ? 0.6f : 0.3f);
    // A slow wobble with a whole number of periods per loop.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.8f + 0.2f * std::sin(2 * PI * 4 * static_cast<float>(i) / out.size());
    return finish(out, 0.6f, true);
}

AudioClip SoundEffects::zap(int v)
{
    Synth s(800 + v);
    std::vector<float> out;
    if (v == 11) {   // charge warning: a rising whine
        out = s.tone(0.8f, Synth::expo(200, 1600), Synth::attackDecay(0.7f, 0.5f), W::Saw);
    } else if (v >= 12) {   // electric sparks: crackles
        for (int k = 0; k < 10; ++k)
            Synth::add(out, s.noise(0.02f, Synth::constant(8000), Synth::expo(1, 0.1f)), 1.0f - k * 0.07f, k * (0.025f + (v - 12) * 0.01f));
    } else {
        // A falling sweep whose start and end rise with v: v = 4 falls from 2200 to 320 over 0.25,
        // the length cycling with v % 3.
        float f0 = 1600 + v * 150.0f, f1 = 200 + v * 30.0f;
        out = s.tone(0.2f + (v % 3) * 0.05f, Synth::expo(f0, f1), Synth::attackDecay(0.01f, 1.3f), v == 10 ? W::Square : W::Saw);
        if (v == 8)   // bugle-ish: two notes
            Synth::add(out, s.tone(0.15f, Synth::constant(660), Synth::attackDecay(0.1f, 1), W::Square), 0.6f, 0.1f);
    }
    return finish(out, 0.7f);
}

AudioClip SoundEffects::squeak(int v)
{
    Synth s(850 + v);
    std::vector<float> out;
    if (v < 2)
        out = s.tone(0.25f, [v](float t) { return 900 + v * 200 + 500 * std::sin(t * PI); }, Synth::attackDecay(0.2f, 1), W::Square);
    else if (v == 2) {
        out = s.tone(0.15f, Synth::expo(180, 60), Synth::attackDecay(0.01f, 2));
        Synth::add(out, s.noise(0.05f, Synth::constant(3000), Synth::expo(1, 0.1f)), 0.7f);
    } else
        out = s.noise(0.3f, [](float t) { return 500 + 5000 * std::sin(t * PI); }, Synth::attackDecay(0.4f, 1.2f));
    return finish(out, 0.6f);
}

AudioClip SoundEffects::gun(int v)
{
    Synth s(900 + v);
    std::vector<float> out;
    switch (v) {
    case 0: case 1: case 2:   // rapid fire: short noisy cracks
        out = s.noise(0.08f, Synth::expo(6000 - v * 1000.0f, 800), Synth::attackDecay(0.01f, 2.5f));
        Synth::add(out, s.tone(0.05f, Synth::expo(300 + v * 80.0f, 100), Synth::attackDecay(0.01f, 2)), 0.6f);
        break;
    case 3:   // default weapon: a soft pew
        out = s.tone(0.18f, Synth::expo(1400, 400), Synth::attackDecay(0.01f, 1.5f), W::Square);
        break;
    case 4:   // green weapon: bubbly blip
        out = s.tone(0.2f, Synth::expo(500, 1200), Synth::attackDecay(0.02f, 1.5f), W::Triangle);
        break;
    case 5:   // laser
        out = s.tone(0.3f, Synth::expo(2500, 300), Synth::attackDecay(0.01f, 1.2f), W::Saw);
        Synth::echo(out, 0.05f, 0.3f);
        break;
    case 6:   // fork: a sword swish with a ring
        out = s.noise(0.25f, [](float t) { return 1000 + 6000 * t; }, Synth::attackDecay(0.3f, 1.5f));
        Synth::add(out, s.clang(0.3f, 1800, {1.0f, 2.7f}, 12), 0.3f, 0.05f);
        break;
    default:   // swarm launch
        for (int k = 0; k < 4; ++k)
            Synth::add(out, s.tone(0.12f, Synth::expo(800 + k * 200.0f, 1600 + k * 200.0f), Synth::attackDecay(0.05f, 1.5f), W::Triangle),
                       0.7f, k * 0.04f);
        break;
    }
    return finish(out, 0.6f);
}

AudioClip SoundEffects::jingle(int v)
{
    Synth s(950 + v);
    std::vector<float> out;
    auto note = [&](float semitone, float at, float len, W wave, float gain = 1.0f) {
        // Notes are semitones from 440, so 12 gives 880 and 24 gives 1760.
        Synth::add(out, s.tone(len, Synth::constant(440 * semis(semitone)), Synth::attackDecay(0.05f, 1.5f), wave), gain, at);
    };
    switch (v) {
    case 0:   // switch weapon: robotic blips
        note(0, 0, 0.06f, W::Square); note(7, 0.07f, 0.06f, W::Square); note(3, 0.14f, 0.08f, W::Square);
        break;
    case 1:   // power-up: rising arpeggio
        for (int k = 0; k < 5; ++k)
            note(k * 4.0f, k * 0.06f, 0.12f, W::Square, 0.7f);
        break;
    case 2:   // extra life: fanfare
        note(0, 0, 0.15f, W::Square); note(4, 0.15f, 0.15f, W::Square); note(7, 0.3f, 0.15f, W::Square);
        note(12, 0.45f, 0.45f, W::Square);
        break;
    case 3:   // extra missile
        note(-5, 0, 0.1f, W::Saw); note(2, 0.1f, 0.25f, W::Saw);
        break;
    case 4:   // key collected: bells
        Synth::add(out, s.clang(0.8f, 1320, {1.0f, 2.0f, 3.01f}, 4), 0.6f);
        Synth::add(out, s.clang(0.8f, 1760, {1.0f, 2.0f, 3.01f}, 4), 0.5f, 0.12f);
        break;
    case 5:   // coin
        note(19, 0, 0.06f, W::Square, 0.6f); note(24, 0.06f, 0.25f, W::Square, 0.6f);
        break;
    default:   // vanish: a falling shimmer
        out = s.tone(0.6f, Synth::expo(2000, 300), Synth::attackDecay(0.05f, 1.2f), W::Triangle);
        Synth::echo(out, 0.07f, 0.4f);
        break;
    }
    return finish(out, 0.6f);
}

AudioClip SoundEffects::beep(int v)
{
    Synth s(1000 + v);
    // One frequency per variant; v must lie in 0..6.
    static const float FREQ[7] = {880, 1320, 1000, 760, 1500, 220, 1200};
    std::vector<float> out;
    if (v == 5) {   // negative: a low double buzz
        out = s.tone(0.12f, Synth::constant(FREQ[v]), Synth::attackDecay(0.05f, 1), W::Square);
        // The second buzz, at 0.8 times 220 = 176, starts at 0.15, overlapping the first.
        Synth::add(out, s.tone(0.18f, Synth::constant(FREQ[v] * 0.8f), Synth::attackDecay(0.05f, 1), W::Square), 1.0f, 0.15f);
    } else if (v == 6) {   // droid: chattering beeps
        for (int k = 0; k < 4; ++k)
            Synth::add(out, s.tone(0.05f, Synth::constant(FREQ[v] * semis(k % 2 ? 5.0f : 0.0f)), Synth::constant(0.8f), W::Square), 1, k * 0.07f);
    } else if (v == 4) {   // overheat warning: two quick high beeps
        Synth::add(out, s.tone(0.08f, Synth::constant(FREQ[v]), Synth::constant(0.8f), W::Square));
        Synth::add(out, s.tone(0.08f, Synth::constant(FREQ[v]), Synth::constant(0.8f), W::Square), 1, 0.12f);
    } else {
        // Variants 2 and 3 are short square blips; 0 and 1 are longer sine tones.
        out = s.tone(v >= 2 ? 0.05f : 0.12f, Synth::constant(FREQ[v]), Synth::attackDecay(0.05f, 1), v >= 2 ? W::Square : W::Sine);
    }
    return finish(out, 0.5f);
}

AudioClip SoundEffects::hiss(int)
{
    Synth s(1050);
    auto out = s.noise(1.0f, Synth::constant(7000), Synth::attackDecay(0.05f, 1.2f));
    Synth::highpass(out, 1500);
    return finish(out, 0.5f);
}

AudioClip SoundEffects::whoosh(int v)
{
    Synth s(1100 + v);
    std::vector<float> out;
    switch (v) {
    case 0:   // hyperspace engine: rising roar
        out = s.noise(3.0f, Synth::expo(200, 5000), Synth::attackDecay(0.8f, 0.5f));
        Synth::add(out, s.tone(3.0f, Synth::expo(60, 400), Synth::attackDecay(0.8f, 0.5f), W::Saw), 0.4f);
        break;
    case 1:   // ... and its stop
        out = s.noise(1.5f, Synth::expo(4000, 150), Synth::attackDecay(0.02f, 1.5f));
        Synth::add(out, s.tone(1.5f, Synth::expo(400, 50), Synth::attackDecay(0.02f, 1.5f), W::Saw), 0.4f);
        break;
    case 2: case 3:   // portal opening and closing
        // Variants 2 and 3 share one sound with the sweep reversed; the sine envelope swells and
        // dies over the 1.5 length.
        out = s.tone(1.5f, v == 2 ? Synth::expo(150, 900) : Synth::expo(900, 150),
                     [](float t) { return std::sin(t * PI); }, W::Triangle);
        Synth::add(out, s.noise(1.5f, Synth::constant(2000), [](float t) { return std::sin(t * PI) * 0.5f; }), 0.5f);
        Synth::echo(out, 0.11f, 0.4f);
        break;
    case 4:   // skid
        out = s.noise(0.6f, Synth::constant(2500), Synth::attackDecay(0.05f, 1));
        Synth::add(out, s.tone(0.6f, Synth::line(700, 500), Synth::attackDecay(0.05f, 1), W::Saw), 0.3f);
        break;
    case 5:   // slide whistle down
        out = s.tone(0.9f, Synth::expo(2000, 300), Synth::attackDecay(0.05f, 0.7f), W::Sine);
        break;
    default:   // supernova blast
        out = s.noise(3.5f, Synth::expo(3000, 60), Synth::attackDecay(0.01f, 1.5f));
        Synth::add(out, s.tone(3.0f, Synth::expo(70, 25), Synth::attackDecay(0.02f, 1.2f)), 0.8f);
        Synth::echo(out, 0.15f, 0.3f);
        break;
    }
    return finish(out, 0.85f);
}

AudioClip SoundEffects::launch(int v)
{
    Synth s(1150 + v);
    std::vector<float> out;
    switch (v) {
    case 0:   // satellite installed: a clamp and a chime
        out = s.clang(0.3f, 500, {1.0f, 2.7f}, 12);
        Synth::add(out, s.tone(0.3f, Synth::constant(1320), Synth::attackDecay(0.05f, 1.5f)), 0.5f, 0.1f);
        break;
    case 1: case 2:   // microgun spin up and down
        // Variants 1 and 2 are the same sweep run up or down at a flat level.
        out = s.tone(0.75f, v == 1 ? Synth::expo(60, 400) : Synth::expo(400, 60), Synth::constant(0.7f), W::Saw);
        break;
    case 3:   // rocket launch
        out = s.noise(1.0f, Synth::expo(800, 3000), Synth::attackDecay(0.1f, 1.2f));
        break;
    case 4: case 5:   // flame and flu gun bursts
        // Variant 4 is the brighter burst, cutoff 1500 against 700.
        out = s.noise(0.4f, Synth::constant(v == 4 ? 1500.0f : 700.0f), Synth::attackDecay(0.05f, 1.5f));
        break;
    case 6:   // glop
        out = s.tone(0.3f, [](float t) { return 150 + 250 * std::sin(t * PI); }, Synth::attackDecay(0.1f, 1.5f));
        break;
    case 7:   // missile launch
        out = s.noise(1.2f, Synth::expo(500, 4000), Synth::attackDecay(0.05f, 1.5f));
        Synth::add(out, s.tone(0.8f, Synth::expo(200, 800), Synth::attackDecay(0.05f, 1.5f), W::Saw), 0.4f);
        break;
    case 8:   // super mine: a deep charge
        out = s.tone(1.0f, Synth::expo(80, 200), Synth::attackDecay(0.6f, 1), W::Saw);
        Synth::add(out, s.noise(1.0f, Synth::constant(400), Synth::attackDecay(0.5f, 1)), 0.5f);
        break;
    default:   // cannon fire
        out = s.noise(1.5f, Synth::expo(1500, 80), Synth::attackDecay(0.005f, 2));
        // A long low boom under the noise, then an echo for the cannon's tail.
        Synth::add(out, s.tone(1.2f, Synth::expo(70, 30), Synth::attackDecay(0.005f, 1.5f)), 0.9f);
        Synth::echo(out, 0.2f, 0.3f);
        break;
    }
    return finish(out, 0.8f);
}
