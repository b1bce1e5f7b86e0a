/*
 * Builds procedural music clips from a compact Style description. Each public piece fills a Style
 * and hands it to render. render places pad, bass, lead and drum notes bar by bar into a growing
 * stereo buffer through Stereo::add, optionally folds the tail for looping, and normalises the
 * result to a 0.7 peak. Randomness comes from Synth and Noise objects seeded from the Style, so a
 * given Style yields the same samples as long as the order of random draws inside render stays the
 * same.
 */
#include "MusicComposer.h"
#include "Noise.h"
#include "Synth.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float TAU = 6.2831853f;
// Sample rate in hertz for every clip; it is also used to turn note start times into sample
// indices.
constexpr int RATE = 22050;

struct Chord {
    int root;     // semitones from A (440 Hz)
    bool minor;
};

struct Style {
    float bpm;
    std::vector<Chord> bars;   // one chord per bar of four beats
    int rootOctave;            // bass octave shift
    float leadGain, padGain, bassGain, drumGain;
    int drumPattern;           // 0 none, 1 rock, 2 driving, 3 march
    Synth::Wave lead;
    // Seeds the Synth directly and the melody Noise as seed + 7.
    unsigned seed;
    bool bLoop;
};

// Equal temperament relative to A 440. A root of 3 gives about 523 Hz, and 3 - 24 (bass at
// rootOctave 2) gives about 131 Hz.
float noteHz(float semitone) { return 440.0f * std::pow(2.0f, semitone / 12.0f); }

struct Stereo {
    std::vector<float> left, right;
    // Mixes s into both channels from at seconds, truncated to a sample, and zero-extends both
    // channels as needed so overlapping notes sum. The gains are equal-power: pan 0 puts gain
    // times about 0.707 on each side, and pan -1 puts all of it on the left. For pan between -1
    // and 1, l squared plus r squared equals gain squared.
    void add(const std::vector<float>& s, float at, float gain, float pan)
    {
        size_t start = static_cast<size_t>(at * RATE);
        size_t need = start + s.size();
        if (left.size() < need) {
            left.resize(need, 0.0f);
            right.resize(need, 0.0f);
        }
        float l = gain * std::sqrt(0.5f * (1 - pan)), r = gain * std::sqrt(0.5f * (1 + pan));
        for (size_t i = 0; i < s.size(); ++i) {
            left[start + i] += s[i] * l;
            right[start + i] += s[i] * r;
        }
    }
};

std::vector<float> instrument(Synth& syn, Synth::Wave wave, float hz, float seconds, float attack, float power)
{
    return syn.tone(seconds, Synth::constant(hz), Synth::attackDecay(attack, power), wave);
}

std::vector<float> kick(Synth& syn) { return syn.tone(0.25f, Synth::expo(140, 45), Synth::attackDecay(0.01f, 2)); }

std::vector<float> snare(Synth& syn)
{
    auto s = syn.noise(0.18f, Synth::constant(5000), Synth::attackDecay(0.01f, 2));
    Synth::add(s, syn.tone(0.1f, Synth::expo(220, 160), Synth::attackDecay(0.01f, 2)), 0.5f);
    return s;
}

std::vector<float> hat(Synth& syn)
{
    auto s = syn.noise(0.05f, Synth::constant(9000), Synth::expo(1, 0.05f));
    Synth::highpass(s, 5000);
    return s;
}

AudioClip render(const Style& st)
{
    Synth syn(st.seed);
    Noise rnd(st.seed + 7);
    Stereo out;
    // Example: 120 bpm gives a 0.5 s beat and a 2 s bar.
    float beat = 60.0f / st.bpm, bar = beat * 4;
    // Builds a triad above the root: a major third (4 semitones) or minor third (3), plus the
    // fifth (7).
    auto tones = [](const Chord& c) {
        return std::vector<int>{c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    };
    // Cache percussion so every hit of a kind is identical.
    auto k = kick(syn), sn = snare(syn), h = hat(syn);
    // Carries over from bar to bar, so a stepped lead note continues from the previous bar's last
    // note.
    int lastNote = 0;
    for (size_t b = 0; b < st.bars.size(); ++b) {
        const Chord& ch = st.bars[b];
        float t0 = b * bar;
        auto chord = tones(ch);
        // Pad: the chord held over the bar.
        for (int n : chord)
            out.add(instrument(syn, Synth::Wave::Triangle, noteHz(n), bar * 1.05f, 0.25f, 0.6f), t0, st.padGain, 0.0f);
        // Bass: root on the beats, fifth on the off-beats of the second half.
        for (int q = 0; q < 4; ++q) {
            // Only beat index 3 takes the fifth; the other beats take the root. Both are shifted
            // down rootOctave octaves.
            int n = (q == 3 ? chord[2] : chord[0]) - 12 * st.rootOctave;
            out.add(instrument(syn, Synth::Wave::Saw, noteHz(n), beat * 0.9f, 0.02f, 1.5f), t0 + q * beat, st.bassGain, -0.2f);
        }
        // Lead: eighth notes stepping over chord and scale tones.
        for (int e = 0; e < 8; ++e) {
            // About 30% of eighths are rests. The draws happen in a fixed order, and because of
            // short-circuiting the step draw happens only on odd eighths, so reordering these
            // tests changes every later note.
            if (rnd.next() < 0.3f)
                continue;
            int pick = chord[rnd.below(3)] + 12;
            if (e % 2 == 1 && rnd.next() < 0.5f)
                pick = lastNote + (rnd.next() < 0.5f ? 2 : -1);
            lastNote = pick;
            // A quarter of the notes last a full beat and so overlap the next eighth.
            float len = beat * (rnd.next() < 0.25f ? 1.0f : 0.5f);
            out.add(instrument(syn, st.lead, noteHz(pick), len, 0.03f, 1.2f), t0 + e * beat * 0.5f, st.leadGain, 0.25f);
        }
        // Drums.
        for (int q = 0; q < 8 && st.drumPattern; ++q) {
            float t = t0 + q * beat * 0.5f;
            bool down = q % 2 == 0;
            if (st.drumPattern == 3) {   // march: snare rolls on every eighth, kick on 1 and 3
                if (q % 4 == 0)
                    out.add(k, t, st.drumGain, 0);
                out.add(sn, t, st.drumGain * (down ? 0.6f : 0.35f), 0.1f);
                continue;
            }
            // Pattern 1 kicks on beats 1 and 3 (eighths 0 and 4); pattern 2 kicks on every beat.
            // The snare falls on eighths 2 and 6, which are beats 2 and 4, and the hat plays on
            // every eighth.
            if (down && (q % 4 == 0 || st.drumPattern == 2))
                out.add(k, t, st.drumGain, 0);
            if (q % 4 == 2)
                out.add(sn, t, st.drumGain * 0.8f, 0.1f);
            out.add(h, t, st.drumGain * 0.3f, 0.4f);
        }
    }
    // The nominal length counts whole bars only. Pad notes last 1.05 bars, and the final notes
    // ring past this length.
    size_t length = static_cast<size_t>(st.bars.size() * bar * RATE);
    if (st.bLoop) {
        // Fold whatever rings past the end back over the start.
        for (size_t i = length; i < out.left.size(); ++i) {
            // Example: a sample 100 frames past the end is added to frame 100, so sound ringing
            // past the end plays again at the start of the next loop. Non-looping clips keep their
            // tail and run longer than their bars.
            out.left[i - length] += out.left[i];
            out.right[i - length] += out.right[i];
        }
        out.left.resize(length);
        out.right.resize(length);
    }
    AudioClip c;
    c.rate = RATE;
    c.channels = 2;
    c.bLoop = st.bLoop;
    // Starting above zero keeps the division finite for a silent clip; after scaling, the loudest
    // sample of either channel is 0.7.
    float peak = 1e-6f;
    for (size_t i = 0; i < out.left.size(); ++i)
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    // Samples are interleaved, left then right.
    c.samples.resize(out.left.size() * 2);
    for (size_t i = 0; i < out.left.size(); ++i) {
        c.samples[2 * i] = out.left[i] * 0.7f / peak;
        c.samples[2 * i + 1] = out.right[i] * 0.7f / peak;
    }
    return c;
}

// Concatenates the chord list repeats times; zero repeats give no bars and an empty clip.
std::vector<Chord> progression(std::initializer_list<Chord> chords, int repeats)
{
    std::vector<Chord> out;
    for (int r = 0; r < repeats; ++r)
        out.insert(out.end(), chords.begin(), chords.end());
    return out;
}
}

// The Style fields follow declaration order: bpm, bars, rootOctave, then lead, pad, bass and drum
// gains, drumPattern, lead wave, seed and loop flag.
AudioClip MusicComposer::theme(int)
{
    // C - G - A minor - F, twice, heroic.
    return render({132, progression({{3, false}, {-2, false}, {0, true}, {-4, false}}, 2), 2, 0.5f, 0.25f, 0.45f, 0.5f, 1,
                   Synth::Wave::Square, 11, true});
}

AudioClip MusicComposer::boss(int)
{
    return render({150, progression({{0, true}, {0, true}, {-4, false}, {-2, false}}, 2), 2, 0.45f, 0.2f, 0.55f, 0.6f, 2,
                   Synth::Wave::Saw, 12, true});
}

AudioClip MusicComposer::eggCannon(int)
{
    return render({100, progression({{-7, true}, {-7, true}, {-6, false}, {-8, false}}, 2), 2, 0.4f, 0.3f, 0.6f, 0.55f, 3,
                   Synth::Wave::Saw, 13, true});
}

AudioClip MusicComposer::ingame(int v)
{
    static const std::vector<std::vector<Chord>> PROGRESSIONS = {
        {{3, false}, {-4, false}, {-2, false}, {3, false}},
        {{0, true}, {-4, false}, {-7, false}, {-2, false}},
        {{-4, false}, {1, false}, {-2, true}, {3, false}},
    };
    // v selects one of three progressions, and each step in v also adds 8 bpm, so v = 2 plays at
    // 136 bpm; only v = 1 uses a triangle lead.
    const auto& p = PROGRESSIONS[v % 3];
    std::vector<Chord> bars;
    for (int r = 0; r < 2; ++r)
        bars.insert(bars.end(), p.begin(), p.end());
    return render({120.0f + v * 8, bars, 2, 0.45f, 0.25f, 0.45f, 0.45f, 1, v == 1 ? Synth::Wave::Triangle : Synth::Wave::Square,
                   20u + static_cast<unsigned>(v), true});
}

AudioClip MusicComposer::majorWin(int)
{
    return render({140, progression({{3, false}, {-4, false}, {-2, false}, {3, false}}, 2), 2, 0.55f, 0.3f, 0.4f, 0.45f, 1,
                   Synth::Wave::Square, 30, true});
}

AudioClip MusicComposer::sting(int v)
{
    // Stings do not loop and have no drums. Case 3 drops the bass a further octave, and the
    // default case has a silent lead but still makes the same random draws.
    switch (v) {
    case 0: return render({140, {{3, false}, {-2, false}}, 2, 0.6f, 0.3f, 0.4f, 0.3f, 0, Synth::Wave::Square, 40, false});
    case 1: return render({110, {{3, false}, {0, true}}, 2, 0.5f, 0.3f, 0.4f, 0.0f, 0, Synth::Wave::Triangle, 41, false});
    case 2: return render({70, {{0, true}, {-4, false}, {-5, true}}, 2, 0.5f, 0.35f, 0.5f, 0.0f, 0, Synth::Wave::Triangle, 42, false});
    case 3: return render({80, {{-7, true}, {-6, false}}, 3, 0.2f, 0.5f, 0.6f, 0.0f, 0, Synth::Wave::Saw, 43, false});
    default: return render({60, {{3, false}, {-4, false}}, 1, 0.0f, 0.8f, 0.3f, 0.0f, 0, Synth::Wave::Sine, 44, false});
    }
}
