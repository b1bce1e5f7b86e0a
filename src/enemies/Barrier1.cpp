/*
 * Registers Barrier1 under its own class id and gives it the KIND_1 row of the barrier table. Its
 * construct call has its own id but still runs Barrier's five-argument local_construct.
 */
#include "enemies/Barrier1.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord Barrier1::classRecord = registeredClassById<Barrier1, Barrier, gameclassid::BARRIER1>("Barrier1");
const RuntimeClassRecord* Barrier1::getClass() const { return &classRecord; }

struct RpcBarrier1Construct
    : RemoteCall<gameclassid::BARRIER1_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};

Barrier1::Barrier1() : Barrier(KIND_1) {}

// Overrides Barrier's sender so that the message carries Barrier1's call id.
void Barrier1::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                   float newAngleOffset)
{
    RpcBarrier1Construct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
