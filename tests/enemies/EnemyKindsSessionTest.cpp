/*
 * Runs a one-player game session with the server and client roles in this process, has the server
 * place one enemy of several kinds, and checks that the client mirrors each enemy's class, hit
 * points and position. It then checks that hits reach the client and that killing the owning
 * Vorlen removes what it holds. SetUp starts a local game, ticks until play begins, taps Escape
 * until the root's context overlay closes and gives the player 50 lives. onServer points the
 * network's role at the server inside a ServerScope for one body; place keeps the order the waves
 * use and records each id for the comparison.
 */
#include "app/Global.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier3.h"
#include "enemies/BarrierApplecore.h"
#include "enemies/Bomb.h"
#include "enemies/Bubble.h"
#include "enemies/Feather.h"
#include "enemies/Fence.h"
#include "enemies/Vorlen.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include "support/GameSessionFixture.h"
#include "waves/WaveBuilder.h"
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {
using CNM = ContextNetManager;
// One frame lasts 1/64 s, so 40 frames are 0.625 s.
constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

// A one-player session of the game's roles, server and client in this
// process, into which the server places one enemy of each kind.
class EnemyKindsSessionTest : public GameSessionFixture {
protected:
    void SetUp() override
    {
        GameSessionFixture::SetUp();
        if (IsSkipped())
            return;
        global->profileManager.createProfile("Pilot");
        manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, roles);
        // Play must begin within 50 frames, or the assertion below fails.
        for (int i = 0; i < 50 && manager->state != CNM::STATE_PLAY; ++i)
            frame();
        ASSERT_EQ(manager->state, CNM::STATE_PLAY);
        server = &static_cast<RoleSession<ServerRole>*>(manager->server.get())->get();
        client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
        gc = static_cast<MyRootObject*>(server->root)->gameController;
        // Escape is held for 2 of every 8 frames so it is pressed and released again while the
        // overlay stays, for at most 600 frames.
        for (int i = 0; i < 600 && static_cast<MyRootObject*>(server->root)->contextOverlay; ++i) {
            qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
            frame();
        }
        // Released so no later frame reads Escape as held.
        qel->pQelInput->setKeyState(DIK_ESCAPE, false);
        PlayerInfo* player = static_cast<MyRootObject*>(server->root)->findPlayerInfo(client->hostUID);
        ASSERT_NE(player, nullptr);
        ship = dynamic_cast<GameObject*>(player->ship.get());
        onServer([&] { player->rpc_local_setLives(50); });
    }
    void frame()
    {
        qel->pQelInput->poll();
        advance(FRAME);
        manager->tickContents(qel->getTime(), FRAME);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    template <class Body> void onServer(Body body)
    {
        // THEROLE is cleared afterward, so code outside the body does not run as the server.
        qel->pQelNetwork->THEROLE = server;
        {
            ServerScope scope;
            body();
        }
        qel->pQelNetwork->THEROLE = nullptr;
    }
    // Created, registered and constructed on the server in the order the
    // waves use, standing at the point, in the wave-object layer.
    template <class T, class Construct> T* place(Construct construct, Vector3 at)
    {
        auto* made = new T;
        server->registerObject(made, 0);
        construct(made);
        // Post-replication and loading run after construction and before the object is placed and
        // added to the enemy layer.
        made->rpc_netPostReplicate();
        made->rpc_local_onLoaded();
        WaveBuilder::placeAt(made, at, PI / 2.0f);
        gc->enemyLayer->rpc_local_addChild(made);
        placedIds.push_back(made->objectUID);
        return made;
    }
    // A hit of the ship's on the enemy's first volume, run on every machine.
    void hit(Enemy* target, int amount, float x, float y)
    {
        // Uses the target's first collision volume; the hit comes from the ship with damage kind 2
        // at the given point.
        auto* volume = static_cast<CollisionVolume*>(target->collisionVolumes.firstChild);
        volume->rpc_local_damage(ship, amount, 2, x, y, 0.0f);
    }
    template <class T> T* onClient(const T* onServerObject)
    {
        // Looks the object up on the client by the server's id; null if the client lacks it or it
        // has another type.
        return dynamic_cast<T*>(client->findObject(onServerObject->objectUID));
    }

    ServerRole* server = nullptr;
    ClientRole* client = nullptr;
    GameController* gc = nullptr;
    GameObject* ship = nullptr;
    std::vector<int> placedIds;
};

}

TEST_F(EnemyKindsSessionTest, EachKindPlacedByTheServerLivesAlikeOnTheClient)
{
    Vorlen* owner = nullptr;
    Bubble* bubble = nullptr;
    Fence* fence = nullptr;
    Feather* feather = nullptr;
    Astronaut* astronaut = nullptr;
    Barrier3* wall = nullptr;
    onServer([&] {
        owner = place<Vorlen>([](Vorlen* v) { v->rpc_local_construct(); }, {-300.0f, 200.0f, 0.0f});
        bubble = place<Bubble>([&](Bubble* b) { b->rpc_local_construct(owner, nullptr, 40.0f, 0.5, 1.0, 1.0); },
                               {0.0f, 0.0f, 0.0f});
        // The bubble is placed again with the owner as the last argument.
        WaveBuilder::placeAt(bubble, {}, 0.0f, -1, owner);
        place<Bomb>([](Bomb* b) { b->rpc_local_construct(120.0f); }, {-150.0f, 200.0f, 0.0f});
        astronaut = place<Astronaut>([](Astronaut* a) { a->rpc_local_construct(); }, {0.0f, 200.0f, 0.0f});
        wall = place<Barrier3>([](Barrier3* b) { b->rpc_local_construct(nullptr, 1.0f, 1.0f, 0.3f, 0.0f); },
                               {150.0f, 200.0f, 0.0f});
        place<BarrierApplecore>([](BarrierApplecore* b) { b->rpc_local_construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); },
                                {300.0f, 200.0f, 0.0f});
        // The fence is built between the owner and the wall.
        fence = place<Fence>([&](Fence* f) { f->rpc_local_construct(owner, wall, 20.0f, 1.0, 1.0, 0.25, 1.0f); },
                             {0.0f, 0.0f, 0.0f});
        feather = place<Feather>([](Feather* f) { f->rpc_local_construct(0.0f, 100.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1); },
                                 {0.0f, 0.0f, 0.0f});
    });
    // 0.625 s lets everything reach the client and is past the bubble's half-second pop.
    frames(40);
    for (int id : placedIds) {
        auto* onServerEnemy = dynamic_cast<Enemy*>(server->findObject(id));
        auto* onClientEnemy = dynamic_cast<Enemy*>(client->findObject(id));
        ASSERT_NE(onServerEnemy, nullptr) << id;
        ASSERT_NE(onClientEnemy, nullptr) << id;
        EXPECT_EQ(onServerEnemy->getClass(), onClientEnemy->getClass());
        // Hit points must match exactly; positions may differ by up to 1 unit.
        EXPECT_EQ(onServerEnemy->hitPoints, onClientEnemy->hitPoints) << onServerEnemy->getClass()->name;
        EXPECT_NEAR(onServerEnemy->position.x, onClientEnemy->position.x, 1.0f) << onServerEnemy->getClass()->name;
        EXPECT_NEAR(onServerEnemy->position.y, onClientEnemy->position.y, 1.0f) << onServerEnemy->getClass()->name;
    }
    EXPECT_EQ(onClient(bubble)->state, Bubble::STATE_POPPED) << "popped after half a second";
    EXPECT_EQ(onClient(fence)->state, Fence::STATE_ON);
    EXPECT_NEAR(onClient(fence)->arcLength, fence->arcLength, 0.1f);

    onServer([&] {
        hit(feather, 10, feather->position.x, feather->position.y - 20.0f);
        hit(astronaut, 900, astronaut->position.x, astronaut->position.y);
    });
    frames(2);
    EXPECT_EQ(onClient(astronaut)->hitPoints, astronaut->hitPoints);
    EXPECT_EQ(onClient(astronaut)->damageStage, astronaut->damageStage);
    EXPECT_NEAR(onClient(feather)->velocity.y, feather->velocity.y, 0.5f);
    // The coin value is read on the server, after the 10-point hit below the feather.
    EXPECT_EQ(feather->floatingCoinValue, 0) << "its coin came loose";

    // The Vorlen holds the bubble and one end of the fence: both go with it.
    int bubbleId = bubble->objectUID;
    int fenceId = fence->objectUID;
    // 100000 damage is far past the owner's hit points.
    onServer([&] { hit(owner, 100000, owner->position.x, owner->position.y); });
    // Four frames for the removals to reach the client.
    frames(4);
    // Both roles must have dropped the bubble and the fence.
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(role->findObject(bubbleId), nullptr);
        EXPECT_EQ(role->findObject(fenceId), nullptr);
    }
}
