/*
 * Builds a three-level square fractal under a root anchor. createLevel puts four movers round
 * their parent: anchors at radii 200 and 100, and Vorlens or gunners at 50. It recurses into each
 * anchor. Every mover steps through four fixed positions round its parent, gliding 4 s and resting
 * 1 s at each, while a bomb glides onto the root. frameAt colours each leaf by its nominal corner,
 * and stepAngle gives the step positions.
 */
#include "waves/WaveRecursiveSquare.h"
#include "enemies/Bomb.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveRecursiveSquare::classRecord =
    registeredClassById<WaveRecursiveSquare, Wave, gameclassid::WAVERECURSIVESQUARE>("WaveRecursiveSquare");
const RuntimeClassRecord* WaveRecursiveSquare::getClass() const { return &classRecord; }

struct RpcWaveRecursiveSquareCreateWave
    : RemoteCall<gameclassid::WAVERECURSIVESQUARE_CREATEWAVE, &WaveRecursiveSquare::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int CORNERS = 4;
// The pattern's centre, in half heights above the middle; the Vorlens and
// the bomb start above the top edge.
constexpr float CENTRE_HEIGHT = 0.5f;
constexpr float ABOVE_TOP = 1.15f;
// The bomb glides onto the centre in 16 s.
constexpr int SMOOTH = 6;
constexpr float BOMB_BLEND_RATE = 0.0625f;
// Each step: a 4 s glide to the next corner, then a 1 s rest.
constexpr float GLIDE_RATE = 0.25f;
constexpr float GLIDE_SECONDS = 4.0f;
constexpr float REST_SECONDS = 1.0f;
// Anchors loop all their steps; a Vorlen drops its placement first.
constexpr int LOOP_ALL = 1;
constexpr int PLACEMENT_DROPPED = 2;
constexpr int VORLEN_TILT = 1;
constexpr int LOOK_MODE = 2;

}

WaveRecursiveSquare::WaveRecursiveSquare() { titleText = textid::WAVERECURSIVESQUARE; }

// Example: a corner at (200, 0) gives atan2 0 and frame 24; one at (0, -200) gives -pi/2 and frame
// 12.
int WaveRecursiveSquare::frameAt(Vector3 corner)
{
    // FRAMES x (a + pi) / 2 pi, written so that the axis directions land on whole frames.
    return static_cast<int>(0.5f * static_cast<float>(FRAMES) * (std::atan2(corner.y, corner.x) / PI + 1.0f));
}

float WaveRecursiveSquare::stepAngle(int corner, int step, float direction)
{
    // Example: corner 1, step 2, direction -1 gives -pi + pi/2 + 3 pi/4 = pi/4. Each step adds a
    // quarter turn in the direction, so four steps close the lap.
    return static_cast<float>(step) * direction * PI / 2.0f + static_cast<float>(corner) * PI / 2.0f + 3.0f * PI / 4.0f;
}

void WaveRecursiveSquare::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    FormationAnchor* root = build.anchor();
    WaveBuilder::placeAt(root, Vector3{0.0f, CENTRE_HEIGHT * hh, 0.0f}, 0.0f);
    auto* bomb = build.enemy<Bomb>(nullptr, BOMB_BLAST);
    // Placed against the root, so the fixed target Vector3{} is the pattern's centre.
    WaveBuilder::placeAt(bomb, Vector3{0.0f, ABOVE_TOP * hh, 0.0f}, 0.0f, -1, root);
    WaveBuilder::append(bomb, WaveBuilder::fixed(Vector3{}, 0.0f, root, SMOOTH, BOMB_BLEND_RATE));
    createLevel(Vector3{}, TOP_RADIUS, root, 1.0f);
}

void WaveRecursiveSquare::createLevel(Vector3 centre, float radius, Enemy* parent, float direction)
{
    GameController* gc = GameController::current();
    if (!gc)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    // Radii run 200, 100, 50, and only 50 is below 70, so the third level holds the 64 leaves and
    // the recursion stops there.
    bool bLeaf = radius < LEAF_BELOW;
    for (int i = 0; i < CORNERS; ++i) {
        float u = static_cast<float>(i) * PI / 2.0f;
        // corner is only the nominal pattern position, used for the leaf colour and as the next
        // level's centre. The movers themselves are positioned relative to parent by the steps
        // below.
        Vector3 corner{centre.x + radius * std::cos(u), centre.y + radius * std::sin(u), centre.z};
        Enemy* made = nullptr;
        if (bLeaf) {
            made = variant == 0 ? static_cast<Enemy*>(build.vorlen(frameAt(corner), LOOK_MODE, nullptr))
                                : build.gunner(frameAt(corner), LOOK_MODE, nullptr);
            WaveBuilder::setModes(made, VORLEN_TILT, PLACEMENT_DROPPED);
            WaveBuilder::placeAt(made, Vector3{0.0f, ABOVE_TOP * hh, 0.0f}, -PI / 2.0f);
        } else {
            made = build.anchor();
            made->getMotionSequencer()->rpc_local_setRepeat(LOOP_ALL);
        }
        // Leaves and variant 1 anchors take the step angle as their heading; variant 0 anchors
        // keep heading 0 at every step.
        bool bTurned = bLeaf || variant != 0;
        for (int j = 0; j < CORNERS; ++j) {
            float k = stepAngle(i, j, direction);
            Vector3 at{radius * std::cos(k), radius * std::sin(k), 0.0f};
            WaveBuilder::append(made, WaveBuilder::fixed(at, bTurned ? k : 0.0f, parent, SMOOTH, GLIDE_RATE,
                                                         GLIDE_SECONDS));
            WaveBuilder::append(made, WaveBuilder::wait(REST_SECONDS, parent));
        }
        // Variant 0 flips the direction at each level (+1, -1, +1); variant 1 keeps +1 throughout.
        if (!bLeaf)
            createLevel(corner, radius / 2.0f, made, variant == 0 ? -direction : direction);
    }
}

void WaveRecursiveSquare::rpc_local_createWave() { RpcWaveRecursiveSquareCreateWave::send(this); }
