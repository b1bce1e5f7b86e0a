/*
 * Builds a chain of enemies: links 0 to 3 are saucer pilots, 4 to 7 Vorlens and the rest chicks.
 * Each link is dropped at a random x above the field and given a wander. From the second link on,
 * a bubble ties the new link to the one before it, with a radius set by the earlier link's size,
 * so the loop must carry the previous pointer and size forward in order. The remote call record
 * routes creation to the local handler.
 */
#include "waves/WaveBubbleChain.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/Bubble.h"
#include "enemies/Chick.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "engine/NetRole.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveBubbleChain::classRecord =
    registeredClassById<WaveBubbleChain, Wave, gameclassid::WAVEBUBBLECHAIN>("WaveBubbleChain");
const RuntimeClassRecord* WaveBubbleChain::getClass() const { return &classRecord; }

struct RpcWaveBubbleChainCreateWave
    : RemoteCall<gameclassid::WAVEBUBBLECHAIN_CREATEWAVE, &WaveBubbleChain::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The three kinds along the chain, four of each, with the radius of the
// bubble that ties the next link to them.
constexpr int PER_KIND = 4;
constexpr float PILOT_SIZE = 50.0f;
constexpr float VORLEN_SIZE = 40.0f;
constexpr float CHICK_SIZE = 30.0f;
constexpr int PILOT_HEADING = 2;
constexpr int VORLEN_FRAME = 24;
constexpr int VORLEN_LOOK = 2;
constexpr int CREATURE_HEADING = 1;
constexpr int REPEAT = 2;
// Everything enters from above the top edge and wanders the upper field.
constexpr float ENTRY_HEIGHT = 0.6f;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_LEFT = -0.9f, WANDER_TOP = 0.9f, WANDER_RIGHT = 0.9f, WANDER_BOTTOM = -0.6f;
// The bubbles never pop by themselves.
constexpr double NEVER = 999.0;
constexpr double HIDDEN = 1.0;

}

void WaveBubbleChain::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or its enemy layer no link is made at all, so the wave stays empty
    // rather than half built.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float w = build.width();
    float h = build.height();
    Enemy* previous = nullptr;
    float previousSize = 0.0f;
    for (int n = 0; n < LINKS; ++n) {
        Enemy* link = nullptr;
        float size = 0.0f;
        if (n < PER_KIND) {
            link = build.enemy<UfoPilotC>();
            WaveBuilder::setModes(link, PILOT_HEADING, REPEAT);
            size = PILOT_SIZE;
        } else if (n < 2 * PER_KIND) {
            link = build.vorlen(VORLEN_FRAME, VORLEN_LOOK, nullptr);
            WaveBuilder::setModes(link, CREATURE_HEADING, REPEAT);
            size = VORLEN_SIZE;
        } else {
            link = build.enemy<Chick>();
            WaveBuilder::setModes(link, CREATURE_HEADING, REPEAT);
            size = CHICK_SIZE;
        }
        // The x spans the whole width centred on zero: with w = 800, a draw of 600 puts the link
        // at x = 200.
        Vector3 at{-0.5f * w + theRole()->random.getF(w), ENTRY_HEIGHT * h, 0.0f};
        WaveBuilder::placeAt(link, at, 0.0f);
        WaveBuilder::append(link,
                            WaveBuilder::wander(WANDER_SPEED, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM));
        if (previous) {
            // The tie's radius is the earlier link's size: the Vorlen at n = 4 sits in a 50-unit
            // bubble, the pilot's size.
            Bubble* tie = build.bubble(link, previous, previousSize, NEVER, NEVER, HIDDEN);
            // Places the tie again with the previous link as its parent, after bubble() has
            // already placed it on the new link.
            WaveBuilder::placeAt(tie, Vector3{}, 0.0f, -1, previous);
        }
        previous = link;
        previousSize = size;
    }
}

void WaveBubbleChain::rpc_local_createWave() { RpcWaveBubbleChainCreateWave::send(this); }
