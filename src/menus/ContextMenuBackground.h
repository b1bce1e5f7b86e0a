#pragma once
#include "engine/ContextBlender.h"

class Starfield;

// The starfield under every menu screen. The global object keeps one for the
// whole run and never pushes it: the screens tick and draw it as their
// under-layer, so it drifts only while one of them is on top.
class ContextMenuBackground : public ContextBlender {
public:
    ContextMenuBackground();
    ~ContextMenuBackground() override;
    // The camera climbs, so the stars drift downwards.
    void tickContents(double time, double dt) override;

    static constexpr float CLIMB_RATE = 16.0f;
    Starfield* pStarfield = nullptr;
};
