/*
 * Launches thirty egg shells in a timed group that releases one per second, all drifting the same
 * way across the field. local_createWave draws the drift direction once. For each shell it then
 * draws a kind through shellKind, a scale and speed from that kind's row, and a start point on a
 * line through the middle at right angles to the drift. makeContent builds what the shell holds,
 * and WaveEggshellIntroduction::fillShell hands it over. Every draw comes from the role's shared
 * NetRandom in a fixed order, so the same seed gives the same wave.
 */
#include "waves/WaveEggshells.h"
#include "app/Global.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveEggshellIntroduction.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveEggshells::classRecord =
    registeredClassById<WaveEggshells, Wave, gameclassid::WAVEEGGSHELLS>("WaveEggshells");
const RuntimeClassRecord* WaveEggshells::getClass() const { return &classRecord; }

struct RpcWaveEggshellsCreateWave
    : RemoteCall<gameclassid::WAVEEGGSHELLS_CREATEWAVE, &WaveEggshells::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double RELEASE_INTERVAL = 1.0;
constexpr float SPAWN_MARGIN = 50.0f;
// The spread of the start line is measured along this turn from the drift, in radians.
constexpr float SPREAD_TURN = 2.0f;
constexpr int KINDS = 3;
constexpr int VORLEN_FRAME = 8;
constexpr int LOOK_MODE = 2;

enum Content { CHICK, VORLEN, PILOT };

// Per size: scale and speed drawn from base + [0, spread), the floating coin
// it drops, and what it holds.
struct ShellKind {
    float scale;
    float scaleSpread;
    int coinValue;
    float speed;
    float speedSpread;
    Content content;
    int headingMode;
};
// Rows run from small to large, and the coin value, speed and content step up with the size.
constexpr ShellKind SHELL_KINDS[KINDS] = {
    {0.5f, 0.1f, 1, 50.0f, 15.0f, CHICK, 1},
    {0.7f, 0.1f, 2, 65.0f, 15.0f, VORLEN, 1},
    {0.9f, 0.1f, 3, 80.0f, 20.0f, PILOT, 2},
};

Enemy* makeContent(WaveBuilder& build, Content content)
{
    switch (content) {
    case CHICK:
        return build.held<Chick>();
    case VORLEN: {
        auto* vorlen = build.held<Vorlen>();
        vorlen->rpc_local_setLookMode(LOOK_MODE);
        vorlen->rpc_local_setSkinStyle(0, VORLEN_FRAME);
        return vorlen;
    }
    case PILOT:
        break;
    }
    // The pilot case, and any value outside the enum, falls through to the class looked up by
    // name.
    return build.heldByName(WaveEggshells::PILOT_CLASS);
}

}

WaveEggshells::WaveEggshells() { titleText = textid::WAVEEGGSHELLS; }

// Squaring the draw skews it toward small shells. A u below about 0.577 gives kind 0, below about
// 0.816 gives 1, and anything above gives 2. A u of exactly 1 would give 3 and is clamped to 2.
int WaveEggshells::shellKind(float u) { return std::min(static_cast<int>(KINDS * u * u), KINDS - 1); }

void WaveEggshells::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    NetRandom& random = theRole()->random;
    // d lies in [-π/4, π/4), so the drift direction t points against scrollAngle, turned by up to
    // 45 degrees either way.
    float d = random.getF(PI * 0.5f) - PI * 0.25f;
    float t = scrollAngle + PI + d;
    WaveBuilder build(*gc);
    EnemyGroupTimed* group = build.timedGroup(0.0, RELEASE_INTERVAL);
    FloatRect field = gc->getPlayfieldRect();
    float m = SPAWN_MARGIN * zoom;
    // The field is grown by the margin scaled by zoom. Here y0 is the top and y1 the bottom, which
    // is how the test below reads them.
    FloatRect grown{field.x0 - m, field.y0 + m, field.x1 + m, field.y1 - m};
    // The start line is twice as long as the vector rayToRectEdge returns for a ray from the
    // middle at angle t + π + 2 radians.
    float spread = 2.0f * rayToRectEdge(0.0f, 0.0f, 0.0f, t + PI + SPREAD_TURN, field.x0, field.y0, field.x1, field.y1).length();
    Vector3 across{std::cos(t + PI * 0.5f), std::sin(t + PI * 0.5f), 0.0f};
    Vector3 drift{std::cos(t), std::sin(t), 0.0f};
    for (int i = 0; i < SHELLS; ++i) {
        const ShellKind& kind = SHELL_KINDS[shellKind(random.getF(1.0f))];
        float scale = kind.scale + random.getF(kind.scaleSpread);
        float speed = kind.speed + random.getF(kind.speedSpread);
        // The start point lies on the line through the middle at right angles to the drift, within
        // half the spread on either side.
        Vector3 at = across * (random.getF(spread) - spread * 0.5f);
        // A point inside the grown field is moved back against the drift to its edge, so that
        // every shell enters from outside.
        if (at.x > grown.x0 && at.x < grown.x1 && at.y < grown.y0 && at.y > grown.y1)
            at = rayToRectEdge(at.x, at.y, 0.0f, t + PI, grown.x0, grown.y0, grown.x1, grown.y1);
        auto* shell = build.eggShell<EggShell>(scale, kind.coinValue, group);
        WaveBuilder::placeAt(shell, at, t);
        WaveBuilder::append(shell, WaveBuilder::velocity(drift * speed, true));
        // When no content comes back, the shell is left empty.
        if (Enemy* content = makeContent(build, kind.content))
            WaveEggshellIntroduction::fillShell(shell, content, kind.headingMode);
    }
}

void WaveEggshells::rpc_local_createWave() { RpcWaveEggshellsCreateWave::send(this); }
