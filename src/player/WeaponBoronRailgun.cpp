/*
 * Runs the starting rail gun. Its power level sets the repeat interval and energy cost. Each local
 * fire call builds a StreakVolley from shotCounter, picks the barrels for the level, applies
 * recoil and advances the counter. After that, on a client only, it plays a pitched sound and adds
 * a muzzle flare. netCopy sends shotCounter with the Weapon part.
 */
#include "player/WeaponBoronRailgun.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "engine/ClientScope.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "menus/Interpolation.h"
#include "player/BulletMachineGun1.h"
#include "player/BulletMachineGun2.h"
#include "player/BulletMachineGun3.h"
#include "player/StreakVolley.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <algorithm>

const RuntimeClassRecord WeaponBoronRailgun::classRecord =
    registeredClassById<WeaponBoronRailgun, Weapon, gameclassid::WEAPONBORONRAILGUN>("WeaponBoronRailgun");

struct RpcWeaponBoronRailgunFire
    : RemoteCall<gameclassid::WEAPONBORONRAILGUN_FIRE, &Weapon::fireAt<WeaponBoronRailgun>, RPC::RPC_LOCAL> {};
struct RpcWeaponBoronRailgunSetPowerLevel
    : RemoteCall<gameclassid::WEAPONBORONRAILGUN_SETPOWERLEVEL, &WeaponBoronRailgun::local_setPowerLevel,
                 RPC::RPC_LOCAL> {};

namespace {

// From level 3 on four barrels fire, turning heavier one barrel a level; from
// this level on all four fire the heaviest streak.
constexpr int ALL_HEAVIEST_LEVEL = 11;
constexpr int EXTRA_CENTRE_LEVEL = 20;
// The level at which interval and cost stop improving.
constexpr float TOP_LEVEL = 10.0f;
constexpr UColor MUZZLE_COLOUR = 0xFFFFFFFF;
constexpr double MUZZLE_RATE = 12.0;
constexpr float MUZZLE_AHEAD = 10.0f;

}

const RuntimeClassRecord* WeaponBoronRailgun::getClass() const { return &classRecord; }

WeaponBoronRailgun::WeaponBoronRailgun()
{
    weaponType = 7;
    repeatInterval = 0.145;
    energyCost = 0.07f;
}

void WeaponBoronRailgun::local_setPowerLevel(int level)
{
    Weapon::local_setPowerLevel(level);
    float lvl = static_cast<float>(powerLevel);
    // Level 0 maps to 0.145 and TOP_LEVEL to 0.095, held at that value beyond; level 5 gives 0.12.
    // The cost runs the same way from 0.07 to 0.05, so level 5 costs 0.06.
    repeatInterval = remapClamped(0.145f, 0.095f, 0.0f, TOP_LEVEL, lvl);
    energyCost = remapClamped(0.07f, 0.05f, 0.0f, TOP_LEVEL, lvl);
}

void WeaponBoronRailgun::local_fire(float x, float y, float z, float angle)
{
    const Vector3 from{x, y, z};
    StreakVolley volley(*this, shotCounter, from, angle, STREAK_SPEED,
                        makeOfKind<BulletFast, BulletMachineGun1, BulletMachineGun2, BulletMachineGun3>);
    float w = volley.width;
    int level = powerLevel;
    // Level 0 fires one centre streak and level 1 a pair at ±width. Level 2 adds two streaks 15
    // units back at ±(width + 8). A negative level fires nothing but still recoils and sounds.
    if (level == 0) {
        volley.streak(1, 15.0f, 0.0f);
    } else if (level == 1) {
        volley.streak(1, 10.0f, w);
        volley.streak(1, 10.0f, -w);
    } else if (level == 2) {
        volley.streak(1, 15.0f, 0.0f);
        volley.streak(1, -15.0f, w + 8.0f);
        volley.streak(1, -15.0f, -(w + 8.0f));
    } else if (level >= StreakVolley::FIRST_FOUR_BARREL_LEVEL) {
        // From level 20 a kind-3 centre streak is added before the four barrels fire.
        if (level >= EXTRA_CENTRE_LEVEL)
            volley.streak(3, 15.0f, 0.0f);
        volley.fourBarrels(level, ALL_HEAVIEST_LEVEL);
    }
    recoil(-8.0f, 4.0f);
    // The counter advances after the streaks, so this volley used the value it had before the
    // increment.
    ++shotCounter;
    // Everything below is presentation. Without an active client scope the method stops here,
    // after the shot has been made.
    ClientScope client;
    if (!client.isActive())
        return;
    GameController* gc = GameController::current();
    bool bAlternative = gc && gc->unlocks[GameController::UNLOCKABLEROVUZIDSPACESHIP];
    // Power is level / 10 clamped to [0, 1]. At level 4 it is 0.4, which gives pitch -0.05
    // normally and 0.2 with the alternative unlock.
    float power = std::clamp(static_cast<float>(powerLevel) / TOP_LEVEL, 0.0f, 1.0f);
    float pitch = bAlternative ? 0.5f * power : -0.25f + 0.5f * power;
    const char* sound = bAlternative ? "bulletRovUzidSound" : "machinegunSound";
    clientPlaySoundAt(qel->pResourceManager->findLoadedAs<Sound>(sound), x, y, z, pitch, pitch);
    // The flare sits MUZZLE_AHEAD units out along the firing angle. If the sprite is not found, no
    // flare is added.
    Vector3 muzzle = from + Vector3{MUZZLE_AHEAD, 0.0f, 0.0f}.rotate(angle);
    if (Quad* flare = EffectTools::findSprite("flareMy:0"))
        addMuzzleEffect(new FadingFlare(flare, muzzle.x, muzzle.y, muzzle.z, MUZZLE_COLOUR,
                                        bAlternative ? 2.0f : 1.0f, MUZZLE_RATE));
}

// The Weapon part; shotCounter as a compact signed integer.
void WeaponBoronRailgun::netCopy(Packet* packet) { netCopyWithCounter(packet, shotCounter); }
