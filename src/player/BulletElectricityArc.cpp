/*
 * Implements the shared electric arc. Subclasses call setKind in their constructor to pick sound,
 * sprite and sizes. A launch goes through the RPC into AnchoredBeam::launch, and after replication
 * each client builds an ElectricityArcSkin from those kind values. Each tick, AnchoredBeam::step
 * runs first; only when it returns false and a skin exists does the arc scroll its texture and set
 * its width from the life's strength. findTarget gives the server the first hittable volume along
 * the beam.
 */
#include "player/BulletElectricityArc.h"
#include "effects/EffectTools.h"
#include "effects/ElectricityArcSkin.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RefusedCall.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "player/AnchoredBeam.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <cmath>

const RuntimeClassRecord BulletElectricityArc::classRecord =
    registeredClassById<BulletElectricityArc, Bullet, gameclassid::BULLETELECTRICITYARC>("BulletElectricityArc");

struct RpcBulletElectricityArcLaunch
    : RemoteCall<gameclassid::BULLETELECTRICITYARC_LAUNCH, &BulletElectricityArc::local_launch, RPC::RPC_LOCAL> {};

namespace {
// Knot counts for the wave skin at High and at lower detail.
constexpr int KNOTS_HIGH = 16;
constexpr int KNOTS_LOW = 8;
constexpr int LEFT_MIDDLE = 4;
constexpr float IMAGE_LENGTH = 256.0f;
}

const RuntimeClassRecord* BulletElectricityArc::getClass() const { return &classRecord; }

BulletElectricityArc::BulletElectricityArc()
{
    // The arc keeps hitting through its life instead of vanishing at the first impact, and it does
    // not count as a shot.
    bDiesOnImpact = false;
    bCountsAsShot = false;
}

BulletElectricityArc::~BulletElectricityArc() = default;

void BulletElectricityArc::setKind(const Kind& kind)
{
    // dynamic_cast yields null when the resource is missing or is not a Sound.
    loopSound = dynamic_cast<Sound*>(qel->pResourceManager->find(kind.loopSound, false));
    classprop_pRefQuad = EffectTools::findSprite(kind.refQuad);
    taper = kind.taper;
    scrollSpeed = kind.scrollSpeed;
    length = kind.length;
    widthScale = kind.widthScale;
    arcScale = kind.arcScale;
}

void BulletElectricityArc::aim(float angle)
{
    setHeading(angle);
    rotation.z = angle;
    updateVisual();
}

void BulletElectricityArc::local_launch(GameObject* newAnchor, Vector3 at, float newHeading, float newRate,
                                        float newFade)
{
    // The kind's arcScale is passed along with the launch rate and fade.
    AnchoredBeam::launch(*this, newAnchor, at, newHeading, arcScale, newRate, newFade, 1.0f);
}

void BulletElectricityArc::netPostReplicate()
{
    Bullet::netPostReplicate();
    // Only the kinds of arc have a picture; the plain class has nothing to draw.
    if (!classprop_pRefQuad) {
        refuseCall("BulletElectricityArc::netPostReplicate", "%s %d has no picture", getClass()->name, objectUID);
        return;
    }
    // The knot count follows the detail setting at the moment of replication.
    auto* skin = new ElectricityArcSkin(ElectricityArcSkin::MODE_WAVE,
                                        EffectTools::isHighDetail() ? KNOTS_HIGH : KNOTS_LOW);
    skin->setRefQuad(classprop_pRefQuad);
    // With Beam2b's kind (length 2400, arcScale 3) this is setLength(800, 256/2400 ≈ 0.107, 0).
    skin->setLength(length / arcScale, IMAGE_LENGTH / length, 0.0f);
    skin->profileMix = taper;
    skin->widthFactor = widthScale;
    skin->setAlignment(LEFT_MIDDLE);
    // Kept so tick can scroll and re-width the skin; it stays null on the pictureless path.
    arc = skin;
    AnchoredBeam::wearSkin(*this, skin);
}

CollisionVolume* BulletElectricityArc::findTarget(QelBase* list) const
{
    const float origin[3] = {position.x, position.y, position.z};
    return findFirstHittable(list, [&](const CollisionVolume& volume) {
        // A zero-width beam from the arc's position along its heading for its full length.
        return volume.intersectBeam(origin, heading, length, 0.0f, true, nullptr, nullptr);
    });
}

void BulletElectricityArc::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    // Visual work is skipped when the step returns true or when no skin was built.
    if (AnchoredBeam::step(*this, dt) || !arc)
        return;
    // fmod keeps the shift within one texture repeat: scrollSpeed 4 at time 1.3 gives 5.2,
    // remainder 0.2, shift -0.2.
    arc->textureShift = -static_cast<float>(std::fmod(scrollSpeed * time, 1.0));
    // The width tracks the life's strength, so the arc thins as it fades in and out.
    arc->widthFactor = widthScale * life.strength();
    arc->tick(time, dt);
}

// The game object, then progress, rate and fade as 16-bit floats.
void BulletElectricityArc::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(life.progress);
    // Rate and fade go as 16-bit doubles after progress; reading and writing must keep this order.
    packet->doDouble16(life.rate);
    packet->doDouble16(life.fade);
}

void BulletElectricityArc::rpc_local_launch(GameObject* newAnchor, const Vector3& at, float newHeading, float newRate,
                                            float newFade)
{
    RpcBulletElectricityArcLaunch::send(this, newAnchor, at, newHeading, newRate, newFade);
}
