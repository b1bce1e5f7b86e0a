#include "waves/WaveBoss.h"
#include "enemies/Enemy.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include <memory>

namespace {

// Room for a call's target and arguments.
constexpr int CALL_BYTES = 256;

const RuntimeClassRecord* recordNamed(const char* name)
{
    return RuntimeClassManager::getInstance().findById(RuntimeClassRecord::computeId(name));
}

}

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

Enemy* WaveBoss::makeByName(const char* className, const std::function<void(Enemy&)>& construct)
{
    const RuntimeClassRecord* record = recordNamed(className);
    Enemy* made = record && record->isKindOf(&Enemy::classRecord) ? record->create<Enemy>() : nullptr;
    if (!made) {
        qelLog("WaveBoss::makeByName", "No %s in this build: the wave goes on without it.", className);
        return nullptr;
    }
    theRole()->registerObject(made, 0);
    if (construct)
        construct(*made);
    else
        made->rpc_local_construct();
    made->rpc_netPostReplicate();
    made->rpc_local_onLoaded();
    GameController& gc = controller("WaveBoss::makeByName");
    if (gc.enemyLayer)
        gc.enemyLayer->rpc_local_addChild(made);
    return made;
}

// The call is written as the network carries it (class, target, arguments)
// and read back, so that it takes its arguments exactly as a receiver would;
// then it is sent and run here like any sender's call.
bool WaveBoss::sendByName(const char* method, QelBase* target, const std::function<void(Packet&)>& writeArguments)
{
    const RuntimeClassRecord* record = recordNamed(method);
    if (!record || !record->isKindOf(&RPC::classRecord) || !target) {
        qelLog("WaveBoss::sendByName", "No call %s in this build.", method);
        return false;
    }
    Packet packet(Packet::PACKET_NETWORK, CALL_BYTES);
    packet.doClassID(record, RPC::classRecord);
    packet.doPointer2(target);
    writeArguments(packet);
    packet.rewindToRead();
    std::unique_ptr<RPC> call = RPC::readCall(&packet);
    if (!call || packet.remaining() != 0) {
        qelLog("WaveBoss::sendByName", "The call %s does not take these arguments.", method);
        return false;
    }
    call->sendRemotely();
    call->executeLocally();
    return true;
}

void WaveBoss::say(int textId) { controller("WaveBoss::say").showPlayerSpeech(textId, "", 0.0); }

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
