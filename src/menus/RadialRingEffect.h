#pragma once
#include "engine/Renderable.h"
#include "render/VertexBuffer.h"
#include <array>

// The ring transition: a black spiral of six turns around the screen centre
// that grows outwards and thickens until it covers the view as the level rises
// from 0 to 1, and recedes as it falls. Users set the target; the level follows
// it at one unit per second.
class RadialRingEffect : public Renderable {
public:
    static constexpr int RINGS = 384;
    static constexpr int RINGS_PER_TURN = 64;
    // The last rings of the drawn spiral taper to nothing.
    static constexpr int TAPER_RINGS = 56;

    RadialRingEffect();
    ~RadialRingEffect() override;
    void tick(double time, double dt) override;
    void render() override;
    // Fills the three strips (core, soft inner edge, soft outer edge) for the
    // current level.
    void buildStrips();

    float level = 0.0f;
    float target = 0.0f;
    // Ring i's radius; each gap 1.004 times the one before.
    std::array<float, RINGS> ringRadius;
    VertexBuffer core{2 * RINGS};
    VertexBuffer innerEdge{2 * RINGS};
    VertexBuffer outerEdge{2 * RINGS};
};
