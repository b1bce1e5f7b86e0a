/*
 * Counts the delay down first, then advances shownTime and resets the colour's alpha from
 * FadeTimeline on each tick.
 */
#include "render/FadingSprite.h"
#include "render/FadeTimeline.h"

void FadingSprite::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    if (delay > 0.0) {
        delay -= dt;
        return;
    }
    // Removal comes on the first tick after shownTime has reached duration.
    if (shownTime >= duration) {
        bRemoved = true;
        return;
    }
    shownTime += dt;
    color = FadeTimeline::withAlpha(color, FadeTimeline::alphaAt(shownTime, duration, fadeInTime, fadeOutTime));
}

void FadingSprite::render()
{
    if (delay <= 0.0)
        Renderable::render();
}
