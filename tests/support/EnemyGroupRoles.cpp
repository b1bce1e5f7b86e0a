/*
 * Runs enemy-group tests on the server and client roles, each with a layer the test ticks. SetUp
 * makes both layers and sets the client's next object id to the server's, so loose pairs share
 * ids. Each frame ticks the server's layer, delivers its calls, then ticks the client's layer.
 * TearDown makes each role leave the enemy reserve before deleting that role's layer.
 */
#include "support/EnemyGroupRoles.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "enemies/groups/EnemyReserve.h"
#include "game/GameController.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include <tuple>

const RuntimeClassRecord Grunt::classRecord = registeredClass<Grunt, Enemy>("_7e572101");
const RuntimeClassRecord* Grunt::getClass() const { return &classRecord; }

void EnemyGroupRoles::SetUp()
{
    GameRoles::SetUp();
    serverLayer = new QelBase;
    clientLayer = new QelBase;
    client->nextObjectUID = server->nextObjectUID;
}

void EnemyGroupRoles::release(NetRole& role, QelBase* layer)
{
    use(role);
    // The role leaves the reserve before its layer is deleted.
    EnemyReserve::leaveRole(&role, layer);
    delete layer;
}

void EnemyGroupRoles::TearDown()
{
    release(*server, serverLayer);
    release(*client, clientLayer);
    GameRoles::TearDown();
}

std::pair<Grunt*, Grunt*> EnemyGroupRoles::constructedGrunt()
{
    auto grunt = loose<Grunt>();
    grunt.first->rpc_local_construct();
    grunt.first->rpc_local_setHitPoints(100, -1);
    toClient();
    // The server's calls above may have used ids, so the client's counter is set to the server's
    // again before the next loose pair.
    client->nextObjectUID = server->nextObjectUID;
    use(*server);
    return grunt;
}

void EnemyGroupRoles::frame(double dt)
{
    time += dt;
    ++qel->frameCount;
    // The server goes first; toClient hands its calls to the client before the client's pass.
    for (auto [role, side, layer] : {std::tuple{server.get(), &onServer, serverLayer},
                                     std::tuple{client.get(), &onClient, clientLayer}}) {
        if (role == client.get())
            toClient();
        use(*role);
        GameController* gc = side->controller;
        // The time grows only on frames whose previous tick counted no essentials: two empty
        // frames of 0.02 give 0.04, and any counted essential resets it to 0. Both counts are then
        // cleared for this tick to count again.
        gc->timeWithoutEssential = gc->essentialCount == 0 ? gc->timeWithoutEssential + dt : 0.0;
        gc->essentialCount = 0;
        gc->nonEssentialCount = 0;
        layer->tick(time, dt);
    }
    // Tests resume with the server as the current role.
    use(*server);
}

std::vector<int> EnemyGroupRoles::idsIn(const QelBase* node)
{
    std::vector<int> ids;
    // A null node gives an empty list; removed children are skipped.
    for (BasicLink* child = node ? node->firstChild : nullptr; child; child = child->nextSibling)
        if (!child->bRemoved)
            ids.push_back(static_cast<const QelBase*>(child)->objectUID);
    return ids;
}
