/*
 * Paints every boss sprite into SpriteSheet frames. Each public method adds frames with addFrame
 * or addFrames, passing a painter lambda and, optionally, two integers that place the frame. The k
 * a painter receives is the frame's index in the whole sheet, as the crab plates show (shell is 0,
 * plates 1–8). Frame order therefore selects mood, side or damage. The three chick bosses share
 * chickBody, chickHead and chickLimbs, differing only in ChickStyle colours. chipLayout fixes the
 * egg-shell chip positions, and motherChips shades each chip with shellColour at that position so
 * the pieces light up as one egg.
 */
#include "BossArt.h"
#include "ArtKit.h"
#include "EnemyArt.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// The colours are 24-bit RGB values for rgb(): body, belly and comb.
struct ChickStyle {
    uint32_t body, belly, comb;
    bool apron;
};
const ChickStyle BOSSCHICK = {0xFFD040, 0xFFFFFF, 0xE02020, false};
const ChickStyle INFINICHICK = {0xFF90C0, 0xFFE0F0, 0x8020C0, true};
const ChickStyle SUPERCHICK = {0xFFB020, 0xFFF0C0, 0xD00000, true};

// With bellyOnly set, only the semi-opaque belly layer is drawn. bosschickBody uses this as a
// second frame on top of the full body.
void chickBody(Canvas& c, const ChickStyle& st, bool bellyOnly)
{
    Shape body = Shapes::unite(Shapes::ellipse(0, -10, 92, 76), Shapes::ellipse(0, 30, 60, 50));
    if (!bellyOnly) {
        c.fillOutlined(body, Paints::bevel(body, Paints::sphere(-20, 10, 110, rgb(st.body), 0.25f), 10), rgb(0x604010), 2.5f, 110);
        // Feather tufts along the back.
        for (int i = -3; i <= 3; ++i)
            c.fill(Shapes::ellipse(i * 22.0f, 60 - std::abs(i) * 6.0f, 8, 5), shade(rgb(st.body), 0.85f), 110);
    }
    // The belly alpha is 0.95 in the belly-only frame and 0.9 on the full body.
    Shape belly = Shapes::ellipse(0, -30, 58, 44);
    // The belly layer is white so a colour tint shows on it.
    c.fill(belly, Paints::radial(-10, -20, 70, withAlpha(rgb(st.belly), bellyOnly ? 0.95f : 0.9f),
                                 withAlpha(shade(rgb(st.belly), 0.85f), bellyOnly ? 0.95f : 0.9f)), 110);
}

void chickHead(Canvas& c, const ChickStyle& st, int mood)
{
    c.fillOutlined(Shapes::circle(0, 0, 38), Paints::sphere(-8, 8, 40, rgb(st.body), 0.3f), rgb(0x604010), 2, 48);
    // Comb.
    for (int i = -1; i <= 1; ++i)
        c.fillOutlined(Shapes::circle(i * 9.0f, 38 + (i == 0 ? 4.0f : 0.0f), 8), Paints::sphere(i * 9.0f, 40, 8, rgb(st.comb)),
                       rgb(0x600000), 1.5f, 48);
    // squint runs 0..1 for moods 0..3. The eye radius shrinks by up to 30%: mood 2 gives 9 * (1 -
    // 0.2) = 7.2.
    float squint = mood / 3.0f;
    for (int side = -1; side <= 1; side += 2) {
        float ex = side * 13.0f;
        // Moods 0–2 draw open eyes looking slightly down. Mood 3 replaces them with a shut line.
        if (mood < 3) {
            ArtKit::eye(c, ex, 8, 9 * (1 - 0.3f * squint), 0, -0.3f, rgb(0x2060C0));
        } else {
            // Shut tight with pain.
            c.fill(Shapes::capsule(ex - 7, 10, ex + 7, 5 + side * 0.0f, 1.8f), ArtKit::INK, 48);
        }
        // Angry brows as the mood worsens.
        c.fill(Shapes::capsule(ex - 8 * side, 20 + 2 * squint, ex + 6 * side, 18 - 4 * squint, 2), ArtKit::INK, 48);
    }
    // The beak tip drops 3 per mood step, from y -16 at mood 0 to -25 at mood 3.
    float open = 2 + mood * 3.0f;
    c.fillOutlined(Shapes::polygon({{-10, -4}, {10, -4}, {0, -14 - open}}), Paints::solid(rgb(0xFF9010)), rgb(0x804000), 1.5f, 48);
    // From mood 1 an open-mouth triangle is drawn inside the beak, and from mood 2 a blush spot is
    // added.
    if (mood > 0)
        c.fillOutlined(Shapes::polygon({{-7, -7}, {7, -7}, {0, -10 - open * 0.8f}}), Paints::solid(rgb(0x802010)), rgb(0x804000), 1, 48);
    if (mood >= 2)
        c.fill(Shapes::circle(-26, -8, 5), rgb(0xFF6080, 0.5f), 48);
}

void chickLimbs(SpriteSheet& s, const ChickStyle& st)
{
    // The two foot frames read k to choose their side, so they must be the sheet's frames 0 and 1.
    // The wing strip added after them is frame 2.
    for (int side = 0; side < 2; ++side)
        s.addFrame(48, 32, [](Canvas& c, int k, int, int) {
            float dir = k == 0 ? -1.0f : 1.0f;
            for (int t = -1; t <= 1; ++t)
                c.fillOutlined(Shapes::capsule(0, 6, dir * 4 + t * 9.0f, -8, 2.5f), Paints::solid(rgb(0xFF9010)), rgb(0x804000), 1.2f, 24);
            c.fillOutlined(Shapes::capsule(0, 14, 0, 4, 3.5f), Paints::solid(rgb(0xFF9010)), rgb(0x804000), 1.2f, 24);
        }, side == 0 ? -36 : 36, 92);
    // The wing strip hinges at its left end on the body's centre.
    s.addFrame(128, 48, [st](Canvas& c, int, int, int) {
        Shape wing = Shapes::unite(Shapes::ellipse(18, 2, 44, 18), Shapes::ellipse(50, -6, 14, 10));
        c.fillOutlined(wing, [st](float x, float y) {
            // cos of 16 times the angle about (-30, 0) gives 16 feather stripes, shading the body
            // colour between 0.7 and 1.0.
            float feather = 0.85f + 0.15f * std::cos(std::atan2(y, x + 30) * 16);
            return shade(rgb(st.body), feather);
        }, rgb(0x604010), 2, 64);
    });
}

// The point is treated as lying on an ellipsoid with half-widths hullR and 1.15 hullR, and its
// normal is lit from (-0.45, 0.55, 0.7). d2 is capped at 1, so points beyond the rim get nz = 0.
// At the centre the light is 0.7, giving a shade of 0.97.
Rgba shellColour(float x, float y, float hullR)
{
    float nx = x / hullR, ny = y / (hullR * 1.15f);
    float d2 = std::min(nx * nx + ny * ny, 1.0f);
    float nz = std::sqrt(1 - d2);
    float light = std::max(0.0f, -0.45f * nx + 0.55f * ny + 0.7f * nz);
    return shade(rgb(0xF4ECDA), 0.55f + 0.6f * light);
}
}

// Lays out 102 chips; chip radius grows linearly with index, from 10 to about 34.75 at index 101.
// y is stretched by 1.15 to match shellColour's ellipsoid. Odd rings are turned half a step, and
// the +π/2 starts each ring at the top.
std::vector<BossArt::Chip> BossArt::chipLayout()
{
    // Rings of 30, 24, 24 and 24 chips; each ring sits just outside the last.
    static const int COUNTS[4] = {30, 24, 24, 24};
    std::vector<Chip> chips;
    float ringRadius = 80;
    int index = 0;
    for (int ring = 0; ring < 4; ++ring) {
        for (int k = 0; k < COUNTS[ring]; ++k) {
            float a = 2 * PI * k / COUNTS[ring] + (ring % 2 ? PI / COUNTS[ring] : 0) + PI / 2;
            float r = index / 102.0f * 25 + 10;
            // Positions are rounded so that motherChips' int frame placement loses nothing and its
            // shading uses the same centre.
            chips.push_back({std::round(ringRadius * std::cos(a)), std::round(ringRadius * 1.15f * std::sin(a)), r});
            ++index;
        }
        // The next ring moves out by 0.9 times the sum of this ring's last chip radius and the
        // next ring's first. After ring 0 that is 0.9 * (17.11 + 17.35), taking 80 to about 111.
        // The 0.9 makes neighbouring rings overlap a little.
        float last = (index - 1) / 102.0f * 25 + 10, next = index / 102.0f * 25 + 10;
        ringRadius += 0.9f * (last + next);
    }
    return chips;
}

void BossArt::bosschickBody(SpriteSheet& s)
{
    // Frame 0 is the full body, and frame 1 is only the belly layer.
    s.addFrame(200, 176, [](Canvas& c, int, int, int) { chickBody(c, BOSSCHICK, false); }, 0, 0);
    s.addFrame(200, 176, [](Canvas& c, int, int, int) { chickBody(c, BOSSCHICK, true); }, 0, 0);
}

void BossArt::bosschickHead(SpriteSheet& s)
{
    // The head painter uses k as the mood, so these four heads must be frames 0–3 of their sheet.
    for (int m = 0; m < 4; ++m)
        s.addFrame(96, 104, [](Canvas& c, int k, int, int) { chickHead(c, BOSSCHICK, k); }, 0, -84);
}

void BossArt::bosschickLimbs(SpriteSheet& s) { chickLimbs(s, BOSSCHICK); }

void BossArt::infinichickBody(SpriteSheet& s)
{
    s.addFrame(200, 176, [](Canvas& c, int, int, int) { chickBody(c, INFINICHICK, false); });
}

void BossArt::infinichickHead(SpriteSheet& s)
{
    for (int m = 0; m < 4; ++m)
        s.addFrame(96, 104, [](Canvas& c, int k, int, int) { chickHead(c, INFINICHICK, k); }, 0, -84);
}

void BossArt::infinichickLimbs(SpriteSheet& s) { chickLimbs(s, INFINICHICK); }

void BossArt::superchickBody(SpriteSheet& s)
{
    s.addFrame(200, 176, [](Canvas& c, int, int, int) {
        chickBody(c, SUPERCHICK, false);
        // A star emblem on the chest.
        c.fillOutlined(Shapes::star(0, -20, 26, 11, 5), Paints::solid(rgb(0xE02020)), rgb(0x600000), 2, 110);
    });
}

void BossArt::superchickHead(SpriteSheet& s)
{
    for (int m = 0; m < 4; ++m)
        s.addFrame(96, 104, [](Canvas& c, int k, int, int) {
            chickHead(c, SUPERCHICK, k);
            // A mask across the eyes.
            c.fill(Shapes::subtract(Shapes::box(0, 9, 30, 7, 6), Shapes::unite(Shapes::circle(-13, 8, 6), Shapes::circle(13, 8, 6))),
                   rgb(0x2040C0, 0.9f), 48);
        }, 0, -84);
}

void BossArt::superchickLimbs(SpriteSheet& s) { chickLimbs(s, SUPERCHICK); }

void BossArt::apron(SpriteSheet& s)
{
    s.addFrames(4, 112, 128, [](Canvas& c, int k, int, int) {
        // flutter is sin(k·π/2) * 4, giving about 0, 4, 0 and -4 over the four frames. It shifts
        // the lower corners sideways and varies the fold shading.
        float flutter = std::sin(k * PI / 2) * 4;
        Shape cloth = Shapes::polygon({{-28, 50}, {28, 50}, {34, 10}, {46 + flutter, -56}, {-46 + flutter, -56}, {-34, 10}});
        c.fillOutlined(cloth, [flutter](float x, float y) {
            float fold = 0.9f + 0.1f * std::cos(x * 0.25f + y * 0.05f * flutter);
            return shade(rgb(0xFAFAFA), fold);
        }, rgb(0x505060), 1.5f, 64);
        c.fillOutlined(Shapes::box(0, -18, 18, 12, 3), Paints::solid(rgb(0xE8E8F0)), rgb(0x505060), 1.2f, 64);
        c.fill(Shapes::capsule(-28, 50, -40, 62, 2), rgb(0xE0E0E8), 64);
        c.fill(Shapes::capsule(28, 50, 40, 62, 2), rgb(0xE0E0E8), 64);
    });
}

void BossArt::ironchefBody(SpriteSheet& s)
{
    // A round steel belly low down (its volume: radius 70 at y -60) and the
    // head (radius 35 at y 55) on a slim neck, with a toque above. The apron
    // hangs behind the body, so its white bib shows between belly and head.
    s.addFrame(200, 288, [](Canvas& c, int, int, int) {
        // Every part passes through at, whose (0, -4) shift matches the (0, -4) given to addFrame.
        // A part drawn without it would sit 4 px off the rest.
        auto at = [](const Shape& sh) { return Shapes::translate(sh, 0, -4); };
        Rgba steel = rgb(0xA8B0C0);
        Shape neck = at(Shapes::box(0, 2, 7, 22, 3));
        // The neck is drawn before the belly and head so that they cover both of its ends.
        c.fillOutlined(neck, Paints::solid(shade(steel, 0.7f)), ArtKit::INK, 2, 150);
        Shape belly = at(Shapes::circle(0, -72, 62));
        c.fillOutlined(belly, Paints::bevel(belly, Paints::sphere(-22, -50, 80, steel), 10), ArtKit::INK, 2, 150);
        // Eight rivets sit at 45° steps on a circle of radius 52 about the belly centre.
        for (int r = 0; r < 8; ++r) {
            float a = r * PI / 4;
            c.fill(at(Shapes::circle(std::cos(a) * 52, -72 + std::sin(a) * 52, 3)), rgb(0xE0E8F0), 150);
        }
        Shape head = at(Shapes::circle(0, 55, 36));
        c.fillOutlined(head, Paints::sphere(-10, 65, 40, steel), ArtKit::INK, 2, 150);
        // Visor eyes and a moustache.
        c.fillOutlined(at(Shapes::box(0, 62, 22, 6, 4)), Paints::solid(rgb(0x101820)), ArtKit::INK, 1, 150);
        c.fill(at(Shapes::circle(-10, 62, 3.5f)), rgb(0xFF3030), 150);
        c.fill(at(Shapes::circle(10, 62, 3.5f)), rgb(0xFF3030), 150);
        c.fillOutlined(at(Shapes::unite(Shapes::ellipse(-10, 44, 12, 5), Shapes::ellipse(10, 44, 12, 5))), Paints::solid(rgb(0x303030)),
                       ArtKit::INK, 1, 150);
        // Toque.
        Shape hat = at(Shapes::unite(Shapes::box(0, 96, 30, 10, 3),
                                     Shapes::unite(Shapes::circle(-18, 116, 18), Shapes::unite(Shapes::circle(18, 116, 18),
                                                                                               Shapes::circle(0, 124, 20)))));
        c.fillOutlined(hat, Paints::bevel(hat, Paints::solid(rgb(0xFAFAFA)), 6), ArtKit::INK, 2, 150);
    }, 0, -4);
}

void BossArt::ironchefArm(SpriteSheet& s)
{
    // Frame 0 is the arm and frame 1 the same arm with its shading flipped, chosen by k. Frame 2
    // is the round shoulder joint.
    for (int i = 0; i < 2; ++i)
        s.addFrame(96, 28, [](Canvas& c, int k, int, int) {
            float flip = k ? -1.0f : 1.0f;
            Shape arm = Shapes::taperedCapsule(-38, 0, 11, 30, 0, 8);
            c.fillOutlined(arm, [flip](float x, float y) {
                // Dark rings repeat every 14 px along x. Adding 100 keeps fmod's argument positive
                // over the arm, which starts at x = -49. For negative x, fmod would return a
                // negative value, and every point would test as a ring.
                float ring = std::fmod(x + 100, 14.0f) < 2 ? 0.6f : 1.0f;
                return shade(rgb(0xA8B0C0), ring * (0.8f + 0.3f * flip * y / 11));
            }, ArtKit::INK, 1.5f, 48);
            c.fillOutlined(Shapes::circle(38, 0, 8), Paints::sphere(38, 2 * flip, 8, rgb(0xF0F0F0)), ArtKit::INK, 1.5f, 48);
        });
    s.addFrame(40, 40, [](Canvas& c, int, int, int) {
        c.fillOutlined(Shapes::circle(0, 0, 17), Paints::sphere(-4, 4, 18, rgb(0xB8C0D0)), ArtKit::INK, 2, 20);
        c.fill(Shapes::circle(0, 0, 5), rgb(0x505868), 20);
    });
}

void BossArt::ironchefProjectiles(SpriteSheet& s)
{
    // k picks the projectile for frames 0–5, and default covers frame 5, the cleaver.
    s.addFrames(6, 36, 36, [](Canvas& c, int k, int, int) {
        const Rgba ink = ArtKit::INK;
        switch (k) {
        case 0:   // pie
            c.fillOutlined(Shapes::ellipse(0, -2, 15, 9), Paints::solid(rgb(0xC08040)), ink, 1.5f, 18);
            c.fill(Shapes::ellipse(0, 1, 12, 6), rgb(0xE0A060), 18);
            c.fill(Shapes::ellipse(-3, 2, 4, 2), rgb(0xA02040), 18);
            break;
        case 1:   // frying pan
            c.fillOutlined(Shapes::capsule(6, 0, 17, 0, 2.5f), Paints::solid(rgb(0x503020)), ink, 1.2f, 18);
            c.fillOutlined(Shapes::circle(-4, 0, 11), Paints::sphere(-4, 0, 11, rgb(0x404048)), ink, 1.5f, 18);
            break;
        case 2:   // tomato
            c.fillOutlined(Shapes::circle(0, -1, 12), Paints::sphere(0, -1, 12, rgb(0xE02010)), ink, 1.5f, 18);
            c.fill(Shapes::star(0, 10, 6, 2.5f, 5), rgb(0x30A020), 18);
            break;
        case 3:   // fish
            c.fillOutlined(Shapes::unite(Shapes::ellipse(-2, 0, 12, 7), Shapes::polygon({{8, 0}, {17, 7}, {17, -7}})),
                           Paints::sphere(-4, 2, 12, rgb(0x80A0C0)), ink, 1.5f, 18);
            c.fill(Shapes::circle(-9, 2, 1.6f), ink, 18);
            break;
        case 4:   // bread loaf
            c.fillOutlined(Shapes::box(0, 0, 15, 9, 7), Paints::sphere(-4, 5, 16, rgb(0xD09040)), ink, 1.5f, 18);
            for (int i = -1; i <= 1; ++i)
                c.fill(Shapes::capsule(i * 7.0f - 2, 5, i * 7.0f + 2, 1, 1), rgb(0x904010), 18);
            break;
        default:   // cleaver
            c.fillOutlined(Shapes::box(-4, 2, 11, 9, 1), Paints::linear(-15, 11, rgb(0xF0F4F8), 7, -7, rgb(0x8090A0)), ink, 1.5f, 18);
            c.fillOutlined(Shapes::capsule(8, -2, 16, -2, 2.5f), Paints::solid(rgb(0x603010)), ink, 1.2f, 18);
            break;
        }
    });
}

void BossArt::eggCity(SpriteSheet& s)
{
    s.addFrame(432, 496, [](Canvas& c, int, int, int) {
        auto at = [](const Shape& sh) { return Shapes::translate(sh, 0, -5); };
        Shape egg = at(Shapes::unite(Shapes::ellipse(0, -40, 205, 205), Shapes::ellipse(0, 60, 165, 190)));
        c.fillOutlined(egg, Paints::bevel(egg, Paints::sphere(-60, 40, 260, rgb(0xE8E0D0), 0.3f), 14), ArtKit::INK, 2.5f, 260);
        // Lit windows in rows.
        Noise rnd(2024);
        for (int row = 0; row < 11; ++row)
            for (int col = -9; col <= 9; ++col) {
                float x = col * 19.0f + (row % 2) * 9, y = -190 + row * 34.0f;
                // The window is skipped if the egg shape at that spot, with y shifted by the same
                // 5 as at, is less than 12 px inside the rim. It is also skipped 35% of the time
                // at random. rnd.next() is only drawn when the rim test passes, so changing that
                // test changes every later window.
                if (egg(x, y - 5) > -12 || rnd.next() < 0.35f)
                    continue;
                c.fill(at(Shapes::box(x, y, 4, 6, 1)), rnd.next() < 0.7f ? rgb(0xFFE080) : rgb(0x80C0FF), 260);
            }
        // Towers and antennae on top.
        for (int t = -2; t <= 2; ++t) {
            // The centre tower is 40 tall and each step outward loses 10, down to 20. Each step
            // outward also lowers the tower by 14 so the towers follow the egg's curve.
            float x = t * 34.0f, h = 40 - std::abs(t) * 10.0f;
            c.fillOutlined(at(Shapes::box(x, 236 + h * 0.5f - std::abs(t) * 14.0f, 9, h * 0.5f + 6, 3)), Paints::cylinder(x, 9, rgb(0xC8C0B0)),
                           ArtKit::INK, 1.5f, 260);
            c.fill(at(Shapes::circle(x, 246 + h - std::abs(t) * 14.0f, 4)), rgb(0xFF4040), 260);
        }
        // The band outlines a flat ellipse across the egg as a translucent belt.
        c.fill(at(Shapes::band(Shapes::ellipse(0, -40, 205, 60), 2.0f)), rgb(0x807060, 0.6f), 260);
    }, 0, -5);
}

void BossArt::appleCore(SpriteSheet& s)
{
    s.addFrames(8, 48, 64, [](Canvas& c, int k, int, int) {
        // w is |cos(kπ/8)| floored at 0.25, going from 1 at k 0 to 0.25 at k 4 and back up. The
        // core narrows and widens as if it were turning.
        float w = std::max(0.25f, std::fabs(std::cos(k * PI / 8)));
        Shape core = Shapes::unite(Shapes::ellipse(0, 18, 16 * w + 3, 10), Shapes::unite(Shapes::ellipse(0, -18, 16 * w + 3, 10),
                                                                                       Shapes::box(0, 0, 7 * w + 3, 16, 4)));
        c.fillOutlined(core, Paints::solid(rgb(0xF8F0C0)), rgb(0x604020), 1.5f, 32);
        c.fill(Shapes::ellipse(0, 19, 15 * w + 2, 7), rgb(0xD03020), 32);
        c.fill(Shapes::ellipse(0, -19, 15 * w + 2, 7), rgb(0xD03020), 32);
        c.fill(Shapes::ellipse(-3 * w, 2, 1.5f, 3), rgb(0x402010), 32);
        c.fill(Shapes::ellipse(3 * w, -3, 1.5f, 3), rgb(0x402010), 32);
        c.fillOutlined(Shapes::capsule(0, 28, 2, 31, 1.2f), Paints::solid(rgb(0x603010)), rgb(0x301000), 0.8f, 32);
    });
}

void BossArt::crabBody(SpriteSheet& s)
{
    // 0: the shell, centred 10 above the origin (its sphere is at (0, 20), radius 100).
    s.addFrame(256, 216, [](Canvas& c, int, int, int) {
        Shape shell = Shapes::unite(Shapes::ellipse(0, 6, 118, 84), Shapes::ellipse(0, -40, 80, 50));
        c.fillOutlined(shell, Paints::bevel(shell, Paints::sphere(-30, 40, 140, rgb(0xD05030), 0.3f), 12), ArtKit::INK, 2.5f, 130);
        // Eye stalks.
        for (int side = -1; side <= 1; side += 2) {
            c.fillOutlined(Shapes::capsule(side * 24.0f, 70, side * 30.0f, 96, 5), Paints::solid(rgb(0xC04020)), ArtKit::INK, 1.5f, 130);
            ArtKit::eye(c, side * 30.0f, 98, 9, 0, -0.6f, rgb(0xFFC000));
        }
        // Nine spots run across the shell at 16 px steps, with their height following a sine.
        for (int sp = 0; sp < 9; ++sp)
            c.fill(Shapes::circle(-64 + sp * 16.0f, -6 + std::sin(sp * 1.3f) * 10, 3.5f), rgb(0xF08060), 130);
    }, 0, -10);
    // 1-4: armour plates; 5-8 the same plates battered.
    struct Plate {
        float x, y;
    };
    // Each plate position is placed as (x, -y), as the placement integers run y-down while the
    // drawing runs y-up. With the shell at frame 0, the plates are frames 1–8. k > 4 marks frames
    // 5–8 as battered, and each uses its own crack seed, 1300 + k.
    static const Plate PLATES[4] = {{-52, 42}, {52, 42}, {-46, -20}, {46, -20}};
    for (int i = 0; i < 8; ++i) {
        Plate p = PLATES[i % 4];
        s.addFrame(72, 52, [](Canvas& c, int k, int, int) {
            bool damaged = k > 4;
            Shape plate = Shapes::box(0, 0, 32, 22, 9);
            Rgba metal = damaged ? rgb(0x605850) : rgb(0x9AA4B4);
            c.fillOutlined(plate, Paints::bevel(plate, Paints::linear(-30, 20, shade(metal, 1.2f), 30, -20, shade(metal, 0.7f)), 5),
                           ArtKit::INK, 2, 36);
            for (int r = 0; r < 4; ++r)
                c.fill(Shapes::circle(r < 2 ? -25.0f : 25.0f, r % 2 ? -15.0f : 15.0f, 2.2f), rgb(0xD0D8E0), 36);
            if (damaged) {
                ArtKit::cracks(c, 3, 22, 1300 + k, rgb(0x101010));
                c.fill(Shapes::circle(8, -4, 7), rgb(0x201810, 0.8f), 36);
                ArtKit::softGlow(c, 8, -4, 4, rgb(0xFF8020), 0.7f);
            }
        }, static_cast<int>(p.x), static_cast<int>(-p.y));
    }
}

void BossArt::crabTentacle(SpriteSheet& s)
{
    // The joint is the frame's centre: the segment swings about it. Its armour
    // reaches back over the previous joint (the sphere at (-60, -2), radius 24)
    // and forward past the next joint at (96, 0), where the next segment's
    // armour overlaps it. 1 is the same segment mirrored for the left side.
    for (int i = 0; i < 2; ++i)
        s.addFrame(208, 60, [](Canvas& c, int k, int, int) {
            // k 0 is the right-side segment. k 1 flips the start height, the shading and the
            // stripe to the other side.
            float flip = k ? -1.0f : 1.0f;
            Shape armour = Shapes::taperedCapsule(-82, -2 * flip, 24, 98, 0, 13);
            c.fillOutlined(armour, [flip](float x, float y) {
                // The dark bands repeat every 22 px. Adding 208 keeps fmod's argument positive
                // from the armour's left end at x -106.
                float band = std::fmod(x + 208, 22.0f) < 3 ? 0.6f : 1.0f;
                return shade(rgb(0xB83C28), band * (0.8f + 0.35f * flip * y / 24));
            }, ArtKit::INK, 2, 104);
            // A pale belly stripe along the underside tells the segments from the shell.
            c.fill(Shapes::taperedCapsule(-70, -13 * flip, 5, 86, -7 * flip, 2.5f), rgb(0xF0B090, 0.8f), 104);
            c.fillOutlined(Shapes::circle(0, 0, 11), Paints::sphere(-3, 4, 11, rgb(0x9AA4B4)), ArtKit::INK, 1.5f, 104);
            c.fill(Shapes::circle(0, 0, 4), rgb(0x505A68), 104);
        });
}

void BossArt::crabAttachments(SpriteSheet& s)
{
    // Both tips swing about the frame's centre, their sphere at (-38, -2).
    // 0: the launcher claw; its two pincers hold the cargo at (55, 0).
    s.addFrame(176, 84, [](Canvas& c, int, int, int) {
        c.fillOutlined(Shapes::taperedCapsule(-66, 0, 22, 14, 0, 14), Paints::sphere(-38, 8, 28, rgb(0xC04A30)),
                       ArtKit::INK, 2, 88);
        for (int side = -1; side <= 1; side += 2) {
            Shape pincer = Shapes::subtract(Shapes::ellipse(50, side * 22.0f, 38, 14),
                                            Shapes::ellipse(56, side * 8.0f, 30, 12));
            c.fillOutlined(pincer, Paints::solid(rgb(0xE06A40)), ArtKit::INK, 2, 88);
            c.fill(Shapes::circle(84, side * 12.0f, 3), rgb(0x402018), 88);
        }
        c.fillOutlined(Shapes::circle(0, 0, 10), Paints::sphere(-3, 4, 10, rgb(0x9AA4B4)), ArtKit::INK, 1.5f, 88);
    });
    // 1: the electric prong; the beam leaves from its point at (30, 0).
    s.addFrame(144, 56, [](Canvas& c, int, int, int) {
        c.fillOutlined(Shapes::taperedCapsule(-66, 0, 22, -8, 0, 14), Paints::sphere(-38, 8, 26, rgb(0xC04A30)),
                       ArtKit::INK, 2, 72);
        c.fillOutlined(Shapes::taperedCapsule(-14, 0, 9, 30, 0, 2.5f), Paints::cylinder(0, 9, ArtKit::STEEL),
                       ArtKit::INK, 1.5f, 72);
        for (int r = 0; r < 3; ++r)
            c.fill(Shapes::ring(-4 + r * 11.0f, 0, 8 - r * 2.0f, 1.4f), rgb(0xFFD040), 72);
        ArtKit::softGlow(c, 31, 0, 7, rgb(0xFFFF80), 0.9f);
        c.fillOutlined(Shapes::circle(0, 0, 10), Paints::sphere(-3, 4, 10, rgb(0x9AA4B4)), ArtKit::INK, 1.5f, 72);
    });
}

void BossArt::motherChips(SpriteSheet& s)
{
    std::vector<Chip> chips = chipLayout();
    float hull = 250;
    for (size_t i = 0; i < chips.size(); ++i) {
        Chip ch = chips[i];
        // The frame is sized to fit the jagged rim. A chip of radius 10 gets half = 14, a 28×28
        // frame.
        int half = static_cast<int>(std::ceil(ch.radius * 1.2f)) + 2;
        s.addFrame(half * 2, half * 2, [ch, hull, i](Canvas& c, int, int, int) {
            // A shell fragment with a jagged rim, shaded as part of the whole egg.
            Shape frag = [ch, i](float x, float y) {
                float a = std::atan2(y, x);
                // The rim noise is sampled by angle on a circle and seeded with 2000 + i, so each
                // chip gets its own edge with no seam.
                float n = Noise::value(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, 2000 + static_cast<unsigned>(i));
                return std::hypot(x, y) - ch.radius * (1.05f + 0.2f * n);
            };
            // The chip's centre is added before calling shellColour with a hull of 250. This way
            // each fragment is shaded by its place on the whole egg.
            c.fillOutlined(frag, [ch, hull](float x, float y) { return shellColour(ch.x + x, ch.y + y, hull); }, rgb(0x806850), 1.2f,
                           ch.radius * 1.3f + 2);
            // Every third chip, by layout index, gets a pale fleck.
            if (i % 3 == 0)
                c.fill(Shapes::circle(ch.radius * 0.3f, -ch.radius * 0.2f, ch.radius * 0.15f), rgb(0xD8C8A8), ch.radius * 1.3f + 2);
        }, static_cast<int>(ch.x), static_cast<int>(-ch.y));
    }
}

void BossArt::motherYolk(SpriteSheet& s)
{
    s.addFrame(152, 152, [](Canvas& c, int, int, int) {
        // The glow is drawn first so the opaque yolk covers its middle.
        ArtKit::softGlow(c, 0, 0, 60, rgb(0xFFB000), 0.5f);
        c.fillOutlined(Shapes::circle(0, 0, 70), Paints::sphere(-10, 10, 72, rgb(0xFFB020), 0.7f), rgb(0xA05000), 2, 76);
    });
}

void BossArt::motherStructureBack(SpriteSheet& s)
{
    s.addFrame(256, 256, [](Canvas& c, int, int, int) {
        Shape ring = Shapes::ring(0, 0, 98, 12);
        c.fillOutlined(ring, Paints::bevel(ring, Paints::solid(rgb(0x505868)), 5), ArtKit::INK, 2, 128);
        for (int k = 0; k < 12; ++k) {
            // The twelve lamp boxes sit at 30° steps on the ring's 98 px radius.
            float a = k * PI / 6;
            c.fillOutlined(Shapes::box(std::cos(a) * 98, std::sin(a) * 98, 7, 7, 2), Paints::solid(rgb(0x707888)), ArtKit::INK, 1.2f, 128);
            c.fill(Shapes::circle(std::cos(a) * 98, std::sin(a) * 98, 2.5f), rgb(0x40FF80), 128);
        }
    });
}

void BossArt::motherStructureFront(SpriteSheet& s)
{
    s.addFrame(256, 256, [](Canvas& c, int, int, int) {
        for (int k = 0; k < 3; ++k) {
            // There are three girders at 60° steps from 30°. Each box spans both sides of the
            // centre, making six spokes.
            float a = k * PI / 3 + PI / 6;
            Shape girder = Shapes::rotate(Shapes::box(0, 0, 118, 5, 2), a);
            c.fillOutlined(girder, Paints::solid(rgb(0x8890A0, 0.9f)), ArtKit::INK, 1.5f, 128);
            c.fill(Shapes::rotate(Shapes::box(0, 0, 110, 1.2f), a), rgb(0x40485A), 128);
        }
        c.fillOutlined(Shapes::circle(0, 0, 14), Paints::sphere(0, 0, 14, rgb(0x9098A8)), ArtKit::INK, 1.5f, 128);
    });
}

void BossArt::motherEggWhite(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) {
        c.fill(Shapes::ellipse(0, 0, 250, 250), [](float x, float y) {
            // Alpha rises from 0.3 at the centre to 0.75 at the rim, so the egg white reads
            // thicker at its edge.
            float d = std::hypot(x, y) / 250;
            return withAlpha(rgb(0xF8FCFF), 0.3f + 0.45f * d * d);
        }, 256);
        // The highlight ellipse is turned by 0.6 rad about its own centre, (-90, 110).
        c.fill(Shapes::rotate(Shapes::ellipse(-90, 110, 60, 22), 0.6f, -90, 110), rgb(0xFFFFFF, 0.5f), 256);
    });
}

void BossArt::eggCannon(SpriteSheet& s)
{
    // 0: the barrel behind the body (drawn at 3x), pointing left.
    s.addFrame(128, 96, [](Canvas& c, int, int, int) {
        Shape barrel = Shapes::unite(Shapes::box(-8, 0, 52, 26, 6), Shapes::box(-56, 0, 8, 34, 4));
        c.fillOutlined(barrel, Paints::bevel(barrel, Paints::linear(0, 30, rgb(0x9098A8), 0, -30, rgb(0x383C48)), 6), ArtKit::INK, 2, 64);
        c.fill(Shapes::ellipse(-60, 0, 4, 22), rgb(0x101010), 64);
        for (int r = 0; r < 4; ++r)
            c.fill(Shapes::box(-30 + r * 20.0f, 0, 2, 26), rgb(0x50586A), 64);
    });
    // 1: the body, a mechanical hen facing left; its spheres lie at x 84..160.
    s.addFrame(416, 864, [](Canvas& c, int, int, int) {
        // Shapes go through at, which shifts them by -120, paired with the (120, 0) placement
        // passed to addFrame.
        auto at = [](const Shape& sh) { return Shapes::translate(sh, -120, 0); };
        Shape body = at(Shapes::unite(Shapes::ellipse(110, 0, 170, 390), Shapes::ellipse(160, 0, 120, 300)));
        Paint hull = [](float x, float y) {
            // Panel seams repeat every 80 px in y and 90 px in x. Adding 1000 keeps fmod's
            // argument positive, and the hull colour darkens from left to right.
            float panel = (std::fmod(y + 1000, 80.0f) < 3 || std::fmod(x + 1000, 90.0f) < 3) ? 0.7f : 1.0f;
            return shade(mix(rgb(0xB0B8C8), rgb(0x606878), (x + 200) / 400), panel);
        };
        c.fillOutlined(body, Paints::bevel(body, hull, 16), ArtKit::INK, 3, 440);
        // Muzzle ring where the eggs come out, and red eyes above it.
        c.fillOutlined(at(Shapes::ellipse(-30, 0, 30, 90)), Paints::solid(rgb(0x202428)), ArtKit::INK, 3, 440);
        c.fill(at(Shapes::ellipse(-26, 0, 18, 70)), rgb(0x080808), 440);
        for (int side = -1; side <= 1; side += 2) {
            // The paints and softGlow do not go through at, so their x is written already shifted.
            // The eye at 40 lands at 40 - 120 = -80, and the sphere's -86 puts the highlight 6 px
            // left of that.
            c.fillOutlined(at(Shapes::circle(40, side * 190.0f, 26)), Paints::sphere(-86, side * 190.0f + 6, 26, rgb(0xE02020)), ArtKit::INK, 2, 440);
            ArtKit::softGlow(c, -80, side * 190.0f, 20, rgb(0xFF4040), 0.6f);
        }
        // Six vents are spaced 100 px apart along y, at x 200 before the shift.
        for (int v = 0; v < 6; ++v)
            c.fill(at(Shapes::box(200, -250 + v * 100.0f, 30, 6, 3)), rgb(0x40485A), 440);
    }, 120, 0);
}
