#include "bosses/NamedBullet.h"
#include "enemies/Enemy.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "player/BulletElectricityArcSweep.h"
#include "player/BulletTaper.h"
#include <set>
#include <string>

namespace {

// Each missing kind is logged once per run.
void logMissing(const char* name)
{
    static std::set<std::string> logged;
    if (logged.insert(name).second)
        qelLog("NamedBullet::launch", "No beam %s in this build: the boss fires without it.", name);
}

// Makes and registers a beam of that kind, launches it by the function,
// post-replicates and loads it and puts it into the enemy-bullet layer.
template <class T, class Launch> GameObject* launch(const char* className, Launch launchBeam)
{
    GameController* gc = GameController::current();
    const RuntimeClassRecord* record =
        RuntimeClassManager::getInstance().findByCodeName(className);
    if (!record || !record->isKindOf(&T::classRecord)) {
        logMissing(className);
        return nullptr;
    }
    if (!gc || !gc->enemyBulletLayer)
        return nullptr;
    T* beam = record->create<T>();
    if (!beam) {
        logMissing(className);
        return nullptr;
    }
    Enemy::registerEnemyShot(beam);
    launchBeam(*beam);
    Enemy::addEnemyShot(beam);
    return beam;
}

}

GameObject* NamedBullet::launchTaper(const char* className, GameObject* anchor, Vector3 at, float heading,
                                     float spread, float rate, float fade)
{
    return launch<BulletTaper>(
        className, [&](BulletTaper& beam) { beam.rpc_local_launch(anchor, at, heading, spread, rate, fade); });
}

GameObject* NamedBullet::launchSweep(const char* className, GameObject* anchor, Vector3 at, float from, float to,
                                     float rate, float fade)
{
    return launch<BulletElectricityArcSweep>(
        className, [&](BulletElectricityArcSweep& beam) { beam.rpc_local_sweep(anchor, at, from, to, rate, fade); });
}
