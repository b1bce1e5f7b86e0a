/*
 * Works out an enemy beam's phase from its progress: the step that crosses into the fade-out, the
 * full window in which it may hit, and the two fade curves.
 */
#include "player/BeamLife.h"
#include "menus/Interpolation.h"
#include <algorithm>

bool BeamLife::advance(double dt)
{
    float before = progress;
    progress += static_cast<float>(rate * dt);
    float fadeOut = 1.0f - static_cast<float>(fade);
    // True on just the one step that crosses 1 - fade; e.g. with fade 0.2, a step from 0.75 to
    // 0.85 crosses 0.8.
    return before <= fadeOut && progress > fadeOut;
}

bool BeamLife::isFull() const
{
    auto f = static_cast<float>(fade);
    return progress >= f && progress <= 1.0f - f;
}

float BeamLife::strength() const
{
    auto f = static_cast<float>(fade);
    if (progress < f)
        return inverseLerpClamped(0.0f, f, progress);
    if (progress > 1.0f - f)
        return inverseLerpClamped(1.0f, 1.0f - f, progress);
    return 1.0f;
}

float BeamLife::openness() const
{
    auto f = static_cast<float>(fade);
    if (progress < f) {
        float e = std::clamp(progress / f, 0.0f, 1.0f);
        // Eases out: halfway through the fade-in (e = 0.5) the taper is already 0.75 open.
        return 1.0f - (1.0f - e) * (1.0f - e);
    }
    if (progress > 1.0f - f) {
        float e = std::clamp((progress - (1.0f - f)) / f, 0.0f, 1.0f);
        return (1.0f - e) * (1.0f - e);
    }
    return 1.0f;
}

double BeamLife::fadeSeconds() const { return rate > 0.0 ? fade / rate : 0.0; }
