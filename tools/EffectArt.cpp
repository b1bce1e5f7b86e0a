/*
 * Draws the effect sprites. Each public function adds one or more frames to a sprite sheet and
 * hands each frame a callback that draws into a canvas in pen coordinates with y up. Callbacks
 * receive an index k and the frame size. Animated sets such as smoke and explosion turn k into a
 * time t from 0 to 1, while colour sets use k to pick a table entry. Pictures are built from shape
 * fills with per-point paint functions, from whole-cell paintAll strips, and from the shared
 * ArtKit and Noise helpers.
 */
#include "EffectArt.h"
#include "ArtKit.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// A glow with rays: the picture is sampled on a disc, so it stays round.
void corona(Canvas& c, float radius, int rays, float rayStrength, unsigned seed)
{
    // Noise is sampled on a circle of radius 4 around (8, 8), driven by the angle alone, so it
    // varies only with direction and joins up across the ±π seam. The ray term |cos(a·rays/2)|^8
    // has one peak per ray around a full turn, so rays 16 gives 16 spokes.
    c.fill(Shapes::circle(0, 0, radius), [=](float x, float y) {
        float d = std::hypot(x, y) / radius;
        float a = std::atan2(y, x);
        float ray = std::pow(std::fabs(std::cos(a * rays * 0.5f)), 8.0f) * rayStrength;
        float n = Noise::value(std::cos(a) * 4 + 8, std::sin(a) * 4 + 8, seed);
        // The core falls as exp(-5d²), about 0.29 at half radius, and the rays fade linearly
        // toward the rim.
        float glow = std::exp(-d * d * 5.0f) + ray * (0.4f + 0.6f * n) * std::max(0.0f, 1.0f - d);
        Rgba col = mix(ArtKit::WHITE, rgb(0xFFF0C0), d);
        // Alpha is also ramped to zero over the outer quarter of the disc, so the rim has no hard
        // edge.
        return withAlpha(col, std::clamp(glow, 0.0f, 1.0f) * std::clamp((1.0f - d) * 4, 0.0f, 1.0f));
    }, radius + 1);
}

// A strip that tiles in u: the profile across v, constant along u unless a pattern is given.
void ringStrip(Canvas& c, int w, int h, const Rgba& colour, float edgeSharpness)
{
    float hh = h * 0.5f;
    c.paintAll([=](float x, float y) {
        float v = (hh - y) / (2 * hh);   // 0 at the top (leading edge), 1 at the bottom
        // Fades in over the top twelfth, then falls as (1 - v)^edgeSharpness: with sharpness 1.5
        // at v 0.5, a is about 0.35.
        float a = std::pow(1.0f - v, edgeSharpness) * std::clamp(v * 12.0f, 0.0f, 1.0f);
        // Four wobble cycles per width w, so the strip joins up when u wraps.
        float wobble = 0.85f + 0.15f * std::sin(x * 2 * PI / w * 4);
        // mix clamps its weight, so the bottom third is pure colour.
        return withAlpha(mix(ArtKit::WHITE, colour, v * 1.5f), std::clamp(a * wobble, 0.0f, 1.0f));
    });
}

void debrisShape(Canvas& c, const Shape& s, const Rgba& colour, float bound)
{
    ArtKit::solid(c, s, Paints::solid(colour), bound, 1.0f);
}
}

void EffectArt::circleBlur(SpriteSheet& s)
{
    s.addFrame(64, 64, [](Canvas& c, int, int, int) {
        // Frame 0 is a soft disc whose alpha runs as (1 - d)^1.5, from 1 at the centre to 0 at
        // radius 31.
        c.fill(Shapes::circle(0, 0, 31), [](float x, float y) {
            float d = std::hypot(x, y) / 31;
            return withAlpha(ArtKit::WHITE, std::pow(std::max(0.0f, 1 - d), 1.5f));
        }, 32);
    });
    s.addFrame(64, 64, [](Canvas& c, int, int, int) {
        c.fill(Shapes::circle(0, 0, 31), [](float x, float y) {
            float d = std::hypot(x, y) / 31;
            // Frame 1 is a Gaussian ring peaking at d 0.7, about 22 px out.
            return withAlpha(ArtKit::WHITE, std::exp(-std::pow((d - 0.7f) / 0.18f, 2.0f)));
        }, 32);
    });
}

void EffectArt::smoke(SpriteSheet& s)
{
    s.addFrames(8, 64, 64, [](Canvas& c, int k, int, int) {
        // Eight frames with t from 0 to 1. The radius grows from 14 to 28 while alpha drops to a
        // quarter, and the noise field drifts by t·2 in y so the puffs change between frames.
        float t = k / 7.0f;
        float r = 14 + 14 * t;
        c.fill(Shapes::circle(0, 0, r + 4), [=](float x, float y) {
            float n = Noise::fbm(x / 9 + 3, y / 9 + 3 + t * 2, 77, 4);
            float d = std::hypot(x, y) / r;
            float a = std::clamp((1.2f - d) * 1.5f, 0.0f, 1.0f) * (0.4f + 0.8f * n) * (1.0f - 0.75f * t);
            return withAlpha(shade(rgb(0xB0B0B8), 0.8f + 0.4f * n), std::clamp(a, 0.0f, 1.0f));
        }, 32);
    });
}

void EffectArt::explosion(SpriteSheet& s)
{
    s.addFrames(8, 64, 64, [](Canvas& c, int k, int, int) {
        float t = k / 7.0f;
        float r = 12 + 18 * t;
        c.fill(Shapes::circle(0, 0, r + 4), [=](float x, float y) {
            float n = Noise::fbm(x / 8 + 5, y / 8 + 5 - t * 3, 31, 4);
            float d = std::hypot(x, y) / r;
            // Heat falls with distance, with time and where noise is low; by frame 7 it has lost
            // 0.9.
            float heat = std::clamp(1.2f - d - t * 0.9f + (n - 0.5f) * 0.8f, 0.0f, 1.0f);
            // Three-piece ramp in which each third of heat is stretched to 0..1 by the factor 3:
            // heat 0.8 lies in the top piece, 0.42 of the way along.
            Rgba col = heat > 0.66f ? mix(rgb(0xFFD040), ArtKit::WHITE, (heat - 0.66f) * 3)
                       : heat > 0.33f ? mix(rgb(0xE04010), rgb(0xFFD040), (heat - 0.33f) * 3)
                                      : mix(rgb(0x302820), rgb(0xE04010), heat * 3);
            // Alpha shrinks with t², so the last frame keeps 0.4 of it.
            float a = std::clamp((1.15f - d) * 2.0f, 0.0f, 1.0f) * (0.5f + 0.6f * n) * (1.0f - 0.6f * t * t);
            return withAlpha(col, std::clamp(a, 0.0f, 1.0f));
        }, 32);
    });
}

void EffectArt::corona1(SpriteSheet& s)
{
    // Sixteen strong rays with noise seed 11; corona2 uses ten weaker rays and seed 23.
    s.addFrame(256, 256, [](Canvas& c, int, int, int) { corona(c, 127, 16, 0.9f, 11); });
}

void EffectArt::corona2(SpriteSheet& s)
{
    s.addFrame(256, 256, [](Canvas& c, int, int, int) { corona(c, 127, 10, 0.4f, 23); });
}

void EffectArt::lightShard(SpriteSheet& s)
{
    // The ray starts at the origin and reaches to the right.
    s.addFrame(128, 32, [](Canvas& c, int, int, int) {
        c.paintAll([](float x, float y) {
            // along runs from 0 to 1 as x goes from -64 to 64. The half-width narrows from 16 to
            // about 3 px and alpha falls as (1 - along)^0.7, so at x 0 the ray is 9.6 px
            // half-wide.
            float along = (x + 64) / 128;
            float across = std::fabs(y) / (16 * (1 - along * 0.8f));
            float a = std::max(0.0f, 1 - across) * std::pow(1 - along, 0.7f);
            return withAlpha(ArtKit::WHITE, std::clamp(a, 0.0f, 1.0f));
        });
    }, 64, 0);
}

void EffectArt::ringA(SpriteSheet& s)
{
    static const uint32_t PLAYER[4] = {0xFF00FF, 0x80FF00, 0xFF8000, 0x0080FF};
    // Four frames, each taking its colour from PLAYER[k].
    for (int i = 0; i < 4; ++i)
        s.addFrame(128, 16, [](Canvas& c, int k, int w, int h) {
            float hh = h * 0.5f;
            c.paintAll([=](float x, float y) {
                // Brightest along y 0 and gone at the top and bottom edges. The pulse makes two
                // cycles per width, so the strip still tiles.
                float v = std::fabs(y) / hh;
                float pulse = 0.7f + 0.3f * std::sin(x * 2 * PI / w * 2);
                float a = std::pow(std::max(0.0f, 1 - v), 1.5f) * pulse;
                return withAlpha(mix(ArtKit::WHITE, rgb(PLAYER[k]), v * 1.4f), std::clamp(a, 0.0f, 1.0f));
            });
        });
}

void EffectArt::ringB(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) { ringStrip(c, w, h, rgb(0xC0E0FF), 1.5f); });
}

void EffectArt::ringC(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) {
        float hh = h * 0.5f;
        c.paintAll([=](float x, float y) {
            float v = (hh - y) / (2 * hh);
            float n = Noise::fbm((x + w * 0.5f) * 8.0f / w, y / 6.0f, 5, 3, 8);
            // The same fade-in-then-fall profile as ringStrip, with a fade-in over the top tenth
            // and noise varying both alpha and colour.
            float a = std::pow(1 - v, 1.2f) * std::clamp(v * 10, 0.0f, 1.0f) * (0.6f + 0.6f * n);
            return withAlpha(mix(ArtKit::WHITE, rgb(0xFFC080), v + n * 0.3f), std::clamp(a, 0.0f, 1.0f));
        });
    });
}

void EffectArt::glint(SpriteSheet& s)
{
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        c.fill(Shapes::circle(0, 0, 15), [](float x, float y) {
            float ax = std::fabs(x), ay = std::fabs(y);
            // Two Gaussian bars along the axes, each tapering linearly to zero 16 px from the
            // centre, plus a small round core. The sum is clamped.
            float cross = std::max(std::exp(-ay * ay / 2.0f) * (1 - ax / 16), std::exp(-ax * ax / 2.0f) * (1 - ay / 16));
            float core = std::exp(-(x * x + y * y) / 10.0f);
            return withAlpha(ArtKit::WHITE, std::clamp(cross + core, 0.0f, 1.0f));
        }, 16);
    });
}

void EffectArt::warningStrip(SpriteSheet& s)
{
    s.addFrame(256, 32, [](Canvas& c, int, int, int) {
        c.paintAll([](float x, float y) {
            float hh = 16;
            // A solid band 3 px deep along the top and bottom edges.
            if (std::fabs(y) > hh - 3)
                return rgb(0xFFFFFF, 0.9f);
            // Diagonal stripes repeat every 32 px, half light and half dark. The +512 keeps the
            // fmod argument positive; fmod of a negative value is negative and would fall below 16
            // every time.
            float stripe = std::fmod(x + y + 512.0f, 32.0f);
            return stripe < 16 ? rgb(0xFFFFFF, 0.85f) : rgb(0x202020, 0.6f);
        });
    });
}

void EffectArt::featherSpin(SpriteSheet& s)
{
    s.addFrames(8, 24, 24, [](Canvas& c, int k, int, int) {
        // Eight frames cover half a turn, from 0 to 7π/8. squeeze narrows the vane as it nears
        // 90°: frame 4 keeps 0.35 of its width.
        float a = k * PI / 8;
        float squeeze = 0.35f + 0.65f * std::fabs(std::cos(k * PI / 8));
        Shape vane = Shapes::rotate(Shapes::scale(Shapes::ellipse(0, 0, 10, 4), 1, squeeze), a);
        c.fillOutlined(vane, Paints::linear(-10, 0, ArtKit::WHITE, 10, 0, rgb(0xE0E0F0)), rgb(0x909090), 1, 12);
        // The shaft is drawn after the vane so it lies on top.
        c.fill(Shapes::rotate(Shapes::capsule(-11, 0, 9, 0, 0.6f), a), rgb(0xA0A0A0), 12);
    });
}

void EffectArt::particleVent(SpriteSheet& s)
{
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        c.fill(Shapes::circle(0, 0, 15), [](float x, float y) {
            float n = Noise::fbm(x / 5 + 2, y / 5 + 2, 91, 3);
            float d = std::hypot(x, y) / 15;
            return withAlpha(ArtKit::WHITE, std::clamp((1 - d) * (0.3f + n), 0.0f, 1.0f));
        }, 16);
    });
}

void EffectArt::sparkB(SpriteSheet& s)
{
    static const uint32_t COLOURS[3] = {0xFFF080, 0xFF8020, 0x80FF40};
    // One streak frame per table colour, chosen by k.
    for (int i = 0; i < 3; ++i)
        s.addFrame(32, 8, [](Canvas& c, int k, int w, int h) { ArtKit::streak(c, w, h, rgb(COLOURS[k]), 3); });
}

void EffectArt::particleExhaust(SpriteSheet& s)
{
    s.addFrame(16, 16, [](Canvas& c, int, int, int) { ArtKit::flare(c, 7.5f, rgb(0xFFE0C0), 0.4f); });
}

void EffectArt::energyPull(SpriteSheet& s)
{
    static const uint32_t COLOURS[3] = {0x60C0FF, 0xFF6040, 0x404040};
    for (int i = 0; i < 3; ++i)
        s.addFrame(32, 8, [](Canvas& c, int k, int w, int h) { ArtKit::streak(c, w, h, rgb(COLOURS[k]), 3); });
}

// A crackling band of energy for a strip bent along a circle: a soft blue glow
// across, a bright wavering filament along, both fading at the ends.
void EffectArt::energyArc(SpriteSheet& s)
{
    s.addFrame(128, 24, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f, hh = h * 0.5f;
        c.paintAll([=](float x, float y) {
            // Alpha ramps up over 24 px from each end of the strip.
            float ends = std::clamp((hw - std::fabs(x)) / 24.0f, 0.0f, 1.0f);
            float glow = std::max(0.0f, 1.0f - std::fabs(y) / hh);
            // The filament centre wanders along two summed sines; at x 0 it sits about 1.26 px up.
            float wave = 3.0f * std::sin(x * 0.21f) + 1.5f * std::sin(x * 0.57f + 1.0f);
            // The filament is 1.8 px half-wide and whitens the colour where it lies.
            float filament = std::clamp(1.0f - std::fabs(y - wave) / 1.8f, 0.0f, 1.0f);
            Rgba colour = mix(rgb(0x3070FF), rgb(0xF0F8FF), filament);
            return withAlpha(colour, ends * std::clamp(glow * glow * 0.8f + filament, 0.0f, 1.0f));
        });
    });
}

void EffectArt::spark(SpriteSheet& s)
{
    s.addFrame(32, 8, [](Canvas& c, int, int w, int h) { ArtKit::streak(c, w, h, ArtKit::WHITE, 3); });
    s.addFrame(32, 8, [](Canvas& c, int, int w, int h) { ArtKit::streak(c, w, h, rgb(0xFFF0A0), 3); });
}

void EffectArt::warningBeam(SpriteSheet& s)
{
    // 0: a dashed beam that scrolls along u; 1: a cone's soft fill.
    s.addFrame(128, 16, [](Canvas& c, int, int, int) {
        c.paintAll([](float x, float y) {
            // Out of every 32 px, 20 are full and 12 are at a quarter.
            float dash = std::fmod(x + 64.0f, 32.0f) < 20 ? 1.0f : 0.25f;
            float a = std::max(0.0f, 1 - std::fabs(y) / 8) * dash;
            return withAlpha(mix(ArtKit::WHITE, rgb(0xFFFFFF), 0), a);
        });
    });
    s.addFrame(128, 32, [](Canvas& c, int, int, int) {
        c.paintAll([](float, float y) {
            float v = std::fabs(y) / 16;
            // A soft fill of 0.35 at the centre that fades quadratically, plus an extra 0.5 in the
            // outer 15% on each side, about 2.4 px: at v 0.9, alpha is about 0.57.
            return withAlpha(ArtKit::WHITE, 0.35f * (1 - v * v) + (v > 0.85f ? 0.5f : 0.0f));
        });
    });
}

void EffectArt::flareBig(SpriteSheet& s)
{
    s.addFrame(128, 128, [](Canvas& c, int, int, int) { ArtKit::flare(c, 63, rgb(0xFFFFFF), 0.3f); });
}

void EffectArt::flareSmall(SpriteSheet& s)
{
    // Three variants: a plain flare, a flare with a four-point star, and a flare with a thin
    // cross.
    s.addFrame(32, 32, [](Canvas& c, int, int, int) { ArtKit::flare(c, 15, ArtKit::WHITE, 0.35f); });
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        ArtKit::flare(c, 10, ArtKit::WHITE, 0.35f);
        c.fill(Shapes::star(0, 0, 15, 3, 4), [](float x, float y) {
            return withAlpha(ArtKit::WHITE, std::max(0.0f, 1 - std::hypot(x, y) / 15));
        }, 16);
    });
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        ArtKit::flare(c, 9, ArtKit::WHITE, 0.4f);
        c.fill(Shapes::unite(Shapes::box(0, 0, 15, 1.2f), Shapes::box(0, 0, 1.2f, 15)), [](float x, float y) {
            return withAlpha(ArtKit::WHITE, std::max(0.0f, 1 - std::hypot(x, y) / 15));
        }, 16);
    });
}

void EffectArt::flare4(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i) {
        // A 32 px frame and a 64 px frame, with r of 15 and 31.
        int size = i ? 64 : 32;
        s.addFrame(size, size, [](Canvas& c, int, int w, int) {
            float r = w * 0.5f - 1;
            ArtKit::flare(c, r * 0.6f, rgb(0xE0C0FF), 0.3f);
            // A four-point star turned by π/4, fading linearly toward its tips.
            c.fill(Shapes::star(0, 0, r, r * 0.12f, 4, PI / 4), [r](float x, float y) {
                return withAlpha(ArtKit::WHITE, std::max(0.0f, 1 - std::hypot(x, y) / r));
            }, r + 1);
        });
    }
}

void EffectArt::flareMy(SpriteSheet& s)
{
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        ArtKit::flare(c, 15, rgb(0xFFFFC0), 0.3f);
        c.fill(Shapes::star(0, 0, 15, 5, 6), [](float x, float y) {
            return withAlpha(ArtKit::WHITE, 0.8f * std::max(0.0f, 1 - std::hypot(x, y) / 15));
        }, 16);
    });
    s.addFrame(64, 32, [](Canvas& c, int, int, int) {
        c.fill(Shapes::ellipse(0, 0, 31, 12), [](float x, float y) {
            float d = std::hypot(x / 31, y / 12);
            return withAlpha(mix(ArtKit::WHITE, rgb(0xFFE0A0), d), std::pow(std::max(0.0f, 1 - d), 1.3f));
        }, 32);
    });
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        c.fill(Shapes::star(0, 0, 15, 4, 5), [](float x, float y) {
            // Alpha starts at 1.2 and blend clamps it to 1, so the star is solid within 3 px of
            // the centre.
            return withAlpha(ArtKit::WHITE, std::max(0.0f, 1.2f - std::hypot(x, y) / 15));
        }, 16);
    });
}

void EffectArt::debrisPanel(SpriteSheet& s)
{
    s.addFrame(24, 16, [](Canvas& c, int, int, int) {
        Shape p = Shapes::polygon({{-10, 6}, {9, 7}, {11, -2}, {3, -7}, {-9, -5}});
        debrisShape(c, p, ArtKit::STEEL, 12);
        c.fill(Shapes::circle(-6, 3, 1.2f), ArtKit::STEEL_DARK, 12);
        c.fill(Shapes::circle(6, 3, 1.2f), ArtKit::STEEL_DARK, 12);
    });
}

void EffectArt::debrisScrew(SpriteSheet& s)
{
    s.addFrame(14, 8, [](Canvas& c, int, int, int) {
        debrisShape(c, Shapes::box(2, 0, 4, 1.5f), ArtKit::STEEL, 8);
        debrisShape(c, Shapes::box(-4, 0, 1.5f, 3), ArtKit::STEEL, 8);
    });
}

void EffectArt::debrisNut(SpriteSheet& s)
{
    s.addFrame(12, 12, [](Canvas& c, int, int, int) {
        std::vector<Point> hex;
        // Hexagon corners sit 5 px out at 60° steps, and a 1.8 px hole is cut through the middle.
        for (int i = 0; i < 6; ++i)
            hex.push_back({5 * std::cos(i * PI / 3), 5 * std::sin(i * PI / 3)});
        debrisShape(c, Shapes::subtract(Shapes::polygon(hex), Shapes::circle(0, 0, 1.8f)), ArtKit::STEEL, 6);
    });
}

void EffectArt::debrisGlass(SpriteSheet& s)
{
    s.addFrame(16, 12, [](Canvas& c, int, int, int) {
        Shape g = Shapes::polygon({{-7, 4}, {6, 5}, {2, -5}});
        // A shard with a bright outline and a gradient whose alpha runs from 0.8 to 0.5 across it.
        c.fillOutlined(g, Paints::linear(-7, 4, rgb(0xE0F8FF, 0.8f), 2, -5, rgb(0x80C0E0, 0.5f)), rgb(0xFFFFFF, 0.9f), 0.8f, 8);
    });
}

void EffectArt::debrisGlass2(SpriteSheet& s)
{
    s.addFrame(10, 8, [](Canvas& c, int, int, int) {
        Shape g = Shapes::polygon({{-4, 2}, {4, 3}, {1, -3}, {-2, -2}});
        c.fillOutlined(g, Paints::solid(rgb(0xC0E8FF, 0.7f)), rgb(0xFFFFFF, 0.9f), 0.8f, 5);
    });
}

void EffectArt::debrisEggshell(SpriteSheet& s)
{
    s.addFrame(16, 12, [](Canvas& c, int, int, int) {
        // Cutting the lower ellipse out of the larger one leaves an arch of shell, and the polygon
        // adds a jagged broken rim.
        Shape shell = Shapes::subtract(Shapes::ellipse(0, -2, 7, 6), Shapes::ellipse(0, -5, 6, 5));
        shell = Shapes::unite(shell, Shapes::polygon({{-6, 0}, {-3, 3}, {0, 1}, {3, 4}, {6, 0}, {0, -1}}));
        ArtKit::solid(c, shell, Paints::solid(rgb(0xF4ECD8)), 8, 1.0f, rgb(0x806850));
    });
}
