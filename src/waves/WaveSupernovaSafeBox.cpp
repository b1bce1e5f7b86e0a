/*
 * Builds a supernova wave with one safe box. The box is made and moved by WaveSafeBox's helpers.
 * It is placed beyond the right edge, glides beyond the left edge at a second random height, and
 * is then removed. Meanwhile ten large chunks stream leftwards from a timed group. The texts are
 * fixed in the constructor, and chunk speed and interval do not depend on the variant.
 */
#include "waves/WaveSupernovaSafeBox.h"
#include "enemies/SafeBox.h"
#include "enemies/SupernovaChunk.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include "waves/WaveSafeBox.h"
#include <numbers>

const RuntimeClassRecord WaveSupernovaSafeBox::classRecord =
    registeredClassById<WaveSupernovaSafeBox, Wave, gameclassid::WAVESUPERNOVASAFEBOX>("WaveSupernovaSafeBox");
const RuntimeClassRecord* WaveSupernovaSafeBox::getClass() const { return &classRecord; }

struct RpcWaveSupernovaSafeBoxShowTitle
    : RemoteCall<gameclassid::WAVESUPERNOVASAFEBOX_SHOWTITLE, &WaveSupernovaSafeBox::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveSupernovaSafeBoxCreateWave
    : RemoteCall<gameclassid::WAVESUPERNOVASAFEBOX_CREATEWAVE, &WaveSupernovaSafeBox::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int LINEAR = 1;
// The chunks wait beyond the right edge at random heights over the whole field.
constexpr float CHUNK_ENTRY = 1.4f;
// The box enters and leaves within 0.7 half heights of the middle.
constexpr float BOX_SPAN = 0.7f;

}

WaveSupernovaSafeBox::WaveSupernovaSafeBox()
{
    headerText = textid::WAVESUPERNOVA1;
    titleText = textid::WAVESUPERNOVASAFEBOX2;
    subtitleText = textid::WAVESUPERNOVASAFEBOX3;
}

void WaveSupernovaSafeBox::local_showTitle()
{
    // The base title runs first, so the scroll and zoom set after it are the ones that stay.
    Wave::local_showTitle();
    scrollAngle = 0.0f;
    zoom = ZOOMED;
}

void WaveSupernovaSafeBox::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = build.width() * 0.5f;
    float hh = build.height() * 0.5f;
    // Random draws are taken in a fixed order: box entry, box exit, then one per chunk. Reordering
    // them changes which value each use receives.
    NetRandom& random = theRole()->random;
    SafeBox* box = WaveSafeBox::makeBox(build);
    // The entry height is kept within 0.7 half heights of the middle, and the exit height uses the
    // same span.
    float entryY = -BOX_SPAN * hh + random.getF(2.0f * BOX_SPAN * hh);
    WaveBuilder::placeAt(box, Vector3{WaveSafeBox::OUTSIDE * hw, entryY, 0.0f}, 0.0f);
    float exitY = -BOX_SPAN * hh + random.getF(2.0f * BOX_SPAN * hh);
    WaveSafeBox::glide(box, Vector3{-WaveSafeBox::OUTSIDE * hw, exitY, 0.0f}, LINEAR, WaveSafeBox::CROSSING_SECONDS);
    // Removal is appended after the glide, so the box leaves play once it reaches the far side.
    WaveBuilder::append(box, WaveBuilder::remove());

    // Ten chunks 0.7 s apart means the last follows the first by 6.3 s.
    EnemyGroupTimed* stream = build.timedGroup(0.0, CHUNK_INTERVAL);
    for (int i = 0; i < CHUNKS; ++i) {
        float y = -hh + random.getF(2.0f * hh);
        SupernovaChunk::spawn(SupernovaChunk::LARGE, Vector3{CHUNK_ENTRY * hw, y, 0.0f}, CHUNK_SPEED, PI, stream);
    }
}

void WaveSupernovaSafeBox::rpc_local_showTitle() { RpcWaveSupernovaSafeBoxShowTitle::send(this); }
void WaveSupernovaSafeBox::rpc_local_createWave() { RpcWaveSupernovaSafeBoxCreateWave::send(this); }
