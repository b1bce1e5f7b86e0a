/*
 * Plays the eggBreak sheet once at a random rate of 0.75 to 1.5 per second, lasting about 0.67 to
 * 1.33 seconds, then removes itself.
 */
#include "effects/EggBreak.h"
#include "effects/EffectTools.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

EggBreak::EggBreak(float x, float y, float z)
    : frames(EffectTools::sheet("eggBreak")), rate(0.75f + 0.75f * EffectTools::r())
{
    position = {x, y, z};
    updateVisual();
}

EggBreak::~EggBreak() = default;

// The frame follows the progress; the skin changes only when the frame does.
void EggBreak::tick(double, double dt)
{
    progress += static_cast<float>(rate * dt);
    int n = static_cast<int>(frames->skins.size());
    // Progress is clamped so the last frame shows exactly at 1. With 8 frames, progress 0.5 gives
    // floor(3.5) = frame 3; with no frames the n > 0 test skips the skin.
    int frame = static_cast<int>(std::floor(static_cast<float>(n - 1) * std::clamp(progress, 0.0f, 1.0f)));
    if (n > 0 && frame != shownFrame) {
        shownFrame = frame;
        setSkin(frames->skins[size_t(frame)].get());
    }
    if (progress >= 1.0f)
        bRemoved = true;
}
