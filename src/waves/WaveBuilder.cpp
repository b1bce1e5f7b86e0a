#include "waves/WaveBuilder.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "game/EnemyGroupLimited.h"
#include "game/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/MotionFixed.h"
#include "game/MotionFollowTrack.h"
#include "game/MotionRemove.h"
#include "game/MotionSequencer.h"
#include "game/MotionWander.h"
#include "game/PathTrack.h"

namespace {

constexpr int BODY_SKIN = 0;
constexpr int WANDER_REPEAT = 2;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_TANGENT = 200.0f;

template <class T> T* newSegment()
{
    auto* segment = new T;
    theRole()->registerObject(segment, 0);
    return segment;
}

template <class T> T* loaded(T* object)
{
    object->rpc_netPostReplicate();
    object->rpc_local_onLoaded();
    return object;
}

MotionSegment* blended(MotionSegment* segment, GameObject* parent, int blendType, float blendRate, float duration)
{
    loaded(segment);
    segment->rpc_local_setBlendIn(blendType, blendRate);
    if (duration > 0.0f)
        segment->rpc_local_setDuration(duration);
    segment->rpc_local_setParent(parent);
    return segment;
}

}

WaveBuilder::WaveBuilder(GameController& controller) : gc(controller)
{
    FloatRect field = gc.getPlayfieldRect();
    fieldWidth = field.x1 - field.x0;
    fieldHeight = field.y0 - field.y1;
}

void WaveBuilder::registerNew(Enemy* made) { theRole()->registerObject(made, 0); }

void WaveBuilder::replicate(Enemy* made) { loaded(made); }

void WaveBuilder::place(Enemy* made, EnemyGroup* group)
{
    replicate(made);
    if (group)
        group->rpc_local_addMember(made);
    else if (gc.enemyLayer)
        gc.enemyLayer->rpc_local_addChild(made);
}

Vorlen* WaveBuilder::vorlen(int frame, int lookMode, EnemyGroup* group)
{
    auto* made = enemy<Vorlen>(group);
    made->rpc_local_setSkinStyle(BODY_SKIN, frame);
    made->rpc_local_setLookMode(lookMode);
    return made;
}

FormationAnchor* WaveBuilder::anchor() { return enemy<FormationAnchor>(); }

EnemyGroupTimed* WaveBuilder::timedGroup(double firstDelay, double interval, EnemyGroup* group)
{
    auto* made = new EnemyGroupTimed;
    registerNew(made);
    made->rpc_local_setReleaseTimes(firstDelay, interval, interval);
    place(made, group);
    return made;
}

EnemyGroupLimited* WaveBuilder::limitedGroup(int maxActive, EnemyGroup* group)
{
    auto* made = new EnemyGroupLimited;
    registerNew(made);
    made->rpc_local_setMaxActive(maxActive);
    place(made, group);
    return made;
}

FormationAnchor* WaveBuilder::wanderer(Vector3 at, float left, float top, float right, float bottom)
{
    FormationAnchor* made = anchor();
    MotionSequencer* sequencer = made->getMotionSequencer();
    sequencer->rpc_local_setRepeat(WANDER_REPEAT);
    sequencer->rpc_local_placeAt(at, 0.0f, nullptr);
    sequencer->rpc_local_append(wander(WANDER_SPEED, left, top, right, bottom, WANDER_TANGENT));
    return made;
}

PathTrack* WaveBuilder::track(int style, float rate, float angleOffset)
{
    auto* made = new PathTrack;
    theRole()->registerObject(made, 0);
    made->rpc_local_setup(style, rate, angleOffset);
    loaded(made);
    if (gc.trackLayer)
        gc.trackLayer->rpc_local_addChild(made);
    return made;
}

PathTrack* WaveBuilder::circleTrack(float radius, float rate, float angleOffset)
{
    PathTrack* made = track(0, rate, angleOffset);
    float t = radius * 0.5f;
    made->rpc_local_addPoint(Vector3{radius, 0.0f, 0.0f}, Vector3{0.0f, t, 0.0f});
    made->rpc_local_addPoint(Vector3{0.0f, radius, 0.0f}, Vector3{-t, 0.0f, 0.0f});
    made->rpc_local_addPoint(Vector3{-radius, 0.0f, 0.0f}, Vector3{0.0f, -t, 0.0f});
    made->rpc_local_addPoint(Vector3{0.0f, -radius, 0.0f}, Vector3{t, 0.0f, 0.0f});
    made->rpc_local_close();
    return made;
}

void WaveBuilder::placeAt(Enemy* target, Vector3 at, float angle, int headingMode, GameObject* parent)
{
    MotionSequencer* sequencer = target->getMotionSequencer();
    if (headingMode >= 0)
        sequencer->rpc_local_setHeadingMode(headingMode);
    sequencer->rpc_local_placeAt(at, angle, parent);
}

void WaveBuilder::append(Enemy* target, MotionSegment* segment) { target->getMotionSequencer()->rpc_local_append(segment); }

MotionSegment* WaveBuilder::followTrack(PathTrack* path, float offset, GameObject* parent, int blendType,
                                        float blendRate, float duration)
{
    auto* segment = newSegment<MotionFollowTrack>();
    segment->rpc_local_setTrack(path, offset);
    return blended(segment, parent, blendType, blendRate, duration);
}

MotionSegment* WaveBuilder::fixed(Vector3 at, float angle, GameObject* parent, int blendType, float blendRate,
                                  float duration)
{
    auto* segment = newSegment<MotionFixed>();
    segment->rpc_local_setPosition(at, angle);
    return blended(segment, parent, blendType, blendRate, duration);
}

MotionSegment* WaveBuilder::remove() { return loaded(newSegment<MotionRemove>()); }

MotionSegment* WaveBuilder::wander(float speed, float left, float top, float right, float bottom, float tangent)
{
    auto* segment = newSegment<MotionWander>();
    segment->rpc_local_configure(speed, false, left, top, right, bottom, tangent);
    return loaded(segment);
}
