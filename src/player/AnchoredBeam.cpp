/*
 * Swaps the skin of a beam, destroying the old skin only when the beam owned it.
 */
#include "player/AnchoredBeam.h"
#include "render/Skin.h"

void AnchoredBeam::wearSkin(Bullet& beam, Skin* skin)
{
    if (beam.bOwnsSkin && beam.pSkin)
        beam.pSkin->destroy();
    beam.bOwnsSkin = true;
    beam.setSkin(skin);
    beam.updateVisual();
}
