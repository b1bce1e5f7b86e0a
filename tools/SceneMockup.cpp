/*
 * Composes mock-up screenshots of the game on an 800 x 600 canvas from the pictures held in the
 * products member's images and files maps. sprite looks a name up in the texture and font
 * manifests, finds its image and .ini description, and reads one skin's rectangle and hot spot;
 * draw then resamples that rectangle onto the canvas in centred, y-up coordinates. drawAligned,
 * frame3, tile and text all work through draw, and wave, menu and bosses each return one finished
 * scene.
 */
#include "SceneMockup.h"
#include "FontManifest.h"
#include "Noise.h"
#include "TextureManifest.h"
#include "engine/MemoryIniFile.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
constexpr float PI = 3.14159265f;
// Scene coordinates run from -400 to 400 across and -300 to 300 up, with the origin at the canvas
// centre.
constexpr int W = 800, H = 600;

// Unpacks 0xAARRGGBB into channels of 0 to 1; 0x80FF0000 gives r 1, g 0, b 0 and a about 0.502.
Rgba argbToRgba(uint32_t p)
{
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

// Blends a straight-alpha colour over the pixel, skipping points off the canvas or fully
// transparent; alpha above 1 is clamped and the stored alpha accumulates.
void blendPixel(Canvas& c, int x, int y, Rgba s)
{
    if (x < 0 || y < 0 || x >= c.width() || y >= c.height() || s.a <= 0)
        return;
    Rgba& d = c.at(x, y);
    float a = std::min(1.0f, s.a);
    d.r = s.r * a + d.r * (1 - a);
    d.g = s.g * a + d.g * (1 - a);
    d.b = s.b * a + d.b * (1 - a);
    d.a = std::min(1.0f, a + d.a * (1 - a));
}
}

SceneMockup::Sprite SceneMockup::sprite(const std::string& name, int index) const
{
    std::string file;
    // No loop breaks, so the last matching row wins, and a font match, checked second, overrides a
    // texture match.
    for (const TextureRow& row : TextureManifest::rows())
        if (name == row.name)
            file = row.file;
    for (const FontRow& f : FontManifest::rows())
        if (name == std::string(f.resourcePrefix) + "1")
            file = std::string("gfx/font/") + f.fileBase + "-1.tga";
    auto img = products.images.find(file);
    auto ini = products.files.find(file + ".ini");
    // Either a missing picture or a missing description throws.
    if (img == products.images.end() || ini == products.files.end())
        throw std::runtime_error("mock-up: no picture for " + name);
    MemoryIniFile desc(file + ".ini", std::string(ini->second.begin(), ini->second.end()));
    std::string section = "Skin " + std::to_string(index);
    Sprite s;
    s.image = &img->second;
    s.left = desc.getInt(section, "left");
    s.top = desc.getInt(section, "top");
    s.width = desc.getInt(section, "width");
    s.height = desc.getInt(section, "height");
    // Origin adjustments are optional and default to 0.
    int ax = desc.hasKey(section, "origin_adjust_x") ? desc.getInt(section, "origin_adjust_x") : 0;
    int ay = desc.hasKey(section, "origin_adjust_y") ? desc.getInt(section, "origin_adjust_y") : 0;
    // An odd size moves the hot spot half a pixel so it lands on a pixel edge; width 31 with no
    // adjustment gives hotX -0.5, height 31 gives hotY 0.5.
    s.hotX = (s.width % 2 ? -0.5f : 0.0f) - ax;
    s.hotY = (s.height % 2 ? 0.5f : 0.0f) + ay;
    return s;
}

// Draws a sprite so that its hot spot lands on (x, y), turned and scaled about
// it, sampling the picture bilinearly.
void SceneMockup::draw(Canvas& c, const Sprite& s, float x, float y, float angle, float scale, const Rgba& tint) const
{
    float cs = std::cos(angle), sn = std::sin(angle);
    // Half the sprite's diagonal plus the hot spot's distance, times the scale, plus 2 pixels,
    // bounds every pixel the turned sprite can touch; a 32 x 32 sprite at scale 1 with its hot
    // spot at the centre reaches about 24.6.
    float reach = (std::hypot(s.width, s.height) * 0.5f + std::hypot(s.hotX, s.hotY)) * std::fabs(scale) + 2;
    int x0 = static_cast<int>(W / 2 + x - reach), x1 = static_cast<int>(W / 2 + x + reach);
    int y0 = static_cast<int>(H / 2 - y - reach), y1 = static_cast<int>(H / 2 - y + reach);
    const auto& img = *s.image;
    // Reads skin-relative texels, row-major inside the full image, and returns an empty Rgba
    // outside the skin.
    auto texel = [&](int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= s.width || ty >= s.height)
            return Rgba{};
        return argbToRgba(img.argb[static_cast<size_t>(s.top + ty) * img.width + s.left + tx]);
    };
    for (int py = std::max(0, y0); py < std::min(H, y1); ++py)
        for (int px = std::max(0, x0); px < std::min(W, x1); ++px) {
            // Screen point to skin coordinates (y up, centred), undoing the hot spot.
            float wx = px + 0.5f - W / 2 - x, wy = H / 2 - (py + 0.5f) - y;
            // Turns the point back by -angle, divides by the scale and adds the hot spot, giving
            // the point in the skin's centred, y-up frame.
            float lx = (wx * cs + wy * sn) / scale + s.hotX, ly = (-wx * sn + wy * cs) / scale + s.hotY;
            // Moves to texel space with v running down, minus half a pixel so texel centres fall
            // on whole numbers.
            float u = lx + s.width * 0.5f - 0.5f, v = s.height * 0.5f - ly - 0.5f;
            int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            // -1 is allowed because the taps at iu + 1 or iv + 1 still land inside.
            if (iu < -1 || iv < -1 || iu >= s.width || iv >= s.height)
                continue;
            float fu = u - iu, fv = v - iv;
            Rgba a = texel(iu, iv), b = texel(iu + 1, iv), cc = texel(iu, iv + 1), d = texel(iu + 1, iv + 1);
            // Colours are premultiplied by alpha so transparent neighbours do not bleed their
            // colour into the edges.
            auto lerp = [](const Rgba& p, const Rgba& q, float t) {
                return Rgba{p.r * p.a * (1 - t) + q.r * q.a * t, p.g * p.a * (1 - t) + q.g * q.a * t,
                            p.b * p.a * (1 - t) + q.b * q.a * t, p.a * (1 - t) + q.a * t};
            };
            Rgba top = lerp(a, b, fu), bottom = lerp(cc, d, fu);
            Rgba m{top.r * (1 - fv) + bottom.r * fv, top.g * (1 - fv) + bottom.g * fv, top.b * (1 - fv) + bottom.b * fv,
                   top.a * (1 - fv) + bottom.a * fv};
            // Skipping zero alpha also keeps the division below from dividing by zero.
            if (m.a <= 0)
                continue;
            // Dividing by m.a undoes the premultiplication; the tint then scales each channel and
            // the alpha.
            blendPixel(c, px, py, {m.r / m.a * tint.r, m.g / m.a * tint.g, m.b / m.a * tint.b, m.a * tint.a});
        }
}

void SceneMockup::drawAligned(Canvas& c, const Sprite& s, float x, float y, int alignment) const
{
    Sprite a = s;
    float hw = s.width * 0.5f, hh = s.height * 0.5f;
    // Alignment works like a numeric keypad: 1 puts the sprite's bottom-left corner at (x, y), 7
    // its top-left, 4 the middle of its left edge, 5 and 0 its centre; alignment must be 0 to 9.
    static const float AX[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static const float AY[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    a.hotX = AX[alignment] * hw;
    a.hotY = AY[alignment] * hh;
    draw(c, a, x, y);
}

// The menu items' frames: 25-pixel caps, the middle stretched, full height.
void SceneMockup::frame3(Canvas& c, const Sprite& s, float x, float y, float width) const
{
    const int CAP = 25;
    Sprite left = s, right = s, mid = s;
    left.width = CAP;
    right.left = s.left + s.width - CAP;
    right.width = CAP;
    mid.left = s.left + CAP;
    mid.width = s.width - 2 * CAP;
    // Zero hot spots make each piece centred on the point it is drawn at.
    left.hotX = left.hotY = right.hotX = right.hotY = mid.hotX = mid.hotY = 0;
    draw(c, left, x - width * 0.5f + CAP * 0.5f, y);
    draw(c, right, x + width * 0.5f - CAP * 0.5f, y);
    float midWidth = width - 2 * CAP;
    // Middle pieces advance by mid.width - 2, overlapping two columns, and the last is cut to what
    // remains plus one; width 256 with a 100-wide skin gives steps of 48 and a final 15-wide
    // piece, and the skin must be wider than 52 for the loop to advance.
    for (float done = 0; done < midWidth; done += mid.width - 2) {
        Sprite piece = mid;
        piece.width = static_cast<int>(std::min<float>(mid.width, midWidth - done + 1));
        draw(c, piece, x - width * 0.5f + CAP + done + piece.width * 0.5f, y);
    }
}

void SceneMockup::tile(Canvas& c, const Sprite& s) const
{
    // Each tile spans from y - height up to y; with a 512 tile the rows cover -812..-300,
    // -300..212 and 212..724, which takes in the whole screen.
    for (float y = -H / 2; y < H / 2 + s.height; y += s.height)
        for (float x = -W / 2; x < W / 2 + s.width; x += s.width)
            drawAligned(c, s, x, y - s.height, 1);
}

float SceneMockup::textWidth(const std::string& font, const std::string& str) const
{
    float w = 0;
    for (unsigned char ch : str) {
        if (ch == ' ') {
            // Space advances and glyph spacing must match those in text, which uses this width to
            // centre or right-align.
            w += font == "fontLargeTex" ? 16 : font == "fontMediumTex" ? 6 : 3;
            continue;
        }
        // The character code is the skin index in the font's picture.
        w += sprite(font + "1", ch).width + (font == "fontSmallOutlineTex" ? -1 : font == "fontMediumTex" ? 0 : 1);
    }
    return w;
}

float SceneMockup::text(Canvas& c, const std::string& font, const std::string& str, float x, float y, const Rgba& colour,
                        bool bCentre, bool bRight) const
{
    float w = textWidth(font, str);
    // Halving is floored so centred glyphs stay on whole pixels; with both flags set both offsets
    // apply.
    if (bCentre)
        x -= std::floor(w / 2);
    if (bRight)
        x -= w;
    for (unsigned char ch : str) {
        if (ch == ' ') {
            x += font == "fontLargeTex" ? 16 : font == "fontMediumTex" ? 6 : 3;
            continue;
        }
        Sprite g = sprite(font + "1", ch);
        // Putting the hot spot at the glyph's top-left corner makes (x, y) the top-left of the
        // line.
        g.hotX = -g.width * 0.5f;
        g.hotY = g.height * 0.5f;
        draw(c, g, std::floor(x), std::floor(y), 0, 1, colour);
        x += g.width + (font == "fontSmallOutlineTex" ? -1 : font == "fontMediumTex" ? 0 : 1);
    }
    return w;
}

Canvas SceneMockup::wave()
{
    Canvas c(W, H);
    tile(c, sprite("starfield", 0));
    Noise rnd(5);
    // Vorlens in formation: wings, body, face; chicks in front.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col) {
            // Odd rows shift 20 to the right to stagger the formation.
            float x = -255 + col * 85.0f + (row % 2) * 20, y = 190 - row * 62.0f;
            int frame = (col * 7 + row * 16) % 48;
            draw(c, sprite("vorlenWings", (col + row) % 7), x, y);
            draw(c, sprite(row == 2 ? "vorlenBodyMetal" : "vorlenBodyStripes", frame), x, y);
            // Row 0, column 0 gives 112 - 5 - 60 = 47; row 2, column 2 gives 112 + 5 + 60 = 177.
            int look = 7 * 15 + 7 + ((col % 3) - 1) * 5 + (row - 1) * 15 * 4;
            draw(c, sprite("vorlenFace", std::clamp(look, 0, 224)), x, y);
        }
    for (int i = 0; i < 6; ++i)
        draw(c, sprite("chick", i % 5), -230 + i * 92.0f, 20);
    // Enemy shots: eggs and bolts; pickups tumbling down.
    draw(c, sprite("egg", 0), -170, -20);
    draw(c, sprite("egg", 0), 85, -60);
    draw(c, sprite("bulletBolt1", 1), 210, -40, 0, 1, {0.4f, 1, 1, 1});
    draw(c, sprite("bulletBolt2", 2), -60, -100, 0, 1, {1, 0.4f, 1, 1});
    draw(c, sprite("bulletDroppings", 0), 130, -5);
    // The same gold the coin art is drawn pale for.
    draw(c, sprite("coin", 2), -120, -150, 0, 1, rgb(0xFAD156));
    draw(c, sprite("coin", 5), -95, -130, 0, 0.8f, rgb(0xFAD156));
    // Box and bow share the spot and frame index but take separate tints.
    draw(c, sprite("giftbox", 2), 170, -140, 0, 1, rgb(0xC00000));
    draw(c, sprite("giftbow", 2), 170, -140, 0, 1, rgb(0xFF4000));
    draw(c, sprite("atom", 3), 40, -170);
    draw(c, sprite("food", 0), -20, -70, 0.6f);
    draw(c, sprite("godcorona2", 0), 280, -110, 0, 0.4f, rgb(0xFFFFA0));
    draw(c, sprite("key", 1), 280, -110);
    // An explosion where a Vorlen was, with smoke and a feather.
    draw(c, sprite("smoke", 3), 105, 128, 0.5f, 1.2f);
    draw(c, sprite("explosion", 2), 95, 128, 0, 1.4f);
    draw(c, sprite("feather", 3), 130, 100);
    // The ship, nose up, its flame, and its ion shots going up.
    float sx = -40, sy = -235;
    // Turned by pi/2 so the nose points up, with the flame 14 below and drawn first.
    draw(c, sprite("exhaustSpaceship", 1), sx, sy - 14, PI / 2, 1.0f);
    draw(c, sprite("spaceshipClassic", 5), sx, sy, PI / 2);
    // Ion shots alternate 6 to each side, 55 apart.
    for (int i = 0; i < 5; ++i)
        draw(c, sprite("bulletIon", 1), sx + (i % 2 ? -6 : 6), sy + 45 + i * 55.0f, PI / 2);
    draw(c, sprite("flareMy", 0), sx, sy + 26, 0, 0.7f, rgb(0xFFFFFF, 0.8f));
    // HUD: the top panel with the score and the heat bar, bottom panel, a bonus.
    drawAligned(c, sprite("hud", 0), -W / 2, H / 2, 7);
    text(c, "fontMediumTex", "1,234,560", -W / 2 + 92, H / 2 - 1, rgb(0xFFFFFF), false, true);
    for (int k = 0; k < 3; ++k) {
        Sprite seg = sprite("hudHeat", k);
        // The three segments are cut to 70, 50 and 30 percent and share one left anchor, so they
        // stack from the same edge.
        seg.width = static_cast<int>(seg.width * (0.7f - 0.2f * k));
        drawAligned(c, seg, -W / 2 + 168 - 60, H / 2 - 16, 4);
    }
    drawAligned(c, sprite("hud", 1), -W / 2 - 66, -H / 2, 1);
    const char* counts[4] = {"3", "2", "12", "48"};
    for (int k = 0; k < 4; ++k)
        text(c, "fontSmallTex", counts[k], -W / 2 + 26 + 40.0f * k, -H / 2 + 14 + 7, rgb(0xFFFFFF, 0.75f));
    Sprite plate = sprite("hud", 3);
    drawAligned(c, plate, -W / 2, H / 2 - 50, 4);
    text(c, "fontSmallTex", "Firepower", -W / 2 + 2, H / 2 - 50 + 7, rgb(0xFFFFFF, 0.8f));
    text(c, "fontSmallTex", "6", -W / 2 + plate.width - 20, H / 2 - 50 + 7, rgb(0xFFFFFF, 0.8f), false, true);
    Sprite frame = sprite("progressBoss", 0), bar = sprite("progressBoss", 1);
    draw(c, frame, 0, H / 2 - 15);
    // The bar is cut to 42 percent and anchored 4 inside the frame's left end.
    bar.width = static_cast<int>(bar.width * 0.42f);
    drawAligned(c, bar, -frame.width * 0.5f + 4, H / 2 - 15, 4);
    text(c, "fontLargeTex", "Wave 12", 0, 120, rgb(0xFFFFFF), true);
    text(c, "fontMediumTex", "Get ready!", 0, 80, rgb(0xFFC040), true);
    text(c, "fontSmallOutlineTex", "OVERHEAT!", sx + 40, sy + 30, rgb(0xFF8000));
    return c;
}

Canvas SceneMockup::menu()
{
    Canvas c(W, H);
    tile(c, sprite("starfield", 0));
    draw(c, sprite("godcorona1", 0), 0, 170, PI, 1.2f, rgb(0xFF0000, 0.8f));
    draw(c, sprite("godcorona2", 0), 0, 170, PI, 1.0f, rgb(0xFF8000, 0.8f));
    draw(c, sprite("logo", 0), 0, H / 2 - 130, 0, 0.75f);
    draw(c, sprite("logo", 1), 0, H / 2 - 130, 0, 0.75f);
    text(c, "fontMediumTex", "Welcome back, Captain!", 0, H / 2 - 250 + 8, rgb(0xBF80FF), true);
    const char* items[4] = {"Save the World", "Hall of Fame", "Options...", "Credits"};
    for (int i = 0; i < 4; ++i) {
        float y = -50.0f - 50 * i;
        bool hover = i == 1;
        frame3(c, sprite("gui-game-button", hover ? 1 : 0), 0, y, 256);
        // text places the top of the line at y, so raising it by half a glyph height centres the
        // label on the button.
        Sprite g = sprite("fontMediumTex1", 'A');
        text(c, "fontMediumTex", items[i], 0, y + g.height * 0.5f, hover ? rgb(0xFFFFFF) : rgb(0xBF80FF), true);
    }
    // Control codes select glyph skins 2 and 1 by index.
    std::string quit = std::string("\x02") + "  Quit";
    frame3(c, sprite("gui-game-button", 0), -W / 2 + 100, -H / 2 + 50, 160);
    text(c, "fontMediumTex", quit, -W / 2 + 100, -H / 2 + 50 + 10, rgb(0xBF80FF), true);
    std::string check = std::string("\x01");
    frame3(c, sprite("gui-game-editbox", 0), W / 2 - 140, -H / 2 + 50, 50);
    text(c, "fontMediumTex", check, W / 2 - 140, -H / 2 + 50 + 10, rgb(0xFFFFFF), true);
    text(c, "fontMediumTex", "Music", W / 2 - 180, -H / 2 + 50 + 10, rgb(0xBF80FF), false, true);
    text(c, "fontSmallTex", "Click here to change players.", 0, H / 2 - 280 + 6, rgb(0x604080), true);
    draw(c, sprite("mousePointer", 0), 90, -98);
    return c;
}

Canvas SceneMockup::bosses()
{
    Canvas c(W, H);
    tile(c, sprite("starfieldCyan", 0));
    // The mother hen at half size: structure, yolk, egg white, then the chips,
    // each at minus its hot spot (the offset table the boss builds).
    float hx = -220, hy = 60, hs = 0.5f;
    draw(c, sprite("bossMotherZuv4StructureBack", 0), hx, hy, 0, hs);
    draw(c, sprite("bossMotherZuv4Yolk", 0), hx, hy, 0, hs);
    draw(c, sprite("bossMotherZuv4EggWhite", 0), hx, hy, 0, hs);
    draw(c, sprite("bossMotherZuv4StructureFront", 0), hx, hy, 0, hs);
    // Each chip's hot spot is read as its offset from the boss origin, then cleared, so the chip
    // is centred at that offset scaled with the boss.
    for (int i = 0; i < 102; ++i) {
        Sprite chip = sprite("bossMotherZuv4Chips", i);
        float ox = -chip.hotX, oy = -chip.hotY;
        // Skips chips 4, 13, 22 and on, 11 of the 102.
        if (i % 9 == 4)
            continue;   // a few shot away to show the yolk
        chip.hotX = chip.hotY = 0;
        draw(c, chip, hx + ox * hs, hy + oy * hs, 0, hs);
    }
    // The astronaut: arms, legs, body, all at the astronaut's origin.
    float ax = 120, ay = 150;
    Sprite arm = sprite("astronaut", 8);
    // A hot spot at the middle of the left edge lets both copies turn about the shoulder, at 0.3
    // and at pi - 0.3.
    arm.hotX = -arm.width * 0.5f;
    arm.hotY = 0;
    draw(c, arm, ax, ay, 0.3f);
    draw(c, arm, ax, ay, PI - 0.3f);
    draw(c, sprite("astronaut", 3), ax, ay);
    draw(c, sprite("astronaut", 6), ax, ay);
    draw(c, sprite("astronaut", 1), ax, ay);
    // The boss chick: body layers, wings hinged at the centre, feet, head.
    float bx = 300, by = -120, bs = 0.8f;
    Sprite wing = sprite("bosschickLimbs", 2);
    // Same trick as the astronaut's arm, so the wings mirror about the body.
    wing.hotX = -wing.width * 0.5f;
    wing.hotY = 0;
    draw(c, sprite("bosschickBody", 0), bx, by, 0, bs);
    draw(c, sprite("bosschickBody", 1), bx, by, 0, bs, rgb(0x80FFFF));
    draw(c, wing, bx + 40, by, 0.4f, bs);
    draw(c, wing, bx - 40, by, PI - 0.4f, bs);
    draw(c, sprite("bosschickLimbs", 0), bx, by, 0, bs);
    draw(c, sprite("bosschickLimbs", 1), bx, by, 0, bs);
    draw(c, sprite("bosschickHead", 1), bx, by, 0, bs);
    // The iron chef with its apron and shoulders; the space crab with its plates.
    float cx = -10, cy = -130, cs = 0.7f;
    draw(c, sprite("ironchefBody", 0), cx, cy, 0, cs);
    draw(c, sprite("ironchefApron", 1), cx, cy - 14 * cs, 0, cs * 0.8f);
    Sprite shoulder = sprite("ironchefArm", 2);
    draw(c, shoulder, cx - 75 * cs, cy - 5 * cs, 0, cs);
    draw(c, shoulder, cx + 75 * cs, cy - 5 * cs, 0, cs);
    float kx = 200, ky = 140, ks = 0.6f;
    draw(c, sprite("bossCrabBody", 0), kx, ky, 0, ks);
    for (int p = 1; p <= 4; ++p)
        draw(c, sprite("bossCrabBody", p == 3 ? 7 : p), kx, ky, 0, ks);
    // A right-hand laser arm: two segments and the prong, each joint 96 on in
    // the previous link's scaled frame.
    Sprite seg = sprite("bossCrabTentacle", 0);
    // Each link is 0.75 the scale of the one before, so the second joint is 96 on and the prong 96
    // x 0.75 = 72 further, at 258, with a scale of 0.75 squared.
    draw(c, seg, kx + 90 * ks, ky + 30 * ks, 0, ks);
    draw(c, seg, kx + 186 * ks, ky + 30 * ks, 0, ks * 0.75f);
    draw(c, sprite("bossCrabAttachments", 1), kx + 258 * ks, ky + 30 * ks, 0, ks * 0.5625f);
    text(c, "fontMediumTex", "Mother hen, astronaut, boss chick, iron chef, space crab", 0, -H / 2 + 24, rgb(0xFFFFFF), true);
    return c;
}
