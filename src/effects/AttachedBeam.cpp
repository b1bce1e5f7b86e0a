/*
 * Makes a ScrollingBeamQuad the owned skin of an attached visual; each tick scrolls the beam quad,
 * then runs the lifetime and target checks.
 */
#include "effects/AttachedBeam.h"
#include "effects/ScrollingBeamQuad.h"

namespace {
constexpr int LEFT_MIDDLE = 4;
}

AttachedBeam::AttachedBeam(Quad* refQuad, float scrollSpeed) : beam(new ScrollingBeamQuad)
{
    beam->setRefQuad(refQuad);
    beam->scrollSpeed = scrollSpeed;
    bOwnsSkin = true;
    pSkin = beam;
}

AttachedBeam::~AttachedBeam() = default;

void AttachedBeam::setLength(float length)
{
    beam->setLength(length);
    // The alignment is set again after every length change, keeping the beam's left middle at the
    // visual's position.
    beam->setAlignment(LEFT_MIDDLE);
    updateVisual();
}

void AttachedBeam::tick(double time, double dt)
{
    beam->tick(time, dt);
    tickAttachment(dt);
}
