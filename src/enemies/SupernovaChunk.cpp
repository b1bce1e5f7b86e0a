/*
 * Rock enemies that drift, spin and split. The construct call runs local_construct on each
 * machine, which draws the shape, turn and spin from the role's shared random source in a fixed
 * order and then adds the shape's volumes; netPostReplicate sets the points and the frame. tick
 * moves the chunk and lets the server remove one that is out of view and moving away. On
 * destruction the server calls splitApart, whose spawn registers, constructs, replicates, loads
 * and places each piece, while crumble gives clients smoke and sound.
 */
#include "enemies/SupernovaChunk.h"
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/SmokeParticleBurst.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord SupernovaChunk::classRecord =
    registeredClassById<SupernovaChunk, Enemy, gameclassid::SUPERNOVACHUNK>("SupernovaChunk");
const RuntimeClassRecord* SupernovaChunk::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcSupernovaChunkConstruct
    : RemoteCall<SUPERNOVACHUNK_CONSTRUCT,
                 static_cast<void (SupernovaChunk::*)(int, Vector3, float, float)>(&SupernovaChunk::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcSupernovaChunkDestroy : RemoteCall<SUPERNOVACHUNK_DESTROY, &SupernovaChunk::local_destroy, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// What each size (small, medium, large) looks like, is worth and leaves.
struct SizeLook {
    float scale;
    int points;
    int coinValue;
    float splitOffset;
    float pitchMin;
    float pitchMax;
};
// Indexed by chunkSize. A large chunk is drawn at full scale, scores 2000, releases a coin of
// value 2 and splits into pieces turned PI/8 to either side; the small row's coin value and offset
// are never used, because splitApart returns early for size 0.
constexpr SizeLook SIZES[SupernovaChunk::SIZES] = {
    {0.25f, 500, 0, 0.0f, 0.0f, 0.1f},
    {0.5f, 1000, 1, PI / 16.0f, -0.25f, -0.15f},
    {1.0f, 2000, 2, PI / 8.0f, -0.5f, -0.4f},
};
// Bonus per wave of the planet: a medium chunk on wave 3 scores 1000 + 3 × 10 = 1030.
constexpr int POINTS_PER_WAVE = 10;

// The volumes of a shape in the chunk's unscaled frame; a shape's list ends
// at the first volume without a radius.
struct Circle {
    float x;
    float y;
    float radius;
};
constexpr int MAX_VOLUMES = 5;
// Rows are indexed by chunkType. Slots a row leaves out are zero-initialised, so their radius of 0
// ends the list: row 2 gives one volume and row 4 gives all five.
constexpr Circle SHAPES[SupernovaChunk::TYPES][MAX_VOLUMES] = {
    {{0, 25, 35}, {4, -30, 30}},
    {{28, 8, 50}, {-33, -20, 38}},
    {{6, 0, 45}},
    {{-20, -10, 34}, {25, 18, 22}},
    {{23, -19, 44}, {-18, 18, 42}, {8, 0, 31}, {0, -50, 25}, {0, 47, 21}},
    {{8, 0, 31}, {0, -50, 25}, {0, 47, 21}},
    {{-16, -21, 34}, {20, 21, 34}},
    {{40, 20, 55}, {-50, -10, 48}, {3, -44, 33}},
    {{32, -14, 56}, {-50, -40, 46}, {-31, 40, 44}},
};

constexpr int SMOKE_PARTICLES = 5;
constexpr float COIN_SPEED_SHARE = 0.25f;

// Any size outside 0 to 2 reads the small row, so the table is never indexed out of range.
const SizeLook& lookOf(int size) { return SIZES[SupernovaChunk::isKnownSize(size) ? size : 0]; }

}

SupernovaChunk::SupernovaChunk() : frames(EnemyLooks::framesOf(EnemyLooks::findSheet("supernova")))
{
    setLoot(LootTable::GIFT, 0.025f, 1);
    setLoot(LootTable::POWERUP, 0.025f, 1);
}

SupernovaChunk::~SupernovaChunk() = default;

int SupernovaChunk::basePoints(int size) { return lookOf(size).points; }

float SupernovaChunk::splitOffset(int size) { return lookOf(size).splitOffset; }

void SupernovaChunk::local_construct(int size, Vector3 at, float speed, float newHeading)
{
    Enemy::local_construct();
    if (!isKnownSize(size)) {
        // Only a peer's damaged call can ask for it; the chunk stays small.
        qelLog("SupernovaChunk::local_construct", "Unknown chunk size %d taken as the smallest.", size);
        size = 0;
    }
    GameController& gc = *GameController::current();
    NetRandom& random = theRole()->random;
    // The shapes are the frames of the picture; a machine without it still
    // draws the same numbers as the others.
    int shapes = frames.empty() ? TYPES : static_cast<int>(frames.size());
    chunkType = static_cast<int>(random.getI(shapes));
    chunkSize = size;
    setHeading(newHeading);
    // headingVector is set by setHeading just above; swapping these lines would send the chunk
    // along the old heading.
    velocity = headingVector * speed;
    position = {at.x, at.y, 0.0f};
    updateVisual();
    rotation.z = random.getF(2.0f * PI);
    updateVisual();
    // Subtracting a quarter of pi centres the spin on zero, so tick turns the chunk either way by
    // up to PI/4 per second.
    spin = random.getF(PI * 0.5f) - PI * 0.25f;
    setScale(lookOf(chunkSize).scale * gc.zoom);
    rpc_local_setHitPoints(HIT_POINTS, -1);
    // This check runs before addVolumes reads SHAPES at this index; the type can exceed the nine
    // shapes only when the frame list is longer than nine.
    if (!isKnownType(chunkType))
        fatalError("SupernovaChunk::local_construct", "Unknown chunk");
    addVolumes();
}

void SupernovaChunk::addVolumes()
{
    // Adds at most MAX_VOLUMES circles and stops at the first radius of 0 or less.
    for (const Circle& circle : SHAPES[chunkType]) {
        if (circle.radius <= 0.0f)
            break;
        addVolume(circle.x, circle.y, circle.radius);
    }
}

void SupernovaChunk::netPostReplicate()
{
    Enemy::netPostReplicate();
    GameController* gc = GameController::current();
    // Points are set here rather than in local_construct; without a controller the wave bonus is
    // 0.
    points = basePoints(chunkSize) + POINTS_PER_WAVE * (gc ? gc->waveInPlanet : 0);
    if (chunkType >= 0 && chunkType < static_cast<int>(frames.size()))
        setSkin(frames[size_t(chunkType)]);
}

bool SupernovaChunk::isLeaving(const Vector3& at, const Vector3& v, float left, float top, float right, float bottom)
{
    // An edge counts only when the chunk is beyond it and not coming back: at x 900 past a right
    // edge of 800, v.x 0 counts as leaving, while v.x -10 does not unless another edge applies.
    return (at.x > right && v.x >= 0.0f) || (at.x < left && v.x <= 0.0f) || (at.y > top && v.y >= 0.0f) ||
           (at.y < bottom && v.y <= 0.0f);
}

void SupernovaChunk::tick(double time, double dt)
{
    float step = static_cast<float>(dt);
    position = position + velocity * step;
    rotation.z += spin * step;
    updateVisual();
    {
        ServerScope server;
        GameController* gc = GameController::current();
        if (server.isActive() && gc && !bRemoved) {
            const FloatRect& r = gc->visibleRect;
            // A server without a camera of its own counts everything as on
            // screen: a chunk wholly past the visible edges is off it all the same.
            float reach = boundsRadius;
            bool bOutOfView = !isOnScreen() || position.x - reach > r.x1 || position.x + reach < r.x0 ||
                              position.y - reach > r.y0 || position.y + reach < r.y1;
            // Both tests are needed: a chunk that is out of view but moving inward, such as a
            // piece that starts beyond an edge, is kept.
            if (bOutOfView && isLeaving(position, velocity, r.x0, r.y0, r.x1, r.y1))
                remove();
        }
    }
    Enemy::tick(time, dt);
}

void SupernovaChunk::local_destroy(GameObject* killer)
{
    // The enemy's own end comes first; the split runs only on the server, and crumble checks for a
    // client itself.
    Enemy::local_destroy(killer);
    {
        ServerScope server;
        if (server.isActive())
            splitApart();
    }
    crumble();
}

SupernovaChunk* SupernovaChunk::spawn(int size, Vector3 at, float speed, float newHeading, EnemyGroup* group)
{
    GameController& gc = *GameController::current();
    // The object is registered before any remote call on it, constructed before replication, and
    // loaded before it joins a group or layer; with neither available, it is returned unplaced.
    auto* chunk = new SupernovaChunk;
    theRole()->registerObject(chunk, 0);
    chunk->rpc_local_construct(size, at, speed, newHeading);
    chunk->rpc_netPostReplicate();
    chunk->rpc_local_onLoaded();
    if (group)
        group->rpc_local_addMember(chunk);
    else if (gc.enemyLayer)
        gc.enemyLayer->rpc_local_addChild(chunk);
    return chunk;
}

// Server: the coin against the scroll at a quarter of the chunk's speed, and
// the two smaller pieces either side of the heading at its whole speed.
void SupernovaChunk::splitApart()
{
    // A small chunk leaves no coin and no pieces.
    if (chunkSize <= 0)
        return;
    GameController& gc = *GameController::current();
    float speed = velocity.length();
    // The coin moves opposite the scroll angle at a quarter of the chunk's speed: a speed of 120
    // gives the coin a speed of 30.
    float a = gc.scrollAngle.value + PI;
    CollectibleFloatingCoin::release(lookOf(chunkSize).coinValue, position,
                                     Vector3{std::cos(a), std::sin(a), 0.0f} * (speed * COIN_SPEED_SHARE));
    // Pieces keep the whole part of the speed (123.7 becomes 123) and start from the same point,
    // so a large chunk's two pieces diverge by PI/4.
    float whole = std::trunc(speed);
    float offset = splitOffset(chunkSize);
    spawn(chunkSize - 1, position, whole, heading - offset, nullptr);
    spawn(chunkSize - 1, position, whole, heading + offset, nullptr);
}

// Clients: a small chunk's smoke and every chunk's rock sound.
void SupernovaChunk::crumble()
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    float s = scale.x;
    // Smoke appears only for the smallest size and only when the smoke sheet exists; its spread
    // and particle sizes scale with scale.x.
    if (chunkSize == 0 && gc->frontEffectLayer && EnemyLooks::findSheet("smoke"))
        gc->frontEffectLayer->addChild(new SmokeParticleBurst(SMOKE_PARTICLES, position.x, position.y, position.z,
                                                              10.0f * s, 50.0f * s, 0.0f, 2.0f * PI, 2.0, 3.0,
                                                              1.5f * s, 3.0f * s, 0xFFFFFFFFu));
    const SizeLook& look = lookOf(chunkSize);
    // Each size has its own pitch range, from 0 to 0.1 for small down to -0.5 to -0.4 for large.
    EnemyLooks::playGroupSound("rocks", position, look.pitchMin, look.pitchMax);
}

// Layout after the enemy: velocity (x and y, 16-bit floats), chunkSize and
// chunkType (compact signed), spin (16-bit float).
void SupernovaChunk::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doVector2D16(velocity);
    packet->doInt(chunkSize);
    packet->doInt(chunkType);
    packet->doFloat16(spin);
    // Nothing more happens when writing or after a failed read; the checks below apply only to
    // freshly read values.
    if (packet->bWriting || packet->hasError())
        return;
    // Only x and y are sent, so z is cleared after a read.
    velocity.z = 0.0f;
    if (!isKnownSize(chunkSize) || !isKnownType(chunkType))
        packet->fail("unknown chunk size or type");
}

void SupernovaChunk::rpc_local_construct(int size, Vector3 at, float speed, float newHeading)
{
    RpcSupernovaChunkConstruct::send(this, size, at, speed, newHeading);
}
