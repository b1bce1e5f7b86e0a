#include "player/Sidekick.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"

const RuntimeClassRecord Sidekick::classRecord = registeredClassById<Sidekick, GameObject, gameclassid::SIDEKICK>("Sidekick");

// Registered so that every machine numbers the classes alike; nobody sends it.
struct RpcSidekickSetOwner : RemoteCall<gameclassid::SIDEKICK_SETOWNER, &Sidekick::setOwner, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* Sidekick::getClass() const { return &classRecord; }

void Sidekick::setOwner(PlayerInfo* owner) { rpc_local_setPlayerOwner(owner); }
