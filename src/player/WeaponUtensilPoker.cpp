#include "player/WeaponUtensilPoker.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/BulletFork.h"
#include "player/BulletFork2.h"
#include <numbers>
#include <vector>

const RuntimeClassRecord WeaponUtensilPoker::classRecord =
    registeredClassById<WeaponUtensilPoker, Weapon, gameclassid::WEAPONUTENSILPOKER>("WeaponUtensilPoker");

struct RpcWeaponUtensilPokerFire
    : RemoteCall<gameclassid::WEAPONUTENSILPOKER_FIRE, &Weapon::fireAt<WeaponUtensilPoker>, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Kind 1 is the light fork, 2 the heavy one; by volley row (see volleyRow).
// The angles are those of a half-open volley: a pair's angle scales with the
// opening (0, 1, 2, 1), the single fork of level 0 sweeps right, centre, left,
// centre.
const std::vector<Weapon::VolleyShot> VOLLEYS[] = {
    {{1, 0, 0, PI / 64, false}},                                                               // 0
    {{1, 0, 7, PI / 64, true}},                                                                // 1
    {{1, 0, 0, 0, false}, {1, -5, 10, PI / 64, true}},                                         // 2
    {{1, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}},                                         // 3
    {{2, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}},                                         // 4
    {{1, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},            // 5
    {{2, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},            // 6
    {{1, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},            // 7
    {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}},            // 8
    {{1, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true}},            // 9
    {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true}},            // 10 to 19
    {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true},
     {1, -15, 30, 3 * PI / 32, true}},                                                         // 20 and above
};

Bullet* makeFork(int kind)
{
    if (kind == 2)
        return new BulletFork2;
    return new BulletFork;
}

void launchFork(Bullet* fork, PlayerInfo* owner, float x, float y, float z, float angle)
{
    static_cast<BulletFork*>(fork)->rpc_local_launch(owner, x, y, z, angle);
}

}

const RuntimeClassRecord* WeaponUtensilPoker::getClass() const { return &classRecord; }

WeaponUtensilPoker::WeaponUtensilPoker()
{
    weaponType = 6;
    repeatInterval = 0.3;
    energyCost = 0.125f;
}

void WeaponUtensilPoker::local_fire(float x, float y, float z, float angle)
{
    int alt = 0, sweep = 0;
    barrelPhases(shotCounter, alt, sweep);
    int row = volleyRow(powerLevel);
    if (row >= 0)
        fireVolley(VOLLEYS[row], Vector3{x, y, z}, angle, makeFork, launchFork, static_cast<float>(sweep),
                   static_cast<float>(sweep + 1));
    recoil(-16.0f, 4.0f);
    ++shotCounter;
    playFireSound("forkWeaponSound", x, y, z);
}

// The Weapon part; shotCounter as a compact signed integer.
void WeaponUtensilPoker::netCopy(Packet* packet)
{
    Weapon::netCopy(packet);
    int counter = shotCounter;
    packet->doInt(counter);
    shotCounter = counter;
}
