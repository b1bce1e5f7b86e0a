/*
 * Draws the pickup sprites, each function appending a strip of frames to the given sheet through a
 * lambda that receives the canvas and the frame index k. The gift box and the bow both take their
 * face widths from turning with the same frame count and half width, so the ribbon stays on the
 * box when the two are layered at one frame index. The coin and key fake a spin by squeezing one
 * axis with the cosine of a frame angle, while the food sheet uses k only to pick one of ten
 * dishes.
 */
#include "PickupArt.h"
#include "ArtKit.h"
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// Half widths of the front and side faces of a box turning about its vertical axis.
void turning(int frame, int frames, float half, float& front, float& side, float& offset)
{
    // For 8 frames the angle steps by pi/16 and stops at 7pi/16, one step short of the quarter
    // turn that would look like frame 0 again. Frame 2 gives a = 0.393, so with half 12 the front
    // is 11.09 and the side 4.59.
    float a = frame * PI / 2 / frames;   // a quarter turn repeats the look of a cube
    front = half * std::cos(a);
    side = half * std::sin(a);
    offset = side - front;
    (void)offset;
}
}

// The box and the bow are white so that the weapon colours tint them.
void PickupArt::giftBox(SpriteSheet& s)
{
    s.addFrames(8, 32, 32, [](Canvas& c, int k, int, int) {
        float front, side, off;
        turning(k, 8, 12, front, side, off);
        // The turned box spans from -(front + side) to front + side and mid splits it, so the
        // front face is 2 x front wide and the side face 2 x side; at frame 0 mid is 12 and the
        // front face fills all 24 units.
        float left = -(front + side), mid = -side + front;
        Rgba white = ArtKit::WHITE;
        // Front face and side face.
        c.fillOutlined(Shapes::polygon({{left, 8}, {mid, 8}, {mid, -13}, {left, -13}}),
                       Paints::solid(shade(white, 0.95f)), ArtKit::INK, 1.2f, 16);
        // Only frame 0 has a side of zero, so only there is the side face left out; frame 1
        // already gives 2.34.
        if (side > 0.5f)
            c.fillOutlined(Shapes::polygon({{mid, 8}, {front + side, 8}, {front + side, -13}, {mid, -13}}),
                           Paints::solid(shade(white, 0.7f)), ArtKit::INK, 1.2f, 16);
        // Lid.
        c.fillOutlined(Shapes::polygon({{left - 1, 13}, {front + side + 1, 13}, {front + side + 1, 7}, {left - 1, 7}}),
                       Paints::solid(shade(white, 0.85f)), ArtKit::INK, 1.2f, 16);
    });
}

void PickupArt::giftBow(SpriteSheet& s)
{
    s.addFrames(8, 32, 32, [](Canvas& c, int k, int, int) {
        float front, side, off;
        turning(k, 8, 12, front, side, off);
        Rgba ribbon = ArtKit::WHITE;
        // Vertical band down the middle of the front face.
        c.fill(Shapes::box(-side, -3, 2.2f * std::max(0.3f, front / 12), 10), shade(ribbon, 0.9f), 16);
        // A horizontal strip at y 10, across the full turned width plus one, at the height of the
        // lid drawn in giftBox.
        c.fill(Shapes::box(0, 10, front + side + 1, 1.8f), shade(ribbon, 0.85f), 16);
        // Bow loops on the lid.
        Shape loops = Shapes::unite(Shapes::ellipse(-5, 15, 5, 3.2f), Shapes::ellipse(5, 15, 5, 3.2f));
        // The loops keep the same place in every frame and stay unshaded so the tint shows at full
        // strength.
        c.fillOutlined(loops, Paints::solid(ribbon), ArtKit::INK, 1.2f, 16);
        c.fillOutlined(Shapes::circle(0, 14, 2.2f), Paints::solid(shade(ribbon, 0.8f)), ArtKit::INK, 1, 16);
    });
}

void PickupArt::atom(SpriteSheet& s)
{
    s.addFrames(8, 32, 32, [](Canvas& c, int k, int, int) {
        ArtKit::softGlow(c, 0, 0, 10, rgb(0x60A0FF), 0.8f);
        for (int o = 0; o < 3; ++o) {
            float a = o * PI / 3;
            Shape orbit = Shapes::rotate(Shapes::band(Shapes::ellipse(0, 0, 14, 5), 0.6f), a);
            c.fill(orbit, rgb(0xA0E0FF, 0.9f), 16);
            // Each electron makes one full revolution over the 8 frames, so the strip loops, and
            // the o / 3 term keeps the three electrons a third of a turn apart.
            float t = (k / 8.0f + o / 3.0f) * 2 * PI;
            float ex = 14 * std::cos(t), ey = 5 * std::sin(t);
            // The point on the unrotated 14 x 5 ellipse is turned by a with the standard rotation,
            // the same angle given to Shapes::rotate for its ring; at k 0 and o 0 it sits at (14,
            // 0).
            float rx = ex * std::cos(a) - ey * std::sin(a), ry = ex * std::sin(a) + ey * std::cos(a);
            c.fill(Shapes::circle(rx, ry, 2.2f), Paints::sphere(rx, ry, 2.2f, rgb(0x60FFFF)), 16);
        }
        // Drawn last so the nucleus covers the spot where the orbits cross.
        c.fillOutlined(Shapes::circle(0, 0, 5), Paints::sphere(0, 0, 5, rgb(0xFF4060)), ArtKit::INK, 1, 16);
    });
}

// Drawn pale so that the game's gold tint (0xFFFAD156) gives the colour.
void PickupArt::coin(SpriteSheet& s)
{
    s.addFrames(12, 32, 32, [](Canvas& c, int k, int, int) {
        float a = k * 2 * PI / 12;
        // Twelve 30-degree steps make a full turn and the face half width is 14 |cos a|, for
        // example 7 at k 2; the 1.5 floor keeps frames 3 and 9, where the cosine is zero, as a
        // thin sliver.
        float hw = std::max(1.5f, 14 * std::fabs(std::cos(a)));
        Rgba face = rgb(0xFFFFF0);
        Shape disc = Shapes::ellipse(0, 0, hw, 14);
        c.fillOutlined(disc, Paints::linear(-hw, 14, face, hw, -14, rgb(0xB0A890)), rgb(0x605030), 1.2f, 16);
        // Rim and star appear only when the face is wider than 6, which leaves them out on frames
        // 3 and 9 alone.
        if (hw > 6) {
            c.fill(Shapes::band(Shapes::ellipse(0, 0, hw - 3, 11), 0.7f), rgb(0xA09070), 16);
            // A star stamped on the face, squeezed with the coin.
            c.fill(Shapes::scale(Shapes::star(0, 0, 7, 3, 5), hw / 14, 1), rgb(0xC0B090), 16);
        }
        // Glint.
        c.fill(Shapes::ellipse(-hw * 0.4f, 6, hw * 0.18f, 3), rgb(0xFFFFFF, 0.8f), 16);
    });
}

void PickupArt::key(SpriteSheet& s)
{
    s.addFrames(8, 32, 24, [](Canvas& c, int k, int, int) {
        // |cos| repeats every half turn, so 8 steps of pi/8 loop; at k 4 the cosine is zero and
        // the 0.15 floor keeps the key visible edge-on.
        float sc = std::max(0.15f, std::fabs(std::cos(k * PI / 8)));
        // Bow ring with a hole, the shaft and two teeth, built unsquashed around the origin.
        Shape key = Shapes::unite(Shapes::subtract(Shapes::circle(-8, 0, 7), Shapes::circle(-8, 0, 3)),
                                  Shapes::unite(Shapes::box(5, 0, 10, 2),
                                                Shapes::unite(Shapes::box(11, -4, 1.5f, 3), Shapes::box(6, -3.5f, 1.5f, 2.5f))));
        // Squeezing only the vertical axis makes the key seem to spin about its long horizontal
        // axis.
        key = Shapes::scale(key, 1, sc);
        ArtKit::solid(c, key, Paints::linear(0, 7, rgb(0xFFF0A0), 0, -7, rgb(0xC08010)), 16, 1.2f);
    });
}

void PickupArt::food(SpriteSheet& s)
{
    s.addFrames(10, 32, 32, [](Canvas& c, int k, int, int) {
        const Rgba ink = ArtKit::INK;
        // Each frame index is a different dish; with 10 frames only k 9 reaches the default case.
        switch (k) {
        case 0: {   // drumstick
            c.fillOutlined(Shapes::capsule(-8, -8, 0, 0, 2.2f), Paints::solid(rgb(0xF4EEDC)), ink, 1.2f, 16);
            c.fillOutlined(Shapes::circle(-10, -10, 2.6f), Paints::solid(rgb(0xF4EEDC)), ink, 1.2f, 16);
            c.fillOutlined(Shapes::ellipse(4, 4, 9, 7), Paints::sphere(3, 5, 9, rgb(0xC8702A)), ink, 1.2f, 16);
            break;
        }
        case 1: {   // roast chicken
            c.fillOutlined(Shapes::ellipse(0, -1, 13, 9), Paints::sphere(-2, 2, 13, rgb(0xD08030)), ink, 1.2f, 16);
            c.fillOutlined(Shapes::capsule(8, 4, 12, 10, 2), Paints::solid(rgb(0xF4EEDC)), ink, 1, 16);
            c.fillOutlined(Shapes::capsule(-8, 4, -12, 10, 2), Paints::solid(rgb(0xF4EEDC)), ink, 1, 16);
            c.fillOutlined(Shapes::box(0, -11, 14, 2, 2), Paints::solid(ArtKit::WHITE), ink, 1, 16);
            break;
        }
        case 2: {   // burger
            // Intersecting the ellipse with a box keeps only part of it as the bun's dome.
            c.fillOutlined(Shapes::intersect(Shapes::ellipse(0, 0, 13, 11), Shapes::box(0, 6, 14, 6)),
                           Paints::sphere(-3, 4, 13, rgb(0xE0A040)), ink, 1.2f, 16);
            c.fillOutlined(Shapes::box(0, -1, 13, 2, 1), Paints::solid(rgb(0x50A030)), ink, 1, 16);
            c.fillOutlined(Shapes::box(0, -4, 12, 2.2f, 1), Paints::solid(rgb(0x703018)), ink, 1, 16);
            c.fillOutlined(Shapes::box(0, -9, 12, 2.8f, 2.5f), Paints::solid(rgb(0xE0A040)), ink, 1, 16);
            for (int i = -1; i <= 1; ++i)
                c.fill(Shapes::ellipse(i * 5.0f, 8, 1, 0.6f), rgb(0xFFF8E0), 16);
            break;
        }
        case 3: {   // fried egg
            c.fillOutlined(Shapes::ellipse(0, 0, 13, 10), Paints::solid(ArtKit::WHITE), ink, 1.2f, 16);
            c.fillOutlined(Shapes::circle(1, 1, 5), Paints::sphere(1, 1, 5, rgb(0xFFB000)), ink, 1, 16);
            break;
        }
        case 4: {   // cheese wedge
            Shape wedge = Shapes::polygon({{-13, -8}, {13, -8}, {13, 2}, {-13, 9}});
            c.fillOutlined(wedge, Paints::linear(0, 9, rgb(0xFFE060), 0, -8, rgb(0xE0B020)), ink, 1.2f, 16);
            c.fill(Shapes::circle(-3, -2, 2.2f), rgb(0xC09010), 16);
            c.fill(Shapes::circle(6, -4, 1.6f), rgb(0xC09010), 16);
            break;
        }
        case 5: {   // pizza slice
            Shape slice = Shapes::polygon({{0, -13}, {12, 9}, {-12, 9}});
            c.fillOutlined(slice, Paints::solid(rgb(0xF0C050)), ink, 1.2f, 16);
            c.fillOutlined(Shapes::box(0, 10, 13, 2.5f, 2.5f), Paints::solid(rgb(0xC07830)), ink, 1, 16);
            c.fill(Shapes::circle(-2, 3, 2.2f), rgb(0xC02020), 16);
            c.fill(Shapes::circle(3, -3, 2), rgb(0xC02020), 16);
            break;
        }
        case 6: {   // sausage on a fork
            c.fillOutlined(Shapes::capsule(-10, -6, 10, 6, 4.5f), Paints::solid(rgb(0xB04828)), ink, 1.2f, 16);
            c.fill(Shapes::capsule(-6, -1, 6, 7, 0.8f), rgb(0xE07050, 0.8f), 16);
            break;
        }
        case 7: {   // cake with a cherry
            c.fillOutlined(Shapes::box(0, -4, 12, 8, 2), Paints::linear(0, 4, rgb(0xF8D8E8), 0, -12, rgb(0xC07850)), ink, 1.2f, 16);
            c.fill(Shapes::box(0, 1, 12, 1.2f), rgb(0xFFFFFF), 16);
            c.fillOutlined(Shapes::circle(0, 8, 3.5f), Paints::sphere(0, 8, 3.5f, rgb(0xE01830)), ink, 1, 16);
            break;
        }
        case 8: {   // ham
            c.fillOutlined(Shapes::ellipse(-2, 0, 11, 9), Paints::sphere(-3, 3, 11, rgb(0xE88090)), ink, 1.2f, 16);
            c.fill(Shapes::ellipse(-2, 0, 5, 4), rgb(0xF8D0D8), 16);
            c.fillOutlined(Shapes::capsule(8, -5, 13, -10, 2), Paints::solid(rgb(0xF4EEDC)), ink, 1, 16);
            break;
        }
        default: {   // turkey on a plate
            // The plate is drawn first so the bird, drawn after, sits on it.
            c.fillOutlined(Shapes::ellipse(0, -9, 14, 4), Paints::solid(rgb(0xE0E8F0)), ink, 1, 16);
            c.fillOutlined(Shapes::ellipse(0, 0, 12, 9), Paints::sphere(-2, 3, 12, rgb(0xB86020)), ink, 1.2f, 16);
            c.fillOutlined(Shapes::capsule(9, 5, 13, 12, 2), Paints::solid(rgb(0xF4EEDC)), ink, 1, 16);
            c.fillOutlined(Shapes::capsule(-9, 5, -13, 12, 2), Paints::solid(rgb(0xF4EEDC)), ink, 1, 16);
            ArtKit::softGlow(c, 0, 0, 14, rgb(0xFFE080), 0.35f);
            break;
        }
        }
    });
}
