/*
 * BossAppleCore is an Enemy registered under its game class id, with remote calls for construct,
 * destroy and fire. The constructor sets the fire timing, the damage cap, the points, the weak
 * damage kinds, the loot and the first frame of the "appleCore" sheet. local_construct then adds
 * the hit points, the zoom as the scale and one hit volume. Each tick, clients advance a looping
 * animation before the enemy's own tick. local_fire aims a bolt from the server at a random
 * player's ship, and playSound is called on every machine. On death the core clears enemy bullets,
 * lets the server hand out satellites while its group has other members, and shows the death
 * blast.
 */
#include "bosses/BossAppleCore.h"
#include "bosses/BossBlast.h"
#include "enemies/EnemyLooks.h"
#include "enemies/SafeBox.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt2.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord BossAppleCore::classRecord =
    registeredClassById<BossAppleCore, Enemy, gameclassid::BOSSAPPLECORE>("BossAppleCore");
const RuntimeClassRecord* BossAppleCore::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossAppleCoreConstruct : RemoteCall<BOSSAPPLECORE_CONSTRUCT, &BossAppleCore::local_construct, RPC::RPC_LOCAL> {};
// Registered only: deaths and shots arrive through the enemy's calls.
struct RpcBossAppleCoreDestroy : RemoteCall<BOSSAPPLECORE_DESTROY, &BossAppleCore::local_destroy, RPC::RPC_LOCAL> {};
struct RpcBossAppleCoreFire : RemoteCall<BOSSAPPLECORE_FIRE, &BossAppleCore::local_fire, RPC::RPC_LOCAL> {};

namespace {

constexpr int WEAK_KINDS = 0x40;
constexpr float VOLUME_RADIUS = 20.0f;

// show multiplies the radii and flare scales by the boss's scale, so at scale 0.5 the rings are
// made with radii 500, 375 and 250.
const BossBlast DEATH_BLAST{1,
                            "ringC:0",
                            true,
                            {{0xFFFF8000, 1000.0f, 1.0}, {0xFFFFCC00, 750.0f, 0.75}, {0xFFFFFF00, 500.0f, 0.5}},
                            {{0xFFFF0000, 16.0f}, {0xFFFFFF00, 12.0f}}};

// Falls back to 1 when there is no game controller.
float zoom()
{
    GameController* gc = GameController::current();
    return gc ? gc->zoom : 1.0f;
}

}

BossAppleCore::BossAppleCore() : frames(EnemyLooks::framesOf(EnemyLooks::findSheet("appleCore")))
{
    firstFireDelay = FIRST_SHOT;
    fireIntervalMin = BURST_PAUSE;
    fireIntervalMax = BURST_PAUSE;
    shotsPerBurst = SHOTS_PER_BURST;
    burstInterval = SHOT_PAUSE;
    maxDamagePerHit = MAX_DAMAGE;
    points = POINTS;
    weakDamageKinds = WEAK_KINDS;
    setLoot(LootTable::POWERUP, 1.0f, 1);
    // If the sheet yields no frames, no skin is set here, and tick skips the animation.
    if (!frames.empty())
        setSkin(frames.front());
}

BossAppleCore::~BossAppleCore() = default;

int BossAppleCore::frameAt(float phase, int count)
{
    // 0 is returned for no frames, but tick indexes only when frames is not empty.
    if (count <= 0)
        return 0;
    // For example, phase 0.99 with 8 frames gives floor(7.92) = 7. Phase 1.0 would give 8, which
    // the clamp brings back to 7.
    return std::clamp(static_cast<int>(std::floor(phase * static_cast<float>(count))), 0, count - 1);
}

void BossAppleCore::local_construct()
{
    Enemy::local_construct();
    rpc_local_setHitPoints(HIT_POINTS, -1);
    // The zoom is read once here, when the core is constructed.
    setScale(zoom());
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

void BossAppleCore::tick(double time, double dt)
{
    {
        ClientScope client;
        if (client.isActive() && !frames.empty()) {
            animationPhase += static_cast<float>(dt);
            // Keeping only the fraction makes one cycle last a second. For example, 0.8 plus 0.3
            // gives 1.1, which becomes 0.1.
            animationPhase -= std::floor(animationPhase);
            Skin* frame = frames[size_t(frameAt(animationPhase, static_cast<int>(frames.size())))];
            // The skin is set only when the frame actually changes.
            if (frame != pSkin)
                setSkin(frame);
        }
    }
    Enemy::tick(time, dt);
}

void BossAppleCore::local_fire(Vector3 at, int kind)
{
    {
        ServerScope server;
        MyRootObject* root = MyRootObject::current();
        // Clients and a server without a root get no target, so for them only the sound below
        // plays.
        PlayerInfo* target = server.isActive() && root ? root->findRandomPlayerInfo_local() : nullptr;
        // A player with no ship gets no bolt.
        if (auto* ship = target ? static_cast<GameObject*>(target->ship.get()) : nullptr) {
            Vector3 to = ship->position - at;
            // The speed follows the zoom, so a zoom of 0.5 fires at 256.
            launchEnemyShot<BulletBolt2>(at, std::atan2(to.y, to.x), BOLT_SPEED * zoom());
        }
    }
    EnemyLooks::playSound("zap3", at, 0.0f, 0.0f);
}

bool BossAppleCore::isGuarded() const
{
    // A core with no group is never guarded.
    auto* ring = static_cast<QelBase*>(group.get());
    if (!ring)
        return false;
    // The core itself and removed members do not count, so any one other live member is enough.
    for (BasicLink* node = ring->firstChild; node; node = node->nextSibling)
        if (node != this && !node->bRemoved)
            return true;
    return false;
}

void BossAppleCore::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    GameController* gc = GameController::current();
    // The bullet layer is cleared on every machine that has a controller and the layer, not only
    // on the server.
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    {
        ServerScope server;
        // makeSatellite is tested before it is called, and no satellites are made unless the core
        // was guarded at its death.
        if (server.isActive() && gc && isGuarded() && SafeBox::makeSatellite) {
            for (int i = 0; i < SATELLITES; ++i) {
                GameObject* satellite = SafeBox::makeSatellite(pickRandomSatelliteType(false), position);
                // A satellite that cannot be placed in a layer is destroyed rather than left
                // without an owner.
                if (satellite && gc->satelliteLayer)
                    gc->satelliteLayer->rpc_local_addChild(satellite);
                else if (satellite)
                    satellite->destroy();
            }
        }
    }
    // The blast uses the core's x scale, and show does nothing on a machine that is not a client.
    DEATH_BLAST.show(position, scale.x);
}

void BossAppleCore::rpc_local_construct() { RpcBossAppleCoreConstruct::send(this); }
