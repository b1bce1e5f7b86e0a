/*
 * Implements the plain tentacle link: construction adds one sphere at the joint behind it, and
 * replication picks the mirrored or normal frame of the tentacle skin from the segment's side. The
 * construct remote call runs local_construct through a free adapter.
 */
#include "bosses/CrabSegmentTentacle.h"
#include "enemies/EnemyLooks.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"

const RuntimeClassRecord CrabSegmentTentacle::classRecord =
    registeredClassById<CrabSegmentTentacle, CrabSegment, gameclassid::CRABSEGMENTTENTACLE>("CrabSegmentTentacle");
const RuntimeClassRecord* CrabSegmentTentacle::getClass() const { return &classRecord; }

namespace {
void constructInPlace(CrabSegmentTentacle& segment, Vector3 at, float scale, float size, bool bMirrored)
{
    segment.local_construct(at, scale, size, bMirrored);
}
}

struct RpcCrabSegmentTentacleConstruct
    : RemoteCall<gameclassid::CRABSEGMENTTENTACLE_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};

CrabSegmentTentacle::CrabSegmentTentacle() = default;

CrabSegmentTentacle::~CrabSegmentTentacle() = default;

void CrabSegmentTentacle::local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    CrabSegment::local_construct(at, newScale, newSize, bNewMirrored);
    // Unlike the prong and the claw, this radius is not multiplied by size; only addSphere's own
    // scaling applies.
    addSphere(SPHERE_X, SPHERE_Y, SPHERE_RADIUS);
}

void CrabSegmentTentacle::netPostReplicate()
{
    Enemy::netPostReplicate();
    // bMirrored must be set by construction before this runs, or the right-hand frame is shown.
    if (Skin* skin = EnemyLooks::frame(SKIN, bMirrored ? MIRRORED_FRAME : FRAME))
        setSkin(skin);
    updateVisual();
}

void CrabSegmentTentacle::rpc_local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    RpcCrabSegmentTentacleConstruct::send(this, at, newScale, newSize, bNewMirrored);
}
