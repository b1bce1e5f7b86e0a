#pragma once
#include "engine/Renderable.h"

class Texture;

// The zuzuv ozodar's sign: it flickers through three frames sixteen times a
// second of the scene's clock.
class SpaceBurger : public Renderable {
public:
    SpaceBurger();

    // time is the scene's clock.
    void tick(double time, double dt) override;

    Texture* pFrames = nullptr;
};
