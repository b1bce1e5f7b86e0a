/*
 * Registers Barrier5 under its own class id and gives it the KIND_5 row of the barrier table. Its
 * construct call has its own id but still runs Barrier's five-argument local_construct.
 */
#include "enemies/Barrier5.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord Barrier5::classRecord = registeredClassById<Barrier5, Barrier, gameclassid::BARRIER5>("Barrier5");
const RuntimeClassRecord* Barrier5::getClass() const { return &classRecord; }

struct RpcBarrier5Construct
    : RemoteCall<gameclassid::BARRIER5_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};

Barrier5::Barrier5() : Barrier(KIND_5) {}

// Overrides Barrier's sender so that the message carries Barrier5's call id.
void Barrier5::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                   float newAngleOffset)
{
    RpcBarrier5Construct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
