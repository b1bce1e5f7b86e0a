#include "cutscenes/ContextCutsceneGalaxy.h"
#include "effects/Galaxy.h"

ContextCutsceneGalaxy::ContextCutsceneGalaxy()
{
    pGalaxy = new Galaxy;
    pSceneLayer->addChild(pGalaxy);
    // The map's camera looks anywhere within two half screens of the centre, so
    // the picture spans three screen widths, as far as the glints appear.
    pGalaxy->setPictureSize(static_cast<float>(6 * halfWidth()));
}
