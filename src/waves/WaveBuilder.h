#pragma once
#include "engine/Vector3.h"

class Bubble;
class Enemy;
class EnemyGroup;
class EnemyGroupLimited;
class EnemyGroupThreshold;
class EnemyGroupTimed;
class Fence;
class Morrak;
class FormationAnchor;
class GameController;
class GameObject;
class MotionBezier;
class MotionSegment;
class NetRandom;
class PathTrack;
class QelBase;
class Vorlen;
class VorlenGunner;

// The steps every scripted wave repeats while it builds its enemies, anchors,
// groups, tracks and motion segments on every machine: each object is
// registered, set up, post-replicated and loaded, then put where it belongs.
// An enemy given a group joins that group (a timed group's reserve through
// the timed group's own call); any other goes to the controller's
// wave-object layer.
class WaveBuilder {
public:
    explicit WaveBuilder(GameController& controller);

    // Play-field width and height when the wave is built.
    float width() const { return fieldWidth; }
    float height() const { return fieldHeight; }

    // A constructed enemy of that class (its own construct sender, given
    // the arguments after the group).
    template <class T, class... Args> T* enemy(EnemyGroup* group = nullptr, Args... args)
    {
        T* made = new T;
        registerNew(made);
        made->rpc_local_construct(args...);
        place(made, group);
        return made;
    }
    // A constructed enemy that is put nowhere: the content of an egg shell.
    template <class T> T* held()
    {
        T* made = new T;
        registerNew(made);
        made->rpc_local_construct();
        replicate(made);
        return made;
    }
    // An enemy of a class known only by its code name, as enemy() makes it.
    // A name that names no enemy class is a fatal error.
    Enemy* enemyByName(const char* className, EnemyGroup* group = nullptr);
    // The same, put nowhere, as held() makes it.
    Enemy* heldByName(const char* className);
    // An egg shell of that kind, scale and floating-coin value.
    template <class T> T* eggShell(float scale, int floatingCoinValue, EnemyGroup* group = nullptr)
    {
        return enemy<T>(group, scale, floatingCoinValue);
    }
    // A fence between the two ends, held as a child of the holder (not a
    // member of it).
    Fence* fence(GameObject* endA, GameObject* endB, float inset, double onTime, double offTime, double firstDelay,
                 float scale, QelBase* holder);
    // A Vorlen with body skin 0 of that frame and that look mode.
    Vorlen* vorlen(int frame, int lookMode, EnemyGroup* group);
    // A Vorlen gunner with gun skin 1 of that frame and that look mode.
    VorlenGunner* gunner(int frame, int lookMode, EnemyGroup* group);
    // A Morrak of that sprite variant.
    Morrak* morrak(int spriteVariant, EnemyGroup* group);
    FormationAnchor* anchor();
    // An anchor swaying to and fro across 200 units, a lap in 8 s.
    FormationAnchor* swayingLeader();

    // A bubble round the owner (and partner, when given), riding at the centre
    // of the frame (the owner when none is given). It is a child of the holder
    // when one is given, so the holder waits for it before it leaves, and in
    // the wave-object layer otherwise.
    Bubble* bubble(Enemy* owner, Enemy* partner, float radius, double firstPopDelay, double visibleTime,
                   double hiddenTime, GameObject* frame = nullptr, QelBase* holder = nullptr);
    EnemyGroupTimed* timedGroup(double firstDelay, double interval, EnemyGroup* group = nullptr);
    // The same with each next release after a random pause between the two times.
    EnemyGroupTimed* timedGroupBetween(double firstDelay, double minimum, double maximum, EnemyGroup* group = nullptr);
    EnemyGroupLimited* limitedGroup(int maxActive, EnemyGroup* group = nullptr);
    // A group destroyed whole once that many of its members are killed.
    EnemyGroupThreshold* thresholdGroup(int killThreshold, EnemyGroup* group = nullptr);
    // An anchor that wanders at 100 units per second inside the rectangle,
    // given in fractions of the half play field.
    FormationAnchor* wanderer(Vector3 at, float left, float top, float right, float bottom);
    // A track in the path-track layer.
    PathTrack* track(int style, float rate, float angleOffset);
    // A closed track: a circle of that radius through its four axis points,
    // counter-clockwise from the right.
    PathTrack* circleTrack(float radius, float rate, float angleOffset);

    // Corner n of a zig-zag that starts at the left at the top height and
    // sweeps right and left across twice the half width, a step lower each
    // sweep.
    static Vector3 zigzagCorner(int n, float top, float halfWidth, float step);
    // The enemy's sequencer places it and sets its heading mode.
    static void placeAt(Enemy* target, Vector3 at, float angle, int headingMode = -1, GameObject* parent = nullptr);
    // The sequencer's heading mode and repeat mode, in that order.
    static void setModes(Enemy* target, int headingMode, int repeat);
    static void append(Enemy* target, MotionSegment* segment);
    // Motion segments with their blend-in and, when above 0, their duration.
    static MotionSegment* followTrack(PathTrack* path, float offset, GameObject* parent, int blendType, float blendRate,
                                      float duration = 0.0f);
    static MotionSegment* fixed(Vector3 at, float angle, GameObject* parent, int blendType, float blendRate,
                                float duration = 0.0f);
    static MotionSegment* remove();
    static MotionSegment* wait(float seconds, GameObject* parent = nullptr);
    // Rides the track at base + step x the enemy's place among its group's members.
    static MotionSegment* followTrackSpaced(PathTrack* path, float base, float step, GameObject* parent,
                                            int blendType, float blendRate, float duration);
    // Rides the track from one offset to another along a curve at a rate per
    // second; a duration above 0 ends it then, a blend type above 0 blends it in.
    static MotionSegment* trackEased(PathTrack* path, float from, float to, int easing, float rate,
                                     float duration = 0.0f, int blendType = 0, float blendRate = 0.0f);
    // A straight move to the point at units per second, along that easing
    // curve when it is above 0.
    static MotionSegment* linear(Vector3 to, float speed, int easing = 0);
    // Straight flight; with bRemove the server removes the enemy once it has left the field.
    static MotionSegment* velocity(Vector3 velocity, bool bRemove);
    // A wander at units per second inside the rectangle, in fractions of the
    // half play field, with that tangent length.
    static MotionSegment* wander(float speed, float left, float top, float right, float bottom, float tangent = 200.0f);
    // A Bezier flight at that speed, loaded and ready for its points.
    static MotionBezier* bezier(float speed, bool bPerSecondFraction);
    // A flight along a path of one Bezier segment at that fraction of the
    // path per second; a duration above 0 lets the next segment take over.
    static MotionBezier* bezier(Vector3 from, Vector3 fromTangent, Vector3 to, Vector3 toTangent, float speed,
                                 float duration = 0.0f);
    // An endless figure-of-eight of that radius and rate about where it starts.
    static MotionSegment* lissajous(float radius, float rate, GameObject* parent);
    // The same from that phase, blended in.
    static MotionSegment* lissajous(float radius, float rate, float phase, GameObject* parent, int blendType,
                                    float blendRate);
    // Makes the enemy fire once with that shot type as it starts, then hold
    // still for the seconds.
    static MotionSegment* shoot(int shotType, float seconds);
    // Turns on the spot at that rate (radians per second, anticlockwise),
    // relative to the parent.
    static MotionSegment* spin(float rate, GameObject* parent);
    // Steps round the four corners of a square about the centre, a corner a
    // second: corner n lies at angle firstAngle + n * turn at that radius.
    static void cornerDance(Enemy* target, Vector3 centre, float radius, float firstAngle, float turn);
    // A shared draw from [low, low + range) at least gap away from previous,
    // drawn again while it is closer. A generator restored from a damaged
    // recording may give one number for ever: after MAX_DRAWS close draws the
    // value lies gap from previous towards the middle of the range.
    static constexpr int MAX_DRAWS = 64;
    static float drawApart(NetRandom& random, float low, float range, float previous, float gap);

private:
    static void registerNew(Enemy* made);
    // Registered and constructed; a fatal error for an unknown class.
    static Enemy* constructByName(const char* className);
    static void replicate(Enemy* made);
    void place(Enemy* made, EnemyGroup* group);

    GameController& gc;
    float fieldWidth = 0.0f;
    float fieldHeight = 0.0f;
};
