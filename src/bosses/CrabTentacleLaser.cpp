/*
 * Registers the laser tentacle class and its construct call, then builds the tentacle: the base
 * class lays down the chain and one electric segment is added after it as the tip. getLaserSegment
 * finds that tip again by casting the tentacle's last link, so the prong has to stay the final
 * link added.
 */
#include "bosses/CrabTentacleLaser.h"
#include "bosses/CrabSegmentElectric.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"

const RuntimeClassRecord CrabTentacleLaser::classRecord =
    registeredClassById<CrabTentacleLaser, CrabTentacle, gameclassid::CRABTENTACLELASER>("CrabTentacleLaser");
const RuntimeClassRecord* CrabTentacleLaser::getClass() const { return &classRecord; }

namespace {
void constructInPlace(CrabTentacleLaser& tentacle, Vector3 at, float angle, int chain)
{
    tentacle.local_construct(at, angle, chain);
}
}

struct RpcCrabTentacleLaserConstruct
    : RemoteCall<gameclassid::CRABTENTACLELASER_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};

CrabTentacleLaser::CrabTentacleLaser() = default;

CrabTentacleLaser::~CrabTentacleLaser() = default;

void CrabTentacleLaser::local_construct(Vector3 at, float angle, int chain)
{
    CrabTentacle::local_construct(at, angle, chain);
    // A chain value of 3 picks the smaller LONG_TIP_SIZE (0.5625); any other value gets the 0.75
    // tip.
    addLink<CrabSegmentElectric>(Vector3{LINK_SPACING, 0.0f, 0.0f}, 1.0f, chain == 3 ? LONG_TIP_SIZE : TIP_SIZE);
}

CrabSegmentElectric* CrabTentacleLaser::getLaserSegment() const
{
    return dynamic_cast<CrabSegmentElectric*>(tip("CrabTentacleLaser::getLaserSegment"));
}

void CrabTentacleLaser::rpc_local_construct(Vector3 at, float angle, int chain)
{
    RpcCrabTentacleLaserConstruct::send(this, at, angle, chain);
}
