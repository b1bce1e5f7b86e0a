/*
 * Moves a smoke puff from start to its end along angle with ease-out, for 1 / rate seconds. Each
 * show call sets the colour, picks a frame from the sheet by life share, and sets the stretch. The
 * puff removes itself once the share passes 1.
 */
#include "effects/SmokePuff.h"
#include "engine/Easing.h"
#include "engine/Utilities.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

SmokePuff::SmokePuff(float x, float y, float z, float distance, float angle, double rateIn, float scaleIn,
                     Texture* framesIn)
    : frames(framesIn), start{x, y, z}, rate(rateIn), puffScale(scaleIn)
{
    end = start + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
    bSkipVisibility = true;
    rotation.z = angle;
    // Showing the first state here gives the puff its colour, frame and size before its first
    // tick.
    show(0.0f);
}

SmokePuff::~SmokePuff() = default;

void SmokePuff::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    auto u = static_cast<float>(rate * timeInState);
    // Removal happens only once the share goes past 1, so the tick that reaches exactly 1 still
    // shows the last state.
    if (u > 1.0f) {
        bRemoved = true;
        return;
    }
    show(u);
}

UColor SmokePuff::colourAt(float u)
{
    // The colour goes from yellow to pure red by u=0.25, then to 0xFF404040 at u=1. For example,
    // u=0.625 lands halfway through that second part.
    if (u < 0.25f)
        return lerpColor(0xFFFFFF00, 0xFFFF0000, 4.0f * u);
    return lerpColor(0xFFFF0000, 0xFF404040, (u - 0.25f) / 0.75f);
}

void SmokePuff::show(float u)
{
    color = colourAt(u);
    Skin* frame = nullptr;
    if (frames && !frames->skins.empty()) {
        int n = static_cast<int>(frames->skins.size());
        // The frame index is truncated. For example, with 8 frames and u=0.5 it is floor(3.5),
        // which is frame 3. The clamp keeps the index inside the sheet.
        frame = frames->skins[size_t(std::clamp(static_cast<int>(static_cast<float>(n - 1) * u), 0, n - 1))].get();
    }
    Vector3 at;
    at.interpolate(start, end, u, EASE_OUT);
    // The length along the flight shrinks from 6 to 1 times puffScale while the width stays at
    // puffScale.
    Vector3 size{(6.0f - 5.0f * u) * puffScale, puffScale, 1.0f};
    setTransform(frame, &at, nullptr, &size);
}
