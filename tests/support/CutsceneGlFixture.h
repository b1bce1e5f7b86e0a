#pragma once
#include "support/GlEngineFixture.h"
#include <cstdint>
#include <string>
#include <vector>

class Context;

// Story pages drawn on the OpenGL device of the offscreen driver in the
// configuration a first start writes, with the whole catalogue of the
// generated data archive loaded as the loader loads it (skipped when the
// archive has not been generated). Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class CutsceneGlFixture : public GlEngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Frames of dt on the engine's clock until the page's clock reaches t.
    void runPage(Context& page, double t, double dt);
    // The mean brightness (0..255) of the box of pixels within half pixels of
    // a point of the picture, clipped to the screen.
    double brightnessAround(const std::vector<uint32_t>& pixels, int x, int y, int half) const;
    double meanBrightness(const std::vector<uint32_t>& pixels) const;
};
