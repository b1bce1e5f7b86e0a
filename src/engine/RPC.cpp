/*
 * Implements the base of remote calls. It decides whether the current role must send a call, and
 * runs a call locally with the role's execution flags switched to the call's sides and restored
 * afterwards. It also rebuilds a received call from its class number. RemoteCall subclasses add
 * the arguments and the execute body.
 */
#include "engine/RPC.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelBase.h"
#include "engine/RegisteredClass.h"

const RuntimeClassRecord RPC::classRecord = registeredClass<RPC>("RPC");

namespace {

NetRole* currentRole(const char* function)
{
    NetRole* role = theRole();
    qelAssert(role != nullptr, "THEROLE!=NULL", function);
    return role;
}

}

RPC::RPC(int flags)
    : bRunsOnServer(flags & RPC_RUNS_ON_SERVER), bRunsOnClients(flags & RPC_RUNS_ON_CLIENTS),
      bClientMaySend(flags & RPC_CLIENT_MAY_SEND)
{
}

const RuntimeClassRecord* RPC::getClass() const { return &classRecord; }

void RPC::serialize(Packet* packet) { packet->doPointer2(target); }

// The role's bExecutesOn flags are set by enterExecution while a call runs. A call made from
// inside a call already running on that side is therefore not sent again. On a server, a call that
// runs on clients is sent. On a client, only RPC_FROM_CLIENT calls are sent.
bool RPC::executeRemotely()
{
    NetRole* role = currentRole("RPC::executeRemotely");
    bool bServer = role->isServer();
    if (!bClientMaySend && !bServer && bRunsOnServer && !role->bExecutesOnServer)
        ErrorManager::error("Can't call '%s::%s' client-side.", target ? target->getClass()->name : "NULL",
                            getClass()->name);
    if (bServer && bRunsOnClients && !role->bExecutesOnClient)
        return true;
    return bClientMaySend && !bServer && bRunsOnServer && !role->bExecutesOnServer;
}

void RPC::sendRemotely()
{
    if (executeRemotely())
        theRole()->sendRPC(this);
}

void RPC::enterExecution()
{
    NetRole* role = currentRole("RPC::enterExecution");
    bSavedExecutesOnServer = role->bExecutesOnServer;
    bSavedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnServer = bRunsOnServer;
    role->bExecutesOnClient = bRunsOnClients;
}

void RPC::executeLocally()
{
    NetRole* role = currentRole("RPC::executeLocally");
    if (!(role->isServer() ? bRunsOnServer : bRunsOnClients))
        return;
    // The saved flags live in this call object, so calls nested inside execute each restore their
    // own caller's flags.
    enterExecution();
    execute();
    role->bExecutesOnServer = bSavedExecutesOnServer;
    role->bExecutesOnClient = bSavedExecutesOnClient;
}

std::unique_ptr<RPC> RPC::readCall(Packet* packet)
{
    const RuntimeClassRecord* record = nullptr;
    packet->doClassID(record, classRecord);
    if (!record)
        return nullptr;
    std::unique_ptr<RPC> call(record->create<RPC>());
    if (!call) {
        packet->fail("call class without a factory");
        return nullptr;
    }
    // serialize runs in reading mode here, so a RemoteCall also checks the target's class and
    // reads its arguments.
    call->serialize(packet);
    if (packet->hasError())
        return nullptr;
    return call;
}
