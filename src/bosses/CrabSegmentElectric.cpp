/*
 * Implements the electric prong: construction adds one sphere scaled by the segment's size, and
 * replication sets its picture. A fire-spark call creates a golden tapered beam, stores it in the
 * beam pointer and, on high-detail clients, shows sparks and plays a sound at the tip. Each tick,
 * after the base segment tick, the live beam is moved to the tip's world point and turned to the
 * tip's world direction, so it follows the tentacle's swing. netCopy also carries the beam
 * pointer, limited to the golden bullet class.
 */
#include "bosses/CrabSegmentElectric.h"
#include "effects/EffectTools.h"
#include "effects/SparkBurst.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include "game/GameController.h"
#include "player/BulletTaperGold.h"
#include "render/ParticleSprites.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord CrabSegmentElectric::classRecord =
    registeredClassById<CrabSegmentElectric, CrabSegment, gameclassid::CRABSEGMENTELECTRIC>("CrabSegmentElectric");
const RuntimeClassRecord* CrabSegmentElectric::getClass() const { return &classRecord; }

namespace {
// Free adapter that gives the construct remote call a target; it forwards to the virtual
// local_construct, so the prong's sphere is added too.
void constructInPlace(CrabSegmentElectric& segment, Vector3 at, float scale, float size, bool bMirrored)
{
    segment.local_construct(at, scale, size, bMirrored);
}

constexpr float PI = std::numbers::pi_v<float>;
// The beam's opening.
constexpr float BEAM_WIDTH = PI / 16.0f;
// The sparks: speed, size and life.
constexpr float SPARK_SPEED_MIN = 50.0f;
constexpr float SPARK_SPEED_MAX = 200.0f;
constexpr float SPARK_SIZE_MIN = 0.5f;
constexpr float SPARK_SIZE_MAX = 1.0f;
constexpr double SPARK_LIFE = 4.0;
}

using namespace gameclassid;
// Both calls are bound to local_ functions, and the rpc_ wrappers at the end send their arguments
// through them.
struct RpcCrabSegmentElectricConstruct : RemoteCall<CRABSEGMENTELECTRIC_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcCrabSegmentElectricFireSpark
    : RemoteCall<CRABSEGMENTELECTRIC_FIRESPARK, &CrabSegmentElectric::local_fireSpark, RPC::RPC_LOCAL> {};

CrabSegmentElectric::CrabSegmentElectric() = default;

CrabSegmentElectric::~CrabSegmentElectric() = default;

void CrabSegmentElectric::local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    CrabSegment::local_construct(at, newScale, newSize, bNewMirrored);
    // The radius is scaled by size here, and addSphere scales it again by the segment's own scale;
    // e.g. size 0.75 gives 24 × 0.75 = 18 before that.
    addSphere(SPHERE_X, SPHERE_Y, SPHERE_RADIUS * size);
}

void CrabSegmentElectric::netPostReplicate()
{
    Enemy::netPostReplicate();
    // A missing frame leaves the current skin in place; updateVisual runs either way.
    if (Skin* skin = EnemyLooks::frame(SKIN, FRAME))
        setSkin(skin);
    updateVisual();
}

void CrabSegmentElectric::local_fireSpark(float duration)
{
    // The negated test also rejects NaN, and isfinite rejects infinity, so the rate below is
    // always positive and finite; 0, -1 or NaN are logged and make no beam.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        qelLog("CrabSegmentElectric::local_fireSpark", "Refused a beam of %g seconds.", duration);
        return;
    }
    // Progress per second for the beam: duration 2 gives rate 0.5 and an edge rate of 0.5 × 0.25 =
    // 0.125.
    float rate = 1.0f / duration;
    auto* shot = new BulletTaperGold;
    registerEnemyShot(shot);
    // The shot starts at this segment's origin with heading 0; tick moves it onto the tip from
    // then on.
    shot->rpc_local_launch(this, Vector3{}, 0.0f, BEAM_WIDTH, rate, rate * BEAM_EDGE_SECONDS);
    // Set first: a beam that finds no layer is ended at once, and the
    // pointer then empties itself.
    beam.set(shot);
    addEnemyShot(shot);
    showSpark();
}

void CrabSegmentElectric::showSpark()
{
    ClientScope client;
    GameController* gc = GameController::current();
    // Returns early with no active client scope, no game controller or below high detail; the beam
    // already exists, and only the effect is skipped.
    if (!client.isActive() || !gc || !EffectTools::isHighDetail())
        return;
    // Tip and direction are computed as in tick, so the sparks start where the beam is placed.
    Vector3 tip = worldPoint(Vector3{TIP_X, 0.0f, 0.0f});
    float direction = worldDirection(TIP_X);
    if (gc->backEffectLayer)
        if (Skin* spark = ParticleSprites::subImage("sparkB", 0))
            gc->backEffectLayer->addChild(new SparkBurst(spark, SPARKS, tip.x, tip.y, tip.z, direction, PI,
                                                         SPARK_SPEED_MIN, SPARK_SPEED_MAX, SPARK_SIZE_MIN,
                                                         SPARK_SIZE_MAX, SPARK_LIFE));
    // The sound plays even when no back layer or spark image let the burst be added.
    EnemyLooks::playSound(SPARK_SOUND, tip, -0.2f, 0.2f);
}

void CrabSegmentElectric::tick(double time, double dt)
{
    CrabSegment::tick(time, dt);
    // Once the beam ends, the pointer may be empty or name a removed shot; both leave the tick at
    // the segment's work.
    auto* shot = dynamic_cast<GameObject*>(beam.get());
    if (!shot || shot->bRemoved)
        return;
    Vector3 tip = worldPoint(Vector3{TIP_X, 0.0f, 0.0f});
    float direction = worldDirection(TIP_X);
    shot->setPosition(tip.x, tip.y, tip.z);
    shot->setHeading(direction);
    // rotation.z is set to the heading as well, so the beam's picture turns with its direction.
    shot->rotation.z = direction;
    shot->updateVisual();
}

void CrabSegmentElectric::netCopy(Packet* packet)
{
    // Base state goes first, so reading and writing keep the same field order.
    CrabSegment::netCopy(packet);
    // The prong carries its beam along every frame: only its golden beam will do.
    packet->doPointerOfClass<BulletTaperGold>(beam);
}

void CrabSegmentElectric::rpc_local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    RpcCrabSegmentElectricConstruct::send(this, at, newScale, newSize, bNewMirrored);
}

// send() carries the duration to local_fireSpark through the bound remote call.
void CrabSegmentElectric::rpc_local_fireSpark(float duration) { RpcCrabSegmentElectricFireSpark::send(this, duration); }
