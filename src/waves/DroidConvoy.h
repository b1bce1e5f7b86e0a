#pragma once
#include <functional>
#include <span>

class Enemy;
class EnemyGroup;
class EnemyGroupThreshold;
class MotionSegment;
class PathTrack;
class WaveBuilder;

// The convoys of the droid waves: a line of food bubbles led by a droid and,
// in some waves, closed by one. The members wait parked far below the field
// and come out one after the other once their convoy is released; the convoy
// is a threshold group, so enough kills among its members destroy it whole.
class DroidConvoy {
public:
    enum Kind { FOOD = 0, HEAD = 1, GUNNER = 2 };
    // Where a member waits for its turn, out of everyone's sight.
    static constexpr float PARKED_Y = -2048.0f;
    // The droids fly upright, whatever their path does.
    static constexpr int DROID_HEADING = 0;

    struct Shape {
        int members;
        // Seconds between members.
        float spacing;
        Kind first;
        // FOOD for a convoy without a trailing droid.
        Kind last;
    };

    // The moment member j of n comes out after its convoy's release: one
    // spacing after the one before, with one spacing more after the leading
    // droid and, when the convoy has one, before the trailing droid.
    static float memberWait(int j, int members, float spacing, bool bTrailingDroid);

    // The convoy in the group: its members in order, each parked, then waiting
    // its turn, then flying the segment that path makes for it, and then
    // removed. Food types come from the shared generator, member by member.
    static EnemyGroupThreshold* make(WaveBuilder& build, EnemyGroup* within, int killThreshold, const Shape& shape,
                                     const std::function<MotionSegment*()>& path);

    // A point of a convoy's track in half widths and half heights of the
    // field, its tangent in units.
    struct TrackPoint {
        float x, y, tx, ty;
    };
    // A track (curved, standing still) through the points on a field of those
    // half extents, mirrored left to right when mirror is -1.
    static PathTrack* track(WaveBuilder& build, std::span<const TrackPoint> points, float hw, float hh,
                            float mirror = 1.0f);
    // A ride along the whole track at that fraction of it per second.
    static MotionSegment* ride(PathTrack* track, float rate);

    // A member of that kind in the convoy, not yet parked: a food bubble
    // draws its food from the shared generator.
    static Enemy* member(WaveBuilder& build, EnemyGroup* convoy, Kind kind);
};
