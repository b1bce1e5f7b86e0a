#include "engine/NetRole.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "net/QelNetwork.h"
#include <random>

NetRole* theRole() { return qel && qel->pQelNetwork ? qel->pQelNetwork->THEROLE : nullptr; }

NetRole::NetRole(bool bServer) : bServer(bServer)
{
    nextObjectUID = static_cast<int>(std::random_device{}() % 256) + 2;
    if (qel && qel->pQelNetwork)
        qel->pQelNetwork->THEROLE = this;
}

NetRole::~NetRole()
{
    if (theRole() == this)
        qel->pQelNetwork->THEROLE = nullptr;
}

void NetRole::registerObject(QelBase* object, int id)
{
    qelAssert(!object->isValidUID(), "!o->isValidUID()", "NetRole::registerObject");
    if (id < 1)
        id = nextObjectUID++;
    qelAssert(objectMap.count(id) == 0, "objectMap.count(id)==0", "NetRole::registerObject");
    object->objectUID = id;
    objectMap[id] = object;
    if (bServer && !bExecutesOnClient)
        sendSpawn(object);
    if (id == 1) {
        qelAssert(root == nullptr, "root==NULL", "NetRole::registerObject");
        root = object;
        addChild(object);
    }
}

void NetRole::unregisterObject(QelBase* object)
{
    if (!object)
        return;
    qelAssert(object->isValidUID(), "o->isValidUID()", "NetRole::unregisterObject");
    objectMap.erase(object->objectUID);
    object->objectUID = -1;
}

QelBase* NetRole::findObject(int id) const
{
    auto it = objectMap.find(id);
    return it == objectMap.end() ? nullptr : it->second;
}

void NetRole::writeCommand(Packet* packet, Command command)
{
    uint8_t code = static_cast<uint8_t>(command);
    Packet* to = packet ? packet : &outgoingPacket;
    to->doBit(0, code);
    to->doBit(1, code);
}

void NetRole::sendRPC(RPC* call)
{
    writeCommand(nullptr, CMD_RPC);
    const RuntimeClassRecord* record = call->getClass();
    outgoingPacket.doClassID(record, RPC::classRecord);
    call->serialize(&outgoingPacket);
}

void NetRole::sendSpawn(QelBase* object)
{
    writeCommand(nullptr, CMD_SPAWNOBJ);
    const RuntimeClassRecord* record = object->getClass();
    outgoingPacket.doClassID(record, QelBase::classRecord);
    outgoingPacket.doUInt(object->objectUID);
}
