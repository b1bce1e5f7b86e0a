#include "cutscenes/ContextCutsceneGalaxy.h"
#include "effects/Galaxy.h"

ContextCutsceneGalaxy::ContextCutsceneGalaxy()
{
    pGalaxy = new Galaxy;
    pSceneLayer->addChild(pGalaxy);
}
