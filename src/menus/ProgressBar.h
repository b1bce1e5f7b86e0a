#pragma once
#include "engine/Renderable.h"

class Texture;

// A frame image with a bar image cut to a share from 0 to 1: horizontal bars
// grow rightwards from the left end of the frame, vertical ones upwards from
// the bottom. Drawn in its colour; it does not animate by itself.
class ProgressBar : public Renderable {
public:
    // The frame is sub-image frameIndex of the texture (none when negative), the
    // bar sub-image barIndex.
    ProgressBar(Texture* texture, int frameIndex, int barIndex, bool bVertical);
    ~ProgressBar() override;
    void render() override;
    // The bar follows the progress bar's position, rotation and scale.
    void updateVisual() override;
    // Clamped to 0 .. 1.
    void setValue(float v);

    Texture* pTexture;
    int barIndex;
    bool bVertical;
    float value = 0.0f;
    // Its skin is a quad of its own on the bar sub-image.
    Renderable bar;
};
