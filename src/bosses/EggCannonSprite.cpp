#include "bosses/EggCannonSprite.h"
#include "effects/EffectTools.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsEggCannon.h"
#include "render/Quad.h"

const RuntimeClassRecord EggCannonSprite::classRecord =
    registeredClassById<EggCannonSprite, Renderable, gameclassid::EGGCANNONSPRITE>("EggCannonSprite");
const RuntimeClassRecord* EggCannonSprite::getClass() const { return &classRecord; }

EggCannonSprite::EggCannonSprite()
{
    setSkin(EffectTools::findSprite("bossEggCannon:0"));
    scale.x = BARREL_SCALE;
    scale.y = BARREL_SCALE;
    updateVisual();
}
