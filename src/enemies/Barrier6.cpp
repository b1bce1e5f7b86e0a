/*
 * Registers Barrier6 under its own class id and gives it the KIND_6 row: one volume and a power-up
 * chance of 1.0. Its construct call has its own id but still runs Barrier's local_construct.
 */
#include "enemies/Barrier6.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord Barrier6::classRecord = registeredClassById<Barrier6, Barrier, gameclassid::BARRIER6>("Barrier6");
const RuntimeClassRecord* Barrier6::getClass() const { return &classRecord; }

struct RpcBarrier6Construct
    : RemoteCall<gameclassid::BARRIER6_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};

Barrier6::Barrier6() : Barrier(KIND_6) {}

// Overrides Barrier's sender so that the message carries Barrier6's call id.
void Barrier6::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                   float newAngleOffset)
{
    RpcBarrier6Construct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
