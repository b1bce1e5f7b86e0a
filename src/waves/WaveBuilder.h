#pragma once
#include "engine/Vector3.h"

class Enemy;
class EnemyGroup;
class EnemyGroupLimited;
class EnemyGroupTimed;
class FormationAnchor;
class GameController;
class GameObject;
class MotionSegment;
class PathTrack;
class Vorlen;

// The steps every scripted wave repeats while it builds its enemies, anchors,
// groups, tracks and motion segments on every machine: each object is
// registered, set up, post-replicated and loaded, then put where it belongs.
// An enemy given a group joins that group; any other goes to the
// controller's wave-object layer.
class WaveBuilder {
public:
    explicit WaveBuilder(GameController& controller);

    // Play-field width and height when the wave is built.
    float width() const { return fieldWidth; }
    float height() const { return fieldHeight; }

    // A constructed enemy of that class (its own construct sender).
    template <class T> T* enemy(EnemyGroup* group = nullptr)
    {
        T* made = new T;
        registerNew(made);
        made->rpc_local_construct();
        place(made, group);
        return made;
    }
    // A Vorlen with body skin 0 of that frame and that look mode.
    Vorlen* vorlen(int frame, int lookMode, EnemyGroup* group);
    FormationAnchor* anchor();
    EnemyGroupTimed* timedGroup(double firstDelay, double interval, EnemyGroup* group = nullptr);
    EnemyGroupLimited* limitedGroup(int maxActive, EnemyGroup* group = nullptr);
    // An anchor that wanders at 100 units per second inside the rectangle,
    // given in fractions of the half play field.
    FormationAnchor* wanderer(Vector3 at, float left, float top, float right, float bottom);
    // A track in the path-track layer.
    PathTrack* track(int style, float rate, float angleOffset);
    // A closed track: a circle of that radius through its four axis points,
    // counter-clockwise from the right.
    PathTrack* circleTrack(float radius, float rate, float angleOffset);

    // The enemy's sequencer places it and sets its heading mode.
    static void placeAt(Enemy* target, Vector3 at, float angle, int headingMode = -1, GameObject* parent = nullptr);
    static void append(Enemy* target, MotionSegment* segment);
    // Motion segments with their blend-in and, when above 0, their duration.
    static MotionSegment* followTrack(PathTrack* path, float offset, GameObject* parent, int blendType, float blendRate,
                                      float duration = 0.0f);
    static MotionSegment* fixed(Vector3 at, float angle, GameObject* parent, int blendType, float blendRate,
                                float duration = 0.0f);
    static MotionSegment* remove();
    // A wander segment towards random points of the rectangle, given in
    // fractions of the half play field.
    static MotionSegment* wander(float speed, float left, float top, float right, float bottom, float tangent);

private:
    static void registerNew(Enemy* made);
    static void replicate(Enemy* made);
    void place(Enemy* made, EnemyGroup* group);

    GameController& gc;
    float fieldWidth = 0.0f;
    float fieldHeight = 0.0f;
};
