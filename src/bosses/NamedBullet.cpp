#include "bosses/NamedBullet.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include <memory>
#include <set>
#include <string>

namespace {

const RuntimeClassRecord* findClass(const char* name)
{
    return RuntimeClassManager::getInstance().findById(RuntimeClassRecord::computeId(name));
}

// Each missing piece is logged once per run.
void logMissing(const char* what, const char* name)
{
    static std::set<std::string> logged;
    if (logged.insert(name).second)
        qelLog("NamedBullet::launch", "No %s %s in this build: the boss fires without it.", what, name);
}

}

bool NamedBullet::send(QelBase* target, const char* callName, const Arguments& arguments)
{
    const RuntimeClassRecord* record = findClass(callName);
    std::unique_ptr<RPC> call(record ? record->create<RPC>() : nullptr);
    if (!call) {
        logMissing("call", callName);
        return false;
    }
    Packet packet(Packet::PACKET_NETWORK, -1);
    QelBase* written = target;
    packet.doPointer2(written);
    arguments(packet);
    packet.rewindToRead();
    call->serialize(&packet);
    if (packet.hasError() || packet.remaining() != 0) {
        logMissing("call that reads these arguments:", callName);
        return false;
    }
    call->sendRemotely();
    call->executeLocally();
    return true;
}

GameObject* NamedBullet::launch(const char* className, const char* callName, const Arguments& arguments)
{
    GameController* gc = GameController::current();
    const RuntimeClassRecord* record = findClass(className);
    GameObject* bullet = record ? record->create<GameObject>() : nullptr;
    if (!bullet) {
        logMissing("bullet class", className);
        return nullptr;
    }
    if (!gc || !gc->enemyBulletLayer) {
        delete bullet;
        return nullptr;
    }
    theRole()->registerObject(bullet, 0);
    if (!send(bullet, callName, arguments)) {
        bullet->destroy();
        return nullptr;
    }
    bullet->rpc_netPostReplicate();
    bullet->rpc_local_onLoaded();
    gc->enemyBulletLayer->rpc_local_addChild(bullet);
    return bullet;
}

GameObject* NamedBullet::launchTaper(const char* className, GameObject* anchor, Vector3 at, float heading,
                                     float spread, float rate, float fade)
{
    return launch(className, "BulletTaper::local_launch", [&](Packet& packet) {
        QelBase* source = anchor;
        packet.doPointer2(source);
        packet.doVector2D16(at);
        packet.doFloat16(heading);
        packet.doFloat16(spread);
        packet.doFloat16(rate);
        packet.doFloat16(fade);
    });
}

GameObject* NamedBullet::launchSweep(const char* className, GameObject* anchor, Vector3 at, float from, float to,
                                     float rate, float fade)
{
    return launch(className, "BulletElectricityArcSweep::local_sweep", [&](Packet& packet) {
        QelBase* source = anchor;
        packet.doPointer2(source);
        packet.doVector2D16(at);
        packet.doFloat16(from);
        packet.doFloat16(to);
        packet.doFloat16(rate);
        packet.doFloat16(fade);
    });
}
