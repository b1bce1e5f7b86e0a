/*
 * Builds the egg cannon's barrel picture from frame 0 of the boss sheet, scales it up on x and y
 * only, and refreshes its visual at once.
 */
#include "bosses/EggCannonSprite.h"
#include "enemies/EnemyLooks.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsEggCannon.h"

const RuntimeClassRecord EggCannonSprite::classRecord =
    registeredClassById<EggCannonSprite, Renderable, gameclassid::EGGCANNONSPRITE>("EggCannonSprite");
const RuntimeClassRecord* EggCannonSprite::getClass() const { return &classRecord; }

EggCannonSprite::EggCannonSprite()
{
    setSkin(EnemyLooks::frame("bossEggCannon", 0));
    scale.x = BARREL_SCALE;
    scale.y = BARREL_SCALE;
    updateVisual();
}
