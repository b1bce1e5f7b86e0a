/*
 * Builds weapon, ship and projectile textures: each public method adds frames to a SpriteSheet
 * together with a painter lambda that SpriteSheet::render later calls, once per frame, with the
 * pen origin at the frame centre. The painter picks its variant from the frame index k, so lambdas
 * without captures read static colour tables indexed by k, and the frames must be added in table
 * order. The unnamed helpers draw the two ships at any roll and turn, pulsing enemy bolts,
 * satellite bodies, ammunition gauges and beam strips that tile along x. Noise seeds are fixed, so
 * the pictures come out the same on every run.
 */
#include "WeaponArt.h"
#include "ArtKit.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// A ship outline given nose along +x: scaled, squashed across by the roll
// (cy = cos roll) and turned.
Shape rolled(std::vector<Point> pts, float scale, float cy, float turn)
{
    for (auto& p : pts) {
        // Squashing y by cos roll narrows the span across the nose: at roll 0.9, cy is 0.62 and a
        // wing tip at y 18 with scale 1.2 lands at about 13.4 before turning.
        float x = p.x * scale, y = p.y * scale * cy;
        // Counter-clockwise rotation by turn about the origin.
        p = {x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)};
    }
    return Shapes::polygon(pts);
}

// Top view of the classic fighter, nose along +x, rolled by roll radians
// (positive rolls the right wing, the -y side, down) and turned by turn.
void fighter(Canvas& c, float roll, float turn, float scale = 1.0f)
{
    float cy = std::cos(roll);
    auto place = [=](std::vector<Point> pts) { return rolled(std::move(pts), scale, cy, turn); };
    // lightTop shades the +y wing and lightBottom the -y wing: at roll 0.9, sin is 0.78, giving
    // 1.27 and 0.73.
    float lightTop = 1.0f + 0.35f * std::sin(roll), lightBottom = 1.0f - 0.35f * std::sin(roll);
    Rgba hull = rgb(0xD8DEE8), wing = rgb(0x5078C0), stripe = rgb(0xE04040);
    // Wings (the raised one catches more light).
    c.fillOutlined(place({{4, 3}, {-10, 18}, {-16, 18}, {-12, 3}}), Paints::solid(shade(wing, lightTop)), ArtKit::INK, 1.2f, 30);
    c.fillOutlined(place({{4, -3}, {-10, -18}, {-16, -18}, {-12, -3}}), Paints::solid(shade(wing, lightBottom)), ArtKit::INK, 1.2f, 30);
    // Wing tips.
    c.fill(place({{-10, 16}, {-16, 16}, {-16, 18}, {-10, 18}}), stripe, 30);
    c.fill(place({{-10, -16}, {-16, -16}, {-16, -18}, {-10, -18}}), stripe, 30);
    // Fuselage.
    Shape body = place({{21, 0}, {12, 4}, {-14, 5}, {-18, 3}, {-18, -3}, {-14, -5}, {12, -4}});
    c.fillOutlined(body, Paints::bevel(body, Paints::linear(0, 6, shade(hull, 1.1f), 0, -6, shade(hull, 0.7f)), 3),
                   ArtKit::INK, 1.2f, 30);
    // Canopy, moving towards the raised side as the ship rolls.
    float off = -std::sin(roll) * 2.5f;
    float ccx = 6 * scale, ccy = off * scale;
    Shape canopy = Shapes::rotate(Shapes::ellipse(ccx, ccy, 5 * scale, 2.4f * scale * (0.6f + 0.4f * cy)), turn);
    c.fillOutlined(canopy, Paints::linear(ccx, 3, rgb(0xC0F0FF), ccx, -3, rgb(0x2060A0)), ArtKit::INK, 1, 30);
    // Engine glow at the tail.
    float tx = -18 * scale * std::cos(turn), ty = -18 * scale * std::sin(turn);
    ArtKit::softGlow(c, tx, ty, 3 * scale, rgb(0x80C0FF), 0.8f);
}

// The gunship of the second look: a broad hull with two engine pods.
void gunship(Canvas& c, float roll, float turn, float scale = 1.0f)
{
    float cy = std::cos(roll);
    auto place = [=](std::vector<Point> pts) { return rolled(std::move(pts), scale, cy, turn); };
    Rgba hull = rgb(0xB0A898), accent = rgb(0xFF8000);
    // side -1 and +1 draw mirrored pods; the +y pod brightens with positive roll like the
    // fighter's +y wing.
    for (int side = -1; side <= 1; side += 2) {
        float light = 1.0f + 0.3f * std::sin(roll) * side;
        Shape pod = place({{10, side * 9.0f}, {-16, side * 10.0f}, {-18, side * 16.0f}, {8, side * 16.0f}});
        c.fillOutlined(pod, Paints::solid(shade(hull, light * 0.85f)), ArtKit::INK, 1.2f, 30);
        c.fill(place({{8, side * 14.0f}, {-6, side * 14.0f}, {-6, side * 16.0f}, {8, side * 16.0f}}), accent, 30);
    }
    Shape body = place({{20, 0}, {12, 8}, {-14, 10}, {-18, 4}, {-18, -4}, {-14, -10}, {12, -8}});
    c.fillOutlined(body, Paints::bevel(body, Paints::linear(0, 8, shade(hull, 1.1f), 0, -8, shade(hull, 0.65f)), 3),
                   ArtKit::INK, 1.2f, 30);
    // The cockpit shifts across with the roll the way the fighter's canopy does.
    float off = -std::sin(roll) * 2.0f;
    Shape cockpit = Shapes::rotate(Shapes::box(4 * scale, off * scale, 5 * scale, 3 * scale * cy, 2), turn);
    c.fillOutlined(cockpit, Paints::linear(0, 3, rgb(0xFFE0A0), 0, -3, rgb(0xA05010)), ArtKit::INK, 1, 30);
    float tx = -18 * scale * std::cos(turn), ty = -18 * scale * std::sin(turn);
    ArtKit::softGlow(c, tx, ty, 4 * scale, rgb(0xFFA040), 0.8f);
}

// Enemy bolts: a bright core in a wide pulsing halo, so they stand out
// against the stars; the hit radius is 8.
void boltFrame(Canvas& c, int k, const Rgba& tint, int shape)
{
    // Over the four frames pulse is 1, 0.85, 0.7, 0.85, so the cycle returns smoothly to frame 0.
    float pulse = 0.85f + 0.15f * std::cos(k * PI / 2);
    ArtKit::softGlow(c, 0, 0, 12 * pulse, tint, 1.0f);
    ArtKit::softGlow(c, 0, 0, 7 * pulse, tint, 1.0f);
    Shape core;
    // Shape 3 and any other value fall to the diamond; the star also turns by pi/8 per frame.
    switch (shape) {
    case 0: core = Shapes::circle(0, 0, 6 * pulse); break;
    case 1: core = Shapes::ring(0, 0, 6 * pulse, 2.2f); break;
    case 2: core = Shapes::star(0, 0, 10 * pulse, 3.5f, 4, k * PI / 8); break;
    default: core = Shapes::polygon({{0, 10 * pulse}, {6, 0}, {0, -10 * pulse}, {-6, 0}}); break;
    }
    c.fillOutlined(core, Paints::radial(0, 0, 10, ArtKit::WHITE, mix(ArtKit::WHITE, tint, 0.6f)), withAlpha(shade(tint, 0.6f), 0.9f),
                   1.0f, 14);
}

void satelliteBody(Canvas& c, const Rgba& accent)
{
    // The body sits 2 left of centre, leaving the +x side of the 40-wide frames for each
    // satellite's gun.
    Shape body = Shapes::circle(-2, 0, 10);
    c.fillOutlined(body, Paints::sphere(-2, 0, 10, rgb(0xA0A8B8)), ArtKit::INK, 1.2f, 16);
    c.fill(Shapes::band(Shapes::circle(-2, 0, 6.5f), 0.8f), accent, 16);
    // Solar vanes above and below.
    c.fillOutlined(Shapes::box(-4, 13, 4, 2.5f), Paints::solid(rgb(0x3050A0)), ArtKit::INK, 1, 16);
    c.fillOutlined(Shapes::box(-4, -13, 4, 2.5f), Paints::solid(rgb(0x3050A0)), ArtKit::INK, 1, 16);
}

void gauge(Canvas& c, int k, int frames, const Rgba& colour)
{
    // Level falls evenly from full at k 0 to empty at the last frame: six frames give 1, 0.8, 0.6,
    // 0.4, 0.2, 0. frames must be above 1.
    float level = 1.0f - k / float(frames - 1);
    c.fillOutlined(Shapes::box(0, 0, 3, 11, 1.5f), Paints::solid(rgb(0x101018, 0.9f)), rgb(0xC0C0C0), 1, 12);
    // Nothing is filled at level 0; at level 1 the fill is box(0, 0, 2, 10), and both its centre
    // and its size shrink with the level.
    if (level > 0)
        c.fill(Shapes::box(0, -10 + 10 * level, 2, 10 * level), colour, 12);
}

// A beam strip that tiles in u: a core line along x with soft edges; noise
// that repeats every strip width gives texture.
void beam(Canvas& c, int w, int h, const Rgba& edge, const Rgba& core, float coreWidth, float noise, unsigned seed)
{
    float hh = h * 0.5f;
    c.paintAll([=](float x, float y) {
        // With noise 0 the fbm call is skipped and the factor below becomes exactly 1
        // (plasmaSmooth); the noise x coordinate spans 8 units across the strip width.
        float n = noise > 0 ? Noise::fbm((x + w * 0.5f) * 8.0f / w, (y + hh) * 2.0f / hh, seed, 3, 8) : 0.5f;
        float v = std::fabs(y) / hh;
        // Glow falls from 1 on the centre line to 0 at the strip's edges; noise scales it by 1 -
        // noise + 2*noise*n, which is 1 when n is 0.5.
        float glow = std::pow(std::max(0.0f, 1.0f - v), 1.6f) * (1 - noise + noise * 2 * n);
        // inner is 1 on the centre line and 0 at coreWidth/2: coreWidth 6 gives a core 3 pixels
        // either side.
        float inner = std::clamp(1.0f - std::fabs(y) / (coreWidth * 0.5f), 0.0f, 1.0f);
        return withAlpha(mix(edge, core, inner), std::clamp(glow + inner, 0.0f, 1.0f));
    });
}
}

void WeaponArt::shipClassic(SpriteSheet& s)
{
    // Nine frames roll from -0.9 to +0.9 radians in steps of 0.225, level at k 4.
    s.addFrames(9, 56, 56, [](Canvas& c, int k, int, int) { fighter(c, (k - 4) / 4.0f * 0.9f, 0, 1.2f); });
}

void WeaponArt::shipRovuzid(SpriteSheet& s)
{
    s.addFrames(9, 56, 56, [](Canvas& c, int k, int, int) { gunship(c, (k - 4) / 4.0f * 0.8f, 0, 1.2f); });
}

void WeaponArt::ship360(SpriteSheet& s)
{
    // Seventeen frames turn from -pi/2 to +pi/2 in pi/16 steps, both ends included; k 8 points the
    // nose along +x.
    s.addFrames(17, 48, 48, [](Canvas& c, int k, int, int) { fighter(c, 0, -PI / 2 + PI * k / 16, 0.95f); });
}

void WeaponArt::shipRovuzid360(SpriteSheet& s)
{
    // Thirty-two frames make a whole turn in pi/16 steps; the last is at -pi/2 + 31pi/16, so frame
    // 0 is not repeated.
    s.addFrames(32, 48, 48, [](Canvas& c, int k, int, int) { gunship(c, 0, -PI / 2 + 2 * PI * k / 32, 0.95f); });
}

// The flame points left; its base sits on the origin. Its root, under the
// ship, fades out before the frame's right edge: the ship stretches the flame
// many times in hyperspace, where a cut-off root would show as a straight edge.
void WeaponArt::exhaustFlame(SpriteSheet& s)
{
    // Four frames, one per colour; the -14, 0 adjustment is given to each.
    static const uint32_t COLOURS[4] = {0xFFFFFF, 0x60A0FF, 0xFF9030, 0x60FF60};
    constexpr float ROOT_FADE_START = 13.0f; // the root's centre, still at full strength
    constexpr float ROOT_FADE_END = 15.0f;   // a pixel inside the frame's right edge
    for (int i = 0; i < 4; ++i)
        s.addFrame(32, 16, [](Canvas& c, int k, int, int) {
            Rgba col = rgb(COLOURS[k]);
            c.fill(Shapes::taperedCapsule(13, 0, 6, -14, 0, 0.5f), [col](float x, float y) {
                // along runs from 0 at the flame's base (x 13) to 1 at its tip (x -14), where the
                // fade leaves alpha 0.1; root is 1 up to x 13 and 0 from x 15, inside the frame's
                // edge at 16.
                float along = (13 - x) / 27;
                float root = std::clamp((ROOT_FADE_END - x) / (ROOT_FADE_END - ROOT_FADE_START), 0.0f, 1.0f);
                float a = std::clamp(1.1f - along, 0.0f, 1.0f) * std::clamp(1.2f - std::fabs(y) / 6, 0.0f, 1.0f);
                return withAlpha(mix(ArtKit::WHITE, col, along * 1.5f), a * root);
            }, 16);
        }, -14, 0);
}

void WeaponArt::bulletIon(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i) {
        // Two sizes, 16x10 then 24x14; the painter scales from fw and fh.
        int w = i ? 24 : 16, h = i ? 14 : 10;
        s.addFrame(w, h, [](Canvas& c, int, int fw, int fh) {
            float rx = fw * 0.5f - 1, ry = fh * 0.5f - 1;
            ArtKit::softGlow(c, 0, 0, ry, rgb(0x40E0FF), 0.9f);
            c.fill(Shapes::ellipse(1, 0, rx * 0.75f, ry * 0.55f), Paints::radial(2, 0, rx, ArtKit::WHITE, rgb(0x80F0FF)), rx + 1);
        });
    }
}

void WeaponArt::bulletNeutron(SpriteSheet& s)
{
    for (int i = 0; i < 3; ++i) {
        // Sizes 16, 22 and 28, each core radius 0.3 of the width.
        int size = 16 + 6 * i;
        s.addFrame(size, size, [](Canvas& c, int, int w, int) {
            float r = w * 0.3f;
            ArtKit::softGlow(c, 0, 0, r * 1.2f, rgb(0x60FF40), 0.9f);
            c.fill(Shapes::circle(0, 0, r), Paints::sphere(0, 0, r, rgb(0xA0FF80), 0.8f), w * 0.5f);
        });
    }
}

void WeaponArt::bulletGatling(SpriteSheet& s)
{
    s.addFrame(64, 8, [](Canvas& c, int, int w, int h) { ArtKit::streak(c, w, h, rgb(0xFFE060), 3); });
}

void WeaponArt::bulletMachineGun(SpriteSheet& s)
{
    // Frames 0-2 blue and 3-5 orange, both sets 8, 10 and 12 high through i % 3.
    static const uint32_t COLOURS[6] = {0x80C0FF, 0x80C0FF, 0x80C0FF, 0xFF9030, 0xFF9030, 0xFF9030};
    for (int i = 0; i < 6; ++i)
        s.addFrame(96, 8 + 2 * (i % 3), [](Canvas& c, int k, int w, int h) {
            ArtKit::streak(c, w, h, rgb(COLOURS[k]), h * 0.4f);
        });
}

void WeaponArt::bulletDroppings(SpriteSheet& s)
{
    s.addFrames(4, 14, 14, [](Canvas& c, int k, int, int) {
        // sq is 1, 1.12, 1, 0.88; the ellipse's width gains what its height loses (5*sq times
        // 5/sq), so the blob wobbles with a fixed area.
        float sq = 1.0f + 0.12f * std::sin(k * PI / 2);
        c.fillOutlined(Shapes::ellipse(0, -1, 5 * sq, 5 / sq), Paints::sphere(0, -1, 5, rgb(0xF0F0E0)), rgb(0x706040), 1, 8);
        c.fill(Shapes::ellipse(1, 1, 2.5f, 2), rgb(0x806030), 8);
    });
}

void WeaponArt::bulletBolt1(SpriteSheet& s)
{
    // The four bolts share frame size and pulse, differing in tint and core shape 0 to 3.
    s.addFrames(4, 28, 28, [](Canvas& c, int k, int, int) { boltFrame(c, k, rgb(0x80B0FF), 0); });
}

void WeaponArt::bulletBolt2(SpriteSheet& s)
{
    s.addFrames(4, 28, 28, [](Canvas& c, int k, int, int) { boltFrame(c, k, rgb(0xFF90C0), 1); });
}

void WeaponArt::bulletBolt3(SpriteSheet& s)
{
    s.addFrames(4, 28, 28, [](Canvas& c, int k, int, int) { boltFrame(c, k, rgb(0xFFE8A0), 2); });
}

void WeaponArt::bulletBolt4(SpriteSheet& s)
{
    s.addFrames(4, 28, 28, [](Canvas& c, int k, int, int) { boltFrame(c, k, rgb(0xFFB0B0), 3); });
}

void WeaponArt::bulletSwarm(SpriteSheet& s)
{
    static const uint32_t COLOURS[2] = {0xC060FF, 0xFFD040};
    for (int i = 0; i < 2; ++i)
        s.addFrame(64, 12, [](Canvas& c, int k, int w, int h) {
            float hw = w * 0.5f, hh = h * 0.5f;
            c.paintAll([=](float x, float y) {
                float along = (x + hw) / (2 * hw);   // the tail (left) fades out
                // Alpha falls linearly from the centre line to 0 at the top and bottom edges.
                float a = std::max(0.0f, 1 - std::fabs(y) / hh) * along;
                return withAlpha(mix(rgb(COLOURS[k]), ArtKit::WHITE, along * 0.6f), a);
            });
        });
}

void WeaponArt::bulletFluGlop(SpriteSheet& s)
{
    s.addFrames(4, 24, 24, [](Canvas& c, int k, int, int) {
        // Over the four frames sin(k pi/3) is 0, 0.87, 0.87, 0, so sq goes 1, 1.13, 1.13, 1.
        float sq = 1.0f + 0.15f * std::sin(k * PI / 3);
        Shape blob = Shapes::unite(Shapes::ellipse(0, 0, 8 * sq, 8 / sq), Shapes::circle(-6, 3, 3 / sq));
        c.fillOutlined(blob, Paints::sphere(0, 0, 9, rgb(0x80E020)), rgb(0x204010), 1, 12);
    });
}

void WeaponArt::lightning(SpriteSheet& s)
{
    s.addFrame(256, 32, [](Canvas& c, int, int w, int) {
        // A jagged bolt that meets itself at both ends of the strip.
        auto path = [w](float x) {
            float t = (x + w * 0.5f) / w;
            float y = 0;
            for (int k = 1; k <= 4; ++k)
                y += std::sin(t * 2 * PI * (k * 2 + 1) + k) * 5.0f / k;
            return y;
        };
        c.paintAll([=](float x, float y) {
            float d = std::fabs(y - path(x));
            // A wide halo (0.7) plus a sharp core; the colour whitens near the path.
            float a = std::exp(-d * d / 18.0f) * 0.7f + std::exp(-d * d / 1.5f);
            return withAlpha(mix(rgb(0x80A0FF), ArtKit::WHITE, std::exp(-d * d / 2.0f)), std::clamp(a, 0.0f, 1.0f));
        });
    });
}

void WeaponArt::plasmaSmooth(SpriteSheet& s)
{
    // Noise 0 gives a smooth beam, leaving the seed unused.
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) { beam(c, w, h, rgb(0xFF40FF), ArtKit::WHITE, 6, 0, 0); });
}

void WeaponArt::plasmaNoise(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) { beam(c, w, h, rgb(0xFF40FF), ArtKit::WHITE, 5, 0.6f, 41); });
}

void WeaponArt::electroBeam(SpriteSheet& s)
{
    for (int i = 0; i < 3; ++i)
        s.addFrame(128, 32, [](Canvas& c, int k, int w, int h) {
            // k picks the edge colour and seed 50 + k.
            Rgba edge = k == 0 ? rgb(0x80FF40) : k == 1 ? rgb(0x60A0FF) : rgb(0xFFE060);
            beam(c, w, h, edge, ArtKit::WHITE, 3, 0.7f, 50 + k);
        });
}

void WeaponArt::crazyBeam(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) {
        float hh = h * 0.5f;
        c.paintAll([=](float x, float y) {
            float u = (x + w * 0.5f) / w;
            float v = std::fabs(y) / hh;
            // Four whole ring cycles per strip, so the pattern tiles.
            float rings = 0.5f + 0.5f * std::cos(u * 2 * PI * 4);
            float a = std::pow(std::max(0.0f, 1 - v), 1.2f) * (0.5f + 0.5f * rings);
            return withAlpha(mix(rgb(0x8040FF), ArtKit::WHITE, (1 - v) * rings), std::clamp(a, 0.0f, 1.0f));
        });
    });
}

void WeaponArt::laser(SpriteSheet& s)
{
    static const uint32_t COLOURS[4] = {0xFF3030, 0x30FF60, 0x4080FF, 0xFF40FF};
    // Each laser takes COLOURS[k] and seed 60 + k.
    for (int i = 0; i < 4; ++i)
        s.addFrame(128, 16, [](Canvas& c, int k, int w, int h) { beam(c, w, h, rgb(COLOURS[k]), ArtKit::WHITE, 3, 0.2f, 60 + k); });
}

void WeaponArt::bulletFork(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i) {
        int w = i ? 32 : 24, h = i ? 16 : 12;
        s.addFrame(w, h, [](Canvas& c, int, int fw, int fh) {
            // The shape is laid out for a 24-wide frame; the 32-wide frame scales it by 1.33.
            float sc = fw / 24.0f;
            Shape fork = Shapes::unite(Shapes::box(-4 * sc, 0, 6 * sc, 1.2f * sc),
                                       Shapes::box(3 * sc, 0, 1.5f * sc, 4 * sc));
            for (int t = -1; t <= 1; ++t)
                fork = Shapes::unite(fork, Shapes::box(7 * sc, t * 3.2f * sc, 4 * sc, 0.8f * sc));
            ArtKit::softGlow(c, 4 * sc, 0, 5 * sc, rgb(0xFFE0A0), 0.5f);
            ArtKit::solid(c, fork, Paints::solid(rgb(0xE0E8F0)), fw * 0.5f, 1.0f);
            (void)fh;
        });
    }
}

void WeaponArt::satelliteMicrogun(SpriteSheet& s)
{
    s.addFrames(4, 40, 32, [](Canvas& c, int k, int, int) {
        satelliteBody(c, rgb(0xFFE040));
        c.fillOutlined(Shapes::box(12, 0, 8, 3.5f, 1), Paints::cylinder(0, 3.5f, ArtKit::STEEL), ArtKit::INK, 1, 20);
        for (int b = 0; b < 3; ++b) {
            // The three barrels sit 2pi/3 apart, so advancing k by 4 would repeat the picture and
            // frames 0 to 3 cycle smoothly.
            float y = 2.4f * std::sin(k * PI / 6 + b * 2 * PI / 3);
            c.fill(Shapes::box(14, y, 6, 0.6f), ArtKit::STEEL_DARK, 20);
        }
    });
}

void WeaponArt::ammoGauge(SpriteSheet& s)
{
    // Six frames from full to empty; the fuel and glop gauges differ only in colour.
    s.addFrames(6, 8, 24, [](Canvas& c, int k, int, int) { gauge(c, k, 6, rgb(0xFFE040)); });
}

void WeaponArt::muzzleFlash(SpriteSheet& s)
{
    s.addFrame(16, 16, [](Canvas& c, int, int, int) {
        ArtKit::flare(c, 7.5f, rgb(0xFFD060), 0.4f);
        c.fill(Shapes::star(0, 0, 7.5f, 2, 4), rgb(0xFFFFFF, 0.8f), 8);
    });
}

void WeaponArt::microgunBullet(SpriteSheet& s)
{
    s.addFrame(32, 4, [](Canvas& c, int, int w, int h) { ArtKit::streak(c, w, h, rgb(0xFFF080), 1.5f); });
}

void WeaponArt::satelliteFlamethrower(SpriteSheet& s)
{
    s.addFrames(4, 40, 32, [](Canvas& c, int k, int, int) {
        satelliteBody(c, rgb(0xFF6020));
        c.fillOutlined(Shapes::taperedCapsule(6, 0, 3, 16, 0, 5), Paints::solid(rgb(0x804020)), ArtKit::INK, 1, 20);
        // The pilot glow alternates between radius 2.5 and 3.3 with k's parity.
        ArtKit::softGlow(c, 18, 0, 2.5f + 0.8f * (k % 2), rgb(0x60A0FF), 0.9f);
    });
}

void WeaponArt::fuelGauge(SpriteSheet& s)
{
    s.addFrames(6, 8, 24, [](Canvas& c, int k, int, int) { gauge(c, k, 6, rgb(0xFF7020)); });
}

void WeaponArt::satelliteFlugun(SpriteSheet& s)
{
    s.addFrames(5, 40, 32, [](Canvas& c, int k, int, int) {
        satelliteBody(c, rgb(0x80E020));
        // pump goes 0 to 1 over five frames: the box moves 2 left while the blob grows from 2.5 to
        // 3.5.
        float pump = k / 4.0f;
        c.fillOutlined(Shapes::box(13 - 2 * pump, 0, 7, 5, 2), Paints::solid(rgb(0x408020)), ArtKit::INK, 1, 20);
        c.fill(Shapes::circle(19 - 2 * pump, 0, 2.5f + pump), rgb(0xA0FF40), 20);
    });
}

void WeaponArt::glopGauge(SpriteSheet& s)
{
    s.addFrames(6, 8, 24, [](Canvas& c, int k, int, int) { gauge(c, k, 6, rgb(0x80E020)); });
}

void WeaponArt::satelliteRocket(SpriteSheet& s)
{
    s.addFrames(2, 32, 12, [](Canvas& c, int k, int, int) {
        c.fillOutlined(Shapes::capsule(-9, 0, 9, 0, 3.2f), Paints::cylinder(0, 3, rgb(0xE0E0E8)), ArtKit::INK, 1, 16);
        c.fillOutlined(Shapes::polygon({{9, 3}, {15, 0}, {9, -3}}), Paints::solid(rgb(0xE03020)), ArtKit::INK, 1, 16);
        // The tail fins spread to 4.5 in frame 0 and 5.5 in frame 1.
        float f = k ? 5.5f : 4.5f;
        c.fillOutlined(Shapes::polygon({{-8, 3}, {-13, f}, {-12, 0}, {-13, -f}, {-8, -3}}), Paints::solid(rgb(0xE03020)),
                       ArtKit::INK, 1, 16);
    });
}

void WeaponArt::thickLaserRed(SpriteSheet& s)
{
    s.addFrame(64, 24, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f, hh = h * 0.5f;
        // For 64x24 the capsule runs from -20 to 20 with radius 11, so its rounded ends stop at x
        // ±31.
        c.fill(Shapes::capsule(-hw + hh, 0, hw - hh, 0, hh - 1), [=](float, float y) {
            float v = std::fabs(y) / hh;
            // Alpha is full to v 0.2, then falls linearly to 0.2 at the edge.
            return withAlpha(mix(ArtKit::WHITE, rgb(0xFF2020), v * 1.6f), std::clamp(1.2f - v, 0.0f, 1.0f));
        }, hw);
    });
}

void WeaponArt::taperBeamGold(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) { beam(c, w, h, rgb(0xFFC030), ArtKit::WHITE, 6, 0.3f, 70); });
}

void WeaponArt::taperBeamRings(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) {
        float hh = h * 0.5f;
        c.paintAll([=](float x, float y) {
            float u = (x + w * 0.5f) / w;
            // Four ring centres per strip, where the fraction of u*4 is 0.5; 0.1 away from one,
            // ring has fallen to exp(-1), about 0.37.
            float ring = std::exp(-std::pow(std::fmod(u * 4, 1.0f) - 0.5f, 2.0f) / 0.01f);
            float v = std::fabs(y) / hh;
            float a = std::max(0.0f, 1 - v) * (0.25f + ring);
            return withAlpha(mix(rgb(0xFF60FF), ArtKit::WHITE, ring), std::clamp(a, 0.0f, 1.0f));
        });
    });
}

void WeaponArt::taperBeamBlue(SpriteSheet& s)
{
    s.addFrame(128, 32, [](Canvas& c, int, int w, int h) { beam(c, w, h, rgb(0x2080FF), ArtKit::WHITE, 6, 0.3f, 71); });
}

void WeaponArt::superMissile(SpriteSheet& s)
{
    s.addFrames(4, 40, 16, [](Canvas& c, int k, int, int) {
        // The flame alternates between 8 and 12 long from x -12.
        float flame = 4 + 2 * (k % 2);
        c.fill(Shapes::taperedCapsule(-12, 0, 3, -12 - flame * 2, 0, 0.5f), rgb(0xFFB040, 0.9f), 20);
        c.fillOutlined(Shapes::capsule(-11, 0, 11, 0, 4), Paints::cylinder(0, 4, rgb(0xD8D8E0)), ArtKit::INK, 1, 20);
        c.fillOutlined(Shapes::polygon({{11, 4}, {19, 0}, {11, -4}}), Paints::solid(rgb(0xFF3020)), ArtKit::INK, 1, 20);
        c.fillOutlined(Shapes::polygon({{-6, 4}, {-12, 8}, {-12, 4}}), Paints::solid(rgb(0xFF3020)), ArtKit::INK, 1, 20);
        c.fillOutlined(Shapes::polygon({{-6, -4}, {-12, -8}, {-12, -4}}), Paints::solid(rgb(0xFF3020)), ArtKit::INK, 1, 20);
    });
}

// A frying pan seen from above, handle along +x, flipping over its handle: the
// round body narrows to its edge and widens again showing its copper bottom.
// The fried egg shows while the cooking side faces up.
void WeaponArt::fryingPan(SpriteSheet& s)
{
    constexpr int FRAMES = 8;
    s.addFrames(FRAMES, 64, 48, [](Canvas& c, int k, int, int) {
        const float bodyX = -12, outer = 19, inner = 15;
        // across goes from 1 to -1 as cos(pi k/7): frames 0-3 show the top, 4-7 the bottom. With
        // eight frames the smallest |across| is about 0.22, so the 0.08 floor matters only if
        // FRAMES changes.
        float across = std::cos(PI * static_cast<float>(k) / (FRAMES - 1));
        float squash = std::max(0.08f, std::fabs(across));
        // Handle: wood with a steel collar and a hanging hole.
        c.fillOutlined(Shapes::capsule(8, 0, 30, 0, 3.2f), Paints::cylinder(0, 3.2f, rgb(0x7A4A24)), ArtKit::INK, 1.2f, 32);
        c.fill(Shapes::circle(26, 0, 1.2f), ArtKit::INK, 32);
        c.fillOutlined(Shapes::box(7, 0, 3, 3.6f, 1), Paints::solid(rgb(0xA8B0BC)), ArtKit::INK, 1.0f, 32);
        Shape body = Shapes::ellipse(bodyX, 0, outer, outer * squash);
        if (across >= 0) {
            // Steel rim round a dark cooking surface with a shine and an egg.
            c.fillOutlined(body, Paints::linear(0, outer, rgb(0xC8CED8), 0, -outer, rgb(0x687078)), ArtKit::INK, 1.5f, 32);
            Shape pan = Shapes::ellipse(bodyX, 0, inner, inner * squash);
            c.fill(pan, Paints::radial(bodyX - 5, 5 * squash, inner * 1.4f, rgb(0x54545C), rgb(0x202024)), 32);
            // Egg white and yolk scale their heights by squash so they flatten with the pan.
            c.fill(Shapes::ellipse(bodyX - 1, -1 * squash, 9, 7.5f * squash), rgb(0xFAFAF4), 32);
            c.fill(Shapes::ellipse(bodyX + 3, 2.5f * squash, 4, 3.2f * squash), rgb(0xFAFAF4), 32);
            c.fill(Shapes::ellipse(bodyX, 0, 3.6f, 3.6f * squash), Paints::sphere(bodyX - 1, 1, 4, rgb(0xFFB020)), 32);
        } else {
            // The copper bottom with its turned rings.
            c.fillOutlined(body, Paints::linear(0, outer, rgb(0xE09060), 0, -outer, rgb(0x8A4A24)), ArtKit::INK, 1.5f, 32);
            // Three rings of radius 14, 9 and 4, squashed like the body.
            for (float r : {14.0f, 9.0f, 4.0f})
                c.fill(Shapes::band(Shapes::ellipse(bodyX, 0, r, r * squash), 0.5f), rgb(0x6A3418, 0.8f), 32);
        }
    });
}
