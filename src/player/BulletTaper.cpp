/*
 * Builds an enemy cone beam from a kind's sound, picture and sizes. Launch hands the anchor,
 * point, heading, rate and fade to AnchoredBeam. netPostReplicate then builds the skin once the
 * play field's diagonal is known. Each tick AnchoredBeam steps the beam first, and if it returns
 * true the tick ends; otherwise the texture scrolls and the taper is reshaped to the current
 * opening.
 */
#include "player/BulletTaper.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RefusedCall.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/QuadGrid.h"
#include "player/AnchoredBeam.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include "render/TaperQuad.h"
#include <cmath>

const RuntimeClassRecord BulletTaper::classRecord = registeredClassById<BulletTaper, Bullet, gameclassid::BULLETTAPER>("BulletTaper");

struct RpcBulletTaperLaunch : RemoteCall<gameclassid::BULLETTAPER_LAUNCH, &BulletTaper::local_launch, RPC::RPC_LOCAL> {};

namespace {
constexpr int GRID_COLUMNS_HIGH = 32;
constexpr int GRID_ROWS_HIGH = 4;
constexpr int GRID_COLUMNS_LOW = 8;
constexpr int GRID_ROWS_LOW = 2;
constexpr int STRIP_SEGMENTS_HIGH = 16;
constexpr int STRIP_SEGMENTS_LOW = 8;
// The width of the beam at both ends until it is first reshaped.
constexpr float REST_WIDTH = 8.0f;
constexpr int LEFT_MIDDLE = 4;
constexpr float SCROLL_WRAP = 256.0f;
}

const RuntimeClassRecord* BulletTaper::getClass() const { return &classRecord; }

BulletTaper::BulletTaper()
{
    bDiesOnImpact = false;
    bCountsAsShot = false;
}

BulletTaper::~BulletTaper() = default;

void BulletTaper::setKind(const Kind& kind)
{
    loopSound = dynamic_cast<Sound*>(qel->pResourceManager->find(kind.loopSound, false));
    classprop_pRefQuad = EffectTools::findSprite(kind.refQuad);
    startWidth = kind.startWidth;
    scrollSpeed = kind.scrollSpeed;
    loopFrequency = kind.loopFrequency;
    taperScale = kind.taperScale;
    // bGridSkin is a float flag; any non-zero value picks the QuadGrid skin in netPostReplicate,
    // so every kind set here draws as a grid.
    bGridSkin = 1.0f;
}

void BulletTaper::local_launch(GameObject* newAnchor, Vector3 at, float newHeading, float newSpread, float newRate,
                               float newFade)
{
    spread = newSpread;
    // spread is kept here. The rest of the launch state goes through AnchoredBeam along with this
    // kind's taperScale and loopFrequency.
    AnchoredBeam::launch(*this, newAnchor, at, newHeading, taperScale, newRate, newFade, loopFrequency);
}

void BulletTaper::netPostReplicate()
{
    Bullet::netPostReplicate();
    if (GameController* gc = GameController::current()) {
        FloatRect field = gc->getPlayfieldRect();
        // The beam length is the play field's diagonal; a 640 by 480 field gives 800.
        beamLength = std::hypot(field.x1 - field.x0, field.y0 - field.y1);
    }
    // Only the kinds of beam have a picture; the plain class has nothing to draw.
    if (!classprop_pRefQuad) {
        refuseCall("BulletTaper::netPostReplicate", "%s %d has no picture", getClass()->name, objectUID);
        return;
    }
    bool bHigh = EffectTools::isHighDetail();
    Skin* skin = nullptr;
    // Both skin pointers are cleared before one is rebuilt, so reshape draws through only the new
    // one.
    grid = nullptr;
    strip = nullptr;
    if (bGridSkin != 0.0f) {
        grid = new QuadGrid(bHigh ? GRID_COLUMNS_HIGH : GRID_COLUMNS_LOW, bHigh ? GRID_ROWS_HIGH : GRID_ROWS_LOW);
        grid->buildFrom(classprop_pRefQuad);
        grid->bMapByPosition = true;
        grid->shapeTaper(beamLength / taperScale, REST_WIDTH, REST_WIDTH);
        skin = grid;
    } else {
        strip = new TaperQuad(bHigh ? STRIP_SEGMENTS_HIGH : STRIP_SEGMENTS_LOW);
        strip->copyImage(classprop_pRefQuad);
        strip->bMapByPosition = true;
        strip->setShape(beamLength / taperScale, REST_WIDTH, REST_WIDTH);
        skin = strip;
    }
    skin->setAlignment(LEFT_MIDDLE);
    AnchoredBeam::wearSkin(*this, skin);
}

CollisionVolume* BulletTaper::findTarget(QelBase* list) const
{
    const float apex[3] = {position.x, position.y, position.z};
    float opening = currentSpread();
    // The test uses the current opening, so a beam fading in or out checks a narrower cone.
    return findFirstHittable(list,
                             [&](const CollisionVolume& volume) { return volume.isInsideCone(apex, heading, opening, true); });
}

// Example: an opening of 0.1 radians over length 800 with startWidth 10 gives about 0.0998 times
// 800 plus 10, near 89.9.
float BulletTaper::endWidth(float opening) const { return std::sin(opening) * beamLength + startWidth; }

void BulletTaper::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    if (AnchoredBeam::step(*this, dt))
        return;
    // fmod keeps the offset below the 256 wrap, so it never grows without bound; 250 plus 10
    // becomes 4.
    textureOffset = std::fmod(textureOffset + scrollSpeed * static_cast<float>(dt), SCROLL_WRAP);
    reshape();
}

// The picture scrolls by the offset in texels; the far end opens with the cone.
void BulletTaper::reshape()
{
    // All three sizes are divided by taperScale, matching the length used when the skin was built.
    float length = beamLength / taperScale;
    float start = startWidth / taperScale;
    float end = endWidth(currentSpread()) / taperScale;
    // If neither skin was built, as when netPostReplicate refused a class without a picture,
    // reshaping does nothing.
    if (grid) {
        grid->mapOrigin.x = textureOffset;
        grid->shapeTaper(length, start, end);
    } else if (strip) {
        strip->mapOrigin.x = textureOffset;
        strip->setShape(length, start, end);
    }
}

// The game object, then spread, progress, rate and fade as 16-bit floats.
void BulletTaper::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(spread);
    packet->doFloat16(life.progress);
    packet->doDouble16(life.rate);
    packet->doDouble16(life.fade);
}

void BulletTaper::rpc_local_launch(GameObject* newAnchor, const Vector3& at, float newHeading, float newSpread,
                                   float newRate, float newFade)
{
    RpcBulletTaperLaunch::send(this, newAnchor, at, newHeading, newSpread, newRate, newFade);
}
