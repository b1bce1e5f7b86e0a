#pragma once
#include "engine/Vector3.h"
#include "render/FloatRect.h"
#include "waves/WaveBuilder.h"

class Enemy;
class EnemyGroupTimed;
class GameController;
class Wave;

// The belt of floating feathers that the fourth planet's waves drift through
// the field: forty items spread across the drift, released one after another
// from the upstream edge. The belt waves and the ambush waves share it and
// differ only in what each item is. Everything here runs on every machine
// inside the replicated title and build steps, drawing from the shared
// generator in a fixed order.
class FeatherFormation {
public:
    static constexpr int ITEMS = 40;
    static constexpr float ZOOM = 2.0f;
    // The drift speed runs from 150 to 250 units per second over variants 0 to 8.
    static constexpr float MIN_SPEED = 150.0f;
    static constexpr float SPEED_RANGE = 100.0f;
    static constexpr float SPEED_VARIANTS = 8.0f;
    // Bombs and Vorlens fly a quarter faster than the feathers.
    static constexpr float ESCORT_SPEEDUP = 1.25f;
    // Items enter this far (times the wave's zoom) outside the field.
    static constexpr float ENTRY_MARGIN = 128.0f;
    // The spread across the drift is measured along this turn from the upstream direction, in radians.
    static constexpr float SPREAD_TURN = 2.0f;
    // The weapon gift falls from this high above the top edge, somewhere over
    // the middle nine tenths of the field's width.
    static constexpr float GIFT_HEIGHT = 50.0f;
    static constexpr float GIFT_SPREAD = 0.9f;
    // A feather carries a floating coin when a draw of 0..2 comes up 0.
    static constexpr int COIN_CHANCE = 3;

    // The title steps after the wave's own lines: a random direction for the
    // scroll and the drift, the zoomed field, and a weapon gift falling from
    // the top.
    static void showTitle(Wave& wave);
    static float driftSpeed(int variant);
    // The size of a feather from a draw u in [0, 1): 0.25 to 1, large ones the most common.
    static float featherSize(float u);
    // The floating coin of a feather of that size: none unless the draw is 0,
    // then 1 to 3 by size.
    static int coinValue(float size, int draw);

    // The wave's speech, the outer group releasing an item every interval,
    // and the geometry of the drift.
    FeatherFormation(Wave& wave, GameController& controller, double releaseInterval);

    // Where the next item enters: a random place across the drift, moved
    // back to the upstream edge of the grown field when it lies inside it.
    Vector3 nextStart();
    // A feather drifting from there, member of the outer group.
    void feather(Vector3 at);
    // The enemy, placed there facing the drift, flies along it a quarter
    // faster than the feathers and leaves once it is out of the field.
    void flyAlong(Enemy* enemy, Vector3 at);

    WaveBuilder& builder() { return build; }
    EnemyGroupTimed* outerGroup() const { return group; }
    float driftAngle() const { return drift; }
    float speed() const { return driftSpeedNow; }

private:
    static void dropWeaponGift(GameController& controller);

    WaveBuilder build;
    GameController& gc;
    EnemyGroupTimed* group = nullptr;
    float drift = 0.0f;
    float driftSpeedNow = 0.0f;
    FloatRect entry;
    float spread = 0.0f;
};
