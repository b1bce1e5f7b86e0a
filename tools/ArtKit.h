#pragma once
#include "Canvas.h"
#include "Paints.h"
#include "Shapes.h"
#include <string>

// Small drawing recipes shared by the painters of the data generator.
class ArtKit {
public:
    // Palette of the game's look (menus are violet, the HUD cool blue).
    static const Rgba VIOLET, VIOLET_DARK, VIOLET_LIGHT, STEEL, STEEL_DARK, GOLD, INK, WHITE;

    // A shape with a dark outline, its paint bevelled so it reads as a solid.
    static void solid(Canvas& c, const Shape& s, const Paint& paint, float bound, float outline = 1.5f,
                      const Rgba& outlineColour = INK);
    // A soft glow: colour with alpha falling off as a Gaussian of the radius.
    static void softGlow(Canvas& c, float x, float y, float radius, const Rgba& colour, float strength = 1.0f);
    // A round eye with a pupil looking towards (lookX, lookY) in -1..1.
    static void eye(Canvas& c, float x, float y, float r, float lookX, float lookY, const Rgba& iris);
    // A strip of light along x (beams): bright core, soft edges, fills the frame.
    static void beamStrip(Canvas& c, int width, int height, const Rgba& edge, const Rgba& core, float coreWidth);
    // A streak along x, bright at the head (right), fading to the tail (left).
    static void streak(Canvas& c, int width, int height, const Rgba& colour, float thickness);
    // A radial light: white core fading to colour to transparent.
    static void flare(Canvas& c, float radius, const Rgba& colour, float core = 0.25f);
    // A rocky shape with noise on its rim, lit from the upper left.
    static void rock(Canvas& c, float radius, unsigned seed, const Rgba& base, float roughness = 0.25f);
    // Jagged dark crack lines for damage stage `stage` (none at 0).
    static void cracks(Canvas& c, int stage, float radius, unsigned seed, const Rgba& colour);
    // A saturated colour on the hue wheel (hue 0..1).
    static Rgba hue(float hue, float sat = 0.75f, float val = 0.95f);
    // A line of DejaVu lettering as a shape centred on (cx, cy), about pixelSize tall.
    static Shape lettering(const char* fontFile, const std::string& text, int pixelSize, float cx, float cy,
                           float* halfWidth = nullptr);
};
