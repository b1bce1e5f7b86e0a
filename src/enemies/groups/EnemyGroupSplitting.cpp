/*
 * Turns destroyed members into smaller ones. When a member's death is reported, the first rule in
 * splits whose memberClass the member is a kind of gives a spawn class and count. Each new member
 * is created, set up, replicated and put into the group's reserve. It is then given a flight from
 * the dead member's position to a random point, optionally followed by wandering. Waiting members
 * are invulnerable until the next server tick moves all of them into the group. colourCounter
 * advances for coloured rules and is replicated.
 */
#include "enemies/groups/EnemyGroupSplitting.h"
#include "enemies/LootTable.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/RuntimeClassManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWander.h"
#include <cmath>
#include <map>
#include <numbers>
#include <string>

const RuntimeClassRecord EnemyGroupSplitting::classRecord =
    registeredClassById<EnemyGroupSplitting, EnemyGroup, gameclassid::ENEMYGROUPSPLITTING>("EnemyGroupSplitting");
const RuntimeClassRecord* EnemyGroupSplitting::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcEnemyGroupSplittingConstruct
    : RemoteCall<ENEMYGROUPSPLITTING_CONSTRUCT, &EnemyGroupSplitting::local_construct, RPC::RPC_LOCAL> {};
struct RpcEnemyGroupSplittingAddMember
    : RemoteCall<ENEMYGROUPSPLITTING_ADDMEMBER, &EnemyGroupSplitting::local_addMember, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// After the launch, new members wander between random points of the upper
// play field, in fractions of its half extents.
constexpr float WANDER_LEFT = -0.8f;
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_RIGHT = 0.8f;
constexpr float WANDER_BOTTOM = -0.5f;

// A function-local static is built on first use, so set-ups registered from other static
// initialisers find the map ready.
std::map<std::string, EnemyGroupSplitting::SpawnSetUp>& spawnSetUps()
{
    static std::map<std::string, EnemyGroupSplitting::SpawnSetUp> setUps;
    return setUps;
}

// A split names its classes by their code names; a name of no class is a
// fatal error, not a split that silently makes nothing.
const RuntimeClassRecord* findClass(const char* name)
{
    // A class that is found but is no kind of Enemy is as fatal as a name that matches no class.
    const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(name);
    if (!kind || !kind->isKindOf(&Enemy::classRecord))
        fatalError("EnemyGroupSplitting::findClass", std::string("No enemy class is called ") + name + ".");
    return kind;
}

// A new motion segment, registered and set up on every machine.
template <class Kind> Kind* newSegment()
{
    auto* segment = new Kind;
    theRole()->registerObject(segment, 0);
    return segment;
}

void finishSegment(MotionSegment* segment)
{
    // launch calls this after setting the speed and still sets the easing and adds the points
    // afterwards.
    segment->rpc_netPostReplicate();
    segment->rpc_local_onLoaded();
}

}

// One superchick becomes 2 infinichicks, 4 coloured chicks, 8 astronauts, 32
// Vorlens and 128 chicks.
const std::vector<EnemyGroupSplitting::Split> EnemyGroupSplitting::GAME_SPLITS = {
    // member            spawn               n  head rep  tangent first     step      coloured eased only
    {"BossSuperchick",  "BossInfinichickB",  2, -1,  0,   800.0f, 0.0f,     PI,       false,   true},
    {"BossInfinichick", "BossChickColored",  2,  2,  2,   800.0f, 0.0f,     PI,       true,    false},
    {"BossChick",       "Astronaut",         2,  2,  2,   800.0f, 0.0f,     PI,       false,   false},
    {"Astronaut",       "Vorlen",            4,  1,  2,   400.0f, 0.0f,     PI / 2,   false,   false},
    {"Vorlen",          "Chick",             4,  1,  2,   200.0f, PI / 4,   PI / 2,   false,   false},
};

// A modifiable copy of GAME_SPLITS, so the rules in force can be replaced while GAME_SPLITS keeps
// the game's.
std::vector<EnemyGroupSplitting::Split> EnemyGroupSplitting::splits = EnemyGroupSplitting::GAME_SPLITS;

EnemyGroupSplitting::EnemyGroupSplitting() = default;

EnemyGroupSplitting::~EnemyGroupSplitting() = default;

void EnemyGroupSplitting::setSpawnSetUp(const std::string& className, SpawnSetUp setUp)
{
    // An empty function removes the entry, so spawn falls back to the new member's own
    // rpc_local_construct.
    if (setUp)
        spawnSetUps()[className] = std::move(setUp);
    else
        spawnSetUps().erase(className);
}

// The kinds are disjoint, so at most one split applies.
const EnemyGroupSplitting::Split* EnemyGroupSplitting::findSplit(const Enemy& member)
{
    // Each rule's class is resolved on every lookup. An Astronaut reaches the fourth rule, so the
    // three names before it are looked up too, and a bad name there is fatal at that death.
    for (const Split& rule : splits) {
        if (member.getClass()->isKindOf(findClass(rule.memberClass)))
            return &rule;
    }
    return nullptr;
}

void EnemyGroupSplitting::local_construct()
{
    // The reserve must exist before splits add members; without it take drops them.
    Enemy::local_construct();
    reserve.create();
}

// true selects the reserve's rpc_local_addChild instead of a direct adoptChild.
void EnemyGroupSplitting::local_addMember(Enemy* member) { reserve.take(*this, member, true); }

void EnemyGroupSplitting::onMemberDestroyed(Enemy* member)
{
    // The group's count also runs for a null member; only a real member can split.
    EnemyGroup::onMemberDestroyed(member);
    if (!member)
        return;
    if (const Split* rule = findSplit(*member))
        split(*rule, *member);
}

void EnemyGroupSplitting::split(const Split& rule, const Enemy& member)
{
    // The position is read once, so every spawn of this split starts from the dead member's place.
    Vector3 from = member.position;
    for (int i = 0; i < rule.spawns; ++i) {
        // A target is drawn even when the spawn fails, so each spawn slot always uses two draws
        // from rand15.
        Vector3 to = drawTarget();
        if (Enemy* created = spawn(rule))
            launch(*created, rule, i, from, to);
    }
}

// x within -0.8 to 0.8 of the half width, y within -0.5 to 0.8 of the half
// height; y is drawn first.
Vector3 EnemyGroupSplitting::drawTarget() const
{
    FloatRect field = GameController::current()->getPlayfieldRect();
    // fabs keeps the extents positive whichever edge is stored first; only the extents are used,
    // not the field's position.
    float width = std::fabs(field.x1 - field.x0);
    float height = std::fabs(field.y0 - field.y1);
    float u1 = LootTable::drawFraction(rand15);
    float u2 = LootTable::drawFraction(rand15);
    // Example: width 1000 and u2 = 0.25 give 500 × (0.4 − 0.8) = −200; u2 = 0.5 gives x = 0.
    return {0.5f * width * (1.6f * u2 - 0.8f), 0.5f * height * (1.3f * u1 - 0.5f), 0.0f};
}

Enemy* EnemyGroupSplitting::spawn(const Split& rule)
{
    // A null from create skips only this spawn; the other slots of the split still go ahead.
    Enemy* created = findClass(rule.spawnClass)->create<Enemy>();
    if (!created)
        return nullptr;
    theRole()->registerObject(created, 0);
    auto setUp = spawnSetUps().find(rule.spawnClass);
    if (setUp != spawnSetUps().end())
        setUp->second(*created, colourCounter);
    else
        created->rpc_local_construct();
    // Incremented after the set-up, so the first coloured spawn of a group gets index 0 and the
    // next 1, counting across all of the group's splits.
    if (rule.bColoured)
        ++colourCounter;
    // Replication and the loaded step both come before rpc_local_addMember puts the member into
    // the reserve.
    created->rpc_netPostReplicate();
    created->rpc_local_onLoaded();
    rpc_local_addMember(created);
    return created;
}

void EnemyGroupSplitting::launch(Enemy& spawn, const Split& rule, int index, Vector3 from, Vector3 to)
{
    MotionSequencer* sequencer = spawn.getMotionSequencer();
    // A spawn without a sequencer stays in the group but is not launched.
    if (!sequencer)
        return;
    // The repeat mode is only set together with a heading mode; the first rule's −1 leaves both as
    // they are.
    if (rule.headingMode >= 0) {
        sequencer->rpc_local_setHeadingMode(rule.headingMode);
        sequencer->rpc_local_setRepeat(rule.repeatMode);
    }
    auto* flight = newSegment<MotionBezier>();
    flight->rpc_local_setSpeed(SPAWN_SPEED, false);
    finishSegment(flight);
    if (rule.bEasedLaunchOnly)
        flight->rpc_local_setEasing(EASED_LAUNCH);
    // Example, Vorlen rule: first PI/4, step PI/2, so the four chicks leave at 45, 135, 225 and
    // 315 degrees with a tangent of length 200. The two-spawn rules use step PI and send their
    // pair in opposite directions.
    float angle = rule.firstAngle + static_cast<float>(index) * rule.angleStep;
    Vector3 launchTangent{rule.launchTangent * std::cos(angle), rule.launchTangent * std::sin(angle), 0.0f};
    flight->rpc_local_addPoint(from, launchTangent);
    // The arrival tangent points along the straight line from start to target and has length
    // ARRIVAL_TANGENT.
    flight->rpc_local_addPoint(to, (to - from).normalized() * ARRIVAL_TANGENT);
    sequencer->rpc_local_append(flight);
    // With bEasedLaunchOnly the flight is the last segment appended; otherwise a wander segment
    // follows it.
    if (rule.bEasedLaunchOnly)
        return;
    auto* wander = newSegment<MotionWander>();
    // The same fractions that drawTarget uses, so wandering keeps to the area the flight aimed at.
    wander->rpc_local_configure(SPAWN_SPEED, false, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM,
                                ARRIVAL_TANGENT);
    finishSegment(wander);
    sequencer->rpc_local_append(wander);
}

// Members wait at most until the next server tick, so they do not count as
// essential.
void EnemyGroupSplitting::tick(double time, double dt)
{
    {
        ServerScope server;
        // There is no cap, unlike the limited group: the reserve empties on every server tick.
        while (server.isActive() && reserve.releaseFirst(*this)) {
        }
    }
    EnemyGroup::tick(time, dt);
}

void EnemyGroupSplitting::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    reserve.copy(packet);
    packet->doInt(colourCounter);
}

void EnemyGroupSplitting::rpc_local_construct() { RpcEnemyGroupSplittingConstruct::send(this); }

void EnemyGroupSplitting::rpc_local_addMember(Enemy* member) { RpcEnemyGroupSplittingAddMember::send(this, member); }
