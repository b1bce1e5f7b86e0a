#include "player/StreakVolley.h"
#include "game/PlayerInfo.h"
#include "player/BulletFast.h"
#include "player/Weapon.h"
#include <algorithm>

StreakVolley::StreakVolley(Weapon& weapon, int32_t counter, const Vector3& from, float heading, float speed,
                           MakeStreak make)
    : weapon(weapon), from(from), heading(heading), speed(speed), make(make)
{
    Weapon::barrelPhases(counter, alt, sweep);
    width = 10.0f + 2.0f * static_cast<float>(alt);
}

void StreakVolley::streak(int kind, float forward, float left) const
{
    BulletFast* streak = make(kind);
    Vector3 at = from + Vector3{forward, left, 0.0f}.rotate(heading);
    Weapon::enterRole(streak);
    streak->rpc_local_launch(static_cast<PlayerInfo*>(weapon.playerOwner.get()), at.x, at.y, at.z, heading, speed);
    Weapon::enterLayer(streak);
}

void StreakVolley::fourBarrels(std::span<const BarrelKinds> rows, int level) const
{
    int row = std::min(level - FIRST_FOUR_BARREL_LEVEL, static_cast<int>(rows.size()) - 1);
    const BarrelKinds& kinds = rows[row];
    streak(kinds[0], 10.0f, width);
    streak(kinds[1], 10.0f, -width);
    streak(kinds[2], -15.0f, width + 8.0f);
    streak(kinds[3], -15.0f, -(width + 8.0f));
}
