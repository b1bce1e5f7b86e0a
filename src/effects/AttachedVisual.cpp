/*
 * Implements the removal checks that attached visuals run each tick.
 */
#include "effects/AttachedVisual.h"

AttachedVisual::AttachedVisual() = default;

AttachedVisual::~AttachedVisual() = default;

void AttachedVisual::attachTo(QelBase* newTarget)
{
    target.set(newTarget);
    bAttached = true;
}

void AttachedVisual::tickAttachment(double dt)
{
    // bAttached separates a visual never attached, which a null target leaves alone, from one
    // whose target has died.
    if (bAttached && !target.get())
        bRemoved = true;
    // A lifetime of 0 or less is never counted; at 0.5 with dt 0.3, the second tick ends it.
    if (lifetime > 0.0) {
        lifetime -= dt;
        if (lifetime <= 0.0)
            bRemoved = true;
    }
}
