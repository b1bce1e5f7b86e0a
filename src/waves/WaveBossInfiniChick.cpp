#include "waves/WaveBossInfiniChick.h"
#include "enemies/Enemy.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveBossInfiniChick::classRecord =
    registeredClassById<WaveBossInfiniChick, Wave, gameclassid::WAVEBOSSINFINICHICK>();
const RuntimeClassRecord* WaveBossInfiniChick::getClass() const { return &classRecord; }

struct RpcWaveBossInfiniChickShowTitle
    : RemoteCall<gameclassid::WAVEBOSSINFINICHICK_SHOWTITLE, &WaveBossInfiniChick::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossInfiniChickCreateWave
    : RemoteCall<gameclassid::WAVEBOSSINFINICHICK_CREATEWAVE, &WaveBossInfiniChick::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr int SIDES = 2;

// A boss for that side (0 left, 1 right); a build whose boss lacks its own
// construct call builds it plainly.
Enemy* makeBoss(int side)
{
    return WaveBoss::makeByName(WaveBossInfiniChick::BOSS_CLASS, [side](Enemy& boss) {
        if (!WaveBoss::sendByName(WaveBossInfiniChick::BOSS_CONSTRUCT, &boss, [side](Packet& packet) {
                int value = side;
                packet.doInt(value);
            }))
            boss.rpc_local_construct();
    });
}

// The fence's construct call: the two ends, the inset, the three times and
// the scale, as they travel.
void constructFence(Enemy& fence, Enemy* first, Enemy* second)
{
    bool bSent = WaveBoss::sendByName(WaveBossInfiniChick::FENCE_CONSTRUCT, &fence, [&](Packet& packet) {
        QelBase* ends[SIDES] = {first, second};
        packet.doPointer2(ends[0]);
        packet.doPointer2(ends[1]);
        float inset = WaveBossInfiniChick::FENCE_INSET;
        double times[] = {WaveBossInfiniChick::FENCE_ON, WaveBossInfiniChick::FENCE_OFF,
                          WaveBossInfiniChick::FENCE_FIRST_DELAY};
        float scale = WaveBossInfiniChick::FENCE_SCALE;
        packet.doFloat16(inset);
        for (double& time : times)
            packet.doDouble16(time);
        packet.doFloat16(scale);
    });
    if (!bSent)
        fence.rpc_local_construct();
}

}

WaveBossInfiniChick::WaveBossInfiniChick() { titleText = textid::WAVEBOSSINFINICHICK; }

WaveBoss::Look WaveBossInfiniChick::look() const { return {MUSIC_NONE, ZOOMED}; }

void WaveBossInfiniChick::local_showTitle() { WaveBoss::local_showTitle(); }

void WaveBossInfiniChick::local_createWave()
{
    Enemy* bosses[SIDES] = {};
    for (int side = 0; side < SIDES; ++side)
        bosses[side] = makeBoss(side);
    if (!bosses[0] || !bosses[1])
        return;
    makeByName(FENCE_CLASS, [&](Enemy& fence) { constructFence(fence, bosses[0], bosses[1]); });
}

void WaveBossInfiniChick::rpc_local_showTitle() { RpcWaveBossInfiniChickShowTitle::send(this); }
void WaveBossInfiniChick::rpc_local_createWave() { RpcWaveBossInfiniChickCreateWave::send(this); }
