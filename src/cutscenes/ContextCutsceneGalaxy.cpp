#include "cutscenes/ContextCutsceneGalaxy.h"
#include "effects/Galaxy.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord ContextCutsceneGalaxy::classRecord =
    registeredClassWithoutFactory<ContextCutsceneGalaxy, ContextCutscene>(registration::hexName<gameclassid::CONTEXTCUTSCENEGALAXY>.data());

const RuntimeClassRecord* ContextCutsceneGalaxy::getClass() const { return &classRecord; }

ContextCutsceneGalaxy::ContextCutsceneGalaxy()
{
    pGalaxy = new Galaxy;
    pSceneLayer->addChild(pGalaxy);
    // The map's camera looks anywhere within two half screens of the centre, so
    // the picture spans three screen widths, as far as the glints appear.
    pGalaxy->setPictureSize(static_cast<float>(6 * halfWidth()));
}
