/*
 * Registers the armed droid and binds its shot to a replicated call to local_fire. Enemy::tickFire
 * runs the timer on the server, and the call then reaches each machine, where only the server
 * spawns the bolt and only clients that see the droid play the zap.
 */
#include "enemies/DroidHeadGunner.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt3.h"
#include <cmath>

const RuntimeClassRecord DroidHeadGunner::classRecord =
    registeredClassById<DroidHeadGunner, Droid, gameclassid::DROIDHEADGUNNER>("DroidHeadGunner");
const RuntimeClassRecord* DroidHeadGunner::getClass() const { return &classRecord; }

struct RpcDroidHeadGunnerFire : RemoteCall<gameclassid::DROIDHEADGUNNER_FIRE, &DroidHeadGunner::local_fire, RPC::RPC_LOCAL> {};

DroidHeadGunner::DroidHeadGunner()
{
    baseHitPoints = HIT_POINTS;
    setHeads(2, 3);
    // The first shot comes 3 s after the first server tick that starts the timer, not after a
    // random pause.
    firstFireDelay = FIRST_FIRE_DELAY;
    // Minimum and maximum are equal, so randomFirePause always returns exactly 1.5 s.
    fireIntervalMin = FIRE_INTERVAL;
    fireIntervalMax = FIRE_INTERVAL;
    burstInterval = BURST_INTERVAL;
    // With one shot per burst, tickFire's count reaches the limit on every shot, so the burst
    // interval is never waited.
    shotsPerBurst = 1;
}

void DroidHeadGunner::local_fire(Vector3 at, int)
{
    {
        ServerScope server;
        MyRootObject* root = MyRootObject::current();
        GameController* gc = GameController::current();
        // The player is picked only while the server scope is active; on other machines player
        // stays null and no bolt is made.
        PlayerInfo* player = server.isActive() && root ? root->findRandomPlayerInfo_local() : nullptr;
        auto* ship = player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
        if (ship && gc && gc->enemyBulletLayer) {
            Vector3 toShip = ship->position - at;
            // The angle points from the firing point to the ship: a ship straight above gives
            // atan2(dy, 0) = π/2.
            launchEnemyShot<BulletBolt3>(at, std::atan2(toShip.y, toShip.x), BOLT_SPEED);
        }
    }
    if (isClientRole() && isOnScreen())
        EnemyLooks::playSound("zap3", at, 0.0f, 0.0f);
}
