/*
 * Carries out the shared build steps for scripted waves. Each object is registered with the role,
 * given its construct or setup call, and then passed through loaded(), which post-replicates it
 * and fires its on-loaded call. Enemies then go through place() into a group or into the
 * controller's enemy layer. Motion segments are built the same way and are handed to an enemy's
 * sequencer through append(). Some segment kinds take their setup before loading and others after,
 * and each factory keeps its own order. The builder reads the controller and the field size once,
 * when it is constructed.
 */
#include "waves/WaveBuilder.h"
#include "enemies/Bubble.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Morrak.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupThreshold.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionFollowTrack.h"
#include "game/motion/MotionFollowTrackSpaced.h"
#include "game/motion/MotionLinear.h"
#include "game/motion/MotionLissajous.h"
#include "game/motion/MotionRemove.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionShoot.h"
#include "game/motion/MotionSpin.h"
#include "game/motion/MotionTrackEased.h"
#include "game/motion/MotionVelocity.h"
#include "game/motion/MotionWait.h"
#include "game/motion/MotionWander.h"
#include "game/PathTrack.h"
#include "net/NetRandom.h"
#include <cmath>
#include <string>

namespace {

constexpr int BODY_SKIN = 0;
constexpr int GUN_SKIN = 1;
constexpr float SWAY_SPEED = 0.125f;
constexpr float SWAY_HALF_WIDTH = 100.0f;
constexpr float SWAY_TANGENT = 20.0f;
constexpr int SWAY_HEADING = 4;
constexpr int LOOP_ALL = 1;
constexpr int WANDER_REPEAT = 2;
constexpr float WANDER_SPEED = 100.0f;
// The corner dance: each corner reached in 0.5 s with a smooth blend, then
// held for 0.5 s, facing up.
constexpr int CORNERS = 4;
constexpr int CORNER_BLEND = 6;
constexpr float CORNER_BLEND_RATE = 2.0f;
constexpr float CORNER_SECONDS = 0.5f;
constexpr float CORNER_HEADING = 1.5707964f;

// Registration comes before any of the segment's setup calls, in every factory that uses this
// helper.
template <class T> T* newSegment()
{
    auto* segment = new T;
    theRole()->registerObject(segment, 0);
    return segment;
}

// Post-replicate runs before on-loaded. Every object the builder makes passes through here once,
// after its construct or setup call.
template <class T> T* loaded(T* object)
{
    object->rpc_netPostReplicate();
    object->rpc_local_onLoaded();
    return object;
}

// Blend-in, duration and parent are all set after loading. A duration of 0 or less skips
// setDuration entirely.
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

// The controller is held by reference, so the builder must not outlive it. Height is y0 minus y1,
// so y0 is the top edge: a field from y1 = -300 to y0 = 300 is 600 high.
WaveBuilder::WaveBuilder(GameController& controller) : gc(controller)
{
    FloatRect field = gc.getPlayfieldRect();
    fieldWidth = field.x1 - field.x0;
    fieldHeight = field.y0 - field.y1;
}

void WaveBuilder::registerNew(Enemy* made) { theRole()->registerObject(made, 0); }

void WaveBuilder::replicate(Enemy* made) { loaded(made); }

// The timed-group test must come first. A timed group is also a group, so the plain branch would
// otherwise take it and skip the timed group's own addMember. With no group and no enemy layer,
// the enemy is replicated but put nowhere.
void WaveBuilder::place(Enemy* made, EnemyGroup* group)
{
    replicate(made);
    if (auto* timed = dynamic_cast<EnemyGroupTimed*>(group))
        timed->rpc_local_addMember(made);
    else if (group)
        group->rpc_local_addMember(made);
    else if (gc.enemyLayer)
        gc.enemyLayer->rpc_local_addChild(made);
}

Bubble* WaveBuilder::bubble(Enemy* owner, Enemy* partner, float radius, double firstPopDelay, double visibleTime,
                            double hiddenTime, GameObject* frame, QelBase* holder)
{
    auto* made = new Bubble;
    registerNew(made);
    made->rpc_local_construct(owner, partner, radius, firstPopDelay, visibleTime, hiddenTime);
    // With no holder, the bubble goes through place() with no group, so it lands in the enemy
    // layer, and is positioned afterwards. With a holder, it is replicated and positioned, then
    // added as the holder's child instead.
    if (!holder) {
        place(made, nullptr);
        placeAt(made, Vector3{}, 0.0f, -1, frame ? frame : owner);
        return made;
    }
    replicate(made);
    placeAt(made, Vector3{}, 0.0f, -1, frame ? frame : owner);
    holder->rpc_local_addChild(made);
    return made;
}

Fence* WaveBuilder::fence(GameObject* endA, GameObject* endB, float inset, double onTime, double offTime,
                          double firstDelay, float scale, QelBase* holder)
{
    auto* made = new Fence;
    registerNew(made);
    made->rpc_local_construct(endA, endB, inset, onTime, offTime, firstDelay, scale);
    replicate(made);
    if (holder)
        holder->rpc_local_addChild(made);
    return made;
}

// Skin and look are set after place(), so the Vorlen is already in its group or layer when they
// arrive.
Vorlen* WaveBuilder::vorlen(int frame, int lookMode, EnemyGroup* group)
{
    auto* made = enemy<Vorlen>(group);
    made->rpc_local_setSkinStyle(BODY_SKIN, frame);
    made->rpc_local_setLookMode(lookMode);
    return made;
}

// The class is looked up by code name in the runtime class manager. A name with no record, or a
// record that creates no Enemy, reaches fatalError. Construct runs with no arguments, unlike
// enemy<T>(), which forwards its extra ones.
Enemy* WaveBuilder::constructByName(const char* className)
{
    const RuntimeClassRecord* kind =
        RuntimeClassManager::getInstance().findByCodeName(className);
    auto* made = kind ? kind->create<Enemy>() : nullptr;
    if (!made)
        fatalError("WaveBuilder::constructByName", std::string("No enemy class is called ") + className + ".");
    registerNew(made);
    made->rpc_local_construct();
    return made;
}

Enemy* WaveBuilder::enemyByName(const char* className, EnemyGroup* group)
{
    Enemy* made = constructByName(className);
    place(made, group);
    return made;
}

// Skips place(), so the enemy is replicated but sits in no group or layer.
Enemy* WaveBuilder::heldByName(const char* className)
{
    Enemy* made = constructByName(className);
    replicate(made);
    return made;
}

VorlenGunner* WaveBuilder::gunner(int frame, int lookMode, EnemyGroup* group)
{
    auto* made = enemy<VorlenGunner>(group);
    made->rpc_local_setSkinStyle(GUN_SKIN, frame);
    made->rpc_local_setLookMode(lookMode);
    return made;
}

// Runs setup with the sprite variant in place of a construct call, before place().
Morrak* WaveBuilder::morrak(int spriteVariant, EnemyGroup* group)
{
    auto* made = new Morrak;
    registerNew(made);
    made->rpc_local_setup(spriteVariant);
    place(made, group);
    return made;
}

FormationAnchor* WaveBuilder::anchor() { return enemy<FormationAnchor>(); }

// Heading mode and loop repeat go to the sequencer before the loop is appended. The curve leaves x
// = 100 heading down and reaches x = -100 heading up, and closePath brings it back. This bezier
// overload asks for a fraction of the path per second, so 0.125 gives 1 / 0.125 = 8 s a lap.
FormationAnchor* WaveBuilder::swayingLeader()
{
    FormationAnchor* made = anchor();
    MotionSequencer* sequencer = made->getMotionSequencer();
    sequencer->rpc_local_setHeadingMode(SWAY_HEADING);
    sequencer->rpc_local_setRepeat(LOOP_ALL);
    MotionBezier* loop = bezier(Vector3{SWAY_HALF_WIDTH, 0.0f, 0.0f}, Vector3{0.0f, -SWAY_TANGENT, 0.0f},
                                Vector3{-SWAY_HALF_WIDTH, 0.0f, 0.0f}, Vector3{0.0f, SWAY_TANGENT, 0.0f}, SWAY_SPEED);
    loop->rpc_local_closePath();
    sequencer->rpc_local_append(loop);
    return made;
}

// Passes the interval as both minimum and maximum, so every pause after the first delay has the
// same length.
EnemyGroupTimed* WaveBuilder::timedGroup(double firstDelay, double interval, EnemyGroup* group)
{
    return timedGroupBetween(firstDelay, interval, interval, group);
}

EnemyGroupTimed* WaveBuilder::timedGroupBetween(double firstDelay, double minimum, double maximum, EnemyGroup* group)
{
    auto* made = new EnemyGroupTimed;
    registerNew(made);
    made->rpc_local_setReleaseTimes(firstDelay, minimum, maximum);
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

EnemyGroupThreshold* WaveBuilder::thresholdGroup(int killThreshold, EnemyGroup* group)
{
    auto* made = new EnemyGroupThreshold;
    registerNew(made);
    made->rpc_local_setKillThreshold(killThreshold);
    place(made, group);
    return made;
}

// The start point goes to the sequencer with no parent, and the wander is the only segment
// appended.
FormationAnchor* WaveBuilder::wanderer(Vector3 at, float left, float top, float right, float bottom)
{
    FormationAnchor* made = anchor();
    MotionSequencer* sequencer = made->getMotionSequencer();
    sequencer->rpc_local_setRepeat(WANDER_REPEAT);
    sequencer->rpc_local_placeAt(at, 0.0f, nullptr);
    sequencer->rpc_local_append(wander(WANDER_SPEED, left, top, right, bottom));
    return made;
}

// Setup runs before loaded(). Without a track layer, the track is still registered and loaded but
// has no layer parent.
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

// Tangents are half the radius: radius 100 gives points (100,0), (0,100), (-100,0) and (0,-100),
// each with a tangent of length 50 along the direction of travel. close() then joins the last
// point back to the first.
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

// Corners come in pairs, one pair per sweep, and the side flips between corners except where a new
// sweep begins. n = 0 to 3 give left top, right top, right one step down, left one step down; n =
// 4 is then left two steps down.
Vector3 WaveBuilder::zigzagCorner(int n, float top, float halfWidth, float step)
{
    int sweep = n / 2;
    bool bLeft = (n % 2 == 0) == (sweep % 2 == 0);
    return {bLeft ? -halfWidth : halfWidth, top - step * static_cast<float>(sweep), 0.0f};
}

// A negative heading mode leaves the sequencer's current mode unchanged. The parent, null by
// default, goes along with the placement.
void WaveBuilder::placeAt(Enemy* target, Vector3 at, float angle, int headingMode, GameObject* parent)
{
    MotionSequencer* sequencer = target->getMotionSequencer();
    if (headingMode >= 0)
        sequencer->rpc_local_setHeadingMode(headingMode);
    sequencer->rpc_local_placeAt(at, angle, parent);
}

void WaveBuilder::setModes(Enemy* target, int headingMode, int repeat)
{
    MotionSequencer* sequencer = target->getMotionSequencer();
    sequencer->rpc_local_setHeadingMode(headingMode);
    sequencer->rpc_local_setRepeat(repeat);
}

void WaveBuilder::append(Enemy* target, MotionSegment* segment) { target->getMotionSequencer()->rpc_local_append(segment); }

// Track and offset are set before loading; blend, duration and parent are set after, through
// blended().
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

// Takes no setup: the segment is only registered and loaded.
MotionSegment* WaveBuilder::remove() { return loaded(newSegment<MotionRemove>()); }

// The target is set before loading, with false always passed alongside the speed. The easing is
// set after loading, and only when it is above 0.
MotionSegment* WaveBuilder::linear(Vector3 to, float speed, int easing)
{
    auto* segment = newSegment<MotionLinear>();
    segment->rpc_local_setTarget(speed, false, to);
    loaded(segment);
    if (easing > 0)
        segment->rpc_local_setEasing(easing);
    return segment;
}

MotionSegment* WaveBuilder::velocity(Vector3 velocity, bool bRemove)
{
    auto* segment = newSegment<MotionVelocity>();
    segment->rpc_local_setVelocity(velocity, bRemove);
    return loaded(segment);
}

// The parent is set only when one is given; cornerDance passes none.
MotionSegment* WaveBuilder::wait(float seconds, GameObject* parent)
{
    auto* segment = newSegment<MotionWait>();
    segment->rpc_local_setWaitTime(seconds);
    loaded(segment);
    if (parent)
        segment->rpc_local_setParent(parent);
    return segment;
}

MotionSegment* WaveBuilder::followTrackSpaced(PathTrack* path, float base, float step, GameObject* parent,
                                              int blendType, float blendRate, float duration)
{
    auto* segment = newSegment<MotionFollowTrackSpaced>();
    segment->rpc_local_setTrack(path, base, step);
    return blended(segment, parent, blendType, blendRate, duration);
}

// Unlike blended(), this sets the blend only for a blend type above 0 and never sets a parent.
MotionSegment* WaveBuilder::trackEased(PathTrack* path, float from, float to, int easing, float rate, float duration,
                                       int blendType, float blendRate)
{
    auto* segment = newSegment<MotionTrackEased>();
    segment->rpc_local_setTrack(path, from, to, easing, rate);
    loaded(segment);
    if (blendType > 0)
        segment->rpc_local_setBlendIn(blendType, blendRate);
    if (duration > 0.0f)
        segment->rpc_local_setDuration(duration);
    return segment;
}

// Configured before loading, with false always in its second slot.
MotionSegment* WaveBuilder::wander(float speed, float left, float top, float right, float bottom, float tangent)
{
    auto* segment = newSegment<MotionWander>();
    segment->rpc_local_configure(speed, false, left, top, right, bottom, tangent);
    return loaded(segment);
}

MotionBezier* WaveBuilder::bezier(float speed, bool bPerSecondFraction)
{
    auto* segment = newSegment<MotionBezier>();
    segment->rpc_local_setSpeed(speed, bPerSecondFraction);
    return loaded(segment);
}

// The two points form one segment. The duration is set after the points, and only when it is above
// 0.
MotionBezier* WaveBuilder::bezier(Vector3 from, Vector3 fromTangent, Vector3 to, Vector3 toTangent, float speed,
                                   float duration)
{
    MotionBezier* segment = bezier(speed, true);
    segment->rpc_local_addPoint(from, fromTangent);
    segment->rpc_local_addPoint(to, toTangent);
    if (duration > 0.0f)
        segment->rpc_local_setDuration(duration);
    return segment;
}

// This form loads before configuring with phase 0, then sets the parent. The phased form below
// configures first, then loads, blends and sets the parent.
MotionSegment* WaveBuilder::lissajous(float radius, float rate, GameObject* parent)
{
    auto* segment = newSegment<MotionLissajous>();
    loaded(segment);
    segment->rpc_local_configure(radius, rate, 0.0f, 0.0f);
    segment->rpc_local_setParent(parent);
    return segment;
}

MotionSegment* WaveBuilder::lissajous(float radius, float rate, float phase, GameObject* parent, int blendType,
                                     float blendRate)
{
    auto* segment = newSegment<MotionLissajous>();
    segment->rpc_local_configure(radius, rate, 0.0f, phase);
    loaded(segment);
    segment->rpc_local_setBlendIn(blendType, blendRate);
    segment->rpc_local_setParent(parent);
    return segment;
}

// The seconds are always set as the duration, after loading, even when they are 0.
MotionSegment* WaveBuilder::shoot(int shotType, float seconds)
{
    auto* segment = newSegment<MotionShoot>();
    segment->rpc_local_setShotType(shotType);
    loaded(segment);
    segment->rpc_local_setDuration(seconds);
    return segment;
}

// The rate is set before loading and the parent after.
MotionSegment* WaveBuilder::spin(float rate, GameObject* parent)
{
    auto* segment = newSegment<MotionSpin>();
    segment->rpc_local_setSpinRate(rate);
    loaded(segment);
    segment->rpc_local_setParent(parent);
    return segment;
}

// Each corner appends a fixed segment of 0.5 s and a wait of 0.5 s, eight segments in all. With
// centre (0,0), radius 100, firstAngle 0 and turn π/2, the corners are (100,0), (0,100), (-100,0)
// and (0,-100).
void WaveBuilder::cornerDance(Enemy* target, Vector3 centre, float radius, float firstAngle, float turn)
{
    for (int n = 0; n < CORNERS; ++n) {
        float a = firstAngle + static_cast<float>(n) * turn;
        Vector3 corner{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0.0f};
        append(target, fixed(corner, CORNER_HEADING, nullptr, CORNER_BLEND, CORNER_BLEND_RATE, CORNER_SECONDS));
        append(target, wait(CORNER_SECONDS));
    }
}

// Returns the first draw at least gap from previous. If all MAX_DRAWS draws are too close, a
// previous in the lower half moves up by gap and any other moves down. With low 0, range 10 and
// gap 2, the fallback for previous 3 is 5, and for previous 8 it is 6.
float WaveBuilder::drawApart(NetRandom& random, float low, float range, float previous, float gap)
{
    for (int i = 0; i < MAX_DRAWS; ++i) {
        float value = low + random.getF(range);
        if (std::fabs(value - previous) >= gap)
            return value;
    }
    return previous < low + 0.5f * range ? previous + gap : previous - gap;
}
