/*
 * Fires one volley of a streak gun. The constructor turns the weapon's volley counter into barrel
 * phases and the barrel width. streak makes, registers, launches and layers one bullet at a point
 * of the ship's frame. fourBarrels picks the streak kinds of the four barrels from the table
 * below.
 */
#include "player/StreakVolley.h"
#include "game/PlayerInfo.h"
#include "player/BulletFast.h"
#include "player/Weapon.h"
#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The kinds of streak (1 to 3) of the four barrels, front left, front right,
// rear left, rear right, as they turn heavier one barrel a level from level 3.
constexpr std::array<int, 4> FOUR_BARRELS[] = {
    {1, 1, 1, 1},
    {2, 1, 1, 1},
    {2, 2, 1, 1},
    {2, 2, 2, 1},
    {2, 2, 2, 2},
    {3, 2, 2, 2},
    {3, 3, 2, 2},
    {3, 3, 3, 2},
    {3, 3, 3, 3},
};
// The index of the last row, 8, where all four barrels fire kind 3.
constexpr int ALL_HEAVIEST = static_cast<int>(std::size(FOUR_BARRELS)) - 1;

}

StreakVolley::StreakVolley(Weapon& weapon, int32_t counter, const Vector3& from, float heading, float speed,
                           MakeStreak make)
    : weapon(weapon), from(from), heading(heading), speed(speed), make(make)
{
    Weapon::barrelPhases(counter, alt, sweep);
    // Per the code, alt −1 gives 8 and alt +1 gives 12; for example counter 4 gives 8 and counter
    // 5 gives 12.
    width = 10.0f + 2.0f * static_cast<float>(alt);
}

void StreakVolley::streak(int kind, float forward, float left) const
{
    BulletFast* streak = make(kind);
    // The offset is turned by the heading, so forward and left follow the ship's facing.
    Vector3 at = from + Vector3{forward, left, 0.0f}.rotate(heading);
    Weapon::enterRole(streak);
    streak->rpc_local_launch(static_cast<PlayerInfo*>(weapon.playerOwner.get()), at.x, at.y, at.z, heading, speed);
    Weapon::enterLayer(streak);
}

void StreakVolley::fourBarrels(int level, int allHeaviestLevel) const
{
    // Level 3 gives row 0, level 5 gives row 2 {2,2,1,1}, and level 11 and up is capped at row 8.
    // Reaching allHeaviestLevel jumps straight to row 8.
    int row = level >= allHeaviestLevel ? ALL_HEAVIEST : std::min(level - FIRST_FOUR_BARREL_LEVEL, ALL_HEAVIEST);
    const std::array<int, 4>& kinds = FOUR_BARRELS[row];
    streak(kinds[0], 10.0f, width);
    streak(kinds[1], 10.0f, -width);
    // The rear pair sits 15 behind the muzzle and 8 further out than the front pair.
    streak(kinds[2], -15.0f, width + 8.0f);
    streak(kinds[3], -15.0f, -(width + 8.0f));
}
