/*
 * Registers Barrier3 under its own class id and gives it the KIND_3 row of the barrier table. Its
 * construct call has its own id but still runs Barrier's five-argument local_construct.
 */
#include "enemies/Barrier3.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord Barrier3::classRecord = registeredClassById<Barrier3, Barrier, gameclassid::BARRIER3>("Barrier3");
const RuntimeClassRecord* Barrier3::getClass() const { return &classRecord; }

struct RpcBarrier3Construct
    : RemoteCall<gameclassid::BARRIER3_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};

Barrier3::Barrier3() : Barrier(KIND_3) {}

// Overrides Barrier's sender so that the message carries Barrier3's call id.
void Barrier3::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                   float newAngleOffset)
{
    RpcBarrier3Construct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
