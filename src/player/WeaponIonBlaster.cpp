#include "player/WeaponIonBlaster.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/BulletIon.h"
#include "player/BulletIon2.h"
#include <numbers>
#include <vector>

const RuntimeClassRecord WeaponIonBlaster::classRecord =
    registeredClassById<WeaponIonBlaster, Weapon, gameclassid::WEAPONIONBLASTER>("WeaponIonBlaster");

struct RpcWeaponIonBlasterFire
    : RemoteCall<gameclassid::WEAPONIONBLASTER_FIRE, &Weapon::fireAt<WeaponIonBlaster>, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Kind 1 is the light bolt, 2 the heavy one; by volley row (see volleyRow).
const std::vector<Weapon::VolleyShot> VOLLEYS[] = {
    {{1, 0, 0, 0, false}},                                                                   // 0
    {{1, 0, 7, 0, true}},                                                                    // 1
    {{1, 0, 0, 0, false}, {1, -5, 10, 0, true}},                                             // 2
    {{1, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}},                                       // 3
    {{2, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}},                                       // 4
    {{1, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},          // 5
    {{2, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},          // 6
    {{1, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},          // 7
    {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},          // 8
    {{1, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true}},          // 9
    {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true}},          // 10 to 19
    {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true},
     {2, -10, 20, 3 * PI / 32, true}},                                                       // 20 and above
};

Bullet* makeBolt(int kind)
{
    if (kind == 2)
        return new BulletIon2;
    return new BulletIon;
}

void launchBolt(Bullet* bolt, PlayerInfo* owner, float x, float y, float z, float angle)
{
    static_cast<BulletIon*>(bolt)->rpc_local_launch(owner, x, y, z, angle);
}

}

const RuntimeClassRecord* WeaponIonBlaster::getClass() const { return &classRecord; }

WeaponIonBlaster::WeaponIonBlaster()
{
    weaponType = 0;
    repeatInterval = 0.25;
    energyCost = 0.125f;
}

void WeaponIonBlaster::local_fire(float x, float y, float z, float angle)
{
    int row = volleyRow(powerLevel);
    if (row >= 0)
        fireVolley(VOLLEYS[row], Vector3{x, y, z}, angle, makeBolt, launchBolt);
    recoil(-16.0f, 4.0f);
    playFireSound("defaultWeaponSound", x, y, z);
}
