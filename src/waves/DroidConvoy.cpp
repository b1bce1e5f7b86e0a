/*
 * Builds droid convoys for a wave as a threshold group. Its members are created in order, parked,
 * delayed by memberWait, then sent along a segment made by a path callback before being removed.
 * track and ride make such a segment from a curve of scaled points, which can be mirrored.
 */
#include "waves/DroidConvoy.h"
#include "enemies/DroidHead.h"
#include "enemies/DroidHeadGunner.h"
#include "enemies/FoodBubble.h"
#include "enemies/groups/EnemyGroupThreshold.h"
#include "game/PathTrack.h"
#include "waves/WaveBuilder.h"

float DroidConvoy::memberWait(int j, int members, float spacing, bool bTrailingDroid)
{
    int steps = j + 1;
    // For 4 members with a trailing droid, the waits are 1, 3, 4 and 6 spacings.
    if (j >= 1)
        ++steps;
    if (bTrailingDroid && j == members - 1)
        ++steps;
    return spacing * static_cast<float>(steps);
}

Enemy* DroidConvoy::member(WaveBuilder& build, EnemyGroup* convoy, Kind kind)
{
    if (kind == FOOD)
        return build.enemy<FoodBubble>(convoy, FoodBubble::pickRandomFoodType(true));
    if (kind == GUNNER)
        return build.enemy<DroidHeadGunner>(convoy);
    return build.enemy<DroidHead>(convoy);
}

EnemyGroupThreshold* DroidConvoy::make(WaveBuilder& build, EnemyGroup* within, int killThreshold, const Shape& shape,
                                       const std::function<MotionSegment*()>& path)
{
    EnemyGroupThreshold* convoy = build.thresholdGroup(killThreshold, within);
    bool bTrailingDroid = shape.last != FOOD;
    for (int j = 0; j < shape.members; ++j) {
        // With a single member, only the first kind is used.
        Kind kind = j == 0 ? shape.first : (j == shape.members - 1 ? shape.last : FOOD);
        Enemy* made = member(build, convoy, kind);
        WaveBuilder::placeAt(made, Vector3{0.0f, PARKED_Y, 0.0f}, 0.0f, kind == FOOD ? -1 : DROID_HEADING);
        WaveBuilder::append(made, WaveBuilder::wait(memberWait(j, shape.members, shape.spacing, bTrailingDroid)));
        // path is called once per member, so each member gets a segment of its own. The creation
        // order fixes the order of food draws from the shared generator.
        WaveBuilder::append(made, path());
        WaveBuilder::append(made, WaveBuilder::remove());
    }
    return convoy;
}

PathTrack* DroidConvoy::track(WaveBuilder& build, std::span<const TrackPoint> points, float hw, float hh, float mirror)
{
    PathTrack* made = build.track(0, 0.0f, 0.0f);
    for (const TrackPoint& p : points)
        made->rpc_local_addPoint(Vector3{p.x * hw * mirror, p.y * hh, 0.0f}, Vector3{p.tx * mirror, p.ty, 0.0f});
    return made;
}

MotionSegment* DroidConvoy::ride(PathTrack* track, float rate)
{
    constexpr int LINEAR = 0;
    return WaveBuilder::trackEased(track, 0.0f, 1.0f, LINEAR, rate);
}
