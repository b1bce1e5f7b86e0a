/*
 * Registers Barrier4 under its own class id and gives it the KIND_4 row of the barrier table. Its
 * construct call has its own id but still runs Barrier's five-argument local_construct.
 */
#include "enemies/Barrier4.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord Barrier4::classRecord = registeredClassById<Barrier4, Barrier, gameclassid::BARRIER4>("Barrier4");
const RuntimeClassRecord* Barrier4::getClass() const { return &classRecord; }

struct RpcBarrier4Construct
    : RemoteCall<gameclassid::BARRIER4_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};

Barrier4::Barrier4() : Barrier(KIND_4) {}

// Overrides Barrier's sender so that the message carries Barrier4's call id.
void Barrier4::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                   float newAngleOffset)
{
    RpcBarrier4Construct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
