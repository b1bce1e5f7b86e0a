/*
 * Provides the shared base of the superchick variants. The constructors pass the body and hit
 * points to ChickBoss. The bob step plays squeaks, enter lays the drop path and starts state 1,
 * and the warning helpers build client-only visuals attached to the boss. Free functions wrap the
 * member calls so that remote calls can be bound to them.
 */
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
#include "game/motion/MotionSequencer.h"
#include "render/QelGraphics.h"

const RuntimeClassRecord BossSuperchick::classRecord =
    registeredClassById<BossSuperchick, Enemy, gameclassid::BOSSSUPERCHICK>("BossSuperchick");
const RuntimeClassRecord* BossSuperchick::getClass() const { return &classRecord; }

namespace {
void constructInPlace(BossSuperchick& boss) { boss.local_construct(); }
void onHitInPlace(BossSuperchick& boss, GameObject* attacker, Vector3 at, bool bKilled) { boss.local_onHit(attacker, at, bKilled); }
void destroyInPlace(BossSuperchick& boss, GameObject* killer) { boss.local_destroy(killer); }

// Warning lines and cones show for this long.
constexpr double WARNING_LIFE = 1.0;
constexpr float WARNING_SCROLL = -0.25f;

}

// Registered so that every machine numbers the classes alike; the variants
// send their own construct calls, and hits and deaths arrive through the
// enemy's calls.
using namespace gameclassid;
struct RpcBossSuperchickConstruct : RemoteCall<BOSSSUPERCHICK_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcBossSuperchickOnHit : RemoteCall<BOSSSUPERCHICK_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcBossSuperchickDestroy : RemoteCall<BOSSSUPERCHICK_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

// Zero hit points and zero points; the variants use the protected constructor with their own
// values.
BossSuperchick::BossSuperchick() : BossSuperchick(0, 0) {}

BossSuperchick::BossSuperchick(int hitPoints, int pointsValue) : ChickBoss(ChickBossBody::SUPERCHICK, hitPoints)
{
    points = pointsValue;
}

BossSuperchick::~BossSuperchick() = default;

int BossSuperchick::squeaksPassed(float before, float after)
{
    int passed = 0;
    // A phase is passed when before <= phase < after. A step from 0.05 to 0.7 gives 3. A step from
    // 0.5 to 0.6 gives 0, because after must exceed the phase.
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
    // Heights are multiples of the field height. With a factor of 1.5 and a height of 600, the
    // drop runs from y = 900 to y = 150.
    float height = fieldSize().y;
    Vector3 down{0.0f, -ENTRY_TANGENT, 0.0f};
    appendPath({{Vector3{0.0f, startHeightFactor * height, 0.0f}, down}, {Vector3{0.0f, ENTRY_END * height, 0.0f}, down}},
               false);
    // State 1 is entered with no delay.
    rpc_local_gotoState(1, 0.0);
}

float BossSuperchick::displayWidth() const
{
    // Zero without graphics, so the warning lengths and cones are then zero wide.
    return qel && qel->pQelGraphics ? static_cast<float>(qel->pQelGraphics->logicalWidth) : 0.0f;
}

namespace {
// A warning visual at the boss's scale of the world, into the back layer.
void showWarning(AttachedVisual* warning, BossSuperchick& boss, Vector3 at, float roll, UColor colour)
{
    // The controller and back layer are used without checks; callers must pass canWarn first.
    GameController* gc = GameController::current();
    warning->attachTo(&boss);
    warning->position = at;
    warning->rotation.z = roll;
    // The scale follows the controller's zoom, not the boss's own scale.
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
    // A missing sprite, a server or a missing back layer means no warning is shown.
    if (!image || !canWarn())
        return;
    auto* line = new AttachedBeam(image, WARNING_SCROLL);
    // With a logical width of 1280 and a factor of 1, the line is 1280 long.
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
