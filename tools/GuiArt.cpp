/*
 * Paints the interface art: gauges, pointer, logos, flag, white skin texels, menu frames, panels,
 * speech bubbles, HUD plates and medals. Each public routine adds frames of fixed size to the
 * sheet it is given. Each frame comes with a callback that paints on a Canvas centred on the
 * frame, with y growing upward, as the pointer tip shows. Where a routine adds several frames, the
 * callback's second argument tells them apart, and the loop counter itself is never captured. The
 * shared helpers gaugeFrame, gaugeFill, menuFrame, hudIcon and bottomPanel keep the bars, buttons
 * and HUD plates consistent.
 */
#include "GuiArt.h"
#include "ArtKit.h"
#include "Noise.h"
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// A horizontal gauge: a dark rounded trough with a thin light rim.
void gaugeFrame(Canvas& c, int w, int h, const Rgba& rim)
{
    // The corner radius is capped at 6, so a 24-pixel trough (hh 11.5) gets radius 6 and is not
    // fully rounded.
    float hw = w * 0.5f - 0.5f, hh = h * 0.5f - 0.5f;
    Shape s = Shapes::box(0, 0, hw, hh, std::min(hh, 6.0f));
    c.fillOutlined(s, Paints::linear(0, hh, rgb(0x10131C, 0.85f), 0, -hh, rgb(0x262B3A, 0.85f)), rim, 1.5f, hw + 1);
}

// A glossy horizontal fill bar.
void gaugeFill(Canvas& c, int w, int h, const Rgba& colour)
{
    float hw = w * 0.5f, hh = h * 0.5f;
    c.fill(Shapes::box(0, 0, hw, hh, std::min(hh, 4.0f)), [=](float, float y) {
        // t runs from 0 at the bottom edge to 1 at the top. Shading grows from 0.7 to 1.2 upward,
        // and rows between 0.55 and 0.8 get a white gloss stripe. For example, on a 16-high bar, y
        // = 2 gives t = 0.625, which lands inside the stripe.
        float t = (y + hh) / (2 * hh);
        Rgba col = shade(colour, 0.7f + 0.5f * t);
        if (t > 0.55f && t < 0.8f)
            col = mix(col, ArtKit::WHITE, 0.35f);
        return col;
    }, hw + 1);
}

// The rounded frame of menu items and panels: a translucent violet body with a
// bright rim; corners fit the 25-pixel side and 20-pixel top borders.
void menuFrame(Canvas& c, int w, int h, const Rgba& rim, const Rgba& top, const Rgba& bottom, float glow)
{
    // Inset by one pixel so the 2-pixel rim stays inside the frame.
    float hw = w * 0.5f - 1, hh = h * 0.5f - 1;
    Shape s = Shapes::box(0, 0, hw, hh, 10);
    c.fillOutlined(s, Paints::linear(0, hh, top, 0, -hh, bottom), rim, 2.0f, hw + 2);
    // Inner highlight line under the rim.
    c.fill(Shapes::band(Shapes::box(0, 0, hw - 4, hh - 4, 7), 0.6f), withAlpha(ArtKit::WHITE, 0.12f + glow * 0.2f),
           hw);
}

}

void GuiArt::progressBar(SpriteSheet& s)
{
    // The 392 x 16 fill is 8 pixels smaller each way than the 400 x 24 trough, which leaves a
    // 4-pixel margin inside the rim on every side.
    s.addFrame(400, 24, [](Canvas& c, int, int w, int h) { gaugeFrame(c, w, h, ArtKit::VIOLET_LIGHT); });
    s.addFrame(392, 16, [](Canvas& c, int, int w, int h) { gaugeFill(c, w, h, rgb(0xA060FF)); });
}

// The pointer's tip is the top-left of the frame; the adjustment puts it on the mouse.
void GuiArt::mousePointer(SpriteSheet& s)
{
    for (int i = 0; i < 4; ++i) {
        s.addFrame(32, 32, [](Canvas& c, int k, int, int) {
            // The four frames press progressively: k = 0..3 gives press 0, 1/3, 2/3 and 1. The
            // arrow shrinks to 85% and tints toward violet.
            float press = k / 3.0f;
            float sc = 1.0f - 0.15f * press;
            std::vector<Point> arrow = {{0, 0}, {0, -22}, {6, -17}, {10, -26}, {14, -24}, {10, -15}, {17, -15}};
            for (auto& p : arrow) {
                // The arrow is scaled about its tip, vertex (0, 0), and then moved to (-15, 15),
                // one pixel in from the top-left corner. This keeps the tip still in every frame,
                // matching the 16, 16 adjustment passed with each frame.
                p.x = -15 + p.x * sc;
                p.y = 15 + p.y * sc;
            }
            Rgba body = mix(ArtKit::WHITE, ArtKit::VIOLET_LIGHT, press);
            c.fillOutlined(Shapes::polygon(arrow), Paints::linear(-15, 15, body, -5, -10, shade(body, 0.7f)),
                           ArtKit::INK, 1.5f, 17);
        }, 16, 16);
    }
}

void GuiArt::studioLogo(SpriteSheet& s)
{
    s.addFrame(256, 128, [](Canvas& c, int, int, int) {
        // A hall: roof, three pillars, and a star above.
        Rgba stone = rgb(0xD8D0E8);
        c.fillOutlined(Shapes::polygon({{-44, 26}, {0, 52}, {44, 26}}), Paints::linear(0, 52, stone, 0, 26, shade(stone, 0.7f)),
                       ArtKit::INK, 2, 60);
        for (int i = -1; i <= 1; ++i)
            ArtKit::solid(c, Shapes::box(i * 26.0f, 6, 7, 18, 2), Paints::cylinder(i * 26.0f, 7, stone), 60);
        c.fillOutlined(Shapes::box(0, -16, 46, 4, 1), Paints::solid(shade(stone, 0.8f)), ArtKit::INK, 2, 60);
        ArtKit::softGlow(c, 0, 54, 10, rgb(0xFFE080), 0.8f);
        c.fillOutlined(Shapes::star(0, 54, 9, 4, 5), Paints::solid(ArtKit::GOLD), ArtKit::INK, 1.2f, 64);
        Shape text = ArtKit::lettering("DejaVuSans-Bold.ttf", "HALVORN STUDIOS", 20, 0, -40);
        // The text is filled twice: first grown by 1.5 in dark violet, then with the gradient on
        // top, so the darker copy shows as an outline.
        c.fill(Shapes::grow(text, 1.5f), ArtKit::VIOLET_DARK, 128);
        c.fill(text, Paints::linear(0, -32, ArtKit::WHITE, 0, -48, stone), 128);
    });
}

void GuiArt::channelLogo(SpriteSheet& s)
{
    s.addFrame(256, 128, [](Canvas& c, int, int, int) {
        // Concentric broadcast arcs round a dot, above a wave line.
        for (int i = 3; i >= 1; --i) {
            // Intersecting each ring with a box spanning y 0..60 keeps only its upper half. This
            // gives arcs of radius 42, 28 and 14, drawn outermost first so inner arcs lie on top.
            // i = 3 gets the full second colour.
            Shape arc = Shapes::intersect(Shapes::ring(0, 0, 14.0f * i, 3.5f),
                                          Shapes::box(0, 30, 60, 30));
            c.fillOutlined(arc, Paints::solid(mix(rgb(0x40C0FF), rgb(0x8040FF), i / 3.0f)), ArtKit::INK, 1.5f, 64);
        }
        c.fillOutlined(Shapes::circle(0, 0, 7), Paints::sphere(0, 0, 7, rgb(0x40E0FF)), ArtKit::INK, 1.5f, 10);
        // The shape is a distance function: it is negative within 3 units of the sine curve
        // centred at y = -26. The band is therefore 6 thick and swings by ±7. The bounds -40..-12
        // enclose its extent of -36..-16.
        c.fill([](float x, float y) { return std::fabs(y + 26 - 7 * std::sin(x * 0.09f)) - 3.0f; },
               Paints::linear(-100, 0, rgb(0x40C0FF), 100, 0, rgb(0xC040FF)), -100, -40, 100, -12);
        Shape text = ArtKit::lettering("DejaVuSans-Bold.ttf", "channel", 22, 0, -50);
        c.fill(Shapes::grow(text, 1.5f), ArtKit::INK, 128);
        c.fill(text, ArtKit::WHITE, 128);
    });
}

// Language 0 is English: a waving flag of blue with white and red crosses
// and diagonals.
void GuiArt::languageFlags(SpriteSheet& s)
{
    s.addFrame(48, 32, [](Canvas& c, int, int, int) {
        auto wave = [](float x) { return 1.5f * std::sin(x * 0.25f); };
        Shape cloth = [wave](float x, float y) {
            // The cloth is a 44 x 28 box whose rows are displaced by the wave. The same wave is
            // subtracted again in the paint, so the pattern follows the folds.
            return std::max(std::fabs(x) - 22.0f, std::fabs(y - wave(x)) - 14.0f);
        };
        c.fillOutlined(cloth, [wave](float x, float y) {
            float yy = y - wave(x);
            // Distances from the diagonals of the 44 x 28 field.
            float d1 = std::fabs(yy * 22 - x * 14) / 26.0f, d2 = std::fabs(yy * 22 + x * 14) / 26.0f;
            Rgba col = rgb(0x1A3A8A);
            if (d1 < 3.2f || d2 < 3.2f)
                col = ArtKit::WHITE;
            // Each red diagonal is kept only on alternate quadrants. d1 takes those where x and yy
            // share a sign and d2 the others, so the red strips are offset against the white.
            if ((d1 < 1.2f && x * yy > 0) || (d2 < 1.2f && x * yy < 0))
                col = rgb(0xC81E32);
            // The straight cross is tested last, so it covers the diagonals where they meet in the
            // middle.
            if (std::fabs(x) < 5 || std::fabs(yy) < 5)
                col = ArtKit::WHITE;
            if (std::fabs(x) < 3 || std::fabs(yy) < 3)
                col = rgb(0xC81E32);
            return shade(col, 0.85f + 0.15f * std::cos(x * 0.25f));
        }, ArtKit::INK, 1, 26);
    });
}

void GuiArt::autoConfigure(SpriteSheet& s)
{
    s.setEdgeBleed(false);
    // Skin 0: a single opaque white texel at (3, 3) from the top-left corner,
    // on transparent black.
    s.addFrame(8, 8, [](Canvas& c, int, int, int) {
        // The box covers x -1..0 and y 0..1. On the 8 x 8 centred frame, that is exactly pixel
        // column 3 and row 3 counted from the top-left.
        c.fill(Shapes::box(-0.5f, 0.5f, 0.5f, 0.5f), ArtKit::WHITE, 8);
    });
    s.addFrame(16, 16, [](Canvas& c, int, int, int) { c.paintAll(Paints::solid(ArtKit::WHITE)); });
    s.addFrame(16, 16, [](Canvas& c, int, int, int) { c.paintAll(Paints::solid(rgb(0x808080))); });
    // Skin 3: blue but fully transparent; it shows only where a device ignores alpha.
    s.addFrame(16, 16, [](Canvas& c, int, int, int) { c.paintAll(Paints::solid(rgb(0x0000FF, 0.0f))); });
}

void GuiArt::networkPredictor(SpriteSheet& s)
{
    s.addFrame(48, 40, [](Canvas& c, int, int, int) {
        Shape ship = Shapes::polygon({{22, 0}, {-10, 17}, {-16, 10}, {-12, 0}, {-16, -10}, {-10, -17}});
        // A nearly opaque outline over a 15%-alpha interior makes a ghost of the ship, pointing
        // along +x.
        c.fill(Shapes::band(ship, 1.2f), rgb(0x80FFFF, 0.9f), 24);
        c.fill(ship, rgb(0x80FFFF, 0.15f), 24);
    });
}

void GuiArt::crosshair(SpriteSheet& s)
{
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        Rgba col = rgb(0xFF4040);
        c.fillOutlined(Shapes::ring(0, 0, 9, 1.2f), Paints::solid(col), ArtKit::INK, 1, 16);
        for (int k = 0; k < 4; ++k) {
            float a = k * PI / 2;
            // Four ticks from radius 5 to 14 cross the 9-radius ring at 0°, 90°, 180° and 270°.
            c.fillOutlined(Shapes::capsule(std::cos(a) * 5, std::sin(a) * 5, std::cos(a) * 14, std::sin(a) * 14, 1.2f),
                           Paints::solid(col), ArtKit::INK, 1, 16);
        }
    });
}

void GuiArt::pushpin(SpriteSheet& s)
{
    // Frame 0 has a green head and frame 1 a red one. The needle runs down to y = -15, the point
    // named by the 0, -15 handle.
    for (int i = 0; i < 2; ++i)
        s.addFrame(24, 32, [](Canvas& c, int k, int, int) {
            Rgba head = k == 0 ? rgb(0x40E040) : rgb(0xE04040);
            c.fillOutlined(Shapes::taperedCapsule(0, -15, 0.5f, 0, 2, 1.5f), Paints::solid(ArtKit::STEEL), ArtKit::INK, 1, 16);
            c.fillOutlined(Shapes::circle(0, 7, 7.5f), Paints::sphere(0, 7, 7.5f, head), ArtKit::INK, 1.2f, 16);
        }, 0, -15);   // the needle's point sits on the location
}

void GuiArt::ladder(SpriteSheet& s)
{
    s.addFrame(64, 16, [](Canvas& c, int, int, int) {
        // Two dashes per image; the image repeats along the route.
        for (int k = 0; k < 2; ++k) {
            // Dashes are centred at x = -16 and 16. When the 64-wide image repeats, the next dash
            // falls at 48, so spacing stays 32 across the seam.
            float cx = -16 + 32 * k;
            c.fill(Shapes::box(cx, 0, 9, 2.5f, 2.5f), Paints::linear(0, 2, rgb(0xFFF0A0), 0, -2, rgb(0xE0A020)), 32);
        }
    });
}

void GuiArt::mapMarker(SpriteSheet& s)
{
    s.addFrame(24, 24, [](Canvas& c, int, int, int) {
        c.fillOutlined(Shapes::ring(0, 0, 8, 2), Paints::solid(ArtKit::WHITE), ArtKit::INK, 1, 12);
        c.fill(Shapes::circle(0, 0, 3), ArtKit::WHITE, 12);
    });
}

void GuiArt::dock(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i)
        s.addFrame(32, 32, [](Canvas& c, int k, int, int) {
            // Frame 1 is the gold version and also gets a glow. Four bolts sit on the ring at the
            // 45° diagonals.
            Rgba rim = k ? rgb(0xFFD040) : rgb(0x6080A0);
            Shape ring = Shapes::ring(0, 0, 11, 2.5f);
            c.fillOutlined(ring, Paints::bevel(ring, Paints::solid(rim), 2), ArtKit::INK, 1, 16);
            for (int j = 0; j < 4; ++j) {
                float a = j * PI / 2 + PI / 4;
                c.fill(Shapes::circle(std::cos(a) * 11, std::sin(a) * 11, 2), shade(rim, 1.3f), 16);
            }
            if (k)
                ArtKit::softGlow(c, 0, 0, 8, rgb(0xFFE080), 0.5f);
        });
}

void GuiArt::debugCircle(SpriteSheet& s)
{
    // A radius of 30.5 plus the 1.2 stroke stays just inside the 64-pixel frame.
    s.addFrame(64, 64, [](Canvas& c, int, int, int) { c.fill(Shapes::ring(0, 0, 30.5f, 1.2f), ArtKit::WHITE, 32); });
}

void GuiArt::debugGroup(SpriteSheet& s)
{
    s.addFrame(32, 32, [](Canvas& c, int, int, int) {
        Shape d = Shapes::polygon({{0, 14}, {14, 0}, {0, -14}, {-14, 0}});
        c.fill(Shapes::band(d, 1.2f), ArtKit::WHITE, 16);
        c.fill(Shapes::capsule(-6, 0, 6, 0, 1), ArtKit::WHITE, 16);
        c.fill(Shapes::capsule(0, -6, 0, 6, 1), ArtKit::WHITE, 16);
    });
}

void GuiArt::titleLogo(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i)
        s.addFrame(512, 192, [](Canvas& c, int k, int, int) {
            float half = 0;
            Shape text = ArtKit::lettering("DejaVuSans-Bold.ttf", "QUELLIX", 96, 0, 12, &half);
            // Frame 0 is the full logo, metal letters over a grown violet copy with the badge
            // below. Frame 1 holds only the shine, for drawing separately on top.
            if (k == 0) {
                // Metal lettering with a violet outline and a "QZ" badge below.
                c.fillOutlined(Shapes::grow(text, 4), Paints::solid(ArtKit::VIOLET_DARK), ArtKit::INK, 2, 256);
                c.fill(text, Paints::bevel(text, Paints::linear(0, 50, rgb(0xFFF4D0), 0, -30, rgb(0xC07820)), 4, 0.5f),
                       256);
                Shape badge = Shapes::box(0, -60, 46, 20, 10);
                c.fillOutlined(badge, Paints::bevel(badge, Paints::linear(0, -40, rgb(0xB070FF), 0, -80, rgb(0x502090)), 4),
                               ArtKit::INK, 2, 256);
                Shape qz = ArtKit::lettering("DejaVuSans-Bold.ttf", "QZ", 32, 0, -60);
                c.fill(qz, ArtKit::WHITE, 256);
            } else {
                // The shine: a light band over the upper half of the letters.
                c.fill(text, [](float x, float y) {
                    // A Gaussian band around the slanted line y = 30 + 0.08x with width 14. Alpha
                    // peaks at 0.55 on the line and fades above and below.
                    float band = std::exp(-std::pow((y - 30 - x * 0.08f) / 14.0f, 2.0f));
                    return withAlpha(ArtKit::WHITE, 0.55f * band);
                }, 256);
            }
            (void)half;
        });
}

void GuiArt::editBox(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i)
        s.addFrame(256, 40, [](Canvas& c, int k, int w, int h) {
            // Frame 1 gets the lighter rim, and glow 1 raises the inner highlight alpha from 0.12
            // to 0.32.
            menuFrame(c, w, h, k ? rgb(0xE0C0FF) : rgb(0x7050A0), rgb(0x1A1030, 0.85f), rgb(0x302050, 0.85f), k);
        });
}

void GuiArt::button(SpriteSheet& s)
{
    for (int i = 0; i < 3; ++i)
        s.addFrame(256, 40, [](Canvas& c, int k, int w, int h) {
            // Three frames: 0 muted violet with no glow, 1 bright violet and 2 orange, both with
            // glow.
            if (k == 0)
                menuFrame(c, w, h, rgb(0x9060D0), rgb(0x503080, 0.9f), rgb(0x281848, 0.9f), 0);
            else if (k == 1)
                menuFrame(c, w, h, rgb(0xFFE0FF), rgb(0x8050C0, 0.95f), rgb(0x402070, 0.95f), 1);
            else
                menuFrame(c, w, h, rgb(0xFFB040), rgb(0x604020, 0.9f), rgb(0x302010, 0.9f), 1);
        });
}

void GuiArt::panel(SpriteSheet& s)
{
    for (int i = 0; i < 2; ++i)
        s.addFrame(128, 128, [](Canvas& c, int k, int w, int h) {
            float hw = w * 0.5f - 1, hh = h * 0.5f - 1;
            Rgba rim = k ? rgb(0xFFC060) : rgb(0xA070E0);
            Shape body = Shapes::box(0, 0, hw, hh, 12);
            c.fillOutlined(body, Paints::solid(rgb(0x1C1230, 0.9f)), rim, 2, hw + 2);
            // The 50-pixel header band of the card.
            Shape header = Shapes::intersect(Shapes::box(0, 0, hw - 2, hh - 2, 10), Shapes::box(0, hh - 24, hw, 24));
            c.fill(header, Paints::linear(0, hh, shade(rim, 0.8f), 0, hh - 48, withAlpha(shade(rim, 0.3f), 0.9f)), hw);
            c.fill(Shapes::box(0, hh - 49, hw - 8, 0.8f), withAlpha(rim, 0.8f), hw);
        });
}

void GuiArt::speechBubble(SpriteSheet& s)
{
    // The frame is cut 25/15/25/15 (left, top, bottom, right) and its text is
    // centred a little above the frame's middle, so the body fills all but the
    // lowest 9 pixels: every line then lies on the body, with 8 pixels of rim
    // space under the last one. The tail sits in a bottom corner, whose cell
    // the frame never stretches, and points down and out from there.
    for (int i = 0; i < 4; ++i)
        s.addFrame(96, 72, [](Canvas& c, int k, int, int) {
            // k encodes two choices: bit 0 puts the tail right and k >= 2 uses the lit colours. So
            // frames 0..3 are left dark, right dark, left lit and right lit.
            bool right = k % 2 == 1;
            bool lit = k >= 2;
            // The body spans y -27..35 on the 72-high frame (-36..36), leaving exactly the lowest
            // 9 rows for the tail.
            Shape body = Shapes::box(0, 4, 46, 31, 12);
            // Both tail tips reach y = -36, the frame's bottom edge, in their corner.
            Shape tail = right ? Shapes::polygon({{34, -18}, {45, -18}, {47, -36}})
                               : Shapes::polygon({{-40, -18}, {-27, -18}, {-47, -36}});
            Shape bubble = Shapes::unite(body, tail);
            Rgba fill = lit ? rgb(0x402810, 0.92f) : rgb(0x1A1030, 0.92f);
            Rgba rim = lit ? rgb(0xFF9020) : rgb(0xBF80FF);
            c.fillOutlined(bubble, Paints::solid(fill), rim, 2, 48);
        });
}

void GuiArt::scoreboard(SpriteSheet& s)
{
    s.addFrame(210, 120, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f - 1, hh = h * 0.5f - 1;
        c.fillOutlined(Shapes::box(0, 0, hw, hh, 8), Paints::solid(rgb(0x0C0818, 0.6f)), rgb(0x604090, 0.8f), 1.5f, hw + 2);
        // A thin divider 24 rows below the top separates a header line from the rest.
        c.fill(Shapes::box(0, hh - 24, hw - 4, 0.6f), rgb(0x8060C0, 0.6f), hw);
    });
}

namespace {
// Small icons of the bottom HUD panels, drawn at (x, y).
void hudIcon(Canvas& c, int kind, float x, float y)
{
    switch (kind) {
    case 0: {   // lives: a tiny ship
        Shape ship = Shapes::polygon({{x + 7, y}, {x - 5, y + 6}, {x - 3, y}, {x - 5, y - 6}});
        // The dart points along +x and is turned 90° about (x, y) so it points up.
        c.fillOutlined(Shapes::rotate(ship, PI / 2, x, y), Paints::solid(rgb(0xA0D0FF)), ArtKit::INK, 1, 300);
        break;
    }
    case 1:   // missiles
        c.fillOutlined(Shapes::capsule(x, y - 6, x, y + 5, 2.2f), Paints::solid(rgb(0xFF8040)), ArtKit::INK, 1, 300);
        // The triangle at the missile's lower end forms its fins.
        c.fill(Shapes::polygon({{x - 4, y - 7}, {x + 4, y - 7}, {x, y - 2}}), rgb(0xC04020), 300);
        break;
    case 2:   // weapon power: a lightning bolt
        c.fillOutlined(Shapes::polygon({{x + 2, y + 7}, {x - 4, y - 1}, {x, y - 1}, {x - 2, y - 7}, {x + 4, y + 1}, {x, y + 1}}),
                       Paints::solid(rgb(0xFFE040)), ArtKit::INK, 1, 300);
        break;
    default:   // food: a drumstick
        c.fillOutlined(Shapes::circle(x + 1.5f, y + 1.5f, 4.5f), Paints::solid(rgb(0xC07030)), ArtKit::INK, 1, 300);
        c.fillOutlined(Shapes::capsule(x - 1, y - 1, x - 5, y - 5, 1.2f), Paints::solid(rgb(0xF0E8D0)), ArtKit::INK, 1, 300);
        break;
    }
}

void bottomPanel(Canvas& c, int w, int h, float firstDigit)
{
    float hw = w * 0.5f - 1, hh = h * 0.5f - 1;
    // The plate is centred 4 lower with a half height of hh + 4, so its bottom runs 8 past the
    // frame and only the top corners show rounded.
    Shape plate = Shapes::box(0, -4, hw, hh + 4, 8);
    c.fillOutlined(plate, Paints::linear(0, hh, rgb(0x283850, 0.85f), 0, -hh, rgb(0x101820, 0.85f)), rgb(0x6080B0), 1.5f,
                   hw + 2);
    // Icons sit just before the digits of lives, missiles, power and food.
    for (int k = 0; k < 4; ++k)
        hudIcon(c, k, firstDigit - w * 0.5f + 40.0f * k - 9.0f, -h * 0.5f + 14.0f);
}
}

void GuiArt::hud(SpriteSheet& s)
{
    // 0: top panel, anchored top-left; score ends 92 units in, heat bar centred at 168.
    s.addFrame(256, 40, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f, hh = h * 0.5f;
        // The plate overshoots the left and top edges by 10 and cuts the lower-right corner at a
        // slant from (hw, hh - 16) to (hw - 18, bottom).
        Shape plate = Shapes::polygon({{-hw - 10, hh + 10}, {hw, hh + 10}, {hw, hh - 16}, {hw - 18, -hh + 1}, {-hw - 10, -hh + 1}});
        c.fillOutlined(plate, Paints::linear(0, hh, rgb(0x283850, 0.85f), 0, -hh, rgb(0x101820, 0.85f)), rgb(0x6080B0),
                       1.5f, hw + 12);
        // Heat slot: 120 x 10 trough centred at x = 168, 16 below the top.
        float sx = -hw + 168, sy = hh - 16;
        // With hw = 128, sx = 40, which is 168 in from the left edge. The trough is 124 x 12, a
        // little larger than the 120 x 10 heat fill.
        c.fillOutlined(Shapes::box(sx, sy, 62, 6, 3), Paints::solid(rgb(0x05080C, 0.9f)), rgb(0x405070), 1, hw + 12);
    });
    // 1: bottom panel of the left HUD, anchored bottom-left, 66 pixels off screen.
    s.addFrame(256, 32, [](Canvas& c, int, int w, int h) { bottomPanel(c, w, h, 92); });
    // 2: bottom panel of the right HUD, anchored bottom-right, 66 pixels off screen.
    s.addFrame(256, 32, [](Canvas& c, int, int w, int h) { bottomPanel(c, w, h, 52); });
    // 3: bonus plate, anchored left-centre; white so the bonus colour tints it.
    s.addFrame(256, 24, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f, hh = h * 0.5f - 1;
        // An arrow-shaped plate pointing right, with its left end pushed 10 past the frame.
        Shape plate = Shapes::polygon({{-hw - 10, hh}, {hw - 10, hh}, {hw, 0}, {hw - 10, -hh}, {-hw - 10, -hh}});
        c.fill(plate, [hw](float x, float y) {
            // Alpha rises from 0.35 at the left to 0.8 within the last 60 units before x = hw. For
            // example, x = hw - 30 gives fade 0.5 and alpha 0.575.
            float fade = std::clamp((hw - x) / 60.0f, 0.0f, 1.0f);
            return withAlpha(shade(ArtKit::WHITE, 0.75f + 0.02f * y), 0.35f + 0.45f * fade);
        }, hw + 12);
        c.fill(Shapes::box(0, hh - 1, hw, 0.6f), rgb(0xFFFFFF, 0.8f), hw + 12);
    });
    s.setAdjust(0, 0, 0);
}

void GuiArt::hudDestruction(SpriteSheet& s)
{
    s.addFrame(16, 200, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f - 0.5f, hh = h * 0.5f - 0.5f;
        c.fillOutlined(Shapes::box(0, 0, hw, hh, 5), Paints::solid(rgb(0x10131C, 0.8f)), rgb(0xC08040), 1.5f, hh + 1);
        for (int k = 1; k < 10; ++k)
            c.fill(Shapes::box(-hw + 3, -hh + h * k / 10.0f, 2, 0.5f), rgb(0xC08040, 0.8f), hh + 1);
    });
    s.addFrame(10, 192, [](Canvas& c, int, int w, int h) {
        float hw = w * 0.5f, hh = h * 0.5f;
        c.fill(Shapes::box(0, 0, hw, hh, 3), [hh](float x, float y) {
            // Colour goes from orange at the bottom to yellow at the top. The cosine across x adds
            // vertical shading stripes.
            Rgba col = mix(rgb(0xFF8000), rgb(0xFFFF40), (y + hh) / (2 * hh));
            return shade(col, 0.8f + 0.3f * std::cos(x * 0.4f));
        }, hh + 1);
    });
}

void GuiArt::hudHeat(SpriteSheet& s)
{
    static const uint32_t COLOURS[5] = {0x40E040, 0xB0E030, 0xF0D020, 0xF08020, 0xF02020};
    for (int k = 0; k < 5; ++k)
        s.addFrame(120, 10, [](Canvas& c, int i, int w, int h) { gaugeFill(c, w, h, rgb(COLOURS[i])); });
}

void GuiArt::percentageBar(SpriteSheet& s)
{
    s.addFrame(256, 16, [](Canvas& c, int, int w, int h) { gaugeFrame(c, w, h, rgb(0x80A0D0)); });
    // The 248 x 10 fill leaves 4 pixels of the 256 x 16 trough on each side and 3 above and below.
    // The boss bar keeps the same margins (320 x 14 and 312 x 8).
    s.addFrame(248, 10, [](Canvas& c, int, int w, int h) { gaugeFill(c, w, h, rgb(0x40A0FF)); });
}

void GuiArt::progressBoss(SpriteSheet& s)
{
    s.addFrame(320, 14, [](Canvas& c, int, int w, int h) { gaugeFrame(c, w, h, rgb(0xD08080)); });
    s.addFrame(312, 8, [](Canvas& c, int, int w, int h) { gaugeFill(c, w, h, rgb(0xFF3030)); });
}

void GuiArt::medals(SpriteSheet& s)
{
    for (int i = 0; i < 15; ++i)
        s.addFrame(64, 80, [](Canvas& c, int k, int, int) {
            static const uint32_t METAL[3] = {0xCD7F32, 0xC8CCD8, 0xF0C040};
            static const uint32_t RIBBON[5] = {0xC02040, 0x2050C0, 0x20A050, 0x8030C0, 0xE08020};
            // Metal cycles by k % 3 and ribbon by k % 5. Since 3 and 5 share no factor, the 15
            // frames give every metal and ribbon pair exactly once.
            Rgba metal = rgb(METAL[k % 3]);
            Rgba ribbon = rgb(RIBBON[k % 5]);
            // Ribbon: two tails behind the disc.
            c.fillOutlined(Shapes::polygon({{-14, 38}, {-2, 38}, {-2, 4}, {-14, 4}}), Paints::solid(ribbon), ArtKit::INK, 1, 40);
            c.fillOutlined(Shapes::polygon({{2, 38}, {14, 38}, {14, 4}, {2, 4}}), Paints::solid(shade(ribbon, 0.8f)), ArtKit::INK, 1, 40);
            Shape disc = Shapes::circle(0, -10, 24);
            c.fillOutlined(disc, Paints::sphere(0, -10, 24, metal, 0.4f), ArtKit::INK, 1.5f, 40);
            c.fill(Shapes::band(Shapes::circle(0, -10, 19), 0.8f), shade(metal, 0.6f), 40);
            // Emblem: a star with 3 to 7 points, or a ring of dots, by medal.
            Rgba mark = shade(metal, 0.45f);
            // Medals 0..9 carry a star of 3 + k % 5 points, turned by k * 0.2. Medals 10..14 carry
            // k - 7 dots, so 3 to 7 in ring order.
            int points = 3 + k % 5;
            if (k < 10)
                c.fill(Shapes::star(0, -10, 13, 5.5f, points, k * 0.2f), mark, 40);
            else
                for (int d = 0; d < k - 7; ++d) {
                    float a = d * 2 * PI / (k - 7);
                    c.fill(Shapes::circle(std::cos(a) * 9, -10 + std::sin(a) * 9, 3.2f), mark, 40);
                }
        });
}

void GuiArt::keyIcon(SpriteSheet& s)
{
    s.addFrame(32, 24, [](Canvas& c, int, int, int) {
        // A ring bow with a hole, a shaft to the right and two teeth hanging below it.
        Shape key = Shapes::unite(Shapes::subtract(Shapes::circle(-8, 0, 7), Shapes::circle(-8, 0, 3)),
                                  Shapes::unite(Shapes::box(5, 0, 10, 2),
                                                Shapes::unite(Shapes::box(11, -4, 1.5f, 3), Shapes::box(6, -3.5f, 1.5f, 2.5f))));
        ArtKit::solid(c, key, Paints::solid(ArtKit::GOLD), 20, 1.2f);
    });
}
