/*
 * Exercises the motion segments that a MotionSequencer chains to move an object: their timing,
 * positions and angles, network copying, refusal of bad values and debug drawing. serverSegment
 * creates each segment on the server, registers it there and keeps it in loose. TearDown
 * unregisters and deletes loose in reverse order. When a driven object is given, a new sequencer
 * links the segment to it. Each case configures a segment through its local_ setters, starts it
 * with rpc_local_start from a position, an angle and an optional parent frame, then ticks it by
 * FRAME and checks localPosition, localAngle and bDone. Most tests end by clearing the server's
 * outgoing packet, which drops whatever the starts queued.
 */
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/BezierSegment.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionBezierSway.h"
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
#include "net/QelNetwork.h"
#include "platform/NullGraphicsDevice.h"
#include "support/MotionRoles.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {
// Ticks of 1/64 s. The expected durations are matched to within half of one.
constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = 3.1415927f;
// A quiet NaN, written into wander ranges that the copy and setter checks must refuse.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// The packet's written bytes as a string, so two packets compare byte for byte with EXPECT_EQ and
// a mismatch gets printed.
std::string bytesOf(const Packet& p) { return {reinterpret_cast<const char*>(p.getData()), size_t(p.getLength())}; }

class MotionSegmentTest : public MotionRoles {
protected:
    void TearDown() override
    {
        // Unsets the role chosen by use() before the objects are removed.
        qel->pQelNetwork->THEROLE = nullptr;
        // Deletes newest first, so a sequencer goes before the segment created just before it.
        // Only objects that still hold a valid id are unregistered; copies made by create were
        // never registered.
        for (auto it = loose.rbegin(); it != loose.rend(); ++it) {
            if ((*it)->isValidUID())
                server->unregisterObject(*it);
            delete *it;
        }
        MotionRoles::TearDown();
    }
    // A segment of the kind on the server alone, driving the object given.
    template <class Kind> Kind* serverSegment(GameObject* driven = nullptr)
    {
        use(*server);
        auto* segment = new Kind;
        // Registering gives the segment an id on the server, which isValidUID later reports.
        server->registerObject(segment, 0);
        loose.push_back(segment);
        if (driven) {
            auto* sequencer = new MotionSequencer;
            loose.push_back(sequencer);
            // The sequencer points at the driven object and the segment at the sequencer. Segment
            // effects such as removal therefore land on that object.
            sequencer->local_setTarget(driven);
            segment->local_setSequencer(sequencer);
        }
        return segment;
    }
    // Seconds of play until the segment is done, past the limit when never.
    static double secondsUntilDone(MotionSegment& segment, double limit)
    {
        // Ticks with the running time until bDone. A segment already done after its start returns
        // 0 without a tick.
        double t = 0;
        // The half-frame slack stops the loop at the first t past the limit. A segment that never
        // finishes therefore returns limit + FRAME, which is 10 + 1/64 for a limit of 10, as the
        // endless cases expect.
        while (!segment.bDone && t < limit + FRAME / 2) {
            segment.tick(t, FRAME);
            t += FRAME;
        }
        return t;
    }
    // A straight rail from (0, 0) to (400, 0), its parameter standing at 0.
    PathTrack* rail()
    {
        // Tangents of a third of the length on a straight line space the curve's control points
        // evenly. Parameter p then sits at x = 400p, e.g. 0.45 at x = 180.
        auto* track = make<PathTrack>(server.get());
        track->local_addPoint({0, 0, 0}, {400.0f / 3, 0, 0});
        track->local_addPoint({400, 0, 0}, {400.0f / 3, 0, 0});
        return track;
    }
    void straightPath(MotionBezier& m, float length)
    {
        // The same evenly spaced construction along x, for a path of the given length.
        m.local_addPoint({0, 0, 0}, {length / 3, 0, 0});
        m.local_addPoint({length, 0, 0}, {length / 3, 0, 0});
    }

    std::vector<QelBase*> loose;
};

TEST_F(MotionSegmentTest, HowLongEachKindTakes)
{
    PathTrack* track = rail();
    struct Case {
        const char* name;
        std::function<MotionSegment*()> make;
        // start is the point passed to rpc_local_start. seconds is the expected time to bDone, or
        // 10 + FRAME for a segment that never ends.
        Vector3 start;
        double seconds;
    } const cases[] = {
        {"Bezier at half the path per second", [&] {
             auto* m = serverSegment<MotionBezier>();
             straightPath(*m, 400);
             // true makes 0.5 a fraction of the path per second. The 400-unit path then takes 2 s,
             // the same as 200 units/s in absolute mode in the next case.
             m->local_setSpeed(0.5f, true);
             return m;
         }, {}, 2.0},
        {"Bezier at 200 units per second on 400 units", [&] {
             auto* m = serverSegment<MotionBezier>();
             straightPath(*m, 400);
             m->local_setSpeed(200, false);
             return m;
         }, {}, 2.0},
        {"Bezier of no length finishes at once", [&] {
             auto* m = serverSegment<MotionBezier>();
             m->local_addPoint({5, 5, 0}, {0, 0, 0});
             m->local_addPoint({5, 5, 0}, {0, 0, 0});
             // Both points coincide, so the path has zero length and the segment is done right
             // after its start.
             m->local_setSpeed(200, false);
             return m;
         }, {}, 0.0},
        {"Bezier without a path finishes at once", [&] {
             auto* m = serverSegment<MotionBezier>();
             m->local_setSpeed(200, false);
             return m;
         }, {}, 0.0},
        {"linear at 100 units per second over 200", [&] {
             auto* m = serverSegment<MotionLinear>();
             // 100 units/s from the start at the origin to (200, 0, 0): 200 / 100 = 2 s.
             m->local_setTarget(100, false, {200, 0, 0});
             return m;
         }, {}, 2.0},
        {"linear to its own start point finishes at once", [&] {
             auto* m = serverSegment<MotionLinear>();
             // The target equals the start point the case passes in, so the distance is zero.
             m->local_setTarget(100, false, {30, 40, 0});
             return m;
         }, {30, 40, 0}, 0.0},
        {"linear at a quarter per second", [&] {
             auto* m = serverSegment<MotionLinear>();
             // A relative rate of 0.25 per second takes 4 s whatever the distance, even though
             // start and target coincide here.
             m->local_setTarget(0.25f, true, {30, 40, 0});
             return m;
         }, {30, 40, 0}, 4.0},
        {"Lissajous shrinking at 0.5", [&] {
             auto* m = serverSegment<MotionLissajous>();
             // The third argument 0.5 is the shrink rate, so the figure reaches zero size after 1
             // / 0.5 = 2 s.
             m->local_configure(100, 0.5f, 0.5f, 0);
             return m;
         }, {}, 2.0},
        {"Lissajous without shrinking is endless", [&] {
             auto* m = serverSegment<MotionLissajous>();
             // With a shrink rate of 0 the figure never ends, and the loop runs out to its limit.
             m->local_configure(100, 0.5f, 0, 0);
             return m;
         }, {}, 10.0 + FRAME},
        {"track eased from 0 to 1 at 0.5", [&] {
             auto* m = serverSegment<MotionTrackEased>();
             // Moves the track parameter from 0 to 1 at a rate of 0.5, which takes 2 s. The 5 is
             // the easing type.
             m->local_setTrack(track, 0, 1, 5, 0.5f);
             return m;
         }, {}, 2.0},
        {"wait", [&] {
             auto* m = serverSegment<MotionWait>();
             m->local_setWaitTime(1.5f);
             return m;
         }, {}, 1.5},
        {"fixed never finishes by itself", [&] { return serverSegment<MotionFixed>(); }, {}, 10.0 + FRAME},
        {"a duration ends any kind", [&] {
             auto* m = serverSegment<MotionFollowTrack>();
             m->local_setTrack(track, 0.5f);
             // The 0.75 s duration ends a track follower that has no end of its own.
             m->local_setDuration(0.75f);
             return m;
         }, {}, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionSegment* segment = c.make();
        segment->local_restart();
        segment->rpc_local_start(c.start, 0, nullptr);
        EXPECT_NEAR(secondsUntilDone(*segment, 10.0), c.seconds, FRAME / 2);
    }
    // Drops the replication that the starts queued on the server.
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, StraightAndCurvedMovesReachTheirEnds)
{
    auto* linear = serverSegment<MotionLinear>();
    linear->local_setTarget(100, false, {100, 100, 0});
    // Easing 2 shows up below as an ease-out. The 100-unit move takes 1 s, and at half time (32
    // frames) y is 100 × (1 − 0.5²) = 75 rather than the linear 50.
    linear->local_setEasing(2);
    linear->rpc_local_start({100, 0, 0}, 0, nullptr);
    // From (100, 0) to (100, 100) is straight up, so the start angle is atan2(100, 0) = pi/2.
    EXPECT_NEAR(linear->localAngle, PI / 2, 1e-6f) << "facing the target";
    for (int i = 0; i < 32; ++i)
        linear->tick(0, FRAME);
    EXPECT_NEAR(linear->localPosition.y, 75, 1e-3f) << "ease-out at half time";
    // These 40 ticks run 8 frames past the 1 s end and show that the end point is held, not
    // overshot.
    for (int i = 0; i < 40; ++i)
        linear->tick(0, FRAME);
    EXPECT_EQ(linear->localPosition, (Vector3{100, 100, 0})) << "holds the end";

    auto* curve = serverSegment<MotionBezier>();
    curve->local_addPoint({0, 0, 0}, {0, 50, 0});
    curve->local_addPoint({100, 100, 0}, {50, 0, 0});
    // A relative speed of 1 covers the whole curve in 1 s, so the 71 ticks in all finish it.
    curve->local_setSpeed(1, true);
    curve->rpc_local_start({-500, -500, 0}, 2.0f, nullptr);
    curve->tick(0, FRAME);
    EXPECT_NEAR(curve->localPosition.x, 0, 1.0f) << "the path is the segment's own, the start pose unused";
    // The first tangent (0, 50) points up, so the body faces about pi/2. The last tangent (50, 0)
    // turns it to 0 by the end.
    EXPECT_NEAR(curve->localAngle, PI / 2, 0.1f);
    for (int i = 0; i < 70; ++i)
        curve->tick(0, FRAME);
    EXPECT_NEAR(curve->localPosition.x, 100, 1e-3f);
    EXPECT_NEAR(curve->localPosition.y, 100, 1e-3f);
    EXPECT_NEAR(curve->localAngle, 0, 1e-3f);
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, LissajousFigureShrinksToItsCentre)
{
    auto* figure = serverSegment<MotionLissajous>();
    // With the second argument 0 the point does not travel along the figure. Phase 0.25 puts it at
    // (+100, 0) from the centre, and a shrink rate of 0.5 gives a duration of 1 / 0.5 = 2 s.
    figure->local_configure(100, 0, 0.5f, 0.25f);
    figure->rpc_local_start({10, 20, 0}, 1.5f, nullptr);
    EXPECT_EQ(figure->duration, 2.0);
    for (double t : {0.5, 1.0, 1.5, 2.0}) {
        for (int i = 0; i < 32; ++i)
            figure->tick(0, FRAME);
        // At t = 1 s the offset is 100 × (1 − 1/2) = 50, and at 2 s it is zero, so x arrives at
        // the centre 10.
        EXPECT_NEAR(figure->localPosition.x, 10 + 100 * (1 - t / 2), 1e-3f) << t;
        EXPECT_NEAR(figure->localPosition.y, 20, 1e-3f);
        // The angle stays at the start angle of 1.5 throughout; this kind never turns the body.
        EXPECT_EQ(figure->localAngle, 1.5f);
    }

    auto* eight = serverSegment<MotionLissajous>();
    eight->local_configure(50, 1, 0, 0);
    eight->rpc_local_start({10, 20, 0}, 0, nullptr);
    // A tick of zero length places the point without advancing it.
    eight->tick(0, 0);
    EXPECT_NEAR(eight->localPosition.x, 10, 1e-4f) << "phase 0 starts at the start point";
    EXPECT_NEAR(eight->localPosition.y, 20, 1e-4f);
    float left = 0, right = 0, low = 0, high = 0;
    // One second of ticks. The extremes along both axes must reach ±50 within one unit, while the
    // phase stays below 1.
    for (int i = 0; i < 64; ++i) {
        eight->tick(0, FRAME);
        left = std::min(left, eight->localPosition.x - 10);
        right = std::max(right, eight->localPosition.x - 10);
        low = std::min(low, eight->localPosition.y - 20);
        high = std::max(high, eight->localPosition.y - 20);
    }
    EXPECT_NEAR(left, -50, 1.0f);
    EXPECT_NEAR(right, 50, 1.0f);
    EXPECT_NEAR(low, -50, 1.0f);
    EXPECT_NEAR(high, 50, 1.0f);
    EXPECT_LT(eight->phase, 1.0f);
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, WanderFliesToARandomPointOfItsRange)
{
    // A fixed seed makes the random end points repeatable between runs.
    server->random.seed(99);
    auto* frame = make<MotionDrone>(server.get());
    struct Case {
        const char* name;
        float left, top, right, bottom;
        GameObject* ownParent;
        GameObject* startParent;
        float x0, x1, y0, y1;
        bool bAbsolute;
        Vector3 from;
    } const cases[] = {
        // The play field is 800 x 600: fractions of 400 and 300.
        {"fractions of the half field", -0.8f, 0.8f, 0.8f, -0.5f, nullptr, nullptr, -320, 320, -150, 240, false,
         {40, 50, 0}},
        {"a value above 10 means world units", -11, 30, 11, 20, nullptr, nullptr, -11, 11, 20, 30, true, {40, 50, 0}},
        {"another frame than its own starts at the origin", -0.8f, 0.8f, 0.8f, -0.5f, frame, nullptr, -320, 320,
         -150, 240, false, {0, 0, 0}},
        {"its own frame starts at the start point", -0.8f, 0.8f, 0.8f, -0.5f, frame, frame, -320, 320, -150, 240,
         false, {40, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wander = serverSegment<MotionWander>();
        // Speed 100, then left, top, right and bottom bounds, then tangent length 80. Bounds
        // within 10 are fractions of the half field, e.g. left −0.8 × 400 = −320 and bottom −0.5 ×
        // 300 = −150. A bound of −11 switches to world units.
        wander->local_configure(100, false, c.left, c.top, c.right, c.bottom, 80);
        // A parent frame other than the start's makes the path begin at that frame's origin. The
        // same frame, or none, keeps the start point.
        wander->local_setParent(c.ownParent);
        EXPECT_EQ(wander->bAbsolute, c.bAbsolute);
        for (int pass = 0; pass < 20; ++pass) {
            wander->local_restart();
            // Starting at (40, 50) facing pi/2, the first tangent is (0, 80), the tangent length
            // along the start direction.
            wander->rpc_local_start({40, 50, 0}, PI / 2, c.startParent);
            ASSERT_EQ(wander->path.segments.countChildren(), 1) << "a new path at every start";
            BezierSegment* s = wander->path.firstSegment();
            EXPECT_EQ(s->start, c.from);
            EXPECT_NEAR(s->startTangent.y, 80, 1e-3f) << "leaves in the direction it had";
            EXPECT_GE(s->end.x, c.x0);
            EXPECT_LE(s->end.x, c.x1);
            EXPECT_GE(s->end.y, c.y0);
            EXPECT_LE(s->end.y, c.y1);
            float arrival = std::atan2(s->end.y - s->start.y, s->end.x - s->start.x);
            // The end tangent points along the straight line from the start to the chosen end.
            EXPECT_NEAR(std::atan2(s->endTangent.y, s->endTangent.x), arrival, 1e-4f);
            // rate is speed over path length, the fraction of the path covered per second. For
            // example, 100 units/s on a 200-unit path gives 0.5.
            EXPECT_NEAR(wander->rate, 100 / wander->path.totalLength, 1e-5f);
        }
    }
    auto* wander = serverSegment<MotionWander>();
    wander->local_configure(1, true, -11, 1, 1, 0, 0);
    // Once a bound above 10 has set world units, a later configure with small bounds leaves
    // bAbsolute set.
    wander->local_configure(1, true, -1, 1, 1, 0, 0);
    EXPECT_TRUE(wander->bAbsolute) << "world units for good";
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, SwayTurnsTheBodyByItsFraction)
{
    for (float turn : {0.0f, 1.0f}) {
        SCOPED_TRACE(turn);
        auto* sway = serverSegment<MotionBezierSway>();
        straightPath(*sway, 400);
        // Relative rate 0.25, amplitude 10, sway angle pi × t, and body turn fraction turn. At i =
        // 48 the phase is 3pi/4, so y = 10 × cos(3pi/4) ≈ −7.07.
        sway->local_configure(0.25f, true, 10, PI, 0, turn);
        sway->rpc_local_start({}, 0, nullptr);
        for (int i = 1; i <= 48; ++i) {
            sway->tick(0, FRAME);
            float phase = PI * static_cast<float>(i) / 64;
            EXPECT_NEAR(sway->localPosition.y, 10 * std::cos(phase), 1e-3f) << "across the flight";
            // With turn 0 the body keeps facing along the path. With 1 it swings by up to pi/2 as
            // cos(phase) moves between ±1.
            float expected = turn * std::cos(phase) * PI / 2;
            // Taking the remainder by 2pi makes angles that differ by whole turns compare equal.
            EXPECT_NEAR(std::remainder(sway->localAngle - expected, 2 * PI), 0, 1e-4f);
        }
    }
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, VelocityRemovesWhatFliesOffTheField)
{
    struct Case {
        const char* name;
        Vector3 velocity;
        Vector3 at;
        // bOnScreen sets bVisible, and bServer picks the role that runs the tick.
        bool bRemoveFlag, bOnScreen, bServer;
        bool bRemoved;
    } const cases[] = {
        // The visible rectangle falls back to the field: -400 .. 400, -300 .. 300.
        {"below the bottom flying down", {0, -100, 0}, {0, -350, 0}, true, false, true, true},
        {"below the bottom flying back up", {0, 100, 0}, {0, -350, 0}, true, false, true, false},
        {"past the right edge flying on", {100, 0, 0}, {450, 0, 0}, true, false, true, true},
        {"past the left edge standing still", {0, 0, 0}, {-450, 0, 0}, true, false, true, true},
        {"above the top flying sideways", {50, 0, 0}, {0, 350, 0}, true, false, true, true},
        {"inside the field", {0, -100, 0}, {0, 0, 0}, true, false, true, false},
        {"still drawn", {0, -100, 0}, {0, -350, 0}, true, true, true, false},
        {"without the flag", {0, -100, 0}, {0, -350, 0}, false, false, true, false},
        {"a client never decides", {0, -100, 0}, {0, -350, 0}, true, false, false, false},
    };
    // Together the cases show that removal needs the flag, the server, an undrawn object and a
    // position outside the field. The velocity must also not head back in: (0, 100) from below
    // stays, while standing still or moving along the edge goes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* drone = make<MotionDrone>(server.get());
        // bDontDraw keeps the drone from drawing, and bVisible is set by hand to the on-screen
        // state the case wants.
        drone->bDontDraw = true;
        drone->bVisible = c.bOnScreen;
        auto* velocity = serverSegment<MotionVelocity>(drone);
        velocity->local_setVelocity(c.velocity, c.bRemoveFlag);
        // The start angle of 1.0 is replaced by the velocity's direction, as checked next.
        velocity->rpc_local_start(c.at, 1.0f, nullptr);
        EXPECT_NEAR(velocity->localAngle, std::atan2(c.velocity.y, c.velocity.x), 1e-6f);
        use(c.bServer ? *server : *client);
        velocity->tick(0, FRAME);
        // One frame moves the segment by velocity / 64, e.g. −350 − 100/64 ≈ −351.56.
        EXPECT_NEAR(velocity->localPosition.y, c.at.y + c.velocity.y / 64, 1e-4f);
        EXPECT_EQ(drone->bRemoved, c.bRemoved);
        // Back to the server, so the next case's objects are made there.
        use(*server);
    }
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, SpinStaysWithinATurnAndTheServerResendsItsAngle)
{
    // First is the server copy and second the client copy. They are not in loose, so the end of
    // the test cleans them up by hand.
    auto spin = newTwins<MotionSpin>();
    use(*server);
    // One full turn per second, started at angle 6, just under 2pi ≈ 6.283.
    spin.first->rpc_local_setSpinRate(2 * PI);
    spin.first->rpc_local_start({5, 5, 0}, 6.0f, nullptr);
    toClient();
    use(*server);
    for (int i = 0; i < 500; ++i) {
        // Uneven frame lengths from 0 to 0.036 s. After each one the angle must lie in [0, 2pi),
        // so it wraps instead of growing.
        spin.first->tick(0, 0.001 * (i % 37));
        ASSERT_GE(spin.first->localAngle, 0.0f);
        ASSERT_LT(spin.first->localAngle, 2 * PI);
    }
    server->bNetTick = true;
    // With net ticks on, a count of 99 sends nothing and a count of 200 sends one message carrying
    // the angle.
    server->netTickCount = 99;
    spin.first->tick(0, 0);
    EXPECT_EQ(server->outgoingPacket.getLength(), 0);
    server->netTickCount = 200;
    spin.first->tick(0, 0);
    EXPECT_EQ(toClient(), 1);
    EXPECT_NEAR(spin.second->localAngle, spin.first->localAngle, 4e-3f) << "the client takes the server's angle";
    server->bNetTick = false;
    // Each twin is unregistered from its own role and then deleted.
    for (auto [m, role] : {std::pair{spin.first, server.get()}, std::pair{spin.second, client.get()}}) {
        role->unregisterObject(m);
        delete m;
    }
}

TEST_F(MotionSegmentTest, TrackRidersFollowTheirTrack)
{
    PathTrack* track = rail();
    // The rail stands at parameter 0.25, which is x = 100.
    track->param = 0.25f;
    auto* group = make<QelBase>(nullptr);
    std::vector<MotionDrone*> members;
    for (int i = 0; i < 4; ++i) {
        members.push_back(make<MotionDrone>(server.get()));
        group->addChild(members.back());
    }
    // The first member is hidden, so the fourth member is the third visible one and gets offset 2
    // × 0.1 = 0.2. At parameter 0.25 + 0.2 = 0.45 it sits at x = 180.
    members[0]->bHidden = true;
    auto* spaced = serverSegment<MotionFollowTrackSpaced>(members[3]);
    spaced->local_setTrack(track, 0, 0.1f);
    spaced->rpc_local_start({}, 0, nullptr);
    EXPECT_NEAR(spaced->offset, 0.2f, 1e-6f) << "the third visible member";
    spaced->tick(0, FRAME);
    EXPECT_NEAR(spaced->localPosition.x, 180, 0.05f);

    auto* eased = serverSegment<MotionTrackEased>();
    eased->local_setTrack(track, -0.25f, 0.25f, 0, 0.5f);
    eased->local_setReversed(true);
    eased->rpc_local_start({}, 0, nullptr);
    // After 1 s at rate 0.5 it is half way through its 2 s. The checked x = 100 is the rail point
    // at parameter 0.25, and a second tick of 1 s finishes it.
    eased->tick(0, 1.0);
    EXPECT_NEAR(eased->localPosition.x, 100, 0.05f);
    EXPECT_NEAR(eased->localAngle, PI, 1e-3f) << "reversed: facing against the travel";
    EXPECT_FALSE(eased->bDone);
    eased->tick(0, 1.0);
    EXPECT_TRUE(eased->bDone);

    auto* rider = serverSegment<MotionFollowTrack>();
    // A rider with no track leaves localPosition at zero.
    rider->tick(0, FRAME);
    EXPECT_EQ(rider->localPosition, Vector3{}) << "without a track it holds its pose";
    auto* bare = make<PathTrack>(server.get());
    rider->local_setTrack(bare, 0.5f);
    rider->tick(0, FRAME);
    EXPECT_EQ(rider->localPosition, Vector3{}) << "nor on a track without a path";
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, ShootAndRemoveActOnTheServerOnly)
{
    auto drone = addDrone();
    use(*server);
    // Only the server half of each pair is used; the drone's server sequencer runs both segments.
    auto shoot = newTwins<MotionShoot>().first;
    shoot->rpc_local_setShotType(3);
    shoot->rpc_local_setDuration(0.5f);
    shoot->rpc_netPostReplicate();
    // Places the drone at (40, −20), where the shot is expected to appear.
    drone.first->sequencer->rpc_local_placeAt({40, -20, 0}, 0, nullptr);
    drone.first->sequencer->rpc_local_append(shoot);
    auto remove = newTwins<MotionRemove>().first;
    drone.first->sequencer->rpc_local_append(remove);
    toClient();
    // 16 frames is 0.25 s. The shot has fired once, and the 0.5 s shoot segment has not yet handed
    // over to removal.
    frames(16, FRAME);
    ASSERT_EQ(drone.first->shots.size(), 1u);
    EXPECT_EQ(drone.first->shots[0].type, 3);
    EXPECT_EQ(drone.first->shots[0].position, (Vector3{40, -20, 0}));
    EXPECT_TRUE(drone.second->shots.empty()) << "the enemy's own fire call reaches the clients";
    EXPECT_FALSE(drone.first->bRemoved);
    // 50 frames in all run well past the 32 frames of the shoot segment, so the remove segment has
    // run.
    frames(32 + 2, FRAME);
    EXPECT_EQ(drone.first->shots.size(), 1u) << "one shot per start";
    EXPECT_TRUE(drone.first->bRemoved);
    EXPECT_FALSE(drone.second->bRemoved) << "the server's removal reaches the clients";
}

// Each kind configured, copied and copied again: the bytes agree.
TEST_F(MotionSegmentTest, CopyStateRoundTrips)
{
    PathTrack* track = rail();
    struct Case {
        const char* name;
        std::function<MotionSegment*()> make;
    } const cases[] = {
        {"fixed", [&] {
             auto* m = serverSegment<MotionFixed>();
             m->local_setPosition({1, 2, 0}, 0.5f);
             m->local_setBlendIn(6, 4);
             m->local_setDuration(3);
             return m;
         }},
        {"sway", [&] {
             auto* m = serverSegment<MotionBezierSway>();
             straightPath(*m, 300);
             m->local_setPathStyle(2);
             m->local_configure(0.5f, true, 10, 2, 0.5f, 0.25f);
             m->local_setEasing(4);
             return m;
         }},
        {"wander", [&] {
             auto* m = serverSegment<MotionWander>();
             m->local_configure(120, false, -0.3f, 0.7f, 0.3f, -0.1f, 60);
             return m;
         }},
        {"linear", [&] {
             auto* m = serverSegment<MotionLinear>();
             m->local_setTarget(50, false, {-20, 30, 0});
             return m;
         }},
        {"shoot", [&] {
             auto* m = serverSegment<MotionShoot>();
             m->local_setShotType(-1);
             return m;
         }},
        {"velocity", [&] {
             auto* m = serverSegment<MotionVelocity>();
             m->local_setVelocity({-3, 4, 0}, true);
             return m;
         }},
        {"spin", [&] {
             auto* m = serverSegment<MotionSpin>();
             m->local_setSpinRate(1.5f);
             return m;
         }},
        {"Lissajous", [&] {
             auto* m = serverSegment<MotionLissajous>();
             m->local_configure(64, 0.5f, 0.25f, 0.5f);
             return m;
         }},
        {"spaced track", [&] {
             auto* m = serverSegment<MotionFollowTrackSpaced>();
             m->local_setTrack(track, 0.25f, 0.125f);
             return m;
         }},
        {"eased track", [&] {
             auto* m = serverSegment<MotionTrackEased>();
             m->local_setTrack(track, 0.25f, 0.75f, 7, 0.5f);
             m->local_setReversed(true);
             return m;
         }},
        {"remove", [&] { return serverSegment<MotionRemove>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionSegment* original = c.make();
        // Started and ticked for 0.25 s, so run-time state and not just set-up goes into the copy.
        original->rpc_local_start({7, 8, 0}, 0.25f, nullptr);
        original->tick(0, 0.25);
        Packet out(Packet::PACKET_NETWORK, -1);
        original->netCopy(&out);
        out.rewindToRead();
        // netCopy works in the packet's direction: it wrote above and reads here after the rewind.
        // create makes an unregistered instance of the same class.
        MotionSegment* copy = original->getClass()->create<MotionSegment>();
        loose.push_back(copy);
        copy->netCopy(&out);
        ASSERT_FALSE(out.hasError()) << out.getError();
        // Every byte must be consumed, so writer and reader agree on the layout.
        EXPECT_EQ(out.remaining(), 0);
        Packet again(Packet::PACKET_NETWORK, -1);
        copy->netCopy(&again);
        // Writing the copy again must give identical bytes, so no field was lost or changed on the
        // way.
        EXPECT_EQ(bytesOf(again), bytesOf(out));
    }
    server->outgoingPacket.clear();
}

TEST_F(MotionSegmentTest, OutOfRangeValuesAreRefused)
{
    struct Case {
        const char* name;
        std::function<MotionSegment*()> make;
        std::function<void(MotionSegment&)> spoil;
    } const cases[] = {
        {"blend easing", [&] { return serverSegment<MotionFixed>(); },
         [](MotionSegment& m) { m.blendEasing = 10; }},
        {"negative blend easing", [&] { return serverSegment<MotionWait>(); },
         [](MotionSegment& m) { m.blendEasing = -1; }},
        {"timed easing", [&] { return serverSegment<MotionLinear>(); },
         [](MotionSegment& m) { static_cast<MotionTimed&>(m).easing = 9; }},
        {"path style", [&] { return serverSegment<MotionBezier>(); },
         [](MotionSegment& m) { static_cast<MotionBezier&>(m).pathStyle = 3; }},
        {"wander range", [&] { return serverSegment<MotionWander>(); },
         [](MotionSegment& m) { static_cast<MotionWander&>(m).rangeTop = NOT_A_NUMBER; }},
        {"track easing", [&] { return serverSegment<MotionTrackEased>(); },
         [](MotionSegment& m) { static_cast<MotionTrackEased&>(m).trackParam.type = 12; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionSegment* original = c.make();
        // Each case writes a value outside its field's range straight into the field, without
        // going through the local_ setter.
        c.spoil(*original);
        Packet out(Packet::PACKET_NETWORK, -1);
        original->netCopy(&out);
        out.rewindToRead();
        MotionSegment* copy = original->getClass()->create<MotionSegment>();
        loose.push_back(copy);
        copy->netCopy(&out);
        // The round trip must leave the packet flagged with an error.
        EXPECT_TRUE(out.hasError());
    }

    // A client runs only what it received: a bad set-up value is logged and
    // the call ignored.
    use(*client);
    MotionLinear linear;
    linear.local_setEasing(3);
    // 9 is refused, so easing keeps the 3 set just before. Blend easing 12 is refused as well and
    // stays 0.
    linear.local_setEasing(9);
    linear.local_setBlendIn(12, 1);
    EXPECT_EQ(linear.easing, 3);
    EXPECT_EQ(linear.blendEasing, 0);
    MotionBezier bezier;
    bezier.local_setPathStyle(-1);
    EXPECT_EQ(bezier.pathStyle, 0);
    MotionWander wander;
    wander.local_configure(5, false, NOT_A_NUMBER, 1, 1, 0, 0);
    // A NaN bound drops the whole configure call, so speed stays 0 although 5 was given.
    EXPECT_EQ(wander.speed, 0.0f);
    MotionTrackEased eased;
    eased.local_setTrack(nullptr, 0, 1, 9, 1);
    // Easing type 9 drops the whole call, so toParam stays 0 instead of 1.
    EXPECT_EQ(eased.trackParam.type, 0);
    EXPECT_EQ(eased.toParam, 0.0f);
    use(*server);
}

TEST_F(MotionSegmentTest, DebugDrawingOfPathsAndTracks)
{
    PathTrack* track = rail();
    auto* curve = serverSegment<MotionBezier>();
    straightPath(*curve, 100);
    auto* rider = serverSegment<MotionTrackEased>();
    rider->local_setTrack(track, 0, 1, 0, 1);
    // Sets the debug level, then counts the draws the device records during one render.
    auto drawsOf = [&](QelBase& segment, int debugLevel) {
        qel->debugLevel = debugLevel;
        int before = device->draws;
        segment.render();
        return device->draws - before;
    };
    EXPECT_EQ(drawsOf(*curve, 0), 1) << "the sequencer asks for it only in debug mode";
    EXPECT_EQ(drawsOf(*rider, 0), 0);
    // The track rider draws one path only when the debug level is DEBUG_DRAWINGS.
    EXPECT_EQ(drawsOf(*rider, MotionSegment::DEBUG_DRAWINGS), 1);
    qel->debugLevel = 0;
}

}
