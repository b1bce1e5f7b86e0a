/*
 * Builds the vending-machine wave: a swinging rack anchor, with nine columns parented to it. Odd
 * columns hold barrier walls and even columns hold stacked goods. Each goods column gets its own
 * straight slot track and enemy group, and every good starts high above the rack and follows that
 * track with spacing 1/n. Wall blocks join no group and are marked non-essential. The variant only
 * decides what the goods are: Vorlens for variant 0, and egg shells holding roaming gunners for
 * any other value.
 */
#include "waves/WaveVendingMachine.h"
#include "enemies/Barrier4.h"
#include "enemies/EggShellCoin.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveVendingMachine::classRecord =
    registeredClassById<WaveVendingMachine, Wave, gameclassid::WAVEVENDINGMACHINE>("WaveVendingMachine");
const RuntimeClassRecord* WaveVendingMachine::getClass() const { return &classRecord; }

struct RpcWaveVendingMachineCreateWave
    : RemoteCall<gameclassid::WAVEVENDINGMACHINE_CREATEWAVE, &WaveVendingMachine::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The rack enters 0.15 half heights above the top edge, comes down over 8 s
// and then swings for ever along a closed curve through (100, 0) and
// (-100, 0), once every 8 s.
constexpr float RACK_ENTRY = 1.15f;
constexpr int RACK_HEADING = MotionSequencer::HEADING_BANK_QUARTER;
constexpr int RACK_REPEAT = 2;
constexpr float SWING_RATE = 0.125f;
constexpr float SWING_REACH = 100.0f;
constexpr float SWING_TANGENT = 100.0f;
constexpr int EASE_OUT = 3;
constexpr float ENTRY_BLEND_RATE = 0.125f;
// Column tracks are straight and still.
constexpr int STRAIGHT = 1;
// The goods start 2.3 half heights above the rack and glide into their slots;
// each second they glide again to the slot of their place in the column.
constexpr float GOODS_ENTRY = 2.3f;
constexpr int GOODS_REPEAT = 2;
constexpr int SMOOTH_BLEND = 6;
constexpr float SLOT_SECONDS = 1.0f;
constexpr int FRAME_STEP = -2;
constexpr int GOODS_HEADING = MotionSequencer::HEADING_BANK_HALF;
constexpr int BLOCK_HEADING = MotionSequencer::HEADING_TRAVEL_SPRITE_UP;
// A freed gunner roams at 100 units per second over most of the field.
constexpr float SHELL_SCALE = 0.75f;
constexpr int NO_COIN = 0;
constexpr int ROAM_REPEAT = 2;
constexpr float ROAM_SPEED = 100.0f;
constexpr float ROAM_LEFT = -0.8f;
constexpr float ROAM_TOP = 0.8f;
constexpr float ROAM_RIGHT = 0.8f;
constexpr float ROAM_BOTTOM = -0.5f;
constexpr float ROAM_TANGENT = 200.0f;

FormationAnchor* rack(WaveBuilder& build, float hh)
{
    FormationAnchor* made = build.anchor();
    // The heading and repeat modes are set before the swing is appended. The rack starts
    // RACK_ENTRY half heights up, so with hh 360 it starts at y 414.
    WaveBuilder::setModes(made, RACK_HEADING, RACK_REPEAT);
    WaveBuilder::placeAt(made, Vector3{0.0f, RACK_ENTRY * hh, 0.0f}, 0.0f);
    MotionBezier* swing = WaveBuilder::bezier(SWING_RATE, true);
    swing->rpc_local_addPoint(Vector3{SWING_REACH, 0.0f, 0.0f}, Vector3{0.0f, -SWING_TANGENT, 0.0f});
    swing->rpc_local_addPoint(Vector3{-SWING_REACH, 0.0f, 0.0f}, Vector3{0.0f, -SWING_TANGENT, 0.0f});
    swing->rpc_local_closePath();
    swing->rpc_local_setBlendIn(EASE_OUT, ENTRY_BLEND_RATE);
    WaveBuilder::append(made, swing);
    return made;
}

void wallBlock(WaveBuilder& build, FormationAnchor* holder, float x, int j)
{
    // No group is passed, so blocks belong to no column's group and hang from holder instead.
    auto* block = build.enemy<Barrier4>(nullptr, static_cast<QelBase*>(nullptr),
                                        WaveVendingMachine::BLOCK_HIT_POINT_FACTOR, 1.0f, 0.0f, 0.0f);
    // Blocks sit 100 apart from the bottom slot: j 0 to 3 give y 20, 120, 220 and 320.
    Vector3 at{x, WaveVendingMachine::BOTTOM_SLOT + WaveVendingMachine::BLOCK_SPACING * j, 0.0f};
    WaveBuilder::placeAt(block, at, 0.0f, BLOCK_HEADING, holder);
    block->rpc_local_setNonEssential();
}

// A shell in the column holding a gunner that roams the field once it is free.
Enemy* shellWithGunner(WaveBuilder& build, EnemyGroup* column, int frame)
{
    auto* shell = build.eggShell<EggShellCoin>(SHELL_SCALE, NO_COIN, column);
    VorlenGunner* gunner = build.held<VorlenGunner>();
    // The gunner is built held and handed to the shell as its contents. Its skin, look and roaming
    // motion are all set up here, at build time.
    shell->rpc_local_setContents(gunner);
    gunner->rpc_local_setSkinStyle(Vorlen::STYLE_METAL, frame);
    gunner->rpc_local_setLookMode(Vorlen::LOOK_AT_SHIP);
    WaveBuilder::setModes(gunner, GOODS_HEADING, ROAM_REPEAT);
    WaveBuilder::append(gunner,
                        WaveBuilder::wander(ROAM_SPEED, ROAM_LEFT, ROAM_TOP, ROAM_RIGHT, ROAM_BOTTOM, ROAM_TANGENT));
    return shell;
}

// A good of the variant, a member of the column.
Enemy* goods(WaveBuilder& build, EnemyGroup* column, bool bFirstVariant, int frame)
{
    if (!bFirstVariant)
        return shellWithGunner(build, column, frame);
    Vorlen* vorlen = build.vorlen(frame, Vorlen::LOOK_RANDOM, column);
    vorlen->getMotionSequencer()->rpc_local_setHeadingMode(GOODS_HEADING);
    return vorlen;
}

}

WaveVendingMachine::WaveVendingMachine()
{
    titleText = textid::WAVEVENDINGMACHINE;
    bCleanSweep = true;
}

void WaveVendingMachine::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    FormationAnchor* holder = rack(build, hh);
    // Variant 0 means Vorlens; every other value selects shells.
    bool bFirstVariant = variant == 0;
    for (int c = 0; c < COLUMNS; ++c) {
        // columnX steps 62.5 units: column 0 is at -250, column 1 (a wall) at -187.5, column 4 at
        // 0 and column 8 at 250.
        float x = columnX(c);
        int n = isWall(c) ? BLOCKS_PER_COLUMN : GOODS_PER_COLUMN;
        PathTrack* slots = build.track(STRAIGHT, 0.0f, 0.0f);
        slots->rpc_local_addPoint(Vector3{x, BOTTOM_SLOT, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
        // For goods n is 12, so the track runs from y 20 to 740. A spacing of 1/12 of that
        // 720-unit length puts places 60 apart, matching GOODS_SPACING.
        slots->rpc_local_addPoint(Vector3{x, GOODS_SPACING * n + BOTTOM_SLOT, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
        auto* column = build.enemy<EnemyGroup>();
        for (int j = 0; j < n; ++j) {
            if (isWall(c)) {
                wallBlock(build, holder, x, j);
                continue;
            }
            // The frame drops by 2 per place: j 0, 1 and 5 give frames 0, -2 and -10.
            Enemy* item = goods(build, column, bFirstVariant, FRAME_STEP * j);
            item->getMotionSequencer()->rpc_local_setRepeat(GOODS_REPEAT);
            // Every good in a column starts at the same point, GOODS_ENTRY half heights up and
            // parented to holder; with hh 360 that is y 828.
            WaveBuilder::placeAt(item, Vector3{x, GOODS_ENTRY * hh, 0.0f}, 0.0f, -1, holder);
            // Two identical glide legs follow the placement, each blending onto the track with
            // SMOOTH_BLEND over SLOT_SECONDS.
            for (int leg = 0; leg < 2; ++leg)
                WaveBuilder::append(item, WaveBuilder::followTrackSpaced(slots, 0.0f, 1.0f / n, holder, SMOOTH_BLEND,
                                                                         1.0f, SLOT_SECONDS));
        }
    }
}

// Sends the create call through RemoteCall, which runs local_createWave.
void WaveVendingMachine::rpc_local_createWave() { RpcWaveVendingMachineCreateWave::send(this); }
