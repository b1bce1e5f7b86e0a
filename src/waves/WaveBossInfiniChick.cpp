/*
 * Builds the fourth-planet boss wave from two BossInfinichickA bosses, side 0 and side 1, and then
 * a Fence strung between them using the header's inset, on and off times, first delay and scale.
 * If either boss fails to appear, createWave stops before the fence, and whichever boss was made
 * is left without one. The rpc_local_ methods send the RemoteCalls bound to the two local_
 * methods.
 */
#include "waves/WaveBossInfiniChick.h"
#include "bosses/BossInfinichickA.h"
#include "enemies/Fence.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossInfiniChick::classRecord =
    registeredClassById<WaveBossInfiniChick, Wave, gameclassid::WAVEBOSSINFINICHICK>("WaveBossInfiniChick");
const RuntimeClassRecord* WaveBossInfiniChick::getClass() const { return &classRecord; }

struct RpcWaveBossInfiniChickShowTitle
    : RemoteCall<gameclassid::WAVEBOSSINFINICHICK_SHOWTITLE, &WaveBossInfiniChick::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossInfiniChickCreateWave
    : RemoteCall<gameclassid::WAVEBOSSINFINICHICK_CREATEWAVE, &WaveBossInfiniChick::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The fence code reads bosses[0] and bosses[1] by index, so this count has to stay 2.
constexpr int SIDES = 2;

// A boss for that side (0 left, 1 right).
Enemy* makeBoss(int side)
{
    // This helper is not a member, so it calls make through WaveBoss. The side is captured by
    // value, so each boss gets its own.
    return WaveBoss::make(&BossInfinichickA::classRecord,
                          [side](Enemy& boss) { static_cast<BossInfinichickA&>(boss).rpc_local_construct(side); });
}

}

WaveBossInfiniChick::WaveBossInfiniChick() { titleText = textid::WAVEBOSSINFINICHICK; }

WaveBoss::Look WaveBossInfiniChick::look() const { return {MUSIC_NONE, ZOOMED}; }

void WaveBossInfiniChick::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossInfiniChick::local_createWave()
{
    // The array is zero-initialised, so a boss that make did not produce reads as null in the
    // check below.
    Enemy* bosses[SIDES] = {};
    for (int side = 0; side < SIDES; ++side)
        bosses[side] = makeBoss(side);
    // A fence needs both ends. With one boss missing, the wave keeps the other and builds no
    // fence.
    if (!bosses[0] || !bosses[1])
        return;
    // The lambda captures the local bosses array by reference to hand both ends to the fence.
    make(&Fence::classRecord, [&](Enemy& fence) {
        static_cast<Fence&>(fence).rpc_local_construct(bosses[0], bosses[1], FENCE_INSET, FENCE_ON, FENCE_OFF,
                                                        FENCE_FIRST_DELAY, FENCE_SCALE);
    });
}

void WaveBossInfiniChick::rpc_local_showTitle() { RpcWaveBossInfiniChickShowTitle::send(this); }
void WaveBossInfiniChick::rpc_local_createWave() { RpcWaveBossInfiniChickCreateWave::send(this); }
