/*
 * Shared helpers of the boss waves. local_showTitle merges a subclass's Look into the Wave fields
 * around the base title. build turns a class record into a live enemy in a fixed order (register,
 * construct, replicate, load), make adds the result to the controller's enemy layer, and
 * makeByName first resolves a code name through findBoss. copyScript writes the base wave fields
 * followed by the wave's state, and controller turns a missing controller into an assertion naming
 * the caller.
 */
#include "waves/WaveBoss.h"
#include "enemies/Enemy.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include <memory>
#include <string>

namespace {

// Room for a call's target and arguments.
constexpr int CALL_BYTES = 256;

// Null when no class is registered under that code name.
const RuntimeClassRecord* recordNamed(const char* name)
{
    return RuntimeClassManager::getInstance().findByCodeName(name);
}

}

// A Look left at its defaults changes nothing here but the boss flag.
void WaveBoss::local_showTitle()
{
    Look fight = look();
    bBoss = true;
    if (fight.music != MUSIC_NONE)
        music = fight.music;
    Wave::local_showTitle();
    if (fight.scrollAngle >= 0.0f)
        scrollAngle = fight.scrollAngle;
    if (fight.zoom > 0.0f)
        zoom = fight.zoom;
}

Enemy* WaveBoss::build(const RuntimeClassRecord* kind, const std::function<void(Enemy&)>& construct)
{
    // A null record, or one whose class is not an Enemy, yields no object and goes to the fatal
    // error below.
    Enemy* made = kind && kind->isKindOf(&Enemy::classRecord) ? kind->create<Enemy>() : nullptr;
    if (!made)
        fatalError("WaveBoss::build", std::string("No enemy can be made of class ") + (kind ? kind->name : "none") + ".");
    // Registration comes first, then construction, replication and the loaded call, the same order
    // WaveBossAppleCore follows for its barriers and boss.
    theRole()->registerObject(made, 0);
    // A given construct call replaces the plain rpc_local_construct entirely, so it must construct
    // the enemy itself.
    if (construct)
        construct(*made);
    else
        made->rpc_local_construct();
    made->rpc_netPostReplicate();
    made->rpc_local_onLoaded();
    return made;
}

Enemy* WaveBoss::make(const RuntimeClassRecord* kind, const std::function<void(Enemy&)>& construct)
{
    Enemy* made = build(kind, construct);
    if (!made)
        return nullptr;
    GameController& gc = controller("WaveBoss::make");
    // With no enemy layer the enemy is still built and returned, just not added anywhere.
    if (gc.enemyLayer)
        gc.enemyLayer->rpc_local_addChild(made);
    return made;
}

const RuntimeClassRecord* WaveBoss::findBoss(const char* className)
{
    const RuntimeClassRecord* kind = recordNamed(className);
    if (!kind)
        fatalError("WaveBoss::findBoss", std::string("No class is called ") + className + ".");
    return kind;
}

Enemy* WaveBoss::makeByName(const char* className, const std::function<void(Enemy&)>& construct)
{
    return make(findBoss(className), construct);
}


// A reader must take the base wave fields first and the state second, in this same order.
void WaveBoss::copyScript(Packet* packet)
{
    Wave::netCopy(packet);
    serializeState(packet);
}

GameController& WaveBoss::controller(const char* where)
{
    GameController* gc = GameController::current();
    qelAssert(gc != nullptr, "GC!=NULL", where);
    return *gc;
}
