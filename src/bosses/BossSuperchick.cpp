#include "bosses/BossSuperchick.h"
#include "effects/AttachedBeam.h"
#include "effects/AttachedCone.h"
#include "effects/EffectTools.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MotionBezier.h"
#include "game/MotionSequencer.h"
#include "game/MotionWander.h"
#include "render/QelGraphics.h"

const RuntimeClassRecord BossSuperchick::classRecord =
    registeredClassById<BossSuperchick, Enemy, gameclassid::BOSSSUPERCHICK>();
const RuntimeClassRecord* BossSuperchick::getClass() const { return &classRecord; }

namespace {
void constructInPlace(BossSuperchick& boss) { boss.local_construct(); }
void onHitInPlace(BossSuperchick& boss, GameObject* attacker, Vector3 at, bool bKilled) { boss.local_onHit(attacker, at, bKilled); }
void destroyInPlace(BossSuperchick& boss, GameObject* killer) { boss.local_destroy(killer); }

// Warning lines and cones show for this long.
constexpr double WARNING_LIFE = 1.0;
constexpr float WARNING_SCROLL = -0.25f;

// The wander's range in fractions of the half play field.
constexpr float WANDER_LEFT = -0.8f;
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_RIGHT = 0.8f;
constexpr float WANDER_BOTTOM = -0.5f;

float fieldHeight()
{
    GameController* gc = GameController::current();
    if (!gc)
        return 0.0f;
    FloatRect field = gc->getPlayfieldRect();
    return field.y0 - field.y1;
}
}

// Registered so that every machine numbers the classes alike; the variants
// send their own construct calls, and hits and deaths arrive through the
// enemy's calls.
using namespace gameclassid;
struct RpcBossSuperchickConstruct : RemoteCall<BOSSSUPERCHICK_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcBossSuperchickOnHit : RemoteCall<BOSSSUPERCHICK_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcBossSuperchickDestroy : RemoteCall<BOSSSUPERCHICK_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

BossSuperchick::BossSuperchick() : BossSuperchick(0, 0) {}

BossSuperchick::BossSuperchick(int hitPoints, int pointsValue) : ChickBoss(ChickBossBody::SUPERCHICK, hitPoints)
{
    points = pointsValue;
}

BossSuperchick::~BossSuperchick() = default;

int BossSuperchick::squeaksPassed(float before, float after)
{
    int passed = 0;
    if (after > SQUEAK1_PHASE && before <= SQUEAK1_PHASE)
        passed |= 1;
    if (after > SQUEAK2_PHASE && before <= SQUEAK2_PHASE)
        passed |= 2;
    return passed;
}

void BossSuperchick::onBobStep(float before, float after)
{
    int passed = squeaksPassed(before, after);
    if (passed & 1)
        EnemyLooks::playSound("rubberSqueak1", position, 0.0f, 0.0f);
    if (passed & 2)
        EnemyLooks::playSound("rubberSqueak2", position, 0.0f, 0.0f);
}

void BossSuperchick::enter(float startHeightFactor)
{
    float height = fieldHeight();
    auto* drop = new MotionBezier;
    theRole()->registerObject(drop, 0);
    drop->rpc_local_setSpeed(ENTRY_SPEED, false);
    drop->rpc_netPostReplicate();
    drop->rpc_local_onLoaded();
    drop->rpc_local_setEasing(EASING_SMOOTH);
    Vector3 down{0.0f, -ENTRY_TANGENT, 0.0f};
    drop->rpc_local_addPoint(Vector3{0.0f, startHeightFactor * height, 0.0f}, down);
    drop->rpc_local_addPoint(Vector3{0.0f, ENTRY_END * height, 0.0f}, down);
    motionSequencer->rpc_local_append(drop);
    rpc_local_gotoState(1, 0.0);
}

void BossSuperchick::appendWander()
{
    ServerScope server;
    if (!server.isActive())
        return;
    auto* wander = new MotionWander;
    theRole()->registerObject(wander, 0);
    wander->rpc_local_configure(WANDER_SPEED, false, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM,
                                WANDER_TANGENT);
    wander->rpc_netPostReplicate();
    wander->rpc_local_onLoaded();
    wander->rpc_local_setEasing(EASING_SMOOTH);
    motionSequencer->rpc_local_append(wander);
}

bool BossSuperchick::isMoveOver() const
{
    return motionSequencer && !motionSequencer->getNext() && motionSequencer->countChildren() == 0;
}

float BossSuperchick::displayWidth() const
{
    return qel && qel->pQelGraphics ? static_cast<float>(qel->pQelGraphics->logicalWidth) : 0.0f;
}

namespace {
// A warning visual at the boss's scale of the world, into the back layer.
void showWarning(AttachedVisual* warning, BossSuperchick& boss, Vector3 at, float roll, UColor colour)
{
    GameController* gc = GameController::current();
    warning->attachTo(&boss);
    warning->position = at;
    warning->rotation.z = roll;
    warning->setScale(gc->zoom);
    warning->lifetime = WARNING_LIFE;
    warning->color = colour;
    warning->updateVisual();
    gc->backEffectLayer->addChild(warning);
}

bool canWarn()
{
    ClientScope client;
    GameController* gc = GameController::current();
    return client.isActive() && gc && gc->backEffectLayer;
}
}

void BossSuperchick::warnLine(Vector3 at, float roll, float lengthFactor, UColor colour)
{
    Quad* image = EffectTools::findSprite("warningBeam:0");
    if (!image || !canWarn())
        return;
    auto* line = new AttachedBeam(image, WARNING_SCROLL);
    line->setLength(displayWidth() * lengthFactor);
    showWarning(line, *this, at, roll, colour);
}

void BossSuperchick::warnCone(Vector3 at, float roll, float halfAngle, UColor colour)
{
    Quad* image = EffectTools::findSprite("warningBeam:1");
    if (!image || !canWarn())
        return;
    showWarning(new AttachedCone(image, displayWidth(), halfAngle), *this, at, roll, colour);
}
