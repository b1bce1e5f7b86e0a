/*
 * Registers Barrier2 under its own class id and gives it the KIND_2 row of the barrier table. Its
 * construct call has its own id but still runs Barrier's five-argument local_construct.
 */
#include "enemies/Barrier2.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord Barrier2::classRecord = registeredClassById<Barrier2, Barrier, gameclassid::BARRIER2>("Barrier2");
const RuntimeClassRecord* Barrier2::getClass() const { return &classRecord; }

struct RpcBarrier2Construct
    : RemoteCall<gameclassid::BARRIER2_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};

Barrier2::Barrier2() : Barrier(KIND_2) {}

// Overrides Barrier's sender so that the message carries Barrier2's call id.
void Barrier2::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                   float newAngleOffset)
{
    RpcBarrier2Construct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
