/*
 * Runs the chaingun. Each local fire call builds a StreakVolley from shotCounter and uses its
 * alternation and sweep phases to place streaks for the power level. It then applies recoil and
 * advances the counter. After that, on a client only, it plays a pitched sound and adds a flare.
 * netCopy sends shotCounter with the Weapon part.
 */
#include "player/WeaponVulcanChaingun.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "game/GameClassIds.h"
#include "player/BulletGatling.h"
#include "player/BulletGatling2.h"
#include "player/BulletGatling3.h"
#include "player/StreakVolley.h"
#include "render/Flare.h"
#include "render/Sound.h"
#include <algorithm>

const RuntimeClassRecord WeaponVulcanChaingun::classRecord =
    registeredClassById<WeaponVulcanChaingun, Weapon, gameclassid::WEAPONVULCANCHAINGUN>("WeaponVulcanChaingun");

struct RpcWeaponVulcanChaingunFire
    : RemoteCall<gameclassid::WEAPONVULCANCHAINGUN_FIRE, &Weapon::fireAt<WeaponVulcanChaingun>, RPC::RPC_LOCAL> {};

namespace {

// From level 3 on four barrels fire, turning heavier one barrel a level; the
// last two turn heaviest together, and from this level on all four fire the
// heaviest streak.
constexpr int ALL_HEAVIEST_LEVEL = 10;
constexpr int EXTRA_CENTRE_LEVEL = 20;
constexpr UColor MUZZLE_COLOUR = 0xFF0080FF;

}

const RuntimeClassRecord* WeaponVulcanChaingun::getClass() const { return &classRecord; }

WeaponVulcanChaingun::WeaponVulcanChaingun()
{
    weaponType = 3;
    repeatInterval = 0.095;
    energyCost = 0.05f;
}

void WeaponVulcanChaingun::local_fire(float x, float y, float z, float angle)
{
    StreakVolley volley(*this, shotCounter, Vector3{x, y, z}, angle, STREAK_SPEED,
                        makeOfKind<BulletFast, BulletGatling, BulletGatling2, BulletGatling3>);
    float w = volley.width;
    // alt and sweep come from the volley's phases, which are taken from shotCounter.
    float alt = static_cast<float>(volley.alt);
    float sweep = static_cast<float>(volley.sweep);
    int level = powerLevel;
    if (level == 0) {
        // Level 0 fires a single streak whose side moves by 10 units as alt changes.
        volley.streak(1, 10.0f, -10.0f * alt);
    } else if (level == 1 || level == 2) {
        // Level 2 adds a centre streak that shifts 2 units for each step of sweep, in front of the
        // level-1 pair at ±width.
        if (level == 2)
            volley.streak(1, 10.0f, -2.0f * sweep);
        volley.streak(1, 10.0f, w);
        volley.streak(1, 10.0f, -w);
    } else if (level >= StreakVolley::FIRST_FOUR_BARREL_LEVEL) {
        volley.fourBarrels(level, ALL_HEAVIEST_LEVEL);
        // At level 20 the extra kind-3 streak is added after the four barrels have fired.
        if (level >= EXTRA_CENTRE_LEVEL)
            volley.streak(3, 10.0f, -2.0f * sweep);
    }
    recoil(-8.0f, 4.0f);
    // The counter advances after the streaks, so the next volley gets the next phase.
    ++shotCounter;
    ClientScope client;
    if (!client.isActive())
        return;
    // Pitch rises from 0 at level 0 to 0.5 at level 5 and stays there; level 2 gives 0.2.
    float pitch = 0.5f * std::clamp(static_cast<float>(powerLevel) / 5.0f, 0.0f, 1.0f);
    clientPlaySoundAt(qel->pResourceManager->findLoadedAs<Sound>("gatlingSound"), x, y, z, pitch, pitch);
    // The flare is placed at the firing point itself and is only added when the small flare sprite
    // is found.
    if (EffectTools::findSprite("flareSmall:0"))
        addMuzzleEffect(new Flare(x, y, z, MUZZLE_COLOUR, 2.0f, 12.0, 0));
}

// The Weapon part; shotCounter as a compact signed integer.
void WeaponVulcanChaingun::netCopy(Packet* packet) { netCopyWithCounter(packet, shotCounter); }
