#pragma once
#include "Canvas.h"
#include "DataGenerator.h"
#include <string>

// Lays generated sprites, glyphs and GUI pieces out the way the game shows
// them, to review the art as a whole: a wave in play and the main menu.
// Sprites are found by resource name and sub-image number through the
// generated descriptions, as the program finds them.
class SceneMockup {
public:
    explicit SceneMockup(const DataGenerator::Products& products) : products(products) {}

    Canvas wave();
    Canvas menu();
    // Multi-part enemies assembled from their pieces by the pieces' hot spots.
    Canvas bosses();

private:
    struct Sprite {
        const DataGenerator::Image* image = nullptr;
        int left = 0, top = 0, width = 0, height = 0;
        float hotX = 0, hotY = 0;   // hot spot in world units (y up)
    };

    Sprite sprite(const std::string& name, int index) const;
    // World coordinates: origin at the screen centre, y up, one unit a pixel.
    void draw(Canvas& c, const Sprite& s, float x, float y, float angle = 0, float scale = 1,
              const Rgba& tint = {1, 1, 1, 1}) const;
    void drawAligned(Canvas& c, const Sprite& s, float x, float y, int alignment) const;
    void frame3(Canvas& c, const Sprite& s, float x, float y, float width) const;
    void tile(Canvas& c, const Sprite& s) const;
    // Text in one of the fonts, starting at (x, y) = top-left unless centred.
    float text(Canvas& c, const std::string& font, const std::string& str, float x, float y, const Rgba& colour,
               bool bCentre = false, bool bRight = false) const;
    float textWidth(const std::string& font, const std::string& str) const;

    const DataGenerator::Products& products;
};
