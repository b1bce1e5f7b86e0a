/*
 * Declares static drawing entry points, each of which takes a SpriteSheet by non-const reference
 * and returns nothing. The class has no fields and is never instantiated here, so the class itself
 * keeps no state between calls. Whatever one call leaves behind for another can only be carried by
 * the sheet the caller passes in. Any order between the calls is therefore up to the caller.
 */
#pragma once
#include "SpriteSheet.h"

// The players' ships and satellites, every bullet and beam. Everything that
// flies along a heading is drawn nose to the right (heading 0).
class WeaponArt {
public:
    // Like every declaration below, it returns void, so its only visible result is a change to the
    // sheet it is given. The caller must keep that sheet alive for the whole call.
    static void shipClassic(SpriteSheet& s);
    static void fryingPan(SpriteSheet& s);
    static void shipRovuzid(SpriteSheet& s);
    static void ship360(SpriteSheet& s);
    static void shipRovuzid360(SpriteSheet& s);
    static void exhaustFlame(SpriteSheet& s);
    static void bulletIon(SpriteSheet& s);
    static void bulletNeutron(SpriteSheet& s);
    static void bulletGatling(SpriteSheet& s);
    static void bulletMachineGun(SpriteSheet& s);
    static void bulletDroppings(SpriteSheet& s);
    static void bulletBolt1(SpriteSheet& s);
    static void bulletBolt2(SpriteSheet& s);
    static void bulletBolt3(SpriteSheet& s);
    static void bulletBolt4(SpriteSheet& s);
    static void bulletSwarm(SpriteSheet& s);
    static void bulletFluGlop(SpriteSheet& s);
    static void lightning(SpriteSheet& s);
    static void plasmaSmooth(SpriteSheet& s);
    static void plasmaNoise(SpriteSheet& s);
    static void electroBeam(SpriteSheet& s);
    static void crazyBeam(SpriteSheet& s);
    static void laser(SpriteSheet& s);
    static void bulletFork(SpriteSheet& s);
    static void satelliteMicrogun(SpriteSheet& s);
    static void ammoGauge(SpriteSheet& s);
    static void muzzleFlash(SpriteSheet& s);
    static void microgunBullet(SpriteSheet& s);
    static void satelliteFlamethrower(SpriteSheet& s);
    static void fuelGauge(SpriteSheet& s);
    static void satelliteFlugun(SpriteSheet& s);
    static void glopGauge(SpriteSheet& s);
    static void satelliteRocket(SpriteSheet& s);
    static void thickLaserRed(SpriteSheet& s);
    static void taperBeamGold(SpriteSheet& s);
    static void taperBeamRings(SpriteSheet& s);
    static void taperBeamBlue(SpriteSheet& s);
    static void superMissile(SpriteSheet& s);
};
