/*
 * Implements the shield ring that is attached to a ship. local_construct sets the owner and the
 * duration, and the server hides its own copy. tick counts remaining down on every role; at zero
 * the server removes the shield, while clients reshape the ring and glow in clientLook.
 * netPostReplicate chooses the owner's ring picture and glow colour once replicated fields have
 * arrived. ringRadius and alphaAt depend only on remaining, which netCopy replicates at 16-bit
 * precision.
 */
#include "player/ShieldSidekick.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "menus/AnimatedSprite.h"
#include "render/Quad.h"
#include "render/RingQuad.h"
#include <cmath>
#include <string>

const RuntimeClassRecord ShieldSidekick::classRecord =
    registeredClassById<ShieldSidekick, Sidekick, gameclassid::SHIELDSIDEKICK>("ShieldSidekick");

// rpc_local_construct sends this call, which runs local_construct.
struct RpcShieldSidekickConstruct
    : RemoteCall<gameclassid::SHIELDSIDEKICK_CONSTRUCT, &ShieldSidekick::local_construct, RPC::RPC_LOCAL> {};

namespace {
constexpr int RING_SEGMENTS = 64;
constexpr int RING_SEGMENTS_LOW = 32;
// How many times the picture goes round the ring.
constexpr float RING_SPREAD = 6.0f;
constexpr int HOLDING_ALPHA = 128;
// The glow turns by 40 degrees.
constexpr float GLOW_TURN = 0.698f;
constexpr double GLOW_FRAMES_PER_SECOND = 4.0;

// 0..1, pulsing about 1.27 times a second while the shield holds.
float pulse(double remaining) { return static_cast<float>(0.5 + 0.5 * std::cos(8.0 * remaining)); }
// BURST_TIME is half a period of pulse: as remaining goes from pi/8 to 0, cos(8 * remaining) goes
// from -1 to 1, so during the burst k climbs steadily from 0 to 1.
bool isBursting(double remaining) { return remaining <= ShieldSidekick::BURST_TIME; }
}

const RuntimeClassRecord* ShieldSidekick::getClass() const { return &classRecord; }

ShieldSidekick::ShieldSidekick()
{
    bDrawUnder = true;
    bShield = true;
    // The segment count is fixed here from the detail level at construction.
    ring = new RingQuad(EffectTools::isHighDetail() ? RING_SEGMENTS : RING_SEGMENTS_LOW);
    if (Quad* picture = EffectTools::findSprite("ringB:0"))
        ring->setImage(picture, RING_SPREAD);
    setSkin(ring);
    // The destructor is defaulted and does not delete ring; it is handed over as the skin with
    // bOwnsSkin set.
    bOwnsSkin = true;
}

ShieldSidekick::~ShieldSidekick() = default;

void ShieldSidekick::local_construct(PlayerInfo* owner, double duration)
{
    setOwner(owner);
    remaining = duration;
    NetRole* role = theRole();
    if (role && role->isServer())
        bDontDraw = true;
}

void ShieldSidekick::netPostReplicate()
{
    Sidekick::netPostReplicate();
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // With no owner, id 0 is used and the picture is looked up as "ringA:0".
    int id = owner ? owner->playerID : 0;
    if (Quad* picture = EffectTools::findSprite("ringA:" + std::to_string(id)))
        ring->setImage(picture, RING_SPREAD);
    color = EffectTools::withAlpha(color, HOLDING_ALPHA);
    // The glow is made at most once and only if its sprite exists, so it can stay null; every
    // later use checks it.
    if (!glow && EffectTools::findSprite("godcorona2:0")) {
        glow = std::make_unique<AnimatedSprite>("godcorona2:0", 0.0f, GLOW_FRAMES_PER_SECOND);
        glow->rotation.z = GLOW_TURN;
    }
    // Only player ids 0 to 3 recolour the glow; any other id leaves its colour unchanged.
    if (glow && owner && owner->playerID >= 0 && owner->playerID <= 3)
        glow->color = owner->playerID2color();
}

float ShieldSidekick::ringRadius(double remaining)
{
    float k = pulse(remaining);
    // While the shield holds, the radius pulses between 50 and 100. During the burst k climbs from
    // 0 to 1, so the radius grows from 50 to 850.
    return isBursting(remaining) ? 50.0f + 800.0f * k : 50.0f + 50.0f * k;
}

int ShieldSidekick::alphaAt(double remaining)
{
    if (!isBursting(remaining))
        return HOLDING_ALPHA;
    // Truncated: 255 at the start of the burst, 127 at half of it and 0 at the end.
    return static_cast<int>(remaining / BURST_TIME * 255.0);
}

void ShieldSidekick::tick(double time, double dt)
{
    Sidekick::tick(time, dt);
    // Clamped so that a large dt cannot make remaining negative.
    remaining = std::max(0.0, remaining - dt);
    NetRole* role = theRole();
    if (role && role->isServer()) {
        if (remaining <= 0.0)
            remove();
        return;
    }
    clientLook(time, dt);
}

void ShieldSidekick::clientLook(double time, double dt)
{
    bool bHigh = EffectTools::isHighDetail();
    if (glow && bHigh)
        glow->tick(time, dt);
    float k = pulse(remaining);
    float outer = ringRadius(remaining);
    // The inner radius is 0 to 25 while the shield holds and 0 to 400 during the burst.
    float inner = isBursting(remaining) ? 400.0f * k : 25.0f * k;
    ring->setRadii(inner, outer);
    int alpha = alphaAt(remaining);
    color = EffectTools::withAlpha(color, alpha);
    if (glow) {
        // The glow stays opaque while the shield holds and fades with the ring during the burst.
        glow->color = EffectTools::withAlpha(glow->color, isBursting(remaining) ? alpha : 255);
        // Scales the glow with the ring: an outer radius of 100 gives scale 1.
        glow->setScale(outer / 100.0f);
    }
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    auto* ship = owner ? static_cast<Renderable*>(owner->ship.get()) : nullptr;
    // Without a ship the radii and colours are still set, but nothing moves.
    if (!ship)
        return;
    setPosition(ship->position.x, ship->position.y, ship->position.z);
    updateVisual();
    if (glow) {
        glow->setPosition(ship->position.x, ship->position.y, ship->position.z);
        glow->updateVisual();
    }
}

void ShieldSidekick::render()
{
    Sidekick::render();
    if (glow && EffectTools::isHighDetail())
        glow->render();
}

// The GameObject part; remaining as a 16-bit float.
void ShieldSidekick::netCopy(Packet* packet)
{
    Sidekick::netCopy(packet);
    packet->doDouble16(remaining);
}

void ShieldSidekick::rpc_local_construct(PlayerInfo* owner, double duration)
{
    RpcShieldSidekickConstruct::send(this, owner, duration);
}
