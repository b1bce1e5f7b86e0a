/*
 * Turns the iron chef into the boss that fights. Construction sets its hit points, places it above
 * the field and builds two arm objects as group members. Each state change acts on the arms, the
 * hum and the motion, then looks up the next state in the step table and schedules it; nextStep
 * overrides the table once the throw count reaches THROWS. Foods and target players come from the
 * role's random generator. netCopy carries the state, the arm links and the throw count, and
 * refuses a count out of range.
 */
#include "bosses/BossIronChefWithArms.h"
#include "bosses/IronChefArm.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/motion/MotionLissajous.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "player/BulletLaunchFood.h"
#include <numbers>

const RuntimeClassRecord BossIronChefWithArms::classRecord =
    registeredClassById<BossIronChefWithArms, BossIronChef, gameclassid::BOSSIRONCHEFWITHARMS>("BossIronChefWithArms");
const RuntimeClassRecord* BossIronChefWithArms::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossIronChefWithArmsConstruct
    : RemoteCall<BOSSIRONCHEFWITHARMS_CONSTRUCT, &BossIronChefWithArms::local_construct, RPC::RPC_LOCAL> {};
struct RpcBossIronChefWithArmsFire : RemoteCall<BOSSIRONCHEFWITHARMS_FIRE, &BossIronChefWithArms::local_fire, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossIronChefWithArmsOnStateChange
    : RemoteCall<BOSSIRONCHEFWITHARMS_ONSTATECHANGE, &BossIronChefWithArms::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The first step a second after construction.
constexpr double FIRST_STEP = 1.0;
// Arms at rest: raised, 3/8 of a half turn down from level.
constexpr float RIGHT_REST = -3.0f * PI / 8.0f;
constexpr float LEFT_REST = 3.0f * PI / 8.0f;
// A swing takes 1 / rate seconds.
constexpr float SWING = 1.0f;
constexpr float SLOW_SWING = 2.0f / 3.0f;
// The swoops: 4 s, then 9 s.
constexpr double SWOOP_RATE = 0.25;
constexpr double LONG_SWOOP_RATE = 1.0 / 9.0;
// The hum, loud while swooping, softer while throwing.
constexpr float LOUD = 1.0f;
constexpr float SOFT = 0.5f;
constexpr double VOLUME_SLIDE = 1.0;
// The shake before the fan.
constexpr float SHAKE_RADIUS = 20.0f;
constexpr float SHAKE_RATE = 2.0f * PI;
constexpr float SHAKE_SECONDS = 1.0f;
// A swish sounds three times higher.
constexpr float SWISH_PITCH = 2.0f;
constexpr int FAN_KIND = 0;

// The next state and its delay from each state (index = state); states 3 and
// 9 choose by the throw count.
constexpr BossIronChefWithArms::Step STEPS[] = {
    {0, 0.0},  {2, 4.0}, {3, 1.0}, {4, 1.0},  {3, 1.0},  {6, 1.0}, {7, 0.0},
    {8, 0.0},  {9, 1.5}, {8, 1.5}, {11, 0.0}, {12, 1.0}, {1, 1.0},
};

}

BossIronChefWithArms::BossIronChefWithArms()
{
    points = POINTS;
    // The number of food kinds is read once, here.
    foodKinds = IronChefArm::foodKinds();
}

BossIronChefWithArms::~BossIronChefWithArms() = default;

// dynamic_cast gives null for an empty link or another type; swing and arm both accept null.
IronChefArm* BossIronChefWithArms::right() const { return dynamic_cast<IronChefArm*>(rightArm.get()); }
IronChefArm* BossIronChefWithArms::left() const { return dynamic_cast<IronChefArm*>(leftArm.get()); }

void BossIronChefWithArms::local_construct()
{
    BossIronChef::local_construct();
    maxHitPoints = HIT_POINTS;
    rpc_local_setHitPoints(HIT_POINTS, -1);
    motionSequencer->rpc_local_setHeadingMode(2);
    // At START_HEIGHT, an 800-high field starts the boss at y = 640.
    motionSequencer->rpc_local_placeAt(Vector3{0.0f, START_HEIGHT * playfieldHeight(), 0.0f}, 0.0f, nullptr);
    // The left arm is built facing PI and the right facing 0; both then swing to rest at rate
    // SWING.
    leftArm.set(makeArm(-SHOULDER_X, PI));
    rightArm.set(makeArm(SHOULDER_X, 0.0f));
    swing(right(), RIGHT_REST, SWING);
    swing(left(), LEFT_REST, SWING);
    gotoState(STATE_SWOOP, FIRST_STEP);
}

IronChefArm* BossIronChefWithArms::makeArm(float x, float angle)
{
    auto* arm = new IronChefArm;
    theRole()->registerObject(arm, 0);
    // Each arm is registered, built at its shoulder with this boss as owner, loaded and then made
    // a member, in that order.
    arm->rpc_local_construct(x, SHOULDER_Y, 0.0f, angle, this);
    arm->rpc_netPostReplicate();
    arm->rpc_local_onLoaded();
    rpc_local_addMember(arm);
    return arm;
}

void BossIronChefWithArms::swing(IronChefArm* arm, float angle, float rate) const
{
    if (arm)
        arm->rpc_local_swingTo(angle, 0.0f, rate);
}

int BossIronChefWithArms::drawFood() const
{
    // With no kinds it returns NO_FOOD and draws nothing.
    return foodKinds > 0 ? static_cast<int>(theRole()->random.getI(foodKinds)) : IronChefArm::NO_FOOD;
}

// The food first, then the player, both from the shared generator.
void BossIronChefWithArms::arm(IronChefArm* hand, int food) const
{
    MyRootObject* root = MyRootObject::current();
    // The player is looked up even when the arm is missing, so the draws made do not depend on the
    // arm existing.
    PlayerInfo* player = root ? root->findRandomPlayerInfo() : nullptr;
    if (!hand)
        return;
    hand->rpc_local_setHeldFood(food);
    hand->rpc_local_setTarget(player);
}

// Both pitch bounds are SWISH_PITCH, so the swish always plays at that pitch.
void BossIronChefWithArms::swish() const { EnemyLooks::playSound("swish", position, SWISH_PITCH, SWISH_PITCH); }

void BossIronChefWithArms::setEngineVolume(float volume) { engineSound.setVolume(volume, VOLUME_SLIDE); }

void BossIronChefWithArms::shake()
{
    if (!canMove("BossIronChefWithArms::shake"))
        return;
    auto* shaking = new MotionLissajous;
    theRole()->registerObject(shaking, 0);
    shaking->rpc_local_configure(SHAKE_RADIUS, SHAKE_RATE, SHAKE_SECONDS, 0.0f);
    shaking->rpc_netPostReplicate();
    shaking->rpc_local_onLoaded();
    // The shake runs after whatever motion is already queued.
    motionSequencer->rpc_local_append(shaking);
}

BossIronChefWithArms::Step BossIronChefWithArms::nextStep(int state, int throwCount)
{
    // Any state outside 1..12 maps to {0, 0}.
    if (state < STATE_SWOOP || state > STATE_FAN)
        return {0, 0.0};
    // The count is checked after the state's own increment. The third right throw makes it 3,
    // which leads to state 5 after 1 s instead of state 4.
    if (state == STATE_RIGHT_THROW && throwCount >= THROWS)
        return {STATE_LAST_RIGHT_THROW, 1.0};
    if (state == STATE_BOTH_THROW && throwCount >= THROWS)
        return {STATE_ARMS_UP_AGAIN, 1.5};
    return STEPS[state];
}

void BossIronChefWithArms::local_onStateChange()
{
    switch (state) {
    case STATE_SWOOP:
        moveToRandomPoint(SWOOP_RATE);
        setEngineVolume(LOUD);
        break;
    case STATE_WIND_UP:
        setEngineVolume(SOFT);
        swing(left(), -PI, SWING);
        break;
    case STATE_RIGHT_THROW:
        swing(right(), PI, SWING);
        swing(left(), PI, SWING);
        // The food is drawn here, before arm draws the player, which keeps the generator's order
        // of draws.
        arm(right(), drawFood());
        swish();
        ++throwCount;
        break;
    case STATE_RIGHT_BACK:
        swing(right(), -PI / 2.0f, SWING);
        arm(right(), drawFood());
        swish();
        swing(left(), -PI, SWING);
        break;
    case STATE_LAST_RIGHT_THROW:
        swing(right(), -PI / 2.0f, SWING);
        arm(right(), drawFood());
        swish();
        break;
    case STATE_ARMS_UP:
    case STATE_ARMS_UP_AGAIN:
        swing(right(), RIGHT_REST, SWING);
        swing(left(), LEFT_REST, SWING);
        break;
    case STATE_LONG_SWOOP:
        setEngineVolume(LOUD);
        moveToRandomPoint(LONG_SWOOP_RATE);
        break;
    case STATE_BOTH_BACK:
        swing(right(), PI, SLOW_SWING);
        swing(left(), -PI, SLOW_SWING);
        break;
    case STATE_BOTH_THROW: {
        // One food goes to both hands, so both throw the same kind.
        int food = drawFood();
        swing(right(), -PI / 2.0f, SLOW_SWING);
        arm(right(), food);
        swing(left(), PI, SLOW_SWING);
        arm(left(), food);
        swish();
        ++throwCount;
        break;
    }
    case STATE_SHAKE:
        setEngineVolume(SOFT);
        shake();
        EnemyLooks::playSound("chargeWarning", position, 0.0f, 0.0f);
        break;
    case STATE_FAN: {
        ServerScope server;
        if (server.isActive())
            rpc_local_fire(position, FAN_KIND);
        EnemyLooks::playSound("zap5", position, 0.0f, 0.0f);
        break;
    }
    default:
        // A state outside the script returns before scheduling, so nothing follows it.
        return;
    }
    // The next step is read before the reset, so nextStep still sees a full count; the next phase
    // then counts from 0.
    Step step = nextStep(state, throwCount);
    if (throwCount >= THROWS)
        throwCount = 0;
    gotoState(step.next, step.delay);
}

// From straight left through straight down to straight right.
void BossIronChefWithArms::local_fire(Vector3 at, int)
{
    for (int i = 0; i < FAN_FOODS; ++i) {
        // Each fan food is drawn separately, and is 0 without kinds rather than NO_FOOD.
        int food = foodKinds > 0 ? static_cast<int>(theRole()->random.getI(foodKinds)) : 0;
        // The heading is PI + i*PI/9. For example, i = 0 gives PI, i = 9 gives 2*PI, and i = 4
        // gives 13*PI/9.
        float heading = PI + static_cast<float>(i) * PI / static_cast<float>(FAN_FOODS - 1);
        launchEnemyShot<BulletLaunchFood>(food, at, heading, FAN_SPEED);
    }
}

void BossIronChefWithArms::netCopy(Packet* packet)
{
    EnemyGroupDamageStage::netCopy(packet);
    serializeState(packet);
    QelBase* r = rightArm.get();
    QelBase* l = leftArm.get();
    // The links are read into locals first, so nothing changes on this object until the whole read
    // has succeeded.
    packet->doPointer2(r);
    packet->doPointer2(l);
    int count = throwCount;
    packet->doInt(count);
    // Nothing is applied while writing or after a read error.
    if (packet->bWriting || packet->hasError())
        return;
    // A reference of another type becomes an empty link.
    rightArm.set(dynamic_cast<IronChefArm*>(r));
    leftArm.set(dynamic_cast<IronChefArm*>(l));
    // Counts outside 0..THROWS-1 are logged and the old count is kept. A count of 3 is refused
    // too, since local_onStateChange resets a full count.
    if (count >= 0 && count < THROWS)
        throwCount = count;
    else
        qelLog("BossIronChefWithArms::netCopy", "Throw count %d out of range refused.", count);
}

// Both wrappers send through their remote calls, which are registered as local.
void BossIronChefWithArms::rpc_local_construct() { RpcBossIronChefWithArmsConstruct::send(this); }
void BossIronChefWithArms::rpc_local_fire(Vector3 at, int kind) { RpcBossIronChefWithArmsFire::send(this, at, kind); }
