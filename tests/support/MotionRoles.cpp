/*
 * Runs motion sequencers on pairs of drones, one drone on each role. SetUp aligns the client's id
 * counter with the server's so that twins made later share ids, and addDrone builds a drone pair
 * with a sequencer pair. frame ticks the server's sequencers, delivers the server's calls with
 * toClient, then ticks the client's. TearDown unregisters and deletes each sequencer before the
 * roles go.
 */
#include "support/MotionRoles.h"
#include "engine/Qel.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "net/QelNetwork.h"

void MotionRoles::SetUp()
{
    GameRoles::SetUp();
    client->nextObjectUID = server->nextObjectUID;
}

void MotionRoles::TearDown()
{
    for (auto [onServer, onClient] : drones) {
        discard(*server, onServer->sequencer);
        discard(*client, onClient->sequencer);
    }
    drones.clear();
    GameRoles::TearDown();
}

// The roles stand aside, so that nothing here travels or counts as a call.
void MotionRoles::discard(NetRole& role, MotionSequencer* sequencer)
{
    qel->pQelNetwork->THEROLE = nullptr;
    auto release = [&role](QelBase* object) {
        // An object is released only while the role still maps its id to that very object, so one
        // the role has already dropped is left alone.
        if (object && object->isValidUID() && role.findObject(object->objectUID) == object)
            role.unregisterObject(object);
    };
    release(sequencer->pCurrent.get());
    for (BasicLink* c = sequencer->firstChild; c; c = c->nextSibling)
        release(static_cast<QelBase*>(c));
    release(sequencer);
    // Only the sequencer is deleted here; its current segment and children are only unregistered.
    delete sequencer;
}

std::pair<MotionDrone*, MotionDrone*> MotionRoles::addDrone()
{
    toClient();
    auto drone = twins<MotionDrone>();
    // The drone twins used server ids, so the client is realigned before the sequencer twins are
    // made.
    client->nextObjectUID = server->nextObjectUID;
    auto sequencer = newTwins<MotionSequencer>();
    drone.first->sequencer = sequencer.first;
    drone.second->sequencer = sequencer.second;
    use(*server);
    // The target, replication and loading run on the server; the next toClient carries those calls
    // to the client's sequencer.
    sequencer.first->rpc_local_setTarget(drone.first);
    sequencer.first->rpc_netPostReplicate();
    sequencer.first->rpc_local_onLoaded();
    toClient();
    use(*server);
    drones.push_back(drone);
    return drone;
}

void MotionRoles::frame(double dt)
{
    time += dt;
    // frameCount moves once per frame for both roles.
    ++qel->frameCount;
    use(*server);
    for (auto& drone : drones)
        drone.first->sequencer->tick(time, dt);
    toClient();
    use(*client);
    for (auto& drone : drones)
        drone.second->sequencer->tick(time, dt);
    use(*server);
}
