/*
 * Builds the enemy sprite sheets: the sheet functions append frames to a SpriteSheet, handing
 * addFrame or addFrames a lambda that paints one frame into a Canvas and reads its variant from
 * the index k it receives. Geometry comes from Shapes, functions of (x, y) that are negative
 * inside (the splat and rock lambdas return a distance minus a radius), combined with unite,
 * intersect, translate and rotate. Colour comes from Paints or from inline lambdas of (x, y), and
 * canvas y points up. drawChick and drawVorlen are shared painters reused by chick, ufoPilot and
 * vorlenLaunch, and Noise is seeded with constants tied to a loop index or rock type. The two
 * trailing ints some frames get are an offset holding the part centre's x and its y negated, as
 * the astronaut parts show.
 */
#include "EnemyArt.h"
#include "ArtKit.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

namespace {
// Single-precision pi for the angle maths below: the engine flicker phase, the dial ticks and the
// feather and bubble angles.
constexpr float PI = 3.14159265f;

// A body for the three Vorlen sheets: a plump belly centred at (0, -4).
Shape vorlenBelly() { return Shapes::ellipse(0, -4, 15, 17); }
}

// Paints a chick around the origin with every coordinate multiplied by scale; flap runs 0..1, and
// both callers here omit colour, so they rely on the default given in the declaration. Wings come
// first so the body and head cover their roots.
void EnemyArt::drawChick(Canvas& c, float flap, float scale, const unsigned colour)
{
    Rgba body = rgb(colour);
    float s = scale;
    // Wings behind the body, raised by flap (0 down .. 1 up).
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying by side mirrors the angle for the two wings: flap 0 gives -0.6 * side and
        // flap 1 gives 0.8 * side, so each wing turns through 1.4 radians about its pivot at (side
        // * 6s, 0), near the body's edge.
        float a = (-0.6f + 1.4f * flap) * side;
        Shape wing = Shapes::rotate(Shapes::ellipse(side * 12 * s, 0, 7 * s, 3.5f * s), a, side * 6 * s, 0);
        // Wings use the body colour at 85% brightness so they read as set back behind the body.
        c.fillOutlined(wing, Paints::solid(shade(body, 0.85f)), rgb(0x806010), 1, 20 * s);
    }
    // Body circle first, then the head circle above it (y up), so the head overlaps the body where
    // they meet.
    c.fillOutlined(Shapes::circle(0, -2 * s, 10 * s), Paints::sphere(0, -2 * s, 10 * s, body, 0.3f), rgb(0x806010), 1.2f, 20 * s);
    c.fillOutlined(Shapes::circle(0, 7 * s, 7 * s), Paints::sphere(0, 7 * s, 7 * s, body, 0.3f), rgb(0x806010), 1.2f, 20 * s);
    // Eyes sit on the head at y = 8.5s, above the beak, which hangs from y = 5.5s down to its
    // point at 2.5s.
    c.fill(Shapes::circle(-2.5f * s, 8.5f * s, 1.4f * s), ArtKit::INK, 20 * s);
    c.fill(Shapes::circle(2.5f * s, 8.5f * s, 1.4f * s), ArtKit::INK, 20 * s);
    c.fillOutlined(Shapes::polygon({{-2 * s, 5.5f * s}, {2 * s, 5.5f * s}, {0, 2.5f * s}}), Paints::solid(rgb(0xFF8000)),
                   rgb(0x803000), 0.8f, 20 * s);
    // Feet are short strokes from y = -12s to -14s, just under the body's bottom edge at -2s - 10s
    // = -12s.
    c.fill(Shapes::capsule(-4 * s, -12 * s, -4 * s, -14 * s, 1 * s), rgb(0xFF8000), 20 * s);
    c.fill(Shapes::capsule(4 * s, -12 * s, 4 * s, -14 * s, 1 * s), rgb(0xFF8000), 20 * s);
}

// Whole Vorlen at one scale: flap sets the wings, hue picks the stripe colour through ArtKit::hue,
// and lookX and lookY go unchanged to both eyes so they look the same way.
void EnemyArt::drawVorlen(Canvas& c, float flap, float hue, float lookX, float lookY, float scale)
{
    float s = scale;
    Rgba wing = rgb(0xE8E0F8);
    for (int side = -1; side <= 1; side += 2) {
        // Wing angle runs from -0.5 * side at flap 0 to 0.5 * side at flap 1, mirrored by side.
        float a = (-0.5f + 1.0f * flap) * side;
        Shape w = Shapes::rotate(Shapes::ellipse(side * 24 * s, 4 * s, 16 * s, 7 * s), a, side * 10 * s, 4 * s);
        c.fillOutlined(w, Paints::solid(wing), rgb(0x504070), 1.2f, 44 * s);
    }
    Shape belly = Shapes::ellipse(0, -4 * s, 15 * s, 17 * s);
    Rgba col = ArtKit::hue(hue);
    c.fillOutlined(belly, [=](float x, float y) {
        // Dividing by s keeps stripes 4 unscaled units wide at any scale. Adding 40 keeps fmod's
        // argument positive, because fmod keeps the sign of a negative argument and the belly
        // reaches y/s = -21. Example: y/s = -21 gives 19 mod 8 = 3, a coloured stripe.
        bool stripe = std::fmod(y / s + 40, 8.0f) < 4;
        // Brightness rises toward the upper left: at (-15s, 0) it is 0.8 + 0.3 * 15/30 = 0.95, and
        // at (15s, 0) it is 0.65.
        return shade(stripe ? col : ArtKit::WHITE, 0.8f + 0.3f * (-x + y) / (30 * s));
    }, rgb(0x302040), 1.2f, 30 * s);
    // Head disc drawn over the belly, centred at y = 10s so the eyes at 11s and the beak fall on
    // it.
    c.fillOutlined(Shapes::circle(0, 10 * s, 10 * s), Paints::sphere(0, 10 * s, 10 * s, rgb(0xF0E8FF)), rgb(0x302040), 1.2f, 30 * s);
    ArtKit::eye(c, -4 * s, 11 * s, 3.6f * s, lookX, lookY, rgb(0x40A040));
    ArtKit::eye(c, 4 * s, 11 * s, 3.6f * s, lookX, lookY, rgb(0x40A040));
    c.fillOutlined(Shapes::polygon({{-2.5f * s, 6 * s}, {2.5f * s, 6 * s}, {0, 2 * s}}), Paints::solid(rgb(0xFFA020)),
                   rgb(0x804010), 0.8f, 30 * s);
}

void EnemyArt::egg(SpriteSheet& s)
{
    // One shell colour per frame; k indexes this table, so these frames must be drawn with k in
    // 0..3.
    static const uint32_t SHELL[4] = {0xF8F4E8, 0xC89060, 0xF0E0C8, 0xFFD040};
    for (int i = 0; i < 4; ++i)
        s.addFrame(16, 20, [](Canvas& c, int k, int, int) {
            // The narrower ellipse sits higher (y up), so the union tapers to the egg's point at
            // the top.
            Shape e = Shapes::unite(Shapes::ellipse(0, -2, 6, 6.8f), Shapes::ellipse(0, 2, 4.8f, 6.8f));
            // Sphere light centre at (-1.5, 1.5) puts the highlight on the upper left.
            c.fillOutlined(e, Paints::sphere(-1.5f, 1.5f, 7.5f, rgb(SHELL[k])), rgb(0x503018), 1.2f, 10);
            // Only the k == 2 shell gets speckles, placed without randomness: d % 3 gives rows at
            // y = -3, -0.5 and 2.
            if (k == 2)
                for (int d = 0; d < 5; ++d)
                    c.fill(Shapes::circle(-2.5f + d * 1.3f, -3 + (d % 3) * 2.5f, 0.7f), rgb(0x806040), 8);
        });
}

void EnemyArt::eggBreak(SpriteSheet& s)
{
    s.addFrames(8, 32, 24, [](Canvas& c, int k, int, int) {
        // t runs from 0 on the first of the 8 frames to 1 on the last (k = 7).
        float t = k / 7.0f;
        // Splat radius grows from 4 to 15 over the animation.
        float spread = 4 + 11 * t;
        // Alpha eases down quadratically from 1 to 0.4; t = 0.5 gives 0.85.
        Rgba white = withAlpha(rgb(0xFFFFF0), 1 - 0.6f * t * t);
        // Splat edge: the radius wobbles ±20% in seven lobes around the angle, and scaling y by
        // 2.2 in the distance squashes it into a flat puddle. The result is distance minus radius,
        // negative inside.
        Shape splat = [spread](float x, float y) {
            float a = std::atan2(y * 2, x);
            float r = spread * (0.8f + 0.2f * std::sin(a * 7));
            return std::hypot(x, y * 2.2f) - r;
        };
        c.fill(Shapes::translate(splat, 0, -6), white, 16);
        // Yolk and its outline reuse white.a so they fade together with the white.
        c.fillOutlined(Shapes::ellipse(0, -5, 3.5f, 2.2f), Paints::solid(withAlpha(rgb(0xFFB000), white.a)), rgb(0xC08000, white.a), 0.8f, 16);
        // Shell halves flying off.
        float off = 4 + 10 * t;
        // Intersecting the ellipse with a box of half-height 2 centred 2 below it keeps the lower
        // half (y from -6 + 6t to -2 + 6t), a bowl-shaped shell piece. The two halves rise by 6t,
        // move out to x = ∓off (4 to 14), turn by t in opposite directions and fade to 0.3 alpha.
        c.fillOutlined(Shapes::rotate(Shapes::intersect(Shapes::ellipse(-off, -2 + 6 * t, 4, 4), Shapes::box(-off, -4 + 6 * t, 5, 2)), -t),
                       Paints::solid(withAlpha(rgb(0xF4ECD8), 1 - t * 0.7f)), rgb(0x806850, 1 - t * 0.7f), 0.8f, 16);
        c.fillOutlined(Shapes::rotate(Shapes::intersect(Shapes::ellipse(off, -2 + 6 * t, 4, 4), Shapes::box(off, -4 + 6 * t, 5, 2)), t),
                       Paints::solid(withAlpha(rgb(0xF4ECD8), 1 - t * 0.7f)), rgb(0x806850, 1 - t * 0.7f), 0.8f, 16);
    });
}

void EnemyArt::chick(SpriteSheet& s)
{
    // Five frames with flap 0, 0.25, 0.5, 0.75 and 1, wings from lowest to highest.
    s.addFrames(5, 32, 32, [](Canvas& c, int k, int, int) { drawChick(c, k / 4.0f, 1.0f); });
}

// The face sits on the upper body: eyes and beak over a pale head disc.
void EnemyArt::vorlenFace(SpriteSheet& s)
{
    // 225 frames, one per look direction on a 15 x 15 grid, added row by row: the frame for (row,
    // col) is row * 15 + col within this set, and row 7, col 7 (frame 112) gives look (0, 0).
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col)
            s.addFrame(28, 24, [row, col](Canvas& c, int, int, int) {
                // Example: col 0 gives lx = -1 and col 14 gives lx = 1; row 0 gives ly = 1 and row
                // 14 gives ly = -1.
                float lx = col / 7.0f - 1, ly = 1 - row / 7.0f;   // look.x right, look.y up
                // The head shifts up to 2 units sideways and 1.5 vertically toward the look, and
                // the eyes and beak shift further (by lx, 0.5 ly, and up to 2.5 lx at the beak
                // tip), so front features move more than the head.
                float hx = lx * 2.0f, hy = ly * 1.5f;
                c.fillOutlined(Shapes::circle(hx, hy, 10), Paints::sphere(hx, hy, 10, rgb(0xF0E8FF)), rgb(0x302040), 1.2f, 14);
                ArtKit::eye(c, hx - 4.2f + lx, hy + 2 + ly * 0.5f, 3.8f, lx, ly, rgb(0x40A040));
                ArtKit::eye(c, hx + 4.2f + lx, hy + 2 + ly * 0.5f, 3.8f, lx, ly, rgb(0x40A040));
                c.fillOutlined(Shapes::polygon({{hx - 2.8f + lx * 1.5f, hy - 3}, {hx + 2.8f + lx * 1.5f, hy - 3},
                                                {hx + lx * 2.5f, hy - 7.5f + ly}}),
                               Paints::solid(rgb(0xFFA020)), rgb(0x804010), 0.8f, 14);
            }, 0, -9);
}

void EnemyArt::vorlenWings(SpriteSheet& s)
{
    s.addFrames(7, 84, 44, [](Canvas& c, int k, int, int) {
        // flap counts down, so frame 0 is fully raised and frame 6 fully lowered; angles span
        // -0.55 to 0.55 times side.
        float flap = 1 - k / 6.0f;   // frame 0 up, last down
        Rgba wing = rgb(0xECE4FA);
        for (int side = -1; side <= 1; side += 2) {
            float a = (-0.55f + 1.1f * flap) * side;
            // A main wing ellipse plus a smaller tip lobe 10 units further out, turned about the
            // pivot (side * 9, 2) near the body.
            Shape w = Shapes::rotate(Shapes::unite(Shapes::ellipse(side * 24.0f, 2, 17, 8),
                                                   Shapes::ellipse(side * 34.0f, -1, 7, 5)),
                                     a, side * 9.0f, 2);
            c.fillOutlined(w, [=](float x, float y) {
                // The cosine of 18 times the angle around the pivot gives 18 light-dark ridges per
                // turn, brightness 0.8 to 1.0, fanning out from the wing root.
                float feather = 0.9f + 0.1f * std::cos(std::atan2(y - 2, x - side * 9.0f) * 18);
                return shade(wing, feather);
            }, rgb(0x504070), 1.2f, 44);
        }
    }, 0, 4);
}

void EnemyArt::vorlenBodyStripes(SpriteSheet& s)
{
    // 50 frames, but the hue wraps every 48: frames 48 and 49 repeat the hues of frames 0 and 1 (k
    // = 49 gives 1/48).
    s.addFrames(50, 40, 44, [](Canvas& c, int k, int, int) {
        Rgba col = ArtKit::hue((k % 48) / 48.0f);
        Shape belly = vorlenBelly();
        c.fillOutlined(belly, Paints::bevel(belly, [col](float, float y) {
            // 4-unit bands; the +40 keeps fmod's argument positive down to y = -40, below the
            // belly's bottom at -21.
            return std::fmod(y + 40, 8.0f) < 4 ? col : rgb(0xF8F4FF);
        }, 5, 0.45f), rgb(0x302040), 1.2f, 22);
    });
}

void EnemyArt::vorlenBodyLeotard(SpriteSheet& s)
{
    s.addFrames(50, 40, 44, [](Canvas& c, int k, int, int) {
        Rgba col = ArtKit::hue((k % 48) / 48.0f, 0.9f, 0.85f);
        Shape belly = vorlenBelly();
        c.fillOutlined(belly, Paints::bevel(belly, [col](float x, float y) {
            // Skin shows at the shoulders; the leotard has a sheen and a belt.
            if (y > 6 && std::fabs(x) > 6)
                return rgb(0xF0E8FF);
            // Belt band where y lies within 1.5 of -6, that is -7.5 to -4.5.
            if (std::fabs(y + 6) < 1.5f)
                return rgb(0x202020);
            // Gaussian sheen centred at x = -5 with width 4: brightness 1.25 there, about 1.09 at
            // x = -1 or -9, and back near 1.0 by x = 3.
            return shade(col, 1.0f + 0.25f * std::exp(-std::pow((x + 5) / 4, 2.0f)));
        }, 5, 0.45f), rgb(0x302040), 1.2f, 22);
    });
}

void EnemyArt::vorlenBodyMetal(SpriteSheet& s)
{
    s.addFrames(50, 40, 44, [](Canvas& c, int k, int, int) {
        // Steel pulled 35% toward the frame's hue, so metal bodies stay mostly grey.
        Rgba tint = mix(ArtKit::STEEL, ArtKit::hue((k % 48) / 48.0f, 0.6f, 0.9f), 0.35f);
        Shape belly = vorlenBelly();
        c.fillOutlined(belly, Paints::bevel(belly, [tint](float x, float y) {
            // Seams: a 1.2-unit band every 10 units at 60% brightness; the +40 keeps fmod positive
            // as in the stripes.
            float plate = std::fmod(y + 40, 10.0f) < 1.2f ? 0.6f : 1.0f;
            // cos(x * 0.2) adds vertical banding, brightness 0.55 to 1.15 before the seam factor.
            return shade(tint, plate * (0.85f + 0.3f * std::cos(x * 0.2f)));
        }, 5, 0.6f), rgb(0x202028), 1.4f, 22);
        // Six rivets, two columns at x = ±9 and rows at y = -12, -3 and 6.
        for (int r = 0; r < 3; ++r)
            for (int side = -1; side <= 1; side += 2)
                c.fill(Shapes::circle(side * 9.0f, -12 + r * 9.0f, 1.1f), rgb(0xE0E0F0), 22);
    });
}

void EnemyArt::vorlenLaunch(SpriteSheet& s)
{
    // A single still frame: wings at flap 0.8, hue 0.1, both look values 0.5, at 0.85 scale in a
    // 48 x 48 frame.
    s.addFrame(48, 48, [](Canvas& c, int, int, int) { drawVorlen(c, 0.8f, 0.1f, 0.5f, 0.5f, 0.85f); });
}

// Parts are drawn in the astronaut's own frame; each frame's adjustment puts
// its picture back at its place around the astronaut's origin.
void EnemyArt::astronaut(SpriteSheet& s)
{
    // Frame size in pixels plus the part centre below.
    struct Part {
        int w, h;
        float cx, cy;   // part centre in the astronaut's frame
    };
    // Entries 0-2 are torso and helmet at wear 0-2; 3-6 the left, right, torn left and torn right
    // legs; 7 the pack; 8 the arm. The lambda picks its drawing from k while size and centre come
    // from entry i, so frame k must be drawn with entry k.
    static const Part PARTS[9] = {
        {60, 88, 0, 8}, {60, 88, 0, 8}, {60, 88, 0, 8},
        {22, 30, -12, -40}, {22, 30, 12, -40}, {22, 30, -12, -40}, {22, 30, 12, -40},
        {30, 36, 0, 0}, {48, 14, 0, 0},
    };
    for (int i = 0; i < 9; ++i) {
        const Part p = PARTS[i];
        s.addFrame(p.w, p.h, [p](Canvas& c, int k, int, int) {
            // Draw in astronaut coordinates: shift the origin to the part centre.
            auto at = [&](const Shape& sh) { return Shapes::translate(sh, -p.cx, -p.cy); };
            Rgba suit = rgb(0xF0F0F4), trim = rgb(0xE06020);
            if (k <= 2) {
                // Each wear step darkens the suit by 8%: shades 1, 0.92 and 0.84.
                int wear = k;
                // Torso spans y -34..14; the 88-high frame centred at y = 8 covers -36..52, so
                // both the torso and the helmet top at 28 + 17 = 45 fit.
                Shape torso = at(Shapes::box(0, -10, 22, 24, 10));
                c.fillOutlined(torso, Paints::bevel(torso, Paints::solid(shade(suit, 1 - 0.08f * wear)), 5), ArtKit::INK, 1.5f, 60);
                c.fill(at(Shapes::box(0, -2, 10, 7, 2)), rgb(0x6080A0), 60);
                for (int b = 0; b < 3; ++b)
                    c.fill(at(Shapes::circle(-5 + b * 5.0f, -2, 1.5f)), b == 1 ? rgb(0x40FF40) : rgb(0xFF4040), 60);
                c.fill(at(Shapes::box(0, -28, 22, 3)), trim, 60);
                Shape helmet = at(Shapes::circle(0, 28, 17));
                // at() moves only the Shape, so Paints placed in astronaut space need the same
                // shift written in by hand: (-p.cx, 28 - p.cy).
                c.fillOutlined(helmet, Paints::sphere(-p.cx, 28 - p.cy, 17, suit), ArtKit::INK, 1.5f, 60);
                Shape visor = at(Shapes::ellipse(0, 28, 12, 9));
                // Visor gradient from light blue at its top (y 38) to dark at its bottom (y 18).
                c.fillOutlined(visor, Paints::linear(-p.cx, 38 - p.cy, rgb(0x80C0FF), -p.cx, 18 - p.cy, rgb(0x102040)), ArtKit::INK, 1, 60);
                c.fill(at(Shapes::ellipse(-5, 32, 3, 2)), rgb(0xFFFFFF, 0.8f), 60);
                // wear * 4 spots seeded 100 + d: frame 1 uses seeds 100..103 and frame 2 uses
                // 100..107, so frame 2 reuses frame 1's four seeds and adds four more.
                if (wear > 0)
                    for (int d = 0; d < wear * 4; ++d) {
                        Noise r(100 + d);
                        float x = r.range(-18, 18), y = r.range(-30, 10);
                        c.fill(at(Shapes::circle(x, y, r.range(1.5f, 3.0f))), rgb(0x505050, 0.8f), 60);
                    }
                // Visor cracks appear only at the heaviest wear.
                if (wear > 1)
                    ArtKit::cracks(c, 2, 9, 77, rgb(0xFFFFFF, 0.9f));
            } else if (k <= 6) {
                // Frames 3 and 5 are left legs; 5 and 6 are torn.
                bool left = (k == 3 || k == 5);
                bool torn = k >= 5;
                float x = left ? -12.0f : 12.0f;
                Shape leg = at(Shapes::box(x, -38, 8, 12, 4));
                c.fillOutlined(leg, Paints::bevel(leg, Paints::solid(suit), 3), ArtKit::INK, 1.5f, 60);
                // Boot at y = -52, nudged 2 units outward from the leg's x.
                c.fillOutlined(at(Shapes::box(x + (left ? -2.0f : 2.0f), -52, 9, 4, 2)), Paints::solid(trim), ArtKit::INK, 1.2f, 60);
                if (torn) {
                    // A dark tear with a skin-coloured patch showing through it.
                    c.fill(at(Shapes::polygon({{x - 8, -34}, {x + 8, -36}, {x + 2, -44}, {x - 4, -40}})), rgb(0x402820), 60);
                    c.fill(at(Shapes::circle(x, -38, 2.5f)), rgb(0xFFC0A0), 60);
                }
            } else if (k == 7) {
                // Not wrapped in at(): PARTS[7] is centred at (0, 0), so astronaut and frame
                // coordinates coincide; the same holds for the arm.
                Shape pack = Shapes::box(0, 0, 12, 15, 4);
                c.fillOutlined(pack, Paints::bevel(pack, Paints::solid(rgb(0xA0A8B8)), 3), ArtKit::INK, 1.5f, 20);
            } else {
                // Arm strip: shoulder at the left end, glove at the right.
                Shape arm = Shapes::capsule(-19, 0, 15, 0, 5);
                // The capsule from x = -19 to 15 with radius 5 spans -24..20, and the glove circle
                // at 18 reaches 23, inside the 48-wide frame's ±24.
                c.fillOutlined(arm, Paints::bevel(arm, Paints::solid(suit), 3), ArtKit::INK, 1.2f, 24);
                c.fillOutlined(Shapes::circle(18, 0, 5), Paints::sphere(18, 0, 5, trim), ArtKit::INK, 1.2f, 24);
            }
        }, static_cast<int>(p.cx), static_cast<int>(-p.cy));
    }
}

// The saucer body with its running lights; the dome is glass so the pilot shows.
void EnemyArt::ufoSaucer(SpriteSheet& s)
{
    // Eight frames; only the running-light pattern changes between them.
    s.addFrames(8, 80, 40, [](Canvas& c, int k, int, int) {
        // Cutting the ellipse with a box spanning y 0..20 leaves the dome's upper part; it is
        // drawn translucent before the hull, so the hull covers its base.
        Shape dome = Shapes::intersect(Shapes::ellipse(0, 2, 17, 16), Shapes::box(0, 10, 20, 10));
        c.fill(dome, rgb(0xA0E0FF, 0.25f), 40);
        c.fill(Shapes::band(dome, 0.8f), rgb(0xC0F0FF, 0.8f), 40);
        Shape hull = Shapes::unite(Shapes::ellipse(0, -3, 38, 8), Shapes::ellipse(0, -8, 20, 6));
        c.fillOutlined(hull, Paints::bevel(hull, Paints::linear(0, 5, rgb(0xD0D8E0), 0, -14, rgb(0x606878)), 3), ArtKit::INK, 1.5f, 40);
        for (int l = 0; l < 8; ++l) {
            // Eight lights evenly spaced from x = -30 to 30, 60/7 ≈ 8.57 apart.
            float x = -30 + l * 60.0f / 7;
            // Every fourth light is lit and the pattern moves one light per frame: k = 1 lights l
            // = 3 and 7, and with period 4, frames 4..7 repeat frames 0..3.
            bool on = (l + k) % 4 == 0;
            Rgba col = on ? rgb(0xFFFF60) : rgb(0x806020);
            c.fill(Shapes::circle(x, -3, 2), col, 40);
            if (on)
                ArtKit::softGlow(c, x, -3, 3, rgb(0xFFFF80), 0.7f);
        }
    });
}

void EnemyArt::ufoPilot(SpriteSheet& s)
{
    // Six frames: kind = k / 2 picks green alien, chick or Vorlen head, and odd k adds damage; a
    // seventh frame below holds the glass glare. The branches assume k runs 0..5 here.
    for (int i = 0; i < 6; ++i)
        s.addFrame(32, 32, [](Canvas& c, int k, int, int) {
            bool damaged = k % 2 == 1;
            int kind = k / 2;
            if (kind == 0) {   // a little green alien
                c.fillOutlined(Shapes::ellipse(0, 0, 10, 12), Paints::sphere(0, 2, 11, rgb(0x60D040)), ArtKit::INK, 1.2f, 16);
                // Eyes are ellipses tilted ±0.4 about their own centres.
                c.fill(Shapes::rotate(Shapes::ellipse(-4, 2, 3.5f, 2), -0.4f, -4, 2), ArtKit::INK, 16);
                c.fill(Shapes::rotate(Shapes::ellipse(4, 2, 3.5f, 2), 0.4f, 4, 2), ArtKit::INK, 16);
                c.fill(Shapes::capsule(-3, -6, 3, -6, 0.8f), ArtKit::INK, 16);
            } else if (kind == 1) {
                // Chick at 0.9 scale with the wings half raised.
                EnemyArt::drawChick(c, 0.5f, 0.9f);
            } else {
                c.fillOutlined(Shapes::circle(0, 0, 11), Paints::sphere(0, 0, 11, rgb(0xF0E8FF)), rgb(0x302040), 1.2f, 16);
                // Vorlen head with both eyes given look (0, -0.5).
                ArtKit::eye(c, -4, 2, 3.6f, 0, -0.5f, rgb(0x40A040));
                ArtKit::eye(c, 4, 2, 3.6f, 0, -0.5f, rgb(0x40A040));
                c.fillOutlined(Shapes::polygon({{-2.5f, -3}, {2.5f, -3}, {0, -7}}), Paints::solid(rgb(0xFFA020)), rgb(0x804010), 0.8f, 16);
            }
            if (damaged) {
                // Cracked glass in front and a bruise.
                ArtKit::cracks(c, 2, 12, 31 + k, rgb(0xFFFFFF, 0.85f));
                c.fill(Shapes::circle(5, 6, 2.5f), rgb(0x8040A0, 0.6f), 16);
            }
        }, 0, -6);
    // Glare overlay for the dome glass, a separate frame with the same (0, -6) offset as the
    // pilots so it lines up over them.
    s.addFrame(40, 32, [](Canvas& c, int, int, int) {
        c.fill(Shapes::rotate(Shapes::ellipse(-6, 6, 4, 9), 0.6f, -6, 6), rgb(0xFFFFFF, 0.45f), 20);
        c.fill(Shapes::circle(8, 10, 2), rgb(0xFFFFFF, 0.6f), 20);
    }, 0, -6);
}

void EnemyArt::eggShell(SpriteSheet& s)
{
    // Four crack stages: k goes straight to ArtKit::cracks, and the last stage also punches a dark
    // hole.
    s.addFrames(4, 88, 104, [](Canvas& c, int k, int, int) {
        // The lower ellipse is wider, so the shell tapers upward like the small egg.
        Shape shell = Shapes::unite(Shapes::ellipse(0, -6, 40, 44), Shapes::ellipse(0, 8, 33, 44));
        c.fillOutlined(shell, Paints::sphere(-10, 16, 52, rgb(0xF6F0E0), 0.5f), rgb(0x706040), 2, 52);
        // Six fixed speckles, x from -20 to 20 in steps of 8, with rows set by sp % 3.
        for (int sp = 0; sp < 6; ++sp)
            c.fill(Shapes::circle(-20 + sp * 8.0f, 20 - (sp % 3) * 14.0f, 3), rgb(0xE0D0B0), 52);
        ArtKit::cracks(c, k, 40, 500, rgb(0x504030));
        if (k == 3)
            c.fill(Shapes::polygon({{-8, 30}, {6, 36}, {12, 22}, {0, 18}}), rgb(0x302010), 52);
    });
}

void EnemyArt::fenceEndpoint(SpriteSheet& s)
{
    s.addFrame(24, 24, [](Canvas& c, int, int, int) {
        c.fillOutlined(Shapes::circle(0, 0, 9), Paints::sphere(0, 0, 9, ArtKit::STEEL), ArtKit::INK, 1.2f, 12);
        c.fill(Shapes::circle(0, 0, 4), rgb(0xA0FF60), 12);
        ArtKit::softGlow(c, 0, 0, 5, rgb(0xC0FF80), 0.8f);
    });
}

void EnemyArt::barrier(SpriteSheet& s)
{
    // Six bar kinds; the 18 frames are kind-major, so k = 10 gives kind 3, stage 1. The lambda
    // relies on k < 18 to stay inside this table.
    static const uint32_t KIND[6] = {0x8090A0, 0x60A0C0, 0x9060C0, 0xC0A040, 0xC05050, 0xE0E0F0};
    s.addFrames(18, 80, 32, [](Canvas& c, int k, int, int) {
        int kind = k / 3, stage = k % 3;
        Rgba col = rgb(KIND[kind]);
        // Odd kinds are 2 units thinner (half-height 10 instead of 12), except kind 5, which is
        // forced to full height.
        Shape bar = Shapes::box(0, 0, 38, 12 - (kind == 5 ? 0 : kind % 2) * 2.0f, 6);
        c.fillOutlined(bar, Paints::bevel(bar, Paints::linear(0, 12, shade(col, 1.2f), 0, -12, shade(col, 0.6f)), 4), ArtKit::INK,
                       1.5f, 40);
        // Studs at the three hit spots (centre, ends).
        for (int x = -22; x <= 22; x += 22)
            c.fillOutlined(Shapes::circle(static_cast<float>(x), 0, 5), Paints::sphere(static_cast<float>(x), 0, 5, shade(col, 1.3f)),
                           ArtKit::INK, 1, 40);
        // Kind 5 alone gets a gold star over the centre stud.
        if (kind == 5)
            c.fillOutlined(Shapes::star(0, 0, 9, 4, 5), Paints::solid(ArtKit::GOLD), ArtKit::INK, 1, 40);
        // Seed 900 + kind varies with the kind but not the stage, so a kind's three frames share a
        // seed while the stage changes the first argument.
        ArtKit::cracks(c, stage, 30, 900 + kind, rgb(0x101010, 0.85f));
    });
}

void EnemyArt::barrierApplecore(SpriteSheet& s)
{
    // Three frames; only the crack stage k changes.
    s.addFrames(3, 80, 32, [](Canvas& c, int k, int, int) {
        for (int i = -1; i <= 1; ++i) {
            float x = i * 22.0f;
            // A core: two end ellipses joined by a narrower box neck.
            Shape core = Shapes::unite(Shapes::ellipse(x, 8, 9, 5), Shapes::unite(Shapes::ellipse(x, -8, 9, 5),
                                                                                  Shapes::box(x, 0, 5, 8, 3)));
            c.fillOutlined(core, Paints::solid(rgb(0xF8F0C0)), rgb(0x604020), 1.2f, 40);
            // Red caps smaller than the end ellipses, leaving a pale rim around each.
            c.fill(Shapes::ellipse(x, 8, 8, 3.5f), rgb(0xD03020), 40);
            c.fill(Shapes::ellipse(x, -8, 8, 3.5f), rgb(0xD03020), 40);
            // A seed mark just left of centre on each core.
            c.fill(Shapes::ellipse(x - 2, 0, 1, 2), rgb(0x402010), 40);
        }
        ArtKit::cracks(c, k, 30, 950, rgb(0x603010, 0.8f));
    });
}

void EnemyArt::droidHead(SpriteSheet& s)
{
    s.addFrames(4, 56, 56, [](Canvas& c, int k, int, int) {
        // k = 0 plain, 1 plain damaged, 2 gunner, 3 gunner damaged.
        bool gunner = k >= 2, damaged = k % 2 == 1;
        Rgba metal = gunner ? rgb(0xB07060) : rgb(0x8090B0);
        // The barrel (y -29..-15) is drawn before the head, whose lower box ends at y = -18, so
        // the head covers its root.
        if (gunner)
            c.fillOutlined(Shapes::box(0, -22, 4, 7, 1), Paints::cylinder(0, 4, ArtKit::STEEL), ArtKit::INK, 1.2f, 28);
        Shape head = Shapes::unite(Shapes::circle(0, 2, 22), Shapes::box(0, -10, 20, 8, 4));
        c.fillOutlined(head, Paints::sphere(-6, 10, 28, metal), ArtKit::INK, 1.5f, 28);
        Shape visor = Shapes::box(0, 4, 15, 5, 5);
        c.fillOutlined(visor, Paints::solid(rgb(0x101820)), ArtKit::INK, 1, 28);
        // The eye turns orange when damaged, while the glow drawn over it stays red.
        c.fill(Shapes::circle(4, 4, 3.5f), damaged ? rgb(0xFF8020) : rgb(0xFF2020), 28);
        ArtKit::softGlow(c, 4, 4, 4, rgb(0xFF4040), 0.6f);
        // Antenna above the head, y 24..30, with a red tip at 31.
        c.fill(Shapes::capsule(0, 24, 0, 30, 1), ArtKit::STEEL, 28);
        c.fill(Shapes::circle(0, 31, 2), rgb(0xFF4040), 28);
        if (damaged) {
            ArtKit::cracks(c, 2, 20, 60 + k, rgb(0x101010, 0.9f));
            c.fill(Shapes::circle(-10, 12, 4), rgb(0x303030), 28);
        }
    });
}

// The flame hangs below the head: its top is 20 units under the droid's centre.
void EnemyArt::droidEngine(SpriteSheet& s)
{
    s.addFrames(4, 24, 32, [](Canvas& c, int k, int, int) {
        // Flicker over four frames: len is 11, 14, 11 and 8.
        float len = 11 + 3 * std::sin(k * PI / 2);
        // Flame from (0, 12), radius 7, down to a radius-1 tip at 12 - 2 len; len 14 puts the tip
        // at -16, the bottom of the 32-high frame. With the (0, 32) offset its top lands at 12 -
        // 32 = -20.
        c.fill(Shapes::taperedCapsule(0, 12, 7, 0, 12 - len * 2, 1), [len](float, float y) {
            // t is 0 at the flame's top and 1 at its tip; colour goes from white toward blue, and
            // alpha 1.2 - t clamped to 0..1 stays full for t ≤ 0.2 and falls to 0.2 at the tip.
            float t = (12 - y) / (len * 2);
            return withAlpha(mix(ArtKit::WHITE, rgb(0x40A0FF), t * 1.4f), std::clamp(1.2f - t, 0.0f, 1.0f));
        }, 16);
    }, 0, 32);
}

void EnemyArt::featherLarge(SpriteSheet& s)
{
    s.addFrame(176, 72, [](Canvas& c, int, int, int) {
        // Drawn in the feather's frame: it spans x -68..92, volumes at x -35, 15, 65.
        auto at = [](const Shape& sh) { return Shapes::translate(sh, -12, 0); };
        Shape vane = at([](float x, float y) {
            // t is 0 at x = -68 and 1 at x = 92, the feather's two ends.
            float t = (x + 68) / 160;
            // Half-width 26 sin(pi t) scaled by 0.6 + 0.4 t: zero at both ends, 20.8 at t = 0.5,
            // and wider toward the x = 92 end.
            float half = 26 * std::sin(std::clamp(t, 0.0f, 1.0f) * PI) * (0.6f + 0.4f * t);
            // Centreline at y = 6, bowed up by as much as 6 units mid-feather.
            float curve = 6 * std::sin(t * PI);
            // Taking the max intersects the vane with the strip |x - 12| ≤ 80, that is x -68..92.
            return std::max(std::fabs(y - 6 - curve) - half, std::fabs(x - 12) - 80);
        });
        c.fillOutlined(vane, [](float x, float y) {
            // Chevron barbs: the cosine of x against |y - 8| makes stripes mirrored about y = 8,
            // brightness 0.76 to 1.0.
            float barb = 0.88f + 0.12f * std::cos((x * 0.9f - std::fabs(y - 8) * 1.3f));
            // Tint goes from white toward lavender as (x + 80) / 170 grows.
            return shade(mix(rgb(0xFFFFFF), rgb(0xE8D8F8), (x + 80) / 170), barb);
        }, rgb(0x706080), 1.5f, 96);
        c.fill(at([](float x, float y) {
            float t = (x + 68) / 160;
            return std::max(std::fabs(y - 6 - 6 * std::sin(t * PI)) - 1.2f, std::fabs(x - 12) - 84);
        }), rgb(0xB0A0C0), 96);
    }, 12, 0);
}

void EnemyArt::supernovaRocks(SpriteSheet& s)
{
    struct Circle {
        float x, y, r;
    };
    // Nine rock types, each a union of circles (x, y, radius) in the rock's own frame.
    static const std::vector<std::vector<Circle>> TYPES = {
        {{0, 25, 35}, {4, -30, 30}},
        {{28, 8, 50}, {-33, -20, 38}},
        {{6, 0, 45}},
        {{-20, -10, 34}, {25, 18, 22}},
        {{23, -19, 44}, {-18, 18, 42}, {8, 0, 31}, {0, -50, 25}, {0, 47, 21}},
        {{8, 0, 31}, {0, -50, 25}, {0, 47, 21}},
        {{-16, -21, 34}, {20, 21, 34}},
        {{40, 20, 55}, {-50, -10, 48}, {3, -44, 33}},
        {{32, -14, 56}, {-50, -40, 46}, {-31, 40, 44}},
    };
    for (size_t t = 0; t < TYPES.size(); ++t) {
        const auto& circles = TYPES[t];
        // Bounding box of the circles, used only to size the frame.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& cc : circles) {
            minX = std::min(minX, cc.x - cc.r);
            maxX = std::max(maxX, cc.x + cc.r);
            minY = std::min(minY, cc.y - cc.r);
            maxY = std::max(maxY, cc.y + cc.r);
        }
        // Frames centred on the chunk's origin, big enough for the outer circles.
        int hw = static_cast<int>(std::ceil(std::max(std::fabs(minX), std::fabs(maxX)))) + 4;
        int hh = static_cast<int>(std::ceil(std::max(std::fabs(minY), std::fabs(maxY)))) + 4;
        s.addFrame(hw * 2, hh * 2, [circles, t](Canvas& c, int, int, int) {
            // Distance to the nearest circle edge (the min over circles is their union), displaced
            // by fractal noise so the outline is rough; t * 7 and seed 400 + t give each type
            // different roughness.
            Shape rock = [circles, t](float x, float y) {
                float d = 1e9f;
                for (const auto& cc : circles)
                    d = std::min(d, std::hypot(x - cc.x, y - cc.y) - cc.r);
                float n = Noise::fbm(x / 14 + t * 7, y / 14, 400 + static_cast<unsigned>(t), 3);
                return d + (n - 0.5f) * 8;
            };
            Rgba base = rgb(0x9A6A50);
            Paint surface = [t, base](float x, float y) {
                float n = Noise::fbm(x / 10 + 3, y / 10 + 3, 430 + static_cast<unsigned>(t), 4);
                Rgba col = shade(base, 0.7f + 0.55f * n);
                // Where a coarser value noise exceeds 0.8, the colour drops to 65%, making dark
                // blotches.
                if (Noise::value(x / 12 + 1, y / 12 + 1, 470 + static_cast<unsigned>(t)) > 0.8f)
                    col = shade(col, 0.65f);
                // Glowing cracks of the exploding star.
                if (std::fabs(Noise::value(x / 18, y / 18, 480 + static_cast<unsigned>(t)) - 0.5f) < 0.02f)
                    col = rgb(0xFFA030);
                return col;
            };
            c.fillOutlined(rock, Paints::bevel(rock, surface, 8, 0.5f), rgb(0x2A1810), 2, 140);
        });
    }
}

void EnemyArt::bubble(SpriteSheet& s)
{
    s.addFrame(64, 64, [](Canvas& c, int, int, int) {
        c.fill(Shapes::circle(0, 0, 30), [](float x, float y) {
            // d is 0 at the centre and 1 at the rim.
            float d = std::hypot(x, y) / 30;
            // rim = d^6 stays small inside and climbs at the edge: 0.016 at d = 0.5, 0.53 at d =
            // 0.9. Alpha 0.12 + 0.7 rim leaves the middle mostly clear and the edge at 0.82.
            float rim = std::pow(d, 6.0f);
            // atan2 spans -pi..pi, so this maps the angle to 0..1 for the blue-pink film mix.
            float hue = std::atan2(y, x) / (2 * PI) + 0.5f;
            Rgba film = mix(rgb(0xA0E0FF), rgb(0xFFA0E0), hue);
            return withAlpha(mix(film, ArtKit::WHITE, rim * 0.5f), 0.12f + 0.7f * rim);
        }, 32);
        // Two white highlights: a tilted streak at the upper left and a dot at the lower right.
        c.fill(Shapes::rotate(Shapes::ellipse(-12, 12, 7, 3.5f), 0.8f, -12, 12), rgb(0xFFFFFF, 0.8f), 32);
        c.fill(Shapes::circle(12, -14, 2.5f), rgb(0xFFFFFF, 0.6f), 32);
    });
}

void EnemyArt::football(SpriteSheet& s)
{
    s.addFrame(34, 34, [](Canvas& c, int, int, int) {
        Shape ball = Shapes::circle(0, 0, 15.5f);
        c.fillOutlined(ball, [](float x, float y) {
            // Pentagons: dark patches on a hex grid.
            float best = 1e9f;
            // Six fixed patch centres; a point is dark when its nearest centre is closer than 4.2.
            static const float PX[6] = {0, 9, -9, 5.5f, -5.5f, 0};
            static const float PY[6] = {0, 6, 6, -9, -9, 14};
            for (int i = 0; i < 6; ++i)
                best = std::min(best, std::hypot(x - PX[i], y - PY[i]));
            Rgba col = best < 4.2f ? rgb(0x202020) : ArtKit::WHITE;
            // Lit from (-5, 5) at the upper left: brightness 1.15 there, dropping to 0.7 at
            // distance 25.
            return shade(col, 0.7f + 0.45f * (1 - std::hypot(x + 5, y - 5) / 25));
        }, ArtKit::INK, 1.2f, 17);
    });
}

void EnemyArt::safebox(SpriteSheet& s)
{
    // Four frames of crack stage k; from k = 2 a corner is broken off as well.
    s.addFrames(4, 84, 84, [](Canvas& c, int k, int, int) {
        Shape box = Shapes::box(0, 0, 38, 38, 6);
        // Light at the top left, dark at the bottom right.
        c.fillOutlined(box, Paints::bevel(box, Paints::linear(-38, 38, rgb(0x8890A0), 38, -38, rgb(0x404856)), 6), ArtKit::INK, 2, 42);
        c.fill(Shapes::band(Shapes::box(0, 0, 30, 30, 4), 1.0f), rgb(0x202830), 42);
        // The dial and the handle.
        c.fillOutlined(Shapes::circle(0, 4, 11), Paints::sphere(0, 4, 11, rgb(0xC0C8D0)), ArtKit::INK, 1.5f, 42);
        // Twelve dial ticks every 30 degrees, from radius 8 to 10 around the dial centre (0, 4).
        for (int t = 0; t < 12; ++t) {
            float a = t * PI / 6;
            c.fill(Shapes::capsule(std::cos(a) * 8, 4 + std::sin(a) * 8, std::cos(a) * 10, 4 + std::sin(a) * 10, 0.5f), ArtKit::INK, 42);
        }
        // Gold handle below the dial.
        c.fillOutlined(Shapes::box(0, -18, 12, 3, 1.5f), Paints::solid(ArtKit::GOLD), ArtKit::INK, 1, 42);
        // Corner rivets: r < 2 picks x = -32 and odd r picks y = -32, so r = 0..3 give (-32, 32),
        // (-32, -32), (32, 32) and (32, -32).
        for (int r = 0; r < 4; ++r)
            c.fill(Shapes::circle(r < 2 ? -32.0f : 32.0f, r % 2 ? -32.0f : 32.0f, 2), rgb(0xD0D8E0), 42);
        ArtKit::cracks(c, k, 34, 1200, rgb(0x101010, 0.9f));
        // Missing corner: a dark triangle filling the top-right corner at (38, 38).
        if (k >= 2)
            c.fill(Shapes::polygon({{38, 38}, {20, 38}, {38, 18}}), rgb(0x202020), 42);
    });
}

// Radius 20; the fuse burns at (20, 5) in the bomb's frame, where its sparks fly.
void EnemyArt::bomb(SpriteSheet& s)
{
    s.addFrame(56, 48, [](Canvas& c, int, int, int) {
        // Body radius is 19 here, with a steel cap at x = 19 turned by 0.25, the fuse running from
        // (22, 5.5) to (25, 8), and the glow and spark star at its end, (25, 8).
        c.fillOutlined(Shapes::circle(0, 0, 19), Paints::sphere(0, 0, 19, rgb(0x303440), 0.8f), ArtKit::INK, 1.5f, 28);
        c.fillOutlined(Shapes::rotate(Shapes::box(19, 0, 4, 5, 1), 0.25f), Paints::solid(ArtKit::STEEL), ArtKit::INK, 1, 28);
        c.fill(Shapes::capsule(22, 5.5f, 25, 8, 1), rgb(0xC0A070), 28);
        ArtKit::softGlow(c, 25, 8, 3, rgb(0xFFC040), 1);
        c.fill(Shapes::star(25, 8, 4, 1.5f, 5), rgb(0xFFFFA0), 28);
    });
}

void EnemyArt::morrakAliens(SpriteSheet& s)
{
    // Seven blocky aliens on an 11 x 8 grid of 4-pixel blocks, two poses each:
    // the one-eyed cube, the jelly, the tripod, the finned brick, the crown,
    // the grinning brick and the diamond.
    static const char* POSES[7][2][8] = {
        {{"..XXXXXXX..", ".XXXXXXXXX.", ".XXX...XXX.", ".XXX.X.XXX.", ".XXX...XXX.", ".XXXXXXXXX.", "..X.....X..", ".XX.....XX."},
         {"..XXXXXXX..", ".XXXXXXXXX.", ".XXX...XXX.", ".XXX..XXXX.", ".XXX...XXX.", ".XXXXXXXXX.", "...X...X...", "...XX.XX..."}},
        {{"...XXXXX...", "..XXXXXXX..", ".XX.XXX.XX.", ".XXXXXXXXX.", ".XXXXXXXXX.", ".XXXXXXXXX.", ".X.XX.XX.X.", "X...X.X...X"},
         {"...XXXXX...", "..XXXXXXX..", ".XX.XXX.XX.", ".XXXXXXXXX.", ".XXXXXXXXX.", ".XXXXXXXXX.", "..X.XXX.X..", ".X...X...X."}},
        {{".....X.....", "....XXX....", "...XX.XX...", "..XXXXXXX..", ".....X.....", "....X.X....", "...X...X...", "..X.....X.."},
         {".....X.....", "....XXX....", "...XX.XX...", "..XXXXXXX..", ".....X.....", ".....X.....", "....X.X....", "....X.X...."}},
        {{"X.........X", "XX.XXXXX.XX", "XXXXXXXXXXX", "..XX.X.XX..", "..XXXXXXX..", "..XXXXXXX..", "...X...X...", "..XX...XX.."},
         {"...........", "...XXXXX...", "XXXXXXXXXXX", "XXXX.X.XXXX", "X.XXXXXXX.X", "..XXXXXXX..", "...X...X...", "..XX...XX.."}},
        {{"X...X.X...X", "XX.XXXXX.XX", ".XXXXXXXXX.", ".XX.XXX.XX.", ".XXXXXXXXX.", "..X.XXX.X..", "..XX...XX..", "..........."},
         {".X..X.X..X.", ".XX.XXX.XX.", ".XXXXXXXXX.", ".XX.XXX.XX.", ".XXXXXXXXX.", "..X.XXX.X..", ".XX.....XX.", "..........."}},
        {{"XXXXXXXXXXX", "X..XXXXX..X", "X..XXXXX..X", "XXXXXXXXXXX", "XX.X.X.X.XX", "XXXXXXXXXXX", "X.........X", "X.........X"},
         {"XXXXXXXXXXX", "X..XXXXX..X", "X..XXXXX..X", "XXXXXXXXXXX", "XXX.X.X.XXX", "XXXXXXXXXXX", ".X.......X.", "..........."}},
        {{".....X.....", "....XXX....", "...XXXXX...", "..XX...XX..", "..XX...XX..", "...XXXXX...", "....XXX....", ".....X....."},
         {".....X.....", "....X.X....", "...XXXXX...", "..XXX.XXX..", "..XX.X.XX..", "...XXXXX...", "....X.X....", ".....X....."}},
    };
    // One colour per alien, indexed by v.
    static const uint32_t COLOURS[7] = {0x60FF60, 0xFF60FF, 0x60E0FF, 0xFFE040, 0xFF8040, 0xA080FF, 0xFF4060};
    // 14 frames, two poses per alien in order: frame v * 2 + p, so the tripod's second pose is
    // frame 5.
    for (int v = 0; v < 7; ++v)
        for (int p = 0; p < 2; ++p)
            s.addFrame(48, 36, [v, p](Canvas& c, int, int, int) {
                Rgba col = rgb(COLOURS[v]);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 11; ++x)
                        if (POSES[v][p][y][x] == 'X') {
                            // Column x maps to -20..20 and row y to 14 down to -14, since rows
                            // count downward while canvas y points up. Each block has half-size 2,
                            // so blocks 4 apart touch and the grid fits the 48 x 36 frame.
                            float cx = (x - 5) * 4.0f, cy = (3.5f - y) * 4.0f;
                            // The bool (y < 4) counts as 1 or 0: the top four rows get 1.1
                            // brightness, the bottom four 0.85.
                            c.fill(Shapes::box(cx, cy, 2, 2), shade(col, 0.85f + 0.25f * (y < 4)), 24);
                        }
            });
}

void EnemyArt::morrakBoss(SpriteSheet& s)
{
    // Same palette as the aliens; k picks the colour, so the seven frames need k in 0..6.
    static const uint32_t COLOURS[7] = {0x60FF60, 0xFF60FF, 0x60E0FF, 0xFFE040, 0xFF8040, 0xA080FF, 0xFF4060};
    s.addFrames(7, 40, 40, [](Canvas& c, int k, int, int) {
        Rgba col = rgb(COLOURS[k]);
        // A chunky pixel block with a face of missing pixels.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                // Holes for two eyes on row 3, a three-block mouth on row 6, and the four corners
                // to round the block.
                bool hole = (y == 3 && (x == 2 || x == 6)) || (y == 6 && x >= 3 && x <= 5) ||
                            ((x == 0 || x == 8) && (y == 0 || y == 8));
                if (hole)
                    continue;
                // Blocks on a 4-unit grid from -16 to 16; brightness 0.75 to 0.9 cycles with (x +
                // y + k) % 4, so the diagonal shading shifts one step each frame.
                c.fill(Shapes::box((x - 4) * 4.0f, (4 - y) * 4.0f, 2, 2), shade(col, 0.75f + 0.05f * ((x + y + k) % 4)), 20);
            }
    });
}

void EnemyArt::morrakBullet(SpriteSheet& s)
{
    s.addFrame(8, 16, [](Canvas& c, int, int, int) {
        // Four 4-unit blocks zigzagging down: x alternates -1 and 1, and y goes 6, 2, -2, -6.
        for (int i = 0; i < 4; ++i)
            c.fill(Shapes::box((i % 2) * 2.0f - 1, 6 - i * 4.0f, 2, 2), rgb(0xFFFFFF), 8);
    });
}

void EnemyArt::morrakSquare(SpriteSheet& s)
{
    // One 6-unit white block centred in an 8 x 8 frame.
    s.addFrame(8, 8, [](Canvas& c, int, int, int) { c.fill(Shapes::box(0, 0, 3, 3), rgb(0xFFFFFF), 4); });
}
