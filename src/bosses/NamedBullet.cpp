/*
 * Makes enemy beams by class code name. The shared launch template looks up the record and insists
 * it is a kind of the expected beam class. It then creates the beam, registers it as an enemy
 * shot, runs the given launch call and adds the shot. launchTaper and launchSweep only pick the
 * class and wrap their arguments in that call.
 */
#include "bosses/NamedBullet.h"
#include "enemies/Enemy.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "player/BulletElectricityArcSweep.h"
#include "player/BulletTaper.h"
#include <string>

namespace {

// Makes and registers a beam of that kind, launches it by the function,
// post-replicates and loads it and puts it into the enemy-bullet layer.
template <class T, class Launch> GameObject* launch(const char* className, Launch launchBeam)
{
    GameController* gc = GameController::current();
    const RuntimeClassRecord* record =
        RuntimeClassManager::getInstance().findByCodeName(className);
    // A wrong name is fatal even with no game controller, because the check comes before the
    // controller test.
    if (!record || !record->isKindOf(&T::classRecord))
        fatalError("NamedBullet::launch", std::string("No beam of this kind is called ") + className + ".");
    // Without a controller or enemy-bullet layer nothing is made, and the caller gets null.
    if (!gc || !gc->enemyBulletLayer)
        return nullptr;
    T* beam = record->create<T>();
    if (!beam)
        return nullptr;
    // Registered before the launch and added after it, so the launch call acts on a registered
    // beam.
    Enemy::registerEnemyShot(beam);
    launchBeam(*beam);
    Enemy::addEnemyShot(beam);
    return beam;
}

}

GameObject* NamedBullet::launchTaper(const char* className, GameObject* anchor, Vector3 at, float heading,
                                     float spread, float rate, float fade)
{
    // Capturing by reference holds because launch calls the lambda before returning.
    return launch<BulletTaper>(
        className, [&](BulletTaper& beam) { beam.rpc_local_launch(anchor, at, heading, spread, rate, fade); });
}

GameObject* NamedBullet::launchSweep(const char* className, GameObject* anchor, Vector3 at, float from, float to,
                                     float rate, float fade)
{
    return launch<BulletElectricityArcSweep>(
        className, [&](BulletElectricityArcSweep& beam) { beam.rpc_local_sweep(anchor, at, from, to, rate, fade); });
}
