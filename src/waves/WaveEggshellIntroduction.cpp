/*
 * Builds two closed star-shaped tracks and rings each with twelve enemies that glide in from a
 * wide ellipse and then ride their track. local_createWave makes both tracks first with starLoop.
 * Then, ring by ring, it asks slotEnemy for every slot, places that enemy on the start ellipse and
 * appends a track-following motion offset by the slot's share of the lap. slotEnemy alternates
 * Vorlens with coin egg shells stocked through fillShell, which WaveEggshells also uses to fill
 * its shells. Each rpc_local_ method sends the remote call bound to the local_ method of the same
 * name.
 */
#include "waves/WaveEggshellIntroduction.h"
#include "enemies/Chick.h"
#include "enemies/EggShellCoin.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveEggshellIntroduction::classRecord =
    registeredClassById<WaveEggshellIntroduction, Wave, gameclassid::WAVEEGGSHELLINTRODUCTION>("WaveEggshellIntroduction");
const RuntimeClassRecord* WaveEggshellIntroduction::getClass() const { return &classRecord; }

struct RpcWaveEggshellIntroductionShowTitle
    : RemoteCall<gameclassid::WAVEEGGSHELLINTRODUCTION_SHOWTITLE, &WaveEggshellIntroduction::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveEggshellIntroductionCreateWave
    : RemoteCall<gameclassid::WAVEEGGSHELLINTRODUCTION_CREATEWAVE, &WaveEggshellIntroduction::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// One ring: its star loop (radius in half heights, the inner points' share
// of it, a lap in 20 s one way or the other) and which slots hold Vorlens.
struct Ring {
    float radius;
    float innerShare;
    float rate;
    int vorlenParity;
    int firstFrame;
    int frameStep;
};
// Vorlen frames are firstFrame + frameStep * j. Ring 0 puts Vorlens in even slots with frames 0,
// 2, 4 and up. Ring 1 is slightly larger, turns the other way and puts Vorlens in odd slots, with
// frame -2 - j, so -3 for slot 1.
constexpr Ring RINGS[] = {
    {0.9f, 0.7f, 0.05f, 0, 0, 1},
    {1.1f, 0.8f, -0.05f, 1, -2, -1},
};

constexpr int VORLEN_HEADING = 1;
constexpr int LOOK_MODE = 2;
constexpr float SHELL_SCALE = 0.6f;
constexpr int NO_COIN = 0;
constexpr int CHICK_HEADING = 1;
constexpr int CONTENT_REPEAT = 2;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_LEFT = -0.8f;
constexpr float WANDER_TOP = 0.8f;
constexpr float WANDER_RIGHT = 0.8f;
constexpr float WANDER_BOTTOM = -0.5f;
// The slots start on an ellipse 1.5 times the field and glide onto the star
// in 5 s.
constexpr float START_ELLIPSE = 1.5f;
constexpr float START_TURN = 0.125f;
constexpr int GLIDE_BLEND = 6;
constexpr float GLIDE_BLEND_RATE = 0.2f;
constexpr float GLIDE_SECONDS = 5.0f;

PathTrack* starLoop(WaveBuilder& build, const Ring& ring, float hh)
{
    PathTrack* loop = build.track(0, ring.rate, 0.0f);
    for (int i = 0; i < WaveEggshellIntroduction::STAR_POINTS; ++i) {
        // The ten points lie 36 degrees apart, and the odd ones sit on the inner radius, giving
        // five outer tips. Example: ring 0 with hh 300 puts the tips at 270 and the inner points
        // at 189, with handles of 90 and 63.
        float a = 2.0f * PI * static_cast<float>(i) / WaveEggshellIntroduction::STAR_POINTS;
        float r = ring.radius * hh * (i % 2 == 1 ? ring.innerShare : 1.0f);
        float t = r / 3.0f;
        // Each handle points a quarter turn ahead of the point's own angle, counterclockwise, with
        // a third of the point's radius as its length.
        loop->rpc_local_addPoint(Vector3{r * std::cos(a), r * std::sin(a), 0.0f},
                                 Vector3{t * std::cos(a + PI * 0.5f), t * std::sin(a + PI * 0.5f), 0.0f});
    }
    // Closing joins the tenth point back to the first, so a follower laps instead of stopping at
    // the end.
    loop->rpc_local_close();
    return loop;
}

Enemy* shellWithChick(WaveBuilder& build)
{
    auto* shell = build.eggShell<EggShellCoin>(SHELL_SCALE, NO_COIN);
    WaveEggshellIntroduction::fillShell(shell, build.held<Chick>(), CHICK_HEADING);
    return shell;
}

Enemy* slotEnemy(WaveBuilder& build, const Ring& ring, int j)
{
    // The slot parity is compared with the ring's: in ring 0, slot 4 gets a Vorlen and slot 5 a
    // shell with a chick.
    if (j % 2 != ring.vorlenParity)
        return shellWithChick(build);
    Vorlen* vorlen = build.vorlen(ring.firstFrame + ring.frameStep * j, LOOK_MODE, nullptr);
    vorlen->getMotionSequencer()->rpc_local_setHeadingMode(VORLEN_HEADING);
    return vorlen;
}

}

WaveEggshellIntroduction::WaveEggshellIntroduction() { titleText = textid::WAVEEGGSHELLINTRODUCTION; }

void WaveEggshellIntroduction::local_showTitle()
{
    Wave::local_showTitle();
    showCentreSafeZone();
}

void WaveEggshellIntroduction::fillShell(EggShell* shell, Enemy* content, int headingMode)
{
    // The content's wander box runs from -0.8 to 0.8 across and from 0.8 at the top to -0.5 at the
    // bottom, and it only starts once the content is released from the shell.
    WaveBuilder::setModes(content, headingMode, CONTENT_REPEAT);
    WaveBuilder::append(content,
                        WaveBuilder::wander(WANDER_SPEED, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM));
    shell->rpc_local_setContents(content);
}

void WaveEggshellIntroduction::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or an enemy layer the wave builds nothing.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    PathTrack* loops[std::size(RINGS)];
    for (size_t r = 0; r < std::size(RINGS); ++r)
        loops[r] = starLoop(build, RINGS[r], hh);
    for (size_t r = 0; r < std::size(RINGS); ++r) {
        for (int j = 0; j < SLOTS; ++j) {
            Enemy* slot = slotEnemy(build, RINGS[r], j);
            // Slot j starts at angle 2π(j/12 + 1/8): slot 0 at 45 degrees, slot 3 at 135. The
            // ellipse is scaled separately by half width and half height, so it is wider than it
            // is tall on a wide field.
            float p = 2.0f * PI * (static_cast<float>(j) / SLOTS + START_TURN);
            WaveBuilder::placeAt(slot, Vector3{START_ELLIPSE * hw * std::cos(p), START_ELLIPSE * hh * std::sin(p), 0.0f},
                                 PI * 0.5f);
            // The j/12 start offset spaces the twelve slots evenly round the lap. The blend
            // settings then move each one from its ellipse point onto that offset over five
            // seconds.
            WaveBuilder::append(slot, WaveBuilder::followTrack(loops[r], static_cast<float>(j) / SLOTS, nullptr,
                                                               GLIDE_BLEND, GLIDE_BLEND_RATE, GLIDE_SECONDS));
        }
    }
}

void WaveEggshellIntroduction::rpc_local_showTitle() { RpcWaveEggshellIntroductionShowTitle::send(this); }
void WaveEggshellIntroduction::rpc_local_createWave() { RpcWaveEggshellIntroductionCreateWave::send(this); }
