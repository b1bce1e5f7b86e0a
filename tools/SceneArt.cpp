/*
 * Paints backdrops and story-scene pictures into sprite sheets, most of them as a single frame.
 * Per-pixel work goes through paint lambdas handed to paintAll or fill, which take canvas
 * coordinates centred on the frame and return a colour, and each picture passes its own fixed seed
 * to Noise. The anonymous helpers hold what several entries share: starTile builds the four tinted
 * star tiles, continents feeds the world map, and flatPlanet shades and rims every planet in the
 * planets sheet.
 */
#include "SceneArt.h"
#include "ArtKit.h"
#include "EnemyArt.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// A seamless 512 x 512 star tile: a faint nebula of the given tint and stars
// that wrap around the edges.
void starTile(Canvas& c, const Rgba& tint, unsigned seed)
{
    // Matches the 512 x 512 frames the four starfield entries add, so the offsets below wrap
    // exactly one tile.
    const int SIZE = 512;
    c.paintAll([=](float x, float y) {
        // Maps the frame's -256..256 range onto 0..4, so the nebula samples four noise units
        // across the tile.
        float u = (x + SIZE / 2) / SIZE * 4, v = (y + SIZE / 2) / SIZE * 4;
        float n = Noise::fbm(u, v, seed, 5, 4);
        // Noise below 0.45 gives no nebula and 0.9 or more saturates at 0.35; n = 0.7 gives 0.55
        // raised to 1.6, about 0.384, times 0.35, about 0.134.
        float neb = std::pow(std::clamp((n - 0.45f) * 2.2f, 0.0f, 1.0f), 1.6f) * 0.35f;
        Rgba base = rgb(0x020208);
        // The tint is added on top of the dark base and alpha is 1, so the tile is opaque
        // everywhere.
        return Rgba{base.r + tint.r * neb, base.g + tint.g * neb, base.b + tint.b * neb, 1};
    });
    // A seed one above the nebula's gives the stars their own random sequence.
    Noise rnd(seed + 1);
    for (int i = 0; i < 420; ++i) {
        float x = rnd.range(-256, 256), y = rnd.range(-256, 256);
        float b = rnd.next();
        // b picks one of three radii and also sets the alpha below, 0.35 plus 0.65 b, so the
        // largest stars are also the brightest.
        float r = b > 0.97f ? 1.6f : b > 0.8f ? 1.0f : 0.6f;
        // White is pulled up to halfway toward a random blend of two star tints.
        Rgba col = mix(ArtKit::WHITE, mix(rgb(0xA0C0FF), rgb(0xFFE0B0), rnd.next()), rnd.next() * 0.5f);
        col.a = 0.35f + 0.65f * b;
        // Each star is drawn at its own place and at copies shifted by a whole tile in x and y; a
        // star at x 254 also has a copy at -258, which passes the 260 test and shows the part that
        // crosses the left edge.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                float px = x + dx * SIZE, py = y + dy * SIZE;
                if (std::fabs(px) > 260 || std::fabs(py) > 260)
                    continue;
                c.fill(Shapes::circle(px, py, r), col, 300);
                // Only the large stars get a glow, and it is drawn at each wrapped copy as well.
                if (b > 0.97f)
                    ArtKit::softGlow(c, px, py, 3.5f, col, 0.5f);
            }
    }
}

// Rough outlines of the continents in degrees of longitude and latitude.
const std::vector<std::vector<Point>>& continents()
{
    // Built once on first use; each polygon lists (longitude, latitude) in degrees, and Antarctica
    // closes along latitude -90 from -180 to 180.
    static const std::vector<std::vector<Point>> LAND = {
        // North America
        {{-168, 66}, {-156, 71}, {-140, 70}, {-125, 70}, {-95, 72}, {-80, 73}, {-62, 66}, {-56, 52}, {-66, 45}, {-70, 42},
         {-76, 35}, {-81, 31}, {-80, 25}, {-83, 29}, {-90, 30}, {-97, 26}, {-97, 21}, {-90, 21}, {-87, 16}, {-83, 9},
         {-78, 8}, {-86, 12}, {-92, 15}, {-105, 20}, {-112, 29}, {-115, 31}, {-117, 33}, {-124, 40}, {-124, 48},
         {-131, 55}, {-140, 60}, {-152, 59}, {-160, 58}, {-165, 62}},
        // Greenland
        {{-55, 60}, {-43, 60}, {-20, 70}, {-18, 80}, {-35, 83}, {-60, 82}, {-70, 77}, {-55, 70}},
        // South America
        {{-78, 8}, {-60, 10}, {-50, 0}, {-35, -6}, {-38, -14}, {-48, -26}, {-58, -36}, {-65, -42}, {-68, -54}, {-74, -50},
         {-73, -38}, {-71, -18}, {-81, -5}, {-77, 2}},
        // Europe and Asia
        {{-10, 36}, {-9, 43}, {-1, 46}, {-4, 48}, {5, 53}, {8, 57}, {12, 55}, {20, 55}, {22, 60}, {18, 64}, {25, 70},
         {40, 67}, {60, 69}, {70, 73}, {90, 76}, {110, 77}, {140, 72}, {160, 70}, {180, 68}, {180, 64}, {170, 60},
         {162, 56}, {156, 51}, {142, 53}, {140, 46}, {132, 43}, {128, 38}, {126, 34}, {121, 31}, {122, 25}, {110, 20},
         {108, 16}, {109, 11}, {104, 9}, {100, 13}, {98, 8}, {103, 1}, {98, 7}, {94, 17}, {90, 22}, {80, 15},
         {77, 8}, {73, 18}, {67, 25}, {57, 25}, {56, 27}, {50, 30}, {48, 29}, {55, 22}, {59, 22}, {52, 16}, {44, 12},
         {39, 20}, {35, 28}, {34, 31}, {36, 36}, {30, 36}, {26, 40}, {23, 38}, {20, 40}, {16, 38}, {12, 44},
         {8, 44}, {3, 42}, {0, 39}, {-5, 36}},
        // Africa
        {{-17, 21}, {-10, 31}, {-5, 36}, {10, 37}, {20, 32}, {32, 31}, {35, 28}, {43, 12}, {51, 12}, {50, 2}, {40, -10},
         {40, -16}, {35, -24}, {32, -29}, {20, -35}, {18, -30}, {12, -17}, {13, -5}, {9, 4}, {4, 6}, {-8, 4},
         {-13, 8}, {-17, 14}},
        // Great Britain and Ireland
        {{-5, 50}, {2, 51}, {0, 54}, {-3, 59}, {-6, 57}, {-5, 54}},
        {{-10, 52}, {-6, 52}, {-6, 55}, {-9, 55}},
        // Japan
        {{130, 31}, {135, 34}, {140, 35}, {142, 40}, {141, 45}, {138, 41}, {133, 35}},
        // Indonesia and New Guinea
        {{95, 5}, {106, -6}, {115, -8}, {120, -9}, {110, -2}, {104, 1}},
        {{131, -1}, {141, -3}, {150, -10}, {143, -9}, {137, -5}},
        // Australia
        {{114, -22}, {122, -18}, {131, -12}, {137, -12}, {142, -11}, {146, -19}, {153, -26}, {150, -37}, {141, -38},
         {135, -34}, {129, -32}, {116, -35}},
        // New Zealand, Madagascar
        {{172, -34}, {178, -38}, {174, -41}, {167, -46}, {170, -41}},
        {{44, -12}, {50, -15}, {47, -25}, {43, -22}},
        // Antarctica
        {{-180, -68}, {-120, -73}, {-60, -64}, {0, -70}, {60, -67}, {120, -66}, {180, -68}, {180, -90}, {-180, -90}},
    };
    return LAND;
}

// Mixes colours a and b by noise over a disc of radius r; with bands set, y is sampled six times
// faster than x (12 against 2 per radius), stretching the noise into horizontal bands.
void flatPlanet(Canvas& c, float r, const Rgba& a, const Rgba& b, unsigned seed, bool bands)
{
    Shape disc = Shapes::circle(0, 0, r);
    c.fill(disc, [=](float x, float y) {
        float n = bands ? Noise::fbm(x / r * 2 + 7, y / r * 12, seed, 4) : Noise::fbm(x / r * 3 + 7, y / r * 3, seed, 5);
        Rgba col = mix(a, b, n);
        float nx = x / r, ny = y / r;
        // nz is the depth of the unit sphere at this point, 1 at the centre and 0 at the rim; the
        // max keeps sqrt away from small negatives at the edge.
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        // Lambert term for a light coming from the upper left and the front, floored at 0.08; at
        // the centre it is 0.74, so shade gets 0.94.
        float light = std::max(0.08f, -0.5f * nx + 0.45f * ny + 0.74f * nz);
        return shade(col, 0.2f + 1.0f * light);
    }, r + 1);
    // A thin atmosphere rim.
    c.fill(Shapes::ring(0, 0, r, 1.5f), withAlpha(mix(a, ArtKit::WHITE, 0.5f), 0.6f), r + 3);
}
}

void SceneArt::worldMap(SpriteSheet& s)
{
    // A single 512 x 256 frame covering -180..180 degrees of longitude and -90..90 of latitude.
    s.addFrame(512, 256, [](Canvas& c, int, int w, int h) {
        std::vector<Shape> outlines;
        for (const auto& poly : continents())
            outlines.push_back(Shapes::polygon(poly));
        // Shapes are called here as functions of a point, and the code reads a positive result as
        // sea, so the minimum over all outlines is the value for the nearest land, still in
        // degrees.
        Shape land = [w, h, outlines](float x, float y) {
            float lon = x / w * 360, lat = y / h * 180;
            float best = 1e9f;
            for (const auto& outline : outlines)
                best = std::min(best, outline(lon, lat));
            // w/360 equals h/180 for this frame, about 1.42 pixels per degree on both axes, so one
            // factor turns the degree value into pixels.
            return best * w / 360;
        };
        c.paintAll([=](float x, float y) {
            float d = land(x, y);
            float lat = y / h * 180;
            if (d > 0) {
                // The sea is lighter toward the equator, taking the lighter colour fully at
                // latitude 0.
                Rgba sea = mix(rgb(0x0A2850), rgb(0x184A80), 1 - std::fabs(lat) / 90);
                // Within 2.5 pixels of the coast the water blends from the shallows colour; at d
                // 1.25 it is halfway.
                return d < 2.5f ? mix(rgb(0x5090C0), sea, d / 2.5f) : sea;
            }
            float n = Noise::fbm(x / 12 + 4, y / 12 + 4, 55, 4);
            Rgba green = mix(rgb(0x2E6B2A), rgb(0x8A7A40), n);
            // Beyond latitude 62 the land blends toward ice over 8 degrees: half at 66, full from
            // 70.
            if (std::fabs(lat) > 62)
                green = mix(green, rgb(0xE8F0F8), std::clamp((std::fabs(lat) - 62) / 8, 0.0f, 1.0f));
            // Within 1.2 pixels inside the coast the land blends from the beach colour, halfway at
            // d -0.6.
            return d > -1.2f ? mix(rgb(0xC0B070), green, -d / 1.2f) : green;
        });
        // Grid lines every 30 degrees.
        for (int lon = -150; lon <= 150; lon += 30)
            c.fill(Shapes::box(lon / 360.0f * w, 0, 0.4f, h * 0.5f), rgb(0xFFFFFF, 0.12f), 300);
        // Meridians run from -150 to 150 and parallels from -60 to 60, so none is drawn at the
        // frame's edges.
        for (int lat = -60; lat <= 60; lat += 30)
            c.fill(Shapes::box(0, lat / 180.0f * h, w * 0.5f, 0.4f), rgb(0xFFFFFF, 0.12f), 300);
    });
}

void SceneArt::galaxy(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) {
        c.paintAll([](float x, float y) {
            // Distance from the centre, with 240 pixels as 1.
            float r = std::hypot(x, y) / 240;
            // Scaling y by 1.6 before the angle squashes the disc into an ellipse.
            float a = std::atan2(y * 1.6f, x);
            // The 2a term gives two arms and the log of the radius winds them into a spiral; the
            // 0.05 keeps the log finite at the centre.
            float arm = 0.5f + 0.5f * std::cos(2 * a - 9 * std::log(r + 0.05f));
            float n = Noise::fbm(x / 30 + 9, y / 30 + 9, 610, 5);
            // A Gaussian core plus arms that fade with radius, the arms modulated by noise.
            float bright = std::exp(-r * r * 3) * 0.9f + arm * std::exp(-r * 2.2f) * (0.4f + 0.6f * n) * 0.8f;
            Rgba core = rgb(0xFFE8C0), armColour = rgb(0x8098FF);
            // Colour moves from the arm tint to the core tint toward the centre.
            Rgba col = mix(armColour, core, std::exp(-r * 4));
            return Rgba{col.r * bright, col.g * bright, col.b * bright, 1};
        });
        // These 300 stars are not wrapped, unlike the ones in starTile.
        Noise rnd(612);
        for (int i = 0; i < 300; ++i) {
            float x = rnd.range(-256, 256), y = rnd.range(-256, 256);
            c.fill(Shapes::circle(x, y, rnd.range(0.4f, 1.1f)), rgb(0xFFFFFF, rnd.range(0.3f, 1.0f)), 300);
        }
    });
}

void SceneArt::starfieldHyperspace(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) {
        c.paintAll(Paints::solid(rgb(0x020410)));
        Noise rnd(700);
        for (int i = 0; i < 260; ++i) {
            float x = rnd.range(-256, 256), y = rnd.range(-256, 256), len = rnd.range(20, 120);
            Rgba col = mix(rgb(0x80A0FF), ArtKit::WHITE, rnd.next());
            col.a = rnd.range(0.3f, 0.9f);
            // Streaks wrap only vertically, with copies a tile above and below; the test allows
            // the full length on each side, more than the half length a capsule reaches, so it
            // skips only copies well clear of the frame.
            for (int dy = -1; dy <= 1; ++dy) {
                float py = y + dy * 512;
                if (py - len > 260 || py + len < -260)
                    continue;
                c.fill(Shapes::capsule(x, py - len * 0.5f, x, py + len * 0.5f, 0.8f), col, 400);
            }
        }
    });
}

void SceneArt::starfieldBlue(SpriteSheet& s)
{
    // The four tinted tiles differ only in tint and seed, so each gets its own nebula and star
    // layout.
    s.addFrame(512, 512, [](Canvas& c, int, int, int) { starTile(c, rgb(0x3050C0), 801); });
}

void SceneArt::starfieldRed(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) { starTile(c, rgb(0xC03020), 802); });
}

void SceneArt::starfieldGreen(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) { starTile(c, rgb(0x30B040), 803); });
}

void SceneArt::starfieldCyan(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) { starTile(c, rgb(0x20B0C0), 804); });
}

void SceneArt::spaceBurger(SpriteSheet& s)
{
    // All three frames are the same burger; only the sign's lights change.
    s.addFrames(3, 256, 192, [](Canvas& c, int k, int, int) {
        Shape bunTop = Shapes::intersect(Shapes::ellipse(0, 0, 110, 80), Shapes::box(0, 40, 112, 40));
        c.fillOutlined(bunTop, Paints::sphere(-30, 50, 120, rgb(0xD89038), 0.3f), ArtKit::INK, 2, 128);
        for (int i = 0; i < 12; ++i)
            c.fill(Shapes::ellipse(-70 + i * 13.0f, 30 + (i % 3) * 12.0f, 3, 1.5f), rgb(0xFFF4D0), 128);
        c.fillOutlined(Shapes::box(0, -6, 112, 8, 6), Paints::solid(rgb(0x50B030)), ArtKit::INK, 2, 128);
        c.fillOutlined(Shapes::box(0, -22, 106, 10, 6), Paints::solid(rgb(0x6A3018)), ArtKit::INK, 2, 128);
        c.fillOutlined(Shapes::box(0, -44, 108, 12, 10), Paints::solid(rgb(0xD89038)), ArtKit::INK, 2, 128);
        // The flickering sign: lights run round it frame by frame.
        c.fillOutlined(Shapes::box(0, 78, 50, 12, 4), Paints::solid(rgb(0x301040)), ArtKit::INK, 1.5f, 128);
        for (int l = 0; l < 9; ++l) {
            // Every third bulb is lit and the pattern moves by one each frame: k 0 lights 0, 3, 6,
            // k 1 lights 2, 5, 8, k 2 lights 1, 4, 7, and k 3 would repeat k 0.
            bool on = (l + k) % 3 == 0;
            c.fill(Shapes::circle(-40 + l * 10.0f, 78, 3), on ? rgb(0xFFFF60) : rgb(0x604020), 128);
        }
        // Seven windows, 26 apart.
        for (int w = -3; w <= 3; ++w)
            c.fill(Shapes::box(w * 26.0f, 20, 6, 5, 1), rgb(0xFFE080), 128);
    });
}

void SceneArt::portal(SpriteSheet& s)
{
    s.addFrame(256, 256, [](Canvas& c, int, int, int) {
        c.fill(Shapes::circle(0, 0, 127), [](float x, float y) {
            float r = std::hypot(x, y) / 127;
            float a = std::atan2(y, x);
            // The 3a term gives three swirl arms and the r term twists them with distance from the
            // centre.
            float swirl = 0.5f + 0.5f * std::sin(a * 3 + r * 14);
            // A Gaussian ring peaking at 0.85 of the radius with a width of 0.12.
            float rim = std::exp(-std::pow((r - 0.85f) / 0.12f, 2.0f));
            Rgba col = mix(rgb(0x4020A0), rgb(0xC0A0FF), swirl * 0.6f + rim);
            // Alpha fades to zero across the outer fifth, reaching 1 at r 0.8, is thinned by the
            // swirl and then raised by the rim; at r 0.85 the rim alone takes it above 1, hence
            // the clamp below.
            float alpha = std::clamp((1 - r) * 5, 0.0f, 1.0f) * (0.5f + 0.5f * swirl) + rim;
            return withAlpha(col, std::clamp(alpha, 0.0f, 1.0f));
        }, 128);
    });
}

void SceneArt::sun(SpriteSheet& s)
{
    s.addFrame(128, 128, [](Canvas& c, int, int, int) {
        // The disc is opaque, white at the centre and shifting toward the warmer colour outward
        // and by noise.
        c.fill(Shapes::circle(0, 0, 56), [](float x, float y) {
            float r = std::hypot(x, y) / 56;
            float n = Noise::fbm(x / 8 + 3, y / 8 + 3, 900, 4);
            Rgba col = mix(ArtKit::WHITE, rgb(0xFFE0A0), r * 0.8f + n * 0.3f);
            return col;
        }, 64);
    });
}

// The planet's top edge rises from the bottom of the frame (anchored bottom
// centre). The whole cap lies inside the picture: its limb and glow curve down
// through the bottom edge before the sides, so a camera panning past the
// planet never meets a cut edge.
void SceneArt::earth(SpriteSheet& s)
{
    s.addFrame(2048, 256, [](Canvas& c, int, int, int) {
        // cy is -2328, so the top of the planet sits at y 72, 200 above the frame's bottom; the
        // limb meets that edge at x about ±959 and the glow, 16 further out, at about ±998, both
        // inside the ±1024 frame.
        float R = 2400, cy = -128 - R + 200;
        c.fill(Shapes::circle(0, cy, R + 16), [cy, R](float x, float y) {
            // Signed distance from the surface, positive in the glow and negative on the planet.
            float d = std::hypot(x, y - cy) - R;
            // Glow alpha is 0.7 at the surface and falls to 0 at 16 pixels out.
            if (d > 0)
                return withAlpha(rgb(0x80C0FF), std::max(0.0f, 1 - d / 16) * 0.7f);
            float n = Noise::fbm(x / 60 + 5, y / 30 + 5, 950, 5);
            // Noise above 0.55 is land, the rest ocean.
            Rgba col = n > 0.55f ? mix(rgb(0x3A7A30), rgb(0xA09060), (n - 0.55f) * 3) : mix(rgb(0x103A80), rgb(0x2060B0), n);
            float cloud = Noise::fbm(x / 40 + 1, y / 20 + 1, 960, 4);
            if (cloud > 0.6f)
                col = mix(col, ArtKit::WHITE, (cloud - 0.6f) * 2.5f);
            // Brightness is 1.1 at the limb and falls to 0.6 at 120 pixels in and deeper; 60 in
            // gives 0.85.
            return shade(col, 0.6f + 0.5f * std::clamp(1 + d / 120, 0.0f, 1.0f));
        }, -1024, -128, 1024, 128);
    });
}

void SceneArt::eggCannonScene(SpriteSheet& s)
{
    // The same lambda is added twice; it draws the barrel when k is 0 and the body otherwise, so
    // the two frames differ only through the k the sheet passes in.
    for (int i = 0; i < 2; ++i)
        s.addFrame(512, 512, [](Canvas& c, int k, int, int) {
            if (k == 0) {
                // Back: the barrel and the egg chamber, pointing left.
                Shape barrel = Shapes::unite(Shapes::box(-90, 0, 150, 46, 10), Shapes::box(-236, 0, 16, 60, 6));
                c.fillOutlined(barrel, Paints::bevel(barrel, Paints::linear(0, 50, rgb(0x9098A8), 0, -50, rgb(0x383C48)), 8), ArtKit::INK, 3, 256);
                // The dark opening at the left end of the barrel.
                c.fill(Shapes::ellipse(-244, 0, 8, 40), rgb(0x080808), 256);
            } else {
                // Front: the armoured hen body that holds the barrel.
                Shape body = Shapes::unite(Shapes::ellipse(110, 0, 140, 230), Shapes::ellipse(40, 60, 90, 90));
                c.fillOutlined(body, Paints::bevel(body, Paints::sphere(60, 80, 260, rgb(0xA8B0C0), 0.3f), 14), ArtKit::INK, 3, 256);
                c.fillOutlined(Shapes::circle(20, 100, 22), Paints::sphere(14, 106, 22, rgb(0xE02020)), ArtKit::INK, 2, 256);
                ArtKit::softGlow(c, 20, 100, 20, rgb(0xFF4040), 0.6f);
                // Five plates 70 apart, from y -140 to 140.
                for (int p = 0; p < 5; ++p)
                    c.fill(Shapes::box(150, -140 + p * 70.0f, 40, 5, 2), rgb(0x50586A), 256);
            }
        });
}

// Pointing left: the scene's progress bar is turned by pi and grows from the cannon.
void SceneArt::eggCannonEgg(SpriteSheet& s)
{
    s.addFrame(256, 128, [](Canvas& c, int, int, int) {
        // Two overlapping ellipses; the taller left one makes that end of the egg broader.
        Shape egg = Shapes::unite(Shapes::ellipse(-20, 0, 100, 58), Shapes::ellipse(30, 0, 96, 50));
        c.fillOutlined(egg, Paints::sphere(-40, 30, 130, rgb(0xF8F2E4), 0.5f), rgb(0x806850), 3, 128);
    });
}

void SceneArt::deathStar(SpriteSheet& s)
{
    // Two frames as in eggCannonScene: k 0 intact, k 1 darker-based and cracked.
    for (int i = 0; i < 2; ++i)
        s.addFrame(256, 256, [](Canvas& c, int k, int, int) {
            Shape sphere = Shapes::circle(0, 0, 124);
            c.fill(sphere, [k](float x, float y) {
                // Adding 1000 keeps the fmod arguments positive across the frame, since fmod keeps
                // the dividend's sign; seams fall every 24 pixels across and 20 up, 1.5 wide, at
                // 0.7 brightness.
                float panel = (std::fmod(x + 1000, 24.0f) < 1.5f || std::fmod(y + 1000, 20.0f) < 1.5f) ? 0.7f : 1.0f;
                Rgba base = k ? rgb(0x603020) : rgb(0x505460);
                float nx = x / 124, ny = y / 124, nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
                // The same light direction form as flatPlanet's, with slightly different weights
                // and a floor of 0.1.
                float light = std::max(0.1f, -0.5f * nx + 0.5f * ny + 0.7f * nz);
                return shade(base, panel * (0.3f + light));
            }, 128);
            c.fill(Shapes::box(0, 0, 124, 3), rgb(0x202228), 128);
            if (k) {
                ArtKit::cracks(c, 5, 110, 1500, rgb(0xFF8020));
                ArtKit::softGlow(c, -20, 10, 40, rgb(0xFF6020), 0.6f);
            } else {
                // Glowing seams between the armour plates.
                for (int m = -2; m <= 2; ++m)
                    c.fill(Shapes::intersect(Shapes::box(m * 40.0f, 0, 1.2f, 124), Shapes::circle(0, 0, 120)), rgb(0x80FF60, 0.6f), 128);
            }
        });
}

void SceneArt::vorlenPuppet(SpriteSheet& s)
{
    // Five frames feed drawVorlen a first argument of 0, 0.25, 0.5, 0.75 and 1.
    s.addFrames(5, 96, 64, [](Canvas& c, int k, int, int) { EnemyArt::drawVorlen(c, k / 4.0f, 0.55f, 0, -0.3f, 1.0f); });
}

void SceneArt::crabWreck(SpriteSheet& s)
{
    s.addFrame(256, 200, [](Canvas& c, int, int, int) {
        // A triangle is cut out of the shell's ellipse to leave a broken notch.
        Shape shell = Shapes::subtract(Shapes::ellipse(0, 0, 118, 80), Shapes::polygon({{40, 80}, {90, -20}, {120, 40}}));
        c.fillOutlined(shell, Paints::bevel(shell, Paints::noisy(rgb(0x703020), rgb(0x302018), 20, 1600), 10), ArtKit::INK, 2.5f, 130);
        ArtKit::cracks(c, 6, 100, 1601, rgb(0x100808));
        for (int l = 0; l < 3; ++l)
            c.fillOutlined(Shapes::capsule(-100 + l * 30.0f, -60, -120 + l * 24.0f, -96, 6), Paints::solid(rgb(0x602818)), ArtKit::INK, 1.5f, 130);
        ArtKit::softGlow(c, 60, 10, 18, rgb(0xFF8030), 0.5f);
    });
}

void SceneArt::planets(SpriteSheet& s)
{
    s.addFrame(256, 256, [](Canvas& c, int, int, int) {
        // Ringed planet.
        Shape ringBack = Shapes::intersect(Shapes::band(Shapes::ellipse(0, 0, 120, 30), 6), Shapes::box(0, 20, 130, 20));
        c.fill(ringBack, rgb(0xE0C890, 0.8f), 128);
        flatPlanet(c, 70, rgb(0xC09060), rgb(0xF0D8A0), 1700, true);
        // The part centred at y -20 is painted after the planet, so it crosses in front of it.
        Shape ringFront = Shapes::intersect(Shapes::band(Shapes::ellipse(0, 0, 120, 30), 6), Shapes::box(0, -20, 130, 20));
        c.fill(ringFront, rgb(0xF0D8A0, 0.9f), 128);
    });
    // Frames 1 to 3 are plain planets that differ in size, colours, seed and banding.
    s.addFrame(256, 256, [](Canvas& c, int, int, int) { flatPlanet(c, 110, rgb(0x706058), rgb(0xB8A090), 1701, false); });
    s.addFrame(256, 256, [](Canvas& c, int, int, int) { flatPlanet(c, 120, rgb(0x6040A0), rgb(0xC080E0), 1702, true); });
    s.addFrame(256, 256, [](Canvas& c, int, int, int) {
        flatPlanet(c, 110, rgb(0x1A5AA0), rgb(0x3A9040), 1703, false);
        c.fill(Shapes::circle(0, 0, 110), [](float x, float y) {
            float cloud = Noise::fbm(x / 25 + 2, y / 25 + 2, 1704, 4);
            // Cloud alpha comes from noise above 0.55 and never goes past 0.8, so the surface
            // always shows through.
            return withAlpha(ArtKit::WHITE, std::clamp((cloud - 0.55f) * 2.5f, 0.0f, 0.8f));
        }, 112);
    });
}

void SceneArt::supernovaPlanet(SpriteSheet& s)
{
    s.addFrame(512, 512, [](Canvas& c, int, int, int) {
        c.fill(Shapes::circle(0, 0, 240), [](float x, float y) {
            float r = std::hypot(x, y) / 240;
            float n = Noise::fbm(x / 30 + 5, y / 30 + 5, 1800, 5);
            Rgba col = mix(rgb(0xFFF0A0), rgb(0xE03010), r * 0.9f + n * 0.3f);
            // Alpha falls from 1 to 0 over the outer thirtieth of the radius, about 8 of its 240
            // pixels.
            return withAlpha(col, std::clamp((1 - r) * 30, 0.0f, 1.0f));
        }, 256);
    });
}

void SceneArt::eggCityFrags(SpriteSheet& s)
{
    s.addFrames(6, 64, 64, [](Canvas& c, int k, int, int) {
        // Seeding by 1900 + k gives each fragment its own shape.
        Noise rnd(1900 + k);
        std::vector<Point> pts;
        // The vertex counts run 5, 6, 7, 5, 6, 7.
        int n = 5 + k % 3;
        for (int i = 0; i < n; ++i) {
            // The even spacing is at least 2pi/7, about 0.9 radians, more than the 0.6 the jitter
            // can take away, so the vertices stay in angular order and the polygon never crosses
            // itself.
            float a = i * 2 * PI / n + rnd.range(-0.3f, 0.3f);
            float r = rnd.range(14, 28);
            pts.push_back({std::cos(a) * r, std::sin(a) * r});
        }
        Shape frag = Shapes::polygon(pts);
        c.fillOutlined(frag, Paints::bevel(frag, Paints::solid(rgb(0xE0D8C8)), 5), ArtKit::INK, 1.5f, 32);
        // The window lights draw further numbers from the same sequence, after the vertices.
        for (int w = 0; w < 3; ++w)
            c.fill(Shapes::box(rnd.range(-8, 8), rnd.range(-8, 8), 2, 3), rgb(0xFFE080), 32);
    });
}

void SceneArt::sputnik(SpriteSheet& s)
{
    s.addFrame(96, 64, [](Canvas& c, int, int, int) {
        for (int a = 0; a < 4; ++a) {
            // Four antennas fan out from 0.75pi in 0.2-radian steps; drawn first, their roots end
            // up under the sphere.
            float ang = PI * 0.75f + a * 0.2f;
            c.fill(Shapes::capsule(0, 0, std::cos(ang) * 46, std::sin(ang) * 30 - 10, 0.8f), ArtKit::STEEL, 48);
        }
        c.fillOutlined(Shapes::circle(8, 4, 16), Paints::sphere(4, 8, 16, rgb(0xC8CCD4), 0.8f), ArtKit::INK, 1.5f, 48);
    });
}

void SceneArt::droidScene(SpriteSheet& s)
{
    s.addFrames(6, 128, 128, [](Canvas& c, int k, int, int) {
        Shape head = Shapes::unite(Shapes::circle(0, 6, 52), Shapes::box(0, -22, 48, 20, 10));
        c.fillOutlined(head, Paints::sphere(-14, 24, 64, rgb(0x8090B0)), ArtKit::INK, 2.5f, 64);
        c.fillOutlined(Shapes::box(0, 10, 36, 13, 12), Paints::solid(rgb(0x101820)), ArtKit::INK, 2, 64);
        // 0-2 moods, 3 awake, 4 half blink, 5 eyes shut.
        float open = k == 4 ? 0.4f : k == 5 ? 0.0f : 1.0f;
        // Frames 1 and 2 have their own eye colours; all other frames share the default.
        Rgba eye = k == 1 ? rgb(0x40FF80) : k == 2 ? rgb(0xFF4040) : rgb(0x40C0FF);
        for (int side = -1; side <= 1; side += 2) {
            float ex = side * 16.0f;
            // The eye's height scales with how open it is; shut eyes at k 5 become a flat capsule.
            if (open > 0)
                c.fill(Shapes::ellipse(ex, 10, 7, 7 * open), eye, 64);
            else
                c.fill(Shapes::capsule(ex - 7, 10, ex + 7, 10, 1.2f), eye, 64);
            // The glow dims with the eye and is skipped when it is shut.
            if (open > 0)
                ArtKit::softGlow(c, ex, 10, 6, eye, 0.5f * open);
        }
        // Only frame 0 draws the mouth line.
        if (k == 0)
            c.fill(Shapes::capsule(-10, -8, 10, -8, 1.5f), rgb(0x40C0FF), 64);
        c.fill(Shapes::capsule(0, 58, 0, 70, 1.5f), ArtKit::STEEL, 64);
        c.fill(Shapes::circle(0, 72, 4), rgb(0xFF4040), 64);
    });
}
