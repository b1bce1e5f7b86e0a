/*
 * Builds a nested formation with a WaveBuilder. A root group drops in from above and loops a
 * closed two-point Bezier sway. An astronaut sits at its centre inside a bubble carried by a
 * slowly spinning centre group. SATELLITES satellite groups are spaced evenly around that centre.
 * Each satellite holds a Vorlen inside a bubble carried by its own faster, oppositely signed
 * spinner, with CHICKS chicks spaced evenly around it. Each member is placed in its parent group's
 * frame, so sway and spins compound down the tree.
 */
#include "waves/WaveBubbleBath.h"
#include "enemies/Astronaut.h"
#include "enemies/Bubble.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSpin.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveBubbleBath::classRecord =
    registeredClassById<WaveBubbleBath, Wave, gameclassid::WAVEBUBBLEBATH>("WaveBubbleBath");
const RuntimeClassRecord* WaveBubbleBath::getClass() const { return &classRecord; }

struct RpcWaveBubbleBathCreateWave
    : RemoteCall<gameclassid::WAVEBUBBLEBATH_CREATEWAVE, &WaveBubbleBath::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// A full turn, used to spread satellites and chicks evenly by index.
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// The root sways through two points 200 apart a quarter height above the
// middle, 16 s a lap, starting half a field above the top.
constexpr float SWAY_SPEED = 0.0625f;
constexpr float SWAY_HALF_WIDTH = 100.0f;
constexpr float SWAY_TANGENT = 100.0f;
constexpr int SWAY_BLEND = 3;
constexpr float SWAY_BLEND_RATE = 0.5f;
constexpr int ROOT_HEADING = 0;
// The root takes this repeat mode, so it keeps looping the sway after its first lap.
constexpr int REPEAT_AFTER_ONE = 2;
constexpr int ASTRONAUT_HEADING = 2;
constexpr float CENTRE_SPIN = 0.5f;
constexpr float SATELLITE_SPIN = -2.5f;
// Bubbles that never pop by themselves.
constexpr float CENTRE_BUBBLE = 75.0f;
constexpr float SATELLITE_BUBBLE = 50.0f;
constexpr double NEVER = 999.0;
constexpr double HIDDEN = 1.0;
constexpr int VORLEN_FRAME = 16;
constexpr int LOOK_MODE = 2;
constexpr int MEMBER_HEADING = 1;

// A point at that radius and angle in the group's plane: around(r, 0) is (r, 0, 0) and around(r,
// π/2) is (0, r, 0).
Vector3 around(float radius, float angle) { return Vector3{radius * std::cos(angle), radius * std::sin(angle), 0.0f}; }

// A plain group spinning at that rate, a member of the group it turns in.
EnemyGroup* spinner(WaveBuilder& build, EnemyGroup* within, float rate)
{
    // The new group is created inside within, and within is also the spin's parent below, so the
    // new group turns in within's frame.
    auto* made = build.enemy<EnemyGroup>(within);
    auto* spin = new MotionSpin;
    theRole()->registerObject(spin, 0);
    spin->rpc_netPostReplicate();
    spin->rpc_local_onLoaded();
    spin->rpc_local_setSpinRate(rate);
    spin->rpc_local_setParent(within);
    WaveBuilder::append(made, spin);
    return made;
}

}

WaveBubbleBath::WaveBubbleBath() { titleText = textid::WAVEBUBBLEBATH; }

void WaveBubbleBath::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or an enemy layer, nothing is built.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float h = build.height();

    auto* root = build.enemy<EnemyGroup>();
    WaveBuilder::setModes(root, ROOT_HEADING, REPEAT_AFTER_ONE);
    // The root starts one field height up and blends onto the sway from there.
    WaveBuilder::placeAt(root, Vector3{0.0f, h, 0.0f}, 0.0f);
    MotionBezier* sway = WaveBuilder::bezier(SWAY_SPEED, true);
    // The right point heads down and the left point heads up, so the closed path runs round as a
    // loop, 200 wide, a quarter height above the middle.
    sway->rpc_local_addPoint(Vector3{SWAY_HALF_WIDTH, 0.25f * h, 0.0f}, Vector3{0.0f, -SWAY_TANGENT, 0.0f});
    sway->rpc_local_addPoint(Vector3{-SWAY_HALF_WIDTH, 0.25f * h, 0.0f}, Vector3{0.0f, SWAY_TANGENT, 0.0f});
    sway->rpc_local_closePath();
    // Blend mode 3 at rate 0.5 eases the root from its start onto the loop.
    sway->rpc_local_setBlendIn(SWAY_BLEND, SWAY_BLEND_RATE);
    WaveBuilder::append(root, sway);

    // Everything below rides on its group: each place is in the frame of the
    // group it is given, which carries it along as it sways and spins.
    auto* astronaut = build.enemy<Astronaut>(root);
    // The astronaut sits at the root's own origin.
    WaveBuilder::placeAt(astronaut, Vector3{}, 0.0f, ASTRONAUT_HEADING, root);
    // The centre group spins at 0.5, while the satellites' spinners below spin at -2.5, faster and
    // with the opposite sign.
    EnemyGroup* centre = spinner(build, root, CENTRE_SPIN);
    // The bubble encloses the astronaut, and the centre spinner is passed as its first argument.
    build.bubble(centre, astronaut, CENTRE_BUBBLE, NEVER, NEVER, HIDDEN, root, root);

    for (int m = 0; m < SATELLITES; ++m) {
        auto* satellite = build.enemy<EnemyGroup>(centre);
        // Satellite m sits at angle m / SATELLITES of a full turn, so satellite 0 is always at
        // angle 0, along +x.
        float a = TWO_PI * static_cast<float>(m) / SATELLITES;
        // The offset is in the centre group's frame, so the ring turns as the centre spins.
        WaveBuilder::placeAt(satellite, around(SATELLITE_RADIUS, a), 0.0f, -1, centre);
        Vorlen* vorlen = build.vorlen(VORLEN_FRAME, LOOK_MODE, satellite);
        WaveBuilder::placeAt(vorlen, Vector3{}, 0.0f, MEMBER_HEADING, satellite);
        // Each satellite gets its own spinner, so each ring of chicks turns about its own Vorlen.
        EnemyGroup* whirl = spinner(build, satellite, SATELLITE_SPIN);
        build.bubble(whirl, vorlen, SATELLITE_BUBBLE, NEVER, NEVER, HIDDEN, satellite, satellite);
        for (int c = 0; c < CHICKS; ++c) {
            auto* chick = build.enemy<Chick>(whirl);
            // The chicks are spread by index just as the satellites are, at CHICK_RADIUS within
            // the whirl's frame.
            float b = TWO_PI * static_cast<float>(c) / CHICKS;
            WaveBuilder::placeAt(chick, around(CHICK_RADIUS, b), 0.0f, MEMBER_HEADING, whirl);
        }
    }
}

// Only createWave is bound as a remote call in this wave.
void WaveBubbleBath::rpc_local_createWave() { RpcWaveBubbleBathCreateWave::send(this); }
