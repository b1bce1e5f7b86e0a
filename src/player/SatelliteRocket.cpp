/*
 * Implements the rocket satellite: the constructor sets the armed satellite's timings and fills
 * the rack, local_fire launches one rocket and empties the reload value, and on clients tick
 * advances that value and places the rack from it. The reload value is the state these steps
 * share: local_fire sets it to 0 and aims it at 1, and placeRack turns it into a position, size
 * and colour for each rack rocket. render then draws only the rockets that isRocketShown keeps for
 * the shots left.
 */
#include "player/SatelliteRocket.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "menus/Interpolation.h"
#include "player/BulletRocket.h"
#include "render/Quad.h"

const RuntimeClassRecord SatelliteRocket::classRecord =
    registeredClassById<SatelliteRocket, SatelliteArmed, gameclassid::SATELLITEROCKET>("SatelliteRocket");

// Binds this class's fire call id to the armed satellite's fireAt, instantiated for this class.
struct RpcSatelliteRocketFire
    : RemoteCall<gameclassid::SATELLITEROCKET_FIRE, &SatelliteArmed::fireAt<SatelliteRocket>, RPC::RPC_LOCAL> {};

namespace {
constexpr float ROCKET_SPEED = 100.0f;

// One rocket of the rack: where it sits, how large and in which colour from
// an empty rack (e = 0) to a loaded one (e = 1), and the fewest remaining
// shots that still show it.
struct RackPlace {
    Vector3 from;
    Vector3 to;
    float scaleFrom;
    float scaleTo;
    UColor colourFrom;
    UColor colourTo;
    int shownFrom;
};
// Each place's end point is the next place's start point, so while the rack reloads each rocket
// slides into the slot ahead of it. Place 0 starts at scale 0 with a zero alpha byte, so the back
// rocket grows in from nothing. With shownFrom 3, 2 and 1 and two shots left, rockets 1 and 2 are
// shown.
constexpr RackPlace RACK_PLACES[SatelliteRocket::RACK] = {
    {{-15.0f, 10.0f, 0.0f}, {-10.0f, 10.0f, 0.0f}, 0.0f, 0.5f, 0x00808080, 0xFF808080, 3},
    {{-10.0f, 10.0f, 0.0f}, {-5.0f, -10.0f, 0.0f}, 0.5f, 0.75f, 0xFF808080, 0xFFCCCCCC, 2},
    {{-5.0f, -10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.75f, 1.0f, 0xFFCCCCCC, 0xFFFFFFFF, 1},
};

UColor blend(UColor a, UColor b, float t)
{
    UColor out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float x = static_cast<float>((a >> shift) & 0xFF);
        float y = static_cast<float>((b >> shift) & 0xFF);
        out |= static_cast<UColor>(x + (y - x) * t + 0.5f) << shift;
    }
    return out;
}
}

const RuntimeClassRecord* SatelliteRocket::getClass() const { return &classRecord; }

// Reload starts at 1, so placeRack shows the loaded layout from the first client tick.
SatelliteRocket::SatelliteRocket() : reload(0, RELOAD_SPEED, true, false)
{
    satelliteType = TYPE_ROCKET;
    warmUpTime = 0.0;
    firstShotDelay = 3.0;
    repeatInterval = 999.0;
    ammo = RACK;
    reload.setValue(1.0f);
    for (Renderable& rocket : rockets)
        rocket.setSkin(EffectTools::findSprite("satelliteRocket:0"));
}

void SatelliteRocket::local_fire(float x, float y, float z, float angle)
{
    SatelliteArmed::local_fire(x, y, z, angle);
    shoot(new BulletRocket, [&](BulletRocket* rocket, PlayerInfo* owner) {
        rocket->rpc_local_launch(owner, x, y, z, angle, ROCKET_SPEED);
    });
    playSound("satelliteRocketFire", 0.0f, 0.0f);
    // The rack snaps back to its empty layout and then slides toward loaded at RELOAD_SPEED.
    reload.setValue(0.0f);
    reload.setTarget(1.0f, RELOAD_SPEED);
}

bool SatelliteRocket::isRocketShown(int i) const { return remainingShots() >= RACK_PLACES[i].shownFrom; }

void SatelliteRocket::tick(double time, double dt)
{
    SatelliteArmed::tick(time, dt);
    NetRole* role = theRole();
    // Only the client draws the rack, so the server skips the reload and the placement.
    if (!role || role->isServer())
        return;
    reload.tick(time, dt);
    placeRack();
}

void SatelliteRocket::placeRack()
{
    // e stays 0 while reload is at most 0.5, then rises to 1 as reload goes from 0.5 to 1; a
    // reload of 0.75 gives e = 0.5, halfway between each place's ends.
    float e = remapClamped(0.0f, 1.0f, 0.5f, 1.0f, reload.value);
    for (int i = 0; i < RACK; ++i) {
        const RackPlace& place = RACK_PLACES[i];
        Vector3 local = place.from + (place.to - place.from) * e;
        Vector3 at;
        // The offset is in the satellite's frame, and the rack rockets take the satellite's
        // rotation.
        local2world(at, local);
        Renderable& rocket = rockets[i];
        rocket.setTransform(nullptr, &at, &rotation, nullptr);
        float s = place.scaleFrom + (place.scaleTo - place.scaleFrom) * e;
        rocket.setScaleXYZ(s, s, 1.0f);
        rocket.color = blend(place.colourFrom, place.colourTo, e);
        rocket.updateVisual();
    }
}

void SatelliteRocket::render()
{
    SatelliteArmed::render();
    for (int i = 0; i < RACK; ++i)
        if (isRocketShown(i))
            rockets[i].render();
}
