#include "enemies/Enemy.h"
#include "engine/TreeLimits.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/LootPickups.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RefusedCall.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "engine/Utilities.h"
#include "render/FontQuad.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/EnemyGlow.h"
#include "game/GameController.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "render/FloatingTextLabel.h"
#include "render/Quad.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord Enemy::classRecord = registeredClassById<Enemy, GameObject, gameclassid::ENEMY>("Enemy");
const RuntimeClassRecord* Enemy::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcEnemyConstruct : RemoteCall<ENEMY_CONSTRUCT, &Enemy::local_construct, RPC::RPC_LOCAL> {};
struct RpcEnemySetHitPoints : RemoteCall<ENEMY_SETHITPOINTS, &Enemy::local_setHitPoints, RPC::RPC_LOCAL> {};
struct RpcEnemySetNonEssential : RemoteCall<ENEMY_SETNONESSENTIAL, &Enemy::local_setNonEssential, RPC::RPC_LOCAL> {};
struct RpcEnemyOnHit : RemoteCall<ENEMY_ONHIT, &Enemy::local_onHit, RPC::RPC_LOCAL> {};
struct RpcEnemyOnHitNoDamage : RemoteCall<ENEMY_ONHITNODAMAGE, &Enemy::local_onHitNoDamage, RPC::RPC_LOCAL> {};
struct RpcEnemyDestroy : RemoteCall<ENEMY_DESTROY, &Enemy::local_destroy, RPC::RPC_LOCAL> {};
struct RpcEnemyOnWaveCleared : RemoteCall<ENEMY_ONWAVECLEARED, &Enemy::local_onWaveCleared, RPC::RPC_LOCAL> {};
struct RpcEnemyFire : RemoteCall<ENEMY_FIRE, &Enemy::local_fire, RPC::RPC_LOCAL> {};
struct RpcEnemyAddLoot : RemoteCall<ENEMY_ADDLOOT, &Enemy::local_addLoot, RPC::RPC_LOCAL> {};
struct RpcEnemyAttachKeyGlow : RemoteCall<ENEMY_ATTACHKEYGLOW, &Enemy::local_attachKeyGlow, RPC::RPC_LOCAL> {};

std::function<int()> Enemy::rand15 = [] { return qelRand(); };
std::function<QelBase*(const LootTable::Drop&, Vector3)> Enemy::makePickup = LootPickups::make;

namespace {

// The debug view's texts: their colour, and how far the class name stands
// below the hit points.
constexpr UColor DEBUG_TEXT_COLOUR = 0xFFFFFF00;
constexpr float DEBUG_NAME_DROP = 10.0f;

GameController& controller(const char* where)
{
    GameController* gc = GameController::current();
    qelAssert(gc != nullptr, "GC!=NULL", where);
    return *gc;
}

int countPlayers()
{
    MyRootObject* root = MyRootObject::current();
    return root ? std::max(1, root->countPlayers()) : 1;
}

// Objects the enemy holds outside the tree end on every machine with the
// enemy, so each machine takes them out of its role itself.
void forget(QelBase* object)
{
    NetRole* role = theRole();
    if (role && object->isValidUID() && role->findObject(object->objectUID) == object)
        role->unregisterObject(object);
    object->objectUID = -1;
    for (BasicLink* child = object->firstChild; child; child = child->nextSibling)
        forget(static_cast<QelBase*>(child));
}

void endOffTree(QelBase* object)
{
    forget(object);
    delete object;
}

void endSequencer(MotionSequencer* sequencer)
{
    if (MotionSegment* current = sequencer->pCurrent)
        forget(current);
    endOffTree(sequencer);
}

// The largest float below 2^31: damage beyond it is cut to it.
constexpr float MAX_DAMAGE = 2147483520.0f;

// The damage truncated toward zero; what lies beyond the integers stops at
// their end and what is no number deals nothing.
int truncateDamage(float d)
{
    if (std::isnan(d))
        return 0;
    return static_cast<int>(std::clamp(d, -MAX_DAMAGE, MAX_DAMAGE));
}

// Hit points stay within the integers that a copy can carry.
int32_t clampHitPoints(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, -INT32_MAX, INT32_MAX));
}

// The damage dealt, rising from the hit on the client's screen.
void showDamage(GameController& gc, int dealt, const Vector3& at)
{
    ClientScope client;
    if (!client.isActive() || dealt <= 0 || !gc.unlocks[GameController::UNLOCKABLEDAMAGEINDICATOR] || !global ||
        !gc.frontEffectLayer)
        return;
    float ratio = gc.getZoomRatio();
    auto* label = new FloatingTextLabel(at.x, at.y, at.z, formatString("-%d", dealt), global->fontSmallOutline,
                                        0xFFFF0000, 0.0f, 64.0f * ratio, 0.0f, 0.75);
    label->setScale(ratio);
    gc.frontEffectLayer->addChild(label);
}

}

// The debug view shows every enemy, bodiless ones too, with a marker.
Enemy::Enemy()
{
    treelimits::keep(this, &ownedParts);
    setPosition(0.0f, PARKED_Y, 0.0f);
    if (qel && (qel->debugLevel & GameController::DEBUG_STATISTICS) && qel->pResourceManager)
        setSkin(EffectTools::findSprite("debugGroup:0"));
}

Enemy::~Enemy()
{
    // The server's removal reaches the clients' copies of the glow.
    if (QelBase* glow = keyGlow.get(); glow && !isClientRole())
        glow->remove();
    keyGlow.set(nullptr);
    if (QelBase* container = dropContainer) {
        dropContainer = nullptr;
        endOffTree(container);
    }
    if (MotionSequencer* sequencer = motionSequencer) {
        motionSequencer = nullptr;
        endSequencer(sequencer);
    }
    group.set(nullptr);
}

void Enemy::registerEnemyShot(GameObject* shot) { theRole()->registerObject(shot, 0); }

void Enemy::addEnemyShot(GameObject* shot)
{
    shot->rpc_netPostReplicate();
    shot->rpc_local_onLoaded();
    GameController* gc = GameController::current();
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_addChild(shot);
    else
        shot->destroy();
}

int Enemy::scaleByPlanet(int base, int perPlanet)
{
    return base + perPlanet * controller("Enemy::scaleByPlanet").planet;
}

void Enemy::local_construct()
{
    // Made inside the replicated call, the sequencer gets the same id on
    // every machine.
    if (!motionSequencer) {
        motionSequencer = new MotionSequencer;
        if (NetRole* role = theRole())
            role->registerObject(motionSequencer, 0);
        ownedParts.addChild(motionSequencer);
        motionSequencer->rpc_local_setTarget(this);
        motionSequencer->rpc_netPostReplicate();
        motionSequencer->rpc_local_onLoaded();
    }
    // Registered alike: the copy of a client that joins later names it and
    // brings the pickups it holds.
    if (!dropContainer) {
        dropContainer = new QelBase;
        if (NetRole* role = theRole())
            role->registerObject(dropContainer, 0);
        ownedParts.addChild(dropContainer);
    }
    if (bCounted)
        controller("Enemy::local_construct").waveStats.enemiesSpawned.add(1);
}

CollisionVolume* Enemy::addVolume(float x, float y, float radius)
{
    auto* volume = new CollisionVolume;
    if (NetRole* role = theRole())
        role->registerObject(volume, 0);
    volume->rpc_local_attach(this, x, y, 0.0f, radius);
    volume->rpc_netPostReplicate();
    volume->rpc_local_onLoaded();
    collisionVolumes.addChild(volume);
    return volume;
}

void Enemy::local_setHitPoints(int value, int statAmount)
{
    hitPoints = value;
    if (bCounted)
        controller("Enemy::local_setHitPoints").waveStats.hitPointsSpawned.add(statAmount < 0 ? value : statAmount);
}

void Enemy::local_setNonEssential()
{
    bEssential = false;
    bNonEssential = true;
}

void Enemy::local_addLoot(QelBase* pickup)
{
    if (dropContainer && pickup)
        dropContainer->local_addChild(pickup);
}

// The damage in steps, all in single precision: the volume's factor, the
// kind masks (immune, resisted, weak, each tested on its own), then the
// difficulty and the player count; truncated and capped per hit.
int Enemy::damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z,
                  CollisionVolume* hitVolume)
{
    // A group that leaves takes its members out of the role a frame before
    // they are deleted: such a member is out of play and takes no more hits.
    if (hitPoints < 1 || hasLeftPlay())
        return 0;
    GameController& gc = controller("Enemy::damage");
    uint32_t kinds = static_cast<uint32_t>(damageKinds);
    float d = (hitVolume ? hitVolume->damageFactor : 1.0f) * static_cast<float>(amount);
    if (kinds & immuneDamageKinds)
        d = 0.0f;
    if (kinds & resistedDamageKinds)
        d *= RESISTED_FACTOR;
    if (kinds & weakDamageKinds)
        d *= WEAK_FACTOR;
    d /= static_cast<float>(gc.difficulty + 1);
    d /= static_cast<float>(countPlayers() - 1) * 0.3f + 1.0f;
    int dealt = truncateDamage(d);
    if (maxDamagePerHit > 0 && dealt > maxDamagePerHit)
        dealt = maxDamagePerHit;
    if (bCounted)
        gc.waveStats.damageDealt.add(std::min(dealt, hitPoints));
    hitPoints = clampHitPoints(static_cast<int64_t>(hitPoints) - dealt);
    Vector3 at{x, y, z};
    if (dealt > 0)
        rpc_local_onHit(attacker, at, hitPoints <= 0);
    else
        rpc_local_onHitNoDamage(attacker, at);
    if (hitPoints <= 0)
        rpc_local_destroy(attacker);
    showDamage(gc, dealt, at);
    return dealt;
}

void Enemy::local_destroy(GameObject* killer)
{
    GameController& gc = controller("Enemy::local_destroy");
    {
        ServerScope server;
        if (server.isActive()) {
            if (auto* owner = dynamic_cast<EnemyGroup*>(group.get()))
                owner->onMemberDestroyed(this);
            remove();
            if (keyGlow.get())
                setLoot(LootTable::KEY, 1.0f, 1);
            dropLoot();
        }
    }
    if (killer && killer->playerOwner.get()) {
        PlayerInfo* player = killer->getPlayerOwner();
        player->rpc_local_addScore(calcPoints());
        if (bCounted)
            player->onEnemyKilled();
    }
    if (bCounted)
        gc.waveStats.enemiesKilled.add(1);
}

void Enemy::generateLoot()
{
    GameController& gc = controller("Enemy::generateLoot");
    if (!makePickup || !dropContainer)
        return;
    LootTable::Limits limits;
    limits.players = countPlayers();
    limits.powerupsSpawned = gc.waveStats.powerupsSpawned.get();
    limits.bBossWave = gc.currentWave && gc.currentWave->bBoss;
    Vector3 at = position;
    for (const LootTable::Drop& drop : LootTable::roll(lootProbability, lootCount, limits, rand15))
        if (QelBase* pickup = makePickup(drop, at))
            rpc_local_addLoot(pickup);
}

void Enemy::dropLoot()
{
    if (!dropContainer || !isOnScreen())
        return;
    if (!dropContainer->firstChild)
        generateLoot();
    QelBase* layer = controller("Enemy::dropLoot").pickupLayer;
    // Adding a child moves it out of its former parent on every machine. A
    // move can be refused (a part its owner keeps, a tree grown too deep):
    // what stays in the container then ends with the enemy.
    while (auto* pickup = static_cast<QelBase*>(dropContainer->firstChild)) {
        if (layer)
            layer->rpc_local_addChild(pickup);
        else
            pickup->destroy();
        if (dropContainer->firstChild == pickup) {
            qelLog("Enemy::dropLoot", "WARNING: %s %d stays in the drop container.", pickup->getClass()->name,
                   pickup->objectUID);
            break;
        }
    }
}

void Enemy::local_attachKeyGlow()
{
    GameController& gc = controller("Enemy::local_attachKeyGlow");
    auto* glow = new EnemyGlow;
    theRole()->registerObject(glow, 0);
    glow->setPosition(position.x, position.y, position.z);
    glow->rpc_local_setSize(glowSize * scale.x);
    glow->rpc_netPostReplicate();
    glow->rpc_local_onLoaded();
    if (gc.trackLayer)
        gc.trackLayer->rpc_local_addChild(glow);
    keyGlow.set(glow);
}

void Enemy::tickKeyCarrier(GameController& gc)
{
    if (!bKeyCarrierCandidate || keyGlow.get() || !gc.rollKeyCarrier(rand15))
        return;
    rpc_local_attachKeyGlow();
    // The wave's count of key carriers.
    gc.waveStats.keysAvailable.add(1);
}

void Enemy::followGlow()
{
    auto* glow = static_cast<EnemyGlow*>(keyGlow.get());
    if (!glow)
        return;
    glow->setPosition(position.x, position.y, position.z);
    glow->updateVisual();
}

namespace {

// The weapon types in the order the draw counts them, each with the planet
// from which it is offered and the unlockable it needs (-1 for none).
struct WeaponOffer {
    int type;
    int fromPlanet;
    int unlockable;
};
constexpr WeaponOffer WEAPON_OFFERS[] = {
    {0, 0, -1}, {1, 0, -1}, {2, 0, -1}, {3, 4, GameController::UNLOCKABLEGATLINGWEAPON},
    {4, 1, -1}, {5, 4, GameController::UNLOCKABLEPLASMAWEAPON}, {6, 4, GameController::UNLOCKABLEFORKWEAPON},
    {7, 0, -1}, {8, 3, -1}, {9, 2, -1},
};

int draw(bool bShared, int count)
{
    if (count <= 0)
        return 0;
    if (bShared)
        return static_cast<int>(theRole()->random.getI(count));
    return Enemy::rand15() % count;
}

}

int Enemy::pickRandomWeaponType(bool bShared)
{
    GameController& gc = controller("Enemy::pickRandomWeaponType");
    bool bAllPlanets = gc.unlocks[GameController::UNLOCKABLEWAVE0WEAPONS];
    int available[std::size(WEAPON_OFFERS)];
    int count = 0;
    for (const WeaponOffer& offer : WEAPON_OFFERS) {
        bool bPlanet = bAllPlanets || gc.planet >= offer.fromPlanet;
        bool bUnlocked = offer.unlockable < 0 || gc.unlocks[offer.unlockable];
        if (bPlanet && bUnlocked)
            available[count++] = offer.type;
    }
    return available[draw(bShared, count)];
}

int Enemy::pickRandomSatelliteType(bool bShared)
{
    GameController& gc = controller("Enemy::pickRandomSatelliteType");
    if (gc.unlocks[GameController::UNLOCKABLEWAVE0SATELLITES])
        return draw(bShared, 4);
    if (gc.planet < 2)
        return std::max(gc.planet, 0);
    return draw(bShared, std::min(gc.planet + 1, 4));
}

void Enemy::fireShot(const Vector3& at, int shotType) { rpc_local_fire(at, shotType); }

double Enemy::randomFirePause() const
{
    float r = LootTable::drawFraction(rand15);
    return static_cast<float>(fireIntervalMin) + r * static_cast<float>(fireIntervalMax - fireIntervalMin);
}

// At most one shot a frame; the shots of a burst come burstInterval apart,
// then a random pause.
void Enemy::tickFire(double time)
{
    if (fireIntervalMin <= 0.0)
        return;
    if (nextFireTime == 0.0) {
        nextFireTime = time + (firstFireDelay > 0.0 ? firstFireDelay : randomFirePause());
        return;
    }
    if (nextFireTime >= time)
        return;
    rpc_local_fire(position, fireKind);
    if (++burstShotCount < shotsPerBurst) {
        nextFireTime = time + burstInterval;
        return;
    }
    burstShotCount = 0;
    nextFireTime = time + randomFirePause();
}

bool Enemy::hasMotion() const
{
    return motionSequencer && (motionSequencer->pCurrent || motionSequencer->getNext());
}

bool Enemy::canMove(const char* caller)
{
    if (motionSequencer)
        return true;
    refuseCall(caller, "%s %d was never constructed: it has no motion to add to.", getClass()->name, objectUID);
    return false;
}

void Enemy::followMotion()
{
    position = motionSequencer->position;
    rotation.z = motionSequencer->getHeading();
    updateVisual();
}

void Enemy::tickMotion(double time, double dt)
{
    if (!motionSequencer)
        return;
    motionSequencer->tick(time, dt);
    if (hasMotion())
        followMotion();
}

void Enemy::tick(double time, double dt)
{
    tickMotion(time, dt);
    GameController& gc = controller("Enemy::tick");
    if (bEssential)
        ++gc.essentialCount;
    if (bNonEssential)
        ++gc.nonEssentialCount;
    {
        ServerScope server;
        if (server.isActive()) {
            if (bNonEssential && gc.essentialCount == 0 && gc.timeWithoutEssential > LEAVE_DELAY) {
                rpc_local_onWaveCleared();
                remove();
            }
            tickFire(time);
            tickKeyCarrier(gc);
        }
    }
    followGlow();
    GameObject::tick(time, dt);
}

// The debug view adds the path, the hit points and the class name.
void Enemy::render()
{
    GameObject::render();
    if (!qel || !(qel->debugLevel & GameController::DEBUG_STATISTICS))
        return;
    if (motionSequencer)
        motionSequencer->render();
    if (!global || !global->fontTiny)
        return;
    const RuntimeClassRecord* kind = getClass();
    const char* name = kind->codeName ? kind->codeName : kind->name;
    global->fontTiny->print(position.x, position.y, position.z, DEBUG_TEXT_COLOUR, formatString("%d", hitPoints), 0);
    global->fontTiny->print(position.x, position.y - DEBUG_NAME_DROP, position.z, DEBUG_TEXT_COLOUR,
                            formatString("%s", name), 0);
}

// Layout after the game object: group (object reference), bEssential (bit),
// bNonEssential (bit), dropContainer and motionSequencer (object references),
// hitPoints (compact signed integer), keyGlow (object reference).
void Enemy::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    QelBase* member = group.get();
    packet->doPointer2(member);
    packet->doBool(bEssential);
    packet->doBool(bNonEssential);
    QelBase* container = dropContainer;
    MotionSequencer* sequencer = motionSequencer;
    packet->doPointer2(container);
    packet->doPointer2(sequencer);
    // Any hit points of 0 or less mean the same; the lowest integer has no
    // compact form.
    int points = std::max(hitPoints, -INT32_MAX);
    packet->doInt(points);
    auto* glow = static_cast<EnemyGlow*>(keyGlow.get());
    packet->doPointer2(glow);
    if (packet->bWriting || packet->hasError())
        return;
    if (!takePart(dropContainer, container, &QelBase::classRecord) ||
        !takePart(motionSequencer, sequencer, &MotionSequencer::classRecord)) {
        packet->fail("enemy part that is not the enemy's own");
        return;
    }
    hitPoints = points;
    group.set(member);
    keyGlow.set(glow);
}

template <class Part> bool Enemy::takePart(Part*& place, Part* named, const RuntimeClassRecord* kind)
{
    if (named == place)
        return true;
    bool bExactKind = kind == &QelBase::classRecord;
    if (place || !named || !treelimits::isFree(named) ||
        (bExactKind ? named->getClass() != kind : !named->getClass()->isKindOf(kind)))
        return false;
    // Refuses this enemy and what owns it, and a part that would grow too deep.
    if (!ownedParts.adoptChild(named))
        return false;
    place = named;
    return true;
}

void Enemy::netPostReplicate()
{
    GameObject::netPostReplicate();
    if (GameController* gc = GameController::current())
        registerCollisionVolumes(&gc->enemyVolumeList);
}

void Enemy::rpc_local_construct() { RpcEnemyConstruct::send(this); }
void Enemy::rpc_local_setHitPoints(int value, int statAmount) { RpcEnemySetHitPoints::send(this, value, statAmount); }
void Enemy::rpc_local_setNonEssential() { RpcEnemySetNonEssential::send(this); }
void Enemy::rpc_local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    RpcEnemyOnHit::send(this, attacker, at, bKilled);
}
void Enemy::rpc_local_onHitNoDamage(GameObject* attacker, Vector3 at) { RpcEnemyOnHitNoDamage::send(this, attacker, at); }
void Enemy::rpc_local_destroy(GameObject* killer) { RpcEnemyDestroy::send(this, killer); }
void Enemy::rpc_local_onWaveCleared() { RpcEnemyOnWaveCleared::send(this); }
void Enemy::rpc_local_fire(Vector3 at, int kind) { RpcEnemyFire::send(this, at, kind); }
void Enemy::rpc_local_addLoot(QelBase* pickup) { RpcEnemyAddLoot::send(this, pickup); }
void Enemy::rpc_local_attachKeyGlow() { RpcEnemyAttachKeyGlow::send(this); }
