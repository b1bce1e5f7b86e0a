#pragma once
#include "engine/Vector3.h"
#include <cstdint>

class BulletFast;
class Weapon;

// One volley of a streak gun (the railgun, the chaingun): every streak leaves
// at the gun's speed from a point of the ship's frame, the barrels move from
// volley to volley, and from level 3 on four barrels fire, each with a kind of
// streak that grows heavier with the level. Each gun keeps its own pattern of
// the lower levels.
class StreakVolley {
public:
    // Makes a new streak of a kind, 1 up.
    using MakeStreak = BulletFast* (*)(int kind);
    static constexpr int FIRST_FOUR_BARREL_LEVEL = 3;

    // The volley of the weapon's volley counter, fired from the point (x, y, z)
    // facing the heading.
    StreakVolley(Weapon& weapon, int32_t counter, const Vector3& from, float heading, float speed, MakeStreak make);

    // Registers and launches a streak of the kind from the point (forward,
    // left) of the ship's frame, and puts it in the player-bullet layer.
    void streak(int kind, float forward, float left) const;
    // The four barrels at a level from FIRST_FOUR_BARREL_LEVEL on: they turn
    // heavier one barrel a level, and from the gun's level of all heaviest on
    // all four fire the heaviest kind.
    void fourBarrels(int level, int allHeaviestLevel) const;

    // -1 on even volleys, +1 on odd ones.
    int alt = 0;
    // Runs -1, 0, +1, 0 over four volleys.
    int sweep = 0;
    // How far left and right the front barrels stand: 10 and 12 by turns.
    float width = 0.0f;

private:
    Weapon& weapon;
    Vector3 from;
    float heading;
    float speed;
    MakeStreak make;
};
