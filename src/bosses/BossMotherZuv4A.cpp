/*
 * Builds the wave's hen. local_construct sets the scale, then a motion list of a Bezier entry and
 * a looping wander, then adds the core and every chip as group members. The scale comes first
 * because the core receives scale.x and buildChips copies the group's scale onto each chip.
 */
#include "bosses/BossMotherZuv4A.h"
#include "bosses/BossEffects.h"
#include "bosses/MotherZuv4Chip.h"
#include "bosses/MotherZuv4Core.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord BossMotherZuv4A::classRecord =
    registeredClassById<BossMotherZuv4A, BossMotherZuv4, gameclassid::BOSSMOTHERZUV4A>("BossMotherZuv4A");
const RuntimeClassRecord* BossMotherZuv4A::getClass() const { return &classRecord; }

struct RpcBossMotherZuv4AConstruct
    : RemoteCall<gameclassid::BOSSMOTHERZUV4A_CONSTRUCT, &BossMotherZuv4A::local_construct, RPC::RPC_LOCAL> {};

namespace {
// The entry and the wander keep one step each, then the wander loops.
constexpr int REPEAT_AFTER_ENTRY = 3;
// From outside the right edge to a quarter of the width right of the middle.
constexpr float ENTRY_START = 0.7f;
constexpr float ENTRY_END = 0.25f;
constexpr float ENTRY_TANGENT_START = -1.0f;
constexpr float ENTRY_TANGENT_END = -200.0f;
// The wander's rectangle in fractions of the half field: the right half.
constexpr float WANDER_LEFT = 0.0f;
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_RIGHT = 0.8f;
constexpr float WANDER_BOTTOM = -0.8f;
constexpr float WANDER_TANGENT = 200.0f;

// The maker passed to buildChips, producing plain chips.
MotherZuv4Chip* newChip() { return new MotherZuv4Chip; }
}

BossMotherZuv4A::BossMotherZuv4A() = default;

void BossMotherZuv4A::local_construct()
{
    Enemy::local_construct();
    // Only x and y are doubled, so the depth stays at 1.
    setScaleXYZ(HEN_SCALE, HEN_SCALE, 1.0f);
    // With a field size x of 800, the entry runs from x = 560 to x = 200, always on y = 0.
    float w = BossEffects::fieldSize().x;
    getMotionSequencer()->rpc_local_setRepeat(REPEAT_AFTER_ENTRY);
    // The hen is placed at the entry's first point, so the Bezier starts where the hen already is.
    WaveBuilder::placeAt(this, Vector3{ENTRY_START * w, 0.0f, 0.0f}, 0.0f);
    MotionBezier* entry = WaveBuilder::bezier(ENTRY_SPEED, true);
    entry->rpc_local_addPoint(Vector3{ENTRY_START * w, 0.0f, 0.0f}, Vector3{0.0f, ENTRY_TANGENT_START, 0.0f});
    // The end tangent points toward negative x, so the hen arrives moving left.
    entry->rpc_local_addPoint(Vector3{ENTRY_END * w, 0.0f, 0.0f}, Vector3{ENTRY_TANGENT_END, 0.0f, 0.0f});
    WaveBuilder::append(this, entry);
    WaveBuilder::append(this, WaveBuilder::wander(WANDER_SPEED, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM,
                                                  WANDER_TANGENT));

    auto* core = new MotherZuv4Core;
    theRole()->registerObject(core, 0);
    // The core gets the hen's scale factor of 2 and a reference to the group.
    core->rpc_local_construct(this, scale.x);
    core->rpc_netPostReplicate();
    core->rpc_local_onLoaded();
    rpc_local_addMember(core);
    // The chips are added after the core, each with 500 hit points.
    buildChips(&newChip, CHIP_HIT_POINTS);
}

void BossMotherZuv4A::rpc_local_construct() { RpcBossMotherZuv4AConstruct::send(this); }
