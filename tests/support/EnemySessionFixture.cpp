#include "support/EnemySessionFixture.h"
#include "engine/QelRandom.h"

void EnemySessionFixture::SetUp()
{
    ShipFixture::SetUp();
    if (IsSkipped())
        return;
    int id = 2000000;
    for (auto [side, role] : {std::pair{&onServer, server.get()}, std::pair{&onClient, client.get()}})
        side->controller->holdingNode = make<QelBase>(role, id++);
    // Each controller made its own node: no spawn goes out.
    server->outgoingPacket.clear();
    syncIds();
    onServer.controller->difficulty = onClient.controller->difficulty = 0;
}

void EnemySessionFixture::TearDown()
{
    // What dying enemies parked goes to the enemy layer, which ends with the
    // roles' objects; the holding nodes themselves are the fixture's.
    for (Side* side : {&onServer, &onClient}) {
        GameController* gc = side->controller;
        while (gc && gc->holdingNode && gc->holdingNode->firstChild) {
            BasicLink* parked = gc->holdingNode->firstChild;
            gc->holdingNode->removeChild(parked);
            gc->enemyLayer->addChild(parked);
        }
    }
    Enemy::rand15 = [] { return qelRand(); };
    Enemy::makePickup = programPickups;
    ShipFixture::TearDown();
}

int EnemySessionFixture::framesUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (done())
            return i;
        frame(FRAME);
    }
    return -1;
}
