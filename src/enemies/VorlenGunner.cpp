/*
 * Makes the Vorlen a gunner with higher stats, a faster flap and the ricochet sound. Firing uses a
 * server-only aimed bolt instead of an egg.
 */
#include "enemies/VorlenGunner.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt4.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord VorlenGunner::classRecord =
    registeredClassById<VorlenGunner, Vorlen, gameclassid::VORLENGUNNER>("VorlenGunner");
const RuntimeClassRecord* VorlenGunner::getClass() const { return &classRecord; }

struct RpcVorlenGunnerFire : RemoteCall<gameclassid::VORLENGUNNER_FIRE, &VorlenGunner::local_fire, RPC::RPC_LOCAL> {};

VorlenGunner::VorlenGunner()
{
    hitPointsBase = 150;
    hitPointsPerPlanet = 150;
    pointsBase = 1500;
    pointsPerPlanet = 150;
    fireIntervalMin = 5.0;
    fireIntervalMax = 50.0;
    flapSpeed = 2.0f;
    hitSound = "ricochets";
}

// With scrollAngle 0, "ahead" is π. A target up and to the left at 3π/4 gives d = −π/4, which
// clamps to −π/8, so the heading is 7π/8.
float VorlenGunner::aimHeading(const Vector3& from, const Vector3& target, float scrollAngle)
{
    constexpr float PI = std::numbers::pi_v<float>;
    float ahead = scrollAngle + PI;
    float toTarget = std::atan2(target.y - from.y, target.x - from.x);
    float d = std::remainder(toTarget - ahead, 2.0f * PI);
    return ahead + std::clamp(d, -MAX_AIM, MAX_AIM);
}

void VorlenGunner::local_fire(Vector3 at, int kind)
{
    {
        ServerScope server;
        MyRootObject* root = MyRootObject::current();
        GameController* gc = GameController::current();
        // Only the server finds a player, so clients skip the shot but still play the zap below.
        PlayerInfo* player = server.isActive() && root ? root->findRandomPlayerInfo_local() : nullptr;
        auto* ship = player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
        if (ship && gc && gc->enemyBulletLayer) {
            float heading = aimHeading(at, ship->position, gc->scrollAngle.value);
            Vector3 toShip = ship->position - at;
            float length = std::sqrt(toShip.x * toShip.x + toShip.y * toShip.y);
            // The muzzle sits 10 units toward the ship; if the ship is at the point itself, the
            // shot starts there.
            Vector3 muzzle = length > 0.0f ? at + toShip * (MUZZLE_DISTANCE / length) : at;
            launchEnemyShot<BulletBolt4>(muzzle, heading, BOLT_SPEED);
        }
    }
    EnemyLooks::playSound("zap3", at, 0.0f, 0.0f);
}
