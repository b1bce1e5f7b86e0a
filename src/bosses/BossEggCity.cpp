#include "bosses/BossEggCity.h"
#include "bosses/BossBlast.h"
#include "effects/AttachedCone.h"
#include "effects/EffectTools.h"
#include "enemies/ChickLaunched.h"
#include "enemies/CollectibleGift.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/motion/MotionBezierSway.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "net/NetRandom.h"
#include "player/BulletBolt2Huge.h"
#include "player/BulletTaperElectro.h"
#include "render/ExplosionParticleBurst.h"
#include "render/QelGraphics.h"
#include "waves/WaveBuilder.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord BossEggCity::classRecord =
    registeredClassById<BossEggCity, EnemyGroup, gameclassid::BOSSEGGCITY>("BossEggCity");
const RuntimeClassRecord* BossEggCity::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossEggCityConstruct : RemoteCall<BOSSEGGCITY_CONSTRUCT, &BossEggCity::local_construct, RPC::RPC_LOCAL> {};
struct RpcBossEggCityFire : RemoteCall<BOSSEGGCITY_FIRE, &BossEggCity::local_fire, RPC::RPC_LOCAL> {};
// Registered only: hits, deaths and state changes arrive through the enemy's
// and the game object's calls.
struct RpcBossEggCityOnHit : RemoteCall<BOSSEGGCITY_ONHIT, &BossEggCity::local_onHit, RPC::RPC_LOCAL> {};
struct RpcBossEggCityDestroy : RemoteCall<BOSSEGGCITY_DESTROY, &BossEggCity::local_destroy, RPC::RPC_LOCAL> {};
struct RpcBossEggCityOnStateChange
    : RemoteCall<BOSSEGGCITY_ONSTATECHANGE, &BossEggCity::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int RESISTED_KINDS = 0x10;
constexpr int WEAK_KINDS = 0x02;
constexpr int DEBUG_SEE_THROUGH = 0x100;
constexpr int SEE_THROUGH_ALPHA = 64;
// The drift in: from 0.8 field widths left of the middle, then wandering at
// 100 units per second between 0.9 and 0.5 half widths left and half a half
// height either side of the middle.
constexpr float START_X = -0.8f;
constexpr int LOOP_AFTER_PLACEMENT = 2;
constexpr int HEADING_TILT = 1;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_LEFT = -0.9f;
constexpr float WANDER_TOP = 0.5f;
constexpr float WANDER_RIGHT = -0.5f;
constexpr float WANDER_BOTTOM = -0.5f;
constexpr float WANDER_TANGENT = 400.0f;
// The body: a large circle low and a smaller one above it.
struct Circle {
    float y;
    float radius;
};
constexpr Circle VOLUMES[] = {{-40.0f, 200.0f}, {70.0f, 180.0f}};
// The script's pauses.
constexpr double VOLLEY_PAUSE = 0.25;
constexpr double REST = 3.0;
constexpr double WARNING_SECONDS = 1.0;
// Chicks leave from a circle of 180 round the city, on its left half, and
// sway across to just beyond the right edge at 300 units per second.
constexpr float CHICK_RING = 180.0f;
constexpr float CHICK_SPEED = 300.0f;
constexpr float CHICK_SWAY = 20.0f;
constexpr float CHICK_SWAY_RATE = PI;
constexpr float CHICK_TURN = 0.25f;
constexpr float CHICK_EXIT = 0.55f;
constexpr int STRAIGHT_LINES = 1;
// The fan: eight beams over a quarter turn, its middle turned up by the
// offset; each beam and laser opens to a thirty-second of a half turn.
constexpr float FAN_OFFSET = PI / 8.0f;
constexpr float BEAM_HALF_ANGLE = PI / 32.0f;
constexpr float BEAM_LENGTH = 1.414f;
constexpr double BEAM_LIFE = 1.0;
constexpr UColor BEAM_RED = 0xFFFF0000;
constexpr float LASER_RATE = 0.5f;
constexpr float LASER_FADE = 0.125f;
// Bolts leave 100 out towards the target at 384 units per second, both times the scale.
constexpr float BOLT_START = 100.0f;
constexpr float BOLT_SPEED = 384.0f;
// The gifts land within 150 of the centre, times the scale.
constexpr float GIFT_SQUARE = 300.0f;
// A hit's spark.
constexpr float SPARK_SPEED = 20.0f;
constexpr double SPARK_RATE_MIN = 0.5;
constexpr double SPARK_RATE_MAX = 1.0;
constexpr float SPARK_SIZE_MIN = 0.5f;
constexpr float SPARK_SIZE_MAX = 1.0f;

const BossBlast DEATH_BLAST{4, "ringB:0", false, {{0xFF0000FF, 1200.0f, 1.0}}, {{0xFF0000FF, 16.0f}, {0xFFFFFFFF, 12.0f}}};

Vector3 fieldSize()
{
    GameController* gc = GameController::current();
    if (!gc)
        return {};
    FloatRect field = gc->getPlayfieldRect();
    return {field.x1 - field.x0, field.y0 - field.y1, 0.0f};
}

float zoom()
{
    GameController* gc = GameController::current();
    return gc ? gc->zoom : 1.0f;
}

}

BossEggCity::BossEggCity()
{
    bChildrenFirst = true;
    bCounted = true;
    bEssential = true;
    bRemoveWhenEmpty = false;
    resistedDamageKinds = RESISTED_KINDS;
    weakDamageKinds = WEAK_KINDS;
    points = POINTS;
    if (Skin* look = EnemyLooks::frame("bossEggCity", 0))
        setSkin(look);
    if (qel && (qel->debugLevel & DEBUG_SEE_THROUGH))
        color = EffectTools::withAlpha(color, SEE_THROUGH_ALPHA);
}

BossEggCity::~BossEggCity() = default;

float BossEggCity::beamAngle(int beam, float offset)
{
    return static_cast<float>(beam) / (BEAMS - 1) * (PI / 2.0f) - PI / 4.0f + offset;
}

int BossEggCity::stateAfterCycle(int cycle) { return cycle % LASER_CYCLE == 0 ? STATE_WARNING : STATE_BOLTS; }

void BossEggCity::local_construct()
{
    Enemy::local_construct();
    rpc_local_setHitPoints(HIT_POINTS, -1);
    float s = zoom();
    setScale(s);
    MotionSequencer* sequencer = getMotionSequencer();
    sequencer->rpc_local_setRepeat(LOOP_AFTER_PLACEMENT);
    sequencer->rpc_local_setHeadingMode(HEADING_TILT);
    sequencer->rpc_local_placeAt(Vector3{START_X * fieldSize().x, 0.0f, 0.0f}, 0.0f, nullptr);
    sequencer->rpc_local_append(
        WaveBuilder::wander(WANDER_SPEED, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM, WANDER_TANGENT));
    for (const Circle& circle : VOLUMES)
        addVolume(0.0f, circle.y, circle.radius);
    rpc_local_gotoState(STATE_CHICKS, ENTRY_SECONDS);
}

void BossEggCity::fire(int kind, Vector3 at)
{
    ServerScope server;
    if (server.isActive())
        rpc_local_fire(at, kind);
}

bool BossEggCity::repeat(int limit, double pause)
{
    if (++volleyCount < limit) {
        int again = state;
        gotoState(0, 0.0);
        gotoState(again, pause);
        return true;
    }
    volleyCount = 0;
    return false;
}

void BossEggCity::local_onStateChange()
{
    switch (state) {
    case STATE_CHICKS:
        fire(FIRE_CHICKS, position);
        if (repeat(CHICK_VOLLEYS, VOLLEY_PAUSE))
            break;
        ++cycleCount;
        gotoState(stateAfterCycle(cycleCount), REST);
        break;
    case STATE_WARNING:
        fanOffset = FAN_OFFSET;
        {
            ServerScope server;
            if (server.isActive())
                beamOrigin = position;
        }
        fire(FIRE_WARNING, beamOrigin);
        gotoState(STATE_LASERS, WARNING_SECONDS);
        break;
    case STATE_LASERS:
        fire(FIRE_LASERS, beamOrigin);
        gotoState(STATE_CHICKS, REST);
        break;
    case STATE_BOLTS:
        fire(FIRE_BOLT, position);
        if (!repeat(BOLTS, VOLLEY_PAUSE))
            gotoState(STATE_CHICKS, REST);
        break;
    default:
        break;
    }
}

void BossEggCity::local_fire(Vector3 at, int kind)
{
    switch (kind) {
    case FIRE_CHICKS:
        launchChicks(at);
        break;
    case FIRE_WARNING:
        showWarning(at);
        break;
    case FIRE_LASERS:
        launchLasers(at);
        break;
    case FIRE_BOLT:
        fireBolt(at);
        break;
    default:
        break;
    }
}

// Every machine: five chicks from the left half of a circle round the city,
// each swaying across to just beyond the right edge, where it leaves.
void BossEggCity::launchChicks(Vector3 at)
{
    NetRandom& random = theRole()->random;
    float s = scale.x;
    float exitX = CHICK_EXIT * fieldSize().x;
    for (int i = 0; i < CHICKS_PER_VOLLEY; ++i) {
        float theta = random.getF(PI) + PI / 2.0f;
        Vector3 from{at.x + CHICK_RING * s * std::cos(theta), at.y + CHICK_RING * s * std::sin(theta), at.z};
        auto* chick = new ChickLaunched;
        theRole()->registerObject(chick, 0);
        chick->rpc_local_construct();
        chick->rpc_netPostReplicate();
        chick->rpc_local_onLoaded();
        rpc_local_addChild(chick);
        auto* sway = new MotionBezierSway;
        theRole()->registerObject(sway, 0);
        sway->rpc_local_configure(CHICK_SPEED, false, CHICK_SWAY, CHICK_SWAY_RATE, random.getF(2.0f * PI), CHICK_TURN);
        sway->rpc_netPostReplicate();
        sway->rpc_local_onLoaded();
        sway->rpc_local_setPathStyle(STRAIGHT_LINES);
        sway->rpc_local_addPoint(from, Vector3{});
        sway->rpc_local_addPoint(Vector3{exitX, from.y, 0.0f}, Vector3{});
        WaveBuilder::append(chick, sway);
        WaveBuilder::append(chick, WaveBuilder::remove());
    }
    EnemyLooks::playSound("zap5", position, 0.0f, 0.0f);
}

// Clients: eight red cones fanning out to the right, riding on the city.
void BossEggCity::showWarning(Vector3 at)
{
    ClientScope client;
    GameController* gc = GameController::current();
    Quad* image = EffectTools::findSprite("warningBeam:1");
    if (!client.isActive() || !gc || !gc->backEffectLayer || !image)
        return;
    float width = qel && qel->pQelGraphics ? static_cast<float>(qel->pQelGraphics->logicalWidth) : 0.0f;
    for (int i = 0; i < BEAMS; ++i) {
        auto* cone = new AttachedCone(image, BEAM_LENGTH * width, BEAM_HALF_ANGLE);
        cone->attachTo(this);
        cone->position = at;
        cone->rotation.z = beamAngle(i, fanOffset);
        cone->setScale(gc->zoom);
        cone->lifetime = BEAM_LIFE;
        cone->color = BEAM_RED;
        cone->updateVisual();
        gc->backEffectLayer->addChild(cone);
    }
}

// Every machine: eight electric lasers along the beams' lines, anchored to the city.
void BossEggCity::launchLasers(Vector3 at)
{
    for (int i = 0; i < BEAMS; ++i)
        launchEnemyShot<BulletTaperElectro>(static_cast<GameObject*>(this), at, beamAngle(i, fanOffset),
                                            BEAM_HALF_ANGLE, LASER_RATE, LASER_FADE);
}

// Server: a huge bolt at a random player's ship, when there is one; every
// client hears the zap.
void BossEggCity::fireBolt(Vector3 at)
{
    {
        ServerScope server;
        MyRootObject* root = MyRootObject::current();
        PlayerInfo* target = server.isActive() && root ? root->findRandomPlayerInfo_local() : nullptr;
        auto* ship = target ? static_cast<GameObject*>(target->ship.get()) : nullptr;
        if (ship) {
            Vector3 to = ship->position - at;
            float length = std::sqrt(to.x * to.x + to.y * to.y);
            float heading = std::atan2(to.y, to.x);
            Vector3 n = length > 0.0f ? Vector3{to.x / length, to.y / length, 0.0f} : Vector3{1.0f, 0.0f, 0.0f};
            float s = scale.x;
            launchEnemyShot<BulletBolt2Huge>(Vector3{at.x + BOLT_START * s * n.x, at.y + BOLT_START * s * n.y, at.z},
                                             heading, BOLT_SPEED * zoom());
        }
    }
    EnemyLooks::playSound("zap6", at, 0.0f, 0.0f);
}

void BossEggCity::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    Enemy::local_onHit(attacker, at, bKilled);
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    if (EffectTools::isHighDetail() && gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(new ExplosionParticleBurst(1, at.x, at.y, at.z, 0.0f, SPARK_SPEED, 0.0f,
                                                                  2.0f * PI, SPARK_RATE_MIN, SPARK_RATE_MAX,
                                                                  SPARK_SIZE_MIN, SPARK_SIZE_MAX, 0xFFFFFFFF));
    if (!bKilled)
        EnemyLooks::playSound("explosionSmall", at, -0.4f, 0.0f);
}

void BossEggCity::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    GameController* gc = GameController::current();
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    {
        ServerScope server;
        if (server.isActive())
            dropGifts();
    }
    DEATH_BLAST.show(position, scale.x);
}

// Server: five gifts of random weapons scattered over a square round the city.
void BossEggCity::dropGifts()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->pickupLayer)
        return;
    float s = scale.x;
    for (int i = 0; i < GIFTS; ++i) {
        float r1 = LootTable::drawFraction(rand15);
        float r2 = LootTable::drawFraction(rand15);
        Vector3 at{position.x + (GIFT_SQUARE * r1 - GIFT_SQUARE / 2.0f) * s,
                   position.y + (GIFT_SQUARE * r2 - GIFT_SQUARE / 2.0f) * s, 0.0f};
        auto* gift = new CollectibleGift;
        theRole()->registerObject(gift, 0);
        gift->rpc_local_construct(pickRandomWeaponType(false), at);
        gift->rpc_netPostReplicate();
        gift->rpc_local_onLoaded();
        gc->pickupLayer->rpc_local_addChild(gift);
    }
}

// Layout after the enemy: the state machine, volleyCount and cycleCount
// (compact ints), fanOffset (4 raw bytes).
void BossEggCity::netCopy(Packet* packet)
{
    EnemyGroup::netCopy(packet);
    serializeState(packet);
    packet->doInt(volleyCount);
    packet->doInt(cycleCount);
    packet->doBytes(&fanOffset, sizeof fanOffset);
    if (packet->bWriting || packet->hasError())
        return;
    // Counts from outside the script restart their phase; a cycle count stays
    // positive, and one far beyond any fight's keeps only its place in the
    // laser cycle, so that counting on cannot overflow.
    volleyCount = std::clamp(volleyCount, 0, CHICK_VOLLEYS);
    cycleCount = std::max(cycleCount, 0);
    if (cycleCount > MAX_CYCLE_COUNT)
        cycleCount %= LASER_CYCLE;
    if (!std::isfinite(fanOffset))
        fanOffset = 0.0f;
}

void BossEggCity::rpc_local_construct() { RpcBossEggCityConstruct::send(this); }
void BossEggCity::rpc_local_fire(Vector3 at, int kind) { RpcBossEggCityFire::send(this, at, kind); }
