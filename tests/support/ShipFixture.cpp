/*
 * Runs the game's real player record and ship on the two roles from GameRoles. SetUp loads the
 * generated data archive and skips the test when it is absent. It then builds each side's draw
 * layers and makes twin player records, and the server's construct call, delivered to the client,
 * gives both sides a ship with the same id. frame ticks the server's world, delivers its calls,
 * ticks the client's world, and clears the server player's one-frame input. TearDown and
 * afterRolesReleased split teardown so that volumes and ships leave before the roles and the
 * layers after them.
 */
#include "support/ShipFixture.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "support/GeneratedArchive.h"
#include <filesystem>
#include <gtest/gtest.h>

int TargetDummy::damage(GameObject*, int amount, int damageKinds, float x, float y, float z, CollisionVolume*)
{
    // Every hit is recorded, and the full amount is returned as the damage dealt.
    hits.push_back({amount, damageKinds, x, y, z});
    if (bDiesOnHit)
        remove();
    return amount;
}

void ShipFixture::SetUp()
{
    GameRoles::SetUp();
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    GeneratedArchive::startGlobal();
    view = std::make_unique<Context>();
    qel->currentContext = view.get();
    // Layers are built on both sides before any player record exists.
    for (Side* side : {&onServer, &onClient})
        makeLayers(*side);
    player = twins<PlayerInfo>();
    onServer.root->playerInfoList->addChild(player.first);
    onClient.root->playerInfoList->addChild(player.second);
    // Ids are synced before the construct call, so the objects it makes get matching ids on the
    // server and the client.
    syncIds();
    use(*server);
    // The call runs on the server; toClient then delivers it, so the client builds its own ship
    // from the same call.
    player.first->rpc_local_construct(0x1234, 0, "Pilot");
    toClient();
    use(*server);
    ship = {static_cast<PlayerObject*>(player.first->ship.get()),
            static_cast<PlayerObject*>(player.second->ship.get())};
    ASSERT_NE(ship.first, nullptr);
    ASSERT_NE(ship.second, nullptr);
    // A matching objectUID shows the two ships are twins under one id.
    ASSERT_EQ(ship.first->objectUID, ship.second->objectUID);
}

// The enemies and players go before the roles, so the enemies' volumes leave
// the roles first, and the ships are kept from their players.
void ShipFixture::TearDown()
{
    // Only volumes that still hold a valid id are unregistered, each from the role of its own
    // side.
    for (auto [onServerEnemy, onClientEnemy] : enemies)
        for (auto [enemy, role] : {std::pair{onServerEnemy, server.get()}, std::pair{onClientEnemy, client.get()}})
            for (BasicLink* node = enemy->collisionVolumes.firstChild; node; node = node->nextSibling)
                if (auto* volume = static_cast<QelBase*>(node); volume->isValidUID())
                    role->unregisterObject(volume);
    // The ships stay in their layers, which go after the roles.
    for (PlayerInfo* p : {player.first, player.second})
        if (p)
            p->ship.set(nullptr);
    GameRoles::TearDown();
}

// The layers outlive the roles, which deleted the registered objects that
// hung nowhere; the art goes last.
void ShipFixture::afterRolesReleased()
{
    worlds.clear();
    qel->currentContext = nullptr;
    view.reset();
    delete global;
    global = nullptr;
}

void ShipFixture::makeLayers(Side& side)
{
    GameController& gc = *side.controller;
    auto world = std::make_unique<QelBase>();
    TypedPointer<QelBase>* layers[] = {&gc.backEffectLayer,   &gc.pickupLayer,       &gc.enemyBulletLayer,
                                       &gc.trackLayer,        &gc.enemyLayer,        &gc.playerBulletLayer,
                                       &gc.playerEffectLayer, &gc.wingmanLayer,      &gc.satelliteLayer,
                                       &gc.shipLayer,         &gc.frontEffectLayer};
    // The role is chosen by comparing the side's address with onServer.
    NetRole* role = &side == &onServer ? server.get() : client.get();
    // Far above the ids that the game hands out.
    int id = 1000000;
    // The eleven layers get ids 1000000 through 1000010 on both sides, in the same order, so twin
    // layers share an id.
    for (TypedPointer<QelBase>* layer : layers) {
        auto* made = new QelBase;
        role->registerObject(made, id++);
        world->addChild(made);
        *layer = made;
    }
    gc.visibleRect = gc.getPlayfieldRect();
    const FloatRect& field = gc.visibleRect;
    // With field x0 at 0 and x1 at 800, the ship area runs from 20 to 780 across and lies between
    // y1+200 and y1+20. The outer rectangle widens it by 5 on each side, to 15 and 785 across and
    // y1+205 to y1+15.
    gc.shipArea = {field.x0 + 20.0f, field.y1 + 200.0f, field.x1 - 20.0f, field.y1 + 20.0f};
    gc.outerRect = {gc.shipArea.x0 - 5.0f, gc.shipArea.y0 + 5.0f, gc.shipArea.x1 + 5.0f, gc.shipArea.y1 - 5.0f};
    worlds.push_back(std::move(world));
}

void ShipFixture::syncIds() { client->nextObjectUID = server->nextObjectUID; }

void ShipFixture::frame(double dt)
{
    nextFrame();
    now += dt;
    use(*server);
    // worlds[0] is the server's, because makeLayers ran for onServer first.
    worlds[0]->tick(now, dt);
    toClient();
    use(*client);
    worlds[1]->tick(now, dt);
    use(*server);
    // Only the server's record is cleared. bPressed lasts one frame, while bHeld stays set until
    // setFire changes it.
    for (PlayerInfo* p : {player.first}) {
        for (auto& control : p->controls)
            control.bPressed = false;
        p->inputMovement = {};
    }
}

void ShipFixture::frames(int count, double dt)
{
    for (int i = 0; i < count; ++i)
        frame(dt);
}

void ShipFixture::setFire(bool bHeld)
{
    auto& fire = player.first->controls[PlayerInfo::CONTROL_FIRE];
    // pressed is set only on the frame the button goes down: setFire(true) twice gives pressed
    // true, then false.
    fire.bPressed = bHeld && !fire.bHeld;
    fire.bHeld = bHeld;
}

void ShipFixture::setMissile(bool bPressed)
{
    auto& missile = player.first->controls[PlayerInfo::CONTROL_MISSILE];
    // Missile has no edge tracking: pressed and held are always set together.
    missile.bPressed = bPressed;
    missile.bHeld = bPressed;
}

void ShipFixture::untilPlaying()
{
    // This runs at most 400 frames of 1/64 s, which is 6.25 seconds of game time, and stops early
    // once the ship is playing unshielded.
    for (int i = 0; i < 400 && !(ship.first->isPlaying(false) && !ship.first->isShielded()); ++i)
        frame(1.0 / 64.0);
    ASSERT_TRUE(ship.first->isPlaying(false));
    ASSERT_FALSE(ship.first->isShielded());
}

std::pair<TargetDummy*, TargetDummy*> ShipFixture::addEnemy(float x, float y, float radius)
{
    auto enemy = twins<TargetDummy>();
    enemy.first->setPosition(x, y, 0.0f);
    enemy.second->setPosition(x, y, 0.0f);
    attachVolume({enemy.first, enemy.second}, 0.0f, 0.0f, radius);
    // Each twin updates its visual and registers its volumes while its own side's role is current.
    for (auto [object, side, role] : {std::tuple{enemy.first, &onServer, server.get()},
                                      std::tuple{enemy.second, &onClient, client.get()}}) {
        use(*role);
        object->updateVisual();
        object->registerCollisionVolumes(&side->controller->enemyVolumeList);
    }
    use(*server);
    // Ids are synced after the enemy is added, so objects made later still match on both sides.
    syncIds();
    enemies.push_back(enemy);
    return enemy;
}

void ShipFixture::hitEverywhere(GameObject* target, GameObject* attacker, int amount, int kinds, float x, float y)
{
    // Only the first volume is hit, at z 0. The call runs on the server and reaches the client
    // with the next frame.
    auto* volume = static_cast<CollisionVolume*>(target->collisionVolumes.firstChild);
    ASSERT_NE(volume, nullptr);
    volume->rpc_local_damage(attacker, amount, kinds, x, y, 0.0f);
}

std::vector<QelBase*> ShipFixture::childrenOf(QelBase* layer)
{
    std::vector<QelBase*> children;
    for (BasicLink* node = layer->firstChild; node; node = node->nextSibling)
        if (!node->bRemoved)
            children.push_back(static_cast<QelBase*>(node));
    return children;
}
