#pragma once
#include "engine/Renderable.h"

class Texture;

// An egg splitting open: the sheet "eggBreak" played once in 1 / rate seconds.
class EggBreak : public Renderable {
public:
    EggBreak(float x, float y, float z);
    ~EggBreak() override;
    void tick(double time, double dt) override;

    Texture* frames = nullptr;
    float progress = 0.0f;
    float rate = 0.0f;

private:
    int shownFrame = -1;
};
