/*
 * Exercises MotionSequencer on a server and client role pair. Each test queues motion segments on
 * the server twin of a drone, sends the resulting calls to the client with toClient, advances
 * frames, and checks that both sequencers hold the same queue, current segment and pose. The
 * fixture's helpers build each segment as a twin pair, run a caller-supplied setup on the server
 * twin, then replicate and append it in a fixed order. Later tests compare the raw outgoing bytes
 * of each step against a forged message. The last test rebuilds a third role from a full-state
 * packet and checks that a late joiner follows the server's later calls.
 */
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/TreeLimits.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionLinear.h"
#include "game/motion/MotionLissajous.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionSpin.h"
#include "game/motion/MotionTrackEased.h"
#include "game/motion/MotionVelocity.h"
#include "game/motion/MotionWait.h"
#include "game/motion/MotionWander.h"
#include "game/PathTrack.h"
#include "support/ForgedMessage.h"
#include "support/MotionRoles.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// One frame is 1/64 s, so 64 frames make one second and durations in the tests are written as
// multiples of 64 frames.
constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = 3.1415927f;

// Adds queueing and comparison helpers to the role pair from MotionRoles. The drone pair holds the
// server twin first and the client twin second throughout.
class MotionSequencerTest : public MotionRoles {
protected:
    // Appends the pair's server segment in the creators' order: set-up done by
    // the caller, then post-replicate, on-loaded and the append.
    template <class Kind> void append(std::pair<MotionDrone*, MotionDrone*> drone, Kind* segment)
    {
        // The server role must be active while the rpc_local calls run. The closing use switches
        // back to the server after toClient, so the caller's next set-up also runs on the server.
        use(*server);
        segment->rpc_netPostReplicate();
        segment->rpc_local_onLoaded();
        drone.first->sequencer->rpc_local_append(segment);
        toClient();
        use(*server);
    }
    // Only the server twin (.first) receives the setup calls; the client twin is expected to get
    // its state through the replicated calls. The server twin is returned, so the test can inspect
    // it later.
    template <class Kind> Kind* queue(std::pair<MotionDrone*, MotionDrone*> drone, const std::function<void(Kind&)>& setup)
    {
        Kind* segment = newTwins<Kind>().first;
        setup(*segment);
        append(drone, segment);
        return segment;
    }
    // The duration is narrowed to float because the segment's setter takes a float.
    MotionFixed* queueFixed(std::pair<MotionDrone*, MotionDrone*> drone, Vector3 at, float angle, double seconds)
    {
        return queue<MotionFixed>(drone, [&](MotionFixed& s) {
            s.rpc_local_setPosition(at, angle);
            s.rpc_local_setDuration(static_cast<float>(seconds));
        });
    }
    MotionSequencer& on(MotionDrone* drone) { return *drone->sequencer; }

    // The two sequencers hold the same queue, current and next segment.
    void expectSameQueue(std::pair<MotionDrone*, MotionDrone*> drone)
    {
        MotionSequencer& s = on(drone.first);
        MotionSequencer& c = on(drone.second);
        // An empty slot maps to 0, so a missing current or next segment compares equal on both
        // machines instead of dereferencing null.
        auto uid = [](MotionSegment* m) { return m ? m->objectUID : 0; };
        EXPECT_EQ(uid(s.pCurrent.get()), uid(c.pCurrent.get()));
        EXPECT_EQ(uid(s.getNext()), uid(c.getNext()));
        EXPECT_EQ(s.countChildren(), c.countChildren());
        EXPECT_EQ(s.repeatMode, c.repeatMode);
    }

    // A step dance as the grid waves queue it, with repeat 2: a fly-in that
    // is cut short while still moving, then four corners of a square of
    // radius 25 about the centre, each a fade-in of half a second and a wait
    // of half a second, looping.
    void queueDance(std::pair<MotionDrone*, MotionDrone*> drone, Vector3 centre)
    {
        use(*server);
        // Heading mode and repeat mode are set and sent before any segment is queued, so both
        // twins hold them when the first append arrives.
        on(drone.first).rpc_local_setHeadingMode(1);
        on(drone.first).rpc_local_setRepeat(2);
        toClient();
        queue<MotionLinear>(drone, [&](MotionLinear& m) {
            m.rpc_local_setTarget(128, false, {centre.x, centre.y + 300, 0});
            m.rpc_local_setDuration(1.0f);
        });
        for (int n = 0; n < 4; ++n) {
            // The angles are 3π/4, 5π/4, 7π/4 and 9π/4, about 135°, 225°, 315° and 45°. For n = 0,
            // the corner is 25·cos(3π/4) ≈ −17.68 in x and +17.68 in y from the centre.
            float a = 0.75f * PI + static_cast<float>(n) * PI / 2;
            queue<MotionFixed>(drone, [&](MotionFixed& m) {
                m.rpc_local_setPosition({centre.x + 25 * std::cos(a), centre.y + 25 * std::sin(a), 0}, PI / 2);
                // Rate 2 gives a half-second fade; in the blend table below, a linear fade at rate
                // 2 is complete after 0.5 s.
                m.rpc_local_setBlendIn(6, 2);
                m.rpc_local_setDuration(0.5f);
            });
            // Each corner is followed by a half-second wait, so every corner takes one second
            // including its fade.
            queue<MotionWait>(drone, [](MotionWait& m) { m.rpc_local_setWaitTime(0.5f); });
        }
    }
};

TEST_F(MotionSequencerTest, RepeatModesAtTheQueuesEnd)
{
    struct Case {
        const char* name;
        int repeatMode;
        bool bPlaceFirst;
        // After the one queued segment (1 s) has finished once, and again a second later.
        bool bCurrentAfter;
        int queuedAfter;
        int repeatModeAfter;
    } const cases[] = {
        {"mode 0 keeps the last segment current", 0, false, true, 0, 0},
        {"mode 1 re-queues it at once and empties the current slot", 1, false, false, 1, 1},
        {"mode 2 without a current one destroys it and stops", 2, false, false, 0, 1},
        {"mode 2 after placing destroys the fixed pose, then loops", 2, true, false, 1, 1},
        {"mode 0 after placing destroys the fixed pose", 0, true, true, 0, 0},
    };
    // Each case builds a fresh drone so the repeat mode and queue of one case cannot leak into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto drone = addDrone();
        use(*server);
        if (c.bPlaceFirst)
            on(drone.first).rpc_local_placeAt({10, 20, 0}, 0.5f, nullptr);
        on(drone.first).rpc_local_setRepeat(c.repeatMode);
        toClient();
        MotionFixed* step = queueFixed(drone, {100, 50, 0}, 0, 1.0);
        // Sixty-four frames finish the one-second step; the two extra frames give the sequencer
        // time to apply the repeat rule at the queue's end.
        frames(64 + 2, FRAME);
        expectSameQueue(drone);
        MotionSequencer& s = on(drone.first);
        EXPECT_EQ(s.pCurrent.get() != nullptr, c.bCurrentAfter);
        EXPECT_EQ(s.countChildren(), c.queuedAfter);
        EXPECT_EQ(s.repeatMode, c.repeatModeAfter);
        if (c.queuedAfter) {
            // When the step is re-queued, the same object comes back, not a copy. It must be both
            // the first child and the next segment.
            EXPECT_EQ(s.firstChild, step) << "the same segment loops";
            EXPECT_EQ(s.getNext(), step);
            EXPECT_FALSE(step->bDone) << "restarted";
        }
        // Whether the step stays current, is re-queued or is destroyed, the drone's outputs stay
        // at the step's pose (100, 50).
        EXPECT_NEAR(s.position.x, 100, 1e-4);
        EXPECT_NEAR(s.position.y, 50, 1e-4);
        EXPECT_NEAR(on(drone.second).position.x, 100, 1e-4);
    }
}

TEST_F(MotionSequencerTest, PlacingAndClearing)
{
    auto drone = addDrone();
    use(*server);
    // Placing alone, without any queued segment, must create a MotionFixed current segment on both
    // machines within one frame.
    on(drone.first).rpc_local_placeAt({-30, 40, 0}, 1.0f, nullptr);
    toClient();
    frame(FRAME);
    for (MotionDrone* d : {drone.first, drone.second}) {
        MotionSequencer& s = on(d);
        ASSERT_NE(s.pCurrent.get(), nullptr);
        EXPECT_EQ(s.pCurrent.get()->getClass(), &MotionFixed::classRecord);
        EXPECT_NEAR(s.position.x, -30, 1e-4);
        EXPECT_NEAR(s.motionAngle, 1.0f, 1e-3);
        EXPECT_NEAR(s.getHeading(), 1.0f - PI / 2, 1e-3) << "mode 5 draws sprites facing up";
    }
    EXPECT_EQ(on(drone.first).pCurrent.get()->objectUID, on(drone.second).pCurrent.get()->objectUID)
        << "the placed pose has one id on every machine";

    queueFixed(drone, {0, 0, 0}, 0, 5.0);
    queueFixed(drone, {5, 5, 0}, 0, 5.0);
    frame(FRAME);
    use(*server);
    // At this point the placed pose and the two queued fixed segments are registered. Clearing is
    // expected to shrink the server's object map by exactly these three.
    int registered = static_cast<int>(server->objectMap.size());
    on(drone.first).rpc_local_clear();
    toClient();
    for (MotionDrone* d : {drone.first, drone.second}) {
        EXPECT_EQ(on(d).pCurrent.get(), nullptr);
        EXPECT_EQ(on(d).getNext(), nullptr);
        EXPECT_EQ(on(d).firstChild, nullptr);
    }
    EXPECT_EQ(static_cast<int>(server->objectMap.size()), registered - 3) << "every segment left the role";
    // The snapshot is taken after clearing, so the four frames that follow run with no segment at
    // all.
    Vector3 before = on(drone.first).position;
    frames(4, FRAME);
    EXPECT_EQ(on(drone.first).position, before) << "without segments the outputs keep their values";
}

TEST_F(MotionSequencerTest, NextSegmentFadesInOverTheCurrentOne)
{
    struct Case {
        const char* name;
        int easing;
        float rate;
        bool bPlaced;
        double after;
        float x, angle;
    } const cases[] = {
        {"no blend takes over at once", 0, 0, true, FRAME, 100, PI / 2},
        {"linear half way", 1, 2, true, 0.25, 50, PI / 4},
        {"linear done", 1, 2, true, 0.5, 100, PI / 2},
        {"ease-in a quarter", 2, 2, true, 0.25, 25, PI / 4},
        {"nothing to fade from: full weight", 1, 2, false, FRAME, 100, PI / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto drone = addDrone();
        use(*server);
        if (c.bPlaced)
            on(drone.first).rpc_local_placeAt({0, 0, 0}, 0, nullptr);
        toClient();
        frame(FRAME);
        queue<MotionFixed>(drone, [&](MotionFixed& s) {
            s.rpc_local_setPosition({100, 0, 0}, PI / 2);
            s.rpc_local_setBlendIn(c.easing, c.rate);
        });
        // Weight grows in the frames after the start.
        frames(static_cast<int>(std::lround(c.after / FRAME)), FRAME);
        for (MotionDrone* d : {drone.first, drone.second}) {
            EXPECT_NEAR(on(d).position.x, c.x, 0.01f);
            EXPECT_NEAR(on(d).motionAngle, c.angle, 1e-3f);
        }
    }
}

TEST_F(MotionSequencerTest, BoundaryIsContinuousWhenTheNextIsPromoted)
{
    auto drone = addDrone();
    use(*server);
    on(drone.first).rpc_local_placeAt({0, 0, 0}, 0, nullptr);
    toClient();
    queue<MotionLinear>(drone, [](MotionLinear& s) {
        // At 128 units per second, the first leg from the origin to (256, 0) takes 2 s and the
        // second, 128 units up, takes 1 s. Both fit within the 4 s loop.
        s.rpc_local_setTarget(128, false, {256, 0, 0});
        s.rpc_local_setBlendIn(1, 4);
    });
    queue<MotionLinear>(drone, [](MotionLinear& s) {
        s.rpc_local_setTarget(128, false, {256, 128, 0});
        s.rpc_local_setBlendIn(6, 4);
    });
    // The previous position starts at the placed origin, so the first frame's step is measured
    // from there.
    float lastX = 0, lastY = 0;
    for (int i = 0; i < 64 * 4; ++i) {
        frame(FRAME);
        MotionSequencer& s = on(drone.first);
        // 128 units per second is 2 per frame; a fade-in at most doubles that,
        // and the promotion adds no jump.
        EXPECT_LE(std::hypot(s.position.x - lastX, s.position.y - lastY), 4.5f) << "frame " << i;
        lastX = s.position.x;
        lastY = s.position.y;
        EXPECT_NEAR(on(drone.second).position.x, s.position.x, 1e-3f);
        EXPECT_NEAR(on(drone.second).position.y, s.position.y, 1e-3f);
    }
    // The final check shows that both legs ran to their targets within the 256 frames.
    EXPECT_NEAR(lastX, 256, 1e-3f);
    EXPECT_NEAR(lastY, 128, 1e-3f);
}

TEST_F(MotionSequencerTest, HeadingModes)
{
    struct Case {
        int mode;
        float angle;
        float heading;
    } const cases[] = {
        {0, 0.3f, 0},
        {1, 0, -0.5f},
        {2, PI, 0.25f},
        {3, 0, -0.125f},
        {4, 0, -0.0625f},
        {5, 1.2f, 1.2f},
        {6, 1.2f, 1.2f},
        {7, 1.2f, 0.75f},
        {-1, 1.2f, 0.75f},
    };
    // One drone serves every case. Each iteration resets the heading and places the drone again,
    // so each mode is tested from the same start.
    auto drone = addDrone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        use(*server);
        MotionSequencer& s = on(drone.first);
        // A preset heading of 0.75 shows which modes keep the old heading: in the table, modes 7
        // and −1 leave it at 0.75.
        s.heading = 0.75f;
        s.rpc_local_setHeadingMode(c.mode);
        s.rpc_local_placeAt({0, 0, 0}, c.angle, nullptr);
        toClient();
        use(*server);
        // Only the server sequencer is ticked, once at time 0. The client is not compared in this
        // test.
        s.tick(0, FRAME);
        EXPECT_NEAR(s.heading, c.heading, 1e-5f);
        EXPECT_NEAR(s.getHeading(), c.mode == 5 ? c.heading - PI / 2 : c.heading, 1e-5f);
    }
}

TEST_F(MotionSequencerTest, SegmentInAParentFrameKeepsItWhenTheParentDies)
{
    auto drone = addDrone();
    auto carrier = twins<MotionDrone>();
    // The client's next object id is set to the server's after the carrier twins are made, before
    // more objects are created on both roles.
    client->nextObjectUID = server->nextObjectUID;
    carrier.first->local_setPosition(100, 0, 0);
    carrier.first->heading = PI / 2;
    use(*server);
    auto segment = queue<MotionFixed>(drone, [&](MotionFixed& s) {
        s.rpc_local_setPosition({10, 0, 0}, 0.25f);
        s.rpc_local_setParent(carrier.first);
    });
    frame(FRAME);
    MotionSequencer& s = on(drone.first);
    // The expected x is the carrier's 100 plus the segment's local 10; moving the carrier to −50
    // below gives −40 the same way.
    EXPECT_NEAR(s.position.x, 110, 1e-4f);
    EXPECT_NEAR(s.motionAngle, 0.25f + PI / 2, 1e-5f) << "turned by the parent's heading";
    carrier.first->local_setPosition(-50, 0, 0);
    frame(FRAME);
    EXPECT_NEAR(s.position.x, -40, 1e-4f);
    // Once the parent link is cleared, moving the carrier must no longer move the drone; the last
    // computed pose stays.
    segment->parentObject.set(nullptr);
    carrier.first->local_setPosition(500, 0, 0);
    frame(FRAME);
    EXPECT_NEAR(s.position.x, -40, 1e-4f) << "the last frame copied";
    EXPECT_NEAR(s.motionAngle, 0.25f + PI / 2, 1e-5f);
}

// A script of every kind that needs no track, played on both machines: the
// client computes the same poses from the same calls.
TEST_F(MotionSequencerTest, ServerAndClientPoseTheSameScript)
{
    // Both roles start their generators from the same seed, so random draws made while posing
    // match on the two machines.
    server->random.seed(1234);
    client->random.seed(1234);
    auto drone = addDrone();
    auto track = twins<PathTrack>();
    client->nextObjectUID = server->nextObjectUID;
    use(*server);
    // A closed three-point track for the track-eased segment, built on the server and sent by
    // toClient.
    track.first->rpc_local_setup(0, 0.25f, 0);
    track.first->rpc_local_addPoint({-200, -100, 0}, {100, 0, 0});
    track.first->rpc_local_addPoint({200, -100, 0}, {0, 100, 0});
    track.first->rpc_local_addPoint({0, 150, 0}, {-100, 0, 0});
    track.first->rpc_local_close();
    MotionSequencer& s = on(drone.first);
    s.rpc_local_setHeadingMode(2);
    s.rpc_local_setRepeat(2);
    // Repeat 2 with a placed pose: at the end the placed pose is dropped, the repeat mode reads 1,
    // and only the eight queued segments remain in the loop.
    s.rpc_local_placeAt({0, 200, 0}, 0, nullptr);
    toClient();
    queue<MotionBezier>(drone, [](MotionBezier& m) {
        m.rpc_local_addPoint({0, 200, 0}, {-100, 0, 0});
        m.rpc_local_addPoint({-200, 0, 0}, {0, -100, 0});
        m.rpc_local_setSpeed(0.5f, true);
        m.rpc_local_setEasing(5);
        m.rpc_local_setBlendIn(3, 2);
    });
    queue<MotionLinear>(drone, [](MotionLinear& m) { m.rpc_local_setTarget(150, false, {100, -50, 0}); });
    queue<MotionLissajous>(drone, [](MotionLissajous& m) { m.rpc_local_configure(64, 0.5f, 0.5f, 0); });
    queue<MotionSpin>(drone, [](MotionSpin& m) {
        m.rpc_local_setSpinRate(3);
        m.rpc_local_setDuration(0.75f);
    });
    queue<MotionWander>(drone, [](MotionWander& m) {
        m.rpc_local_configure(200, false, -0.5f, 0.5f, 0.5f, -0.25f, 150);
        m.rpc_local_setBlendIn(6, 4);
    });
    queue<MotionTrackEased>(drone, [&](MotionTrackEased& m) {
        m.rpc_local_setTrack(track.first, 0, 0.5f, 5, 0.5f);
        m.rpc_local_setReversed(true);
    });
    queue<MotionVelocity>(drone, [](MotionVelocity& m) {
        m.rpc_local_setVelocity({-64, 32, 0}, false);
        m.rpc_local_setDuration(1);
    });
    queue<MotionWait>(drone, [](MotionWait& m) { m.rpc_local_setWaitTime(0.5f); });

    double maxGap = 0;
    // Thirty seconds of frames. Each role's track is ticked by hand before the frame, so the
    // track-eased segment reads the same track state on both machines.
    for (int i = 0; i < 64 * 30; ++i) {
        use(*server);
        track.first->tick(time, FRAME);
        use(*client);
        track.second->tick(time, FRAME);
        frame(FRAME);
        MotionSequencer& c = on(drone.second);
        maxGap = std::max<double>(maxGap, std::hypot(c.position.x - s.position.x, c.position.y - s.position.y));
        // The start poses reach the client as 16-bit floats: a quarter unit
        // apart at most in this field.
        ASSERT_NEAR(c.position.x, s.position.x, 0.25f) << "frame " << i;
        ASSERT_NEAR(c.position.y, s.position.y, 0.25f) << "frame " << i;
        ASSERT_NEAR(c.heading, s.heading, 2e-3f) << "frame " << i;
        if (i % 64 == 0)
            expectSameQueue(drone);
    }
    EXPECT_EQ(s.repeatMode, 1) << "the placed pose was dropped, the script loops";
    // The eight queued kinds are counted whether one of them is current or all sit in the queue.
    EXPECT_EQ(s.countChildren() + (s.pCurrent.get() ? 1 : 0), 8);
    RecordProperty("maxGap", std::to_string(maxGap));
}

TEST_F(MotionSequencerTest, CopyStateRoundTripAndRefusals)
{
    auto drone = addDrone();
    use(*server);
    MotionSequencer& s = on(drone.first);
    s.rpc_local_setRepeat(3);
    s.rpc_local_setHeadingMode(4);
    s.rpc_local_placeAt({1, 2, 0}, 0.5f, nullptr);
    toClient();
    queueFixed(drone, {3, 4, 0}, 1.0f, 1.0);
    frame(FRAME);

    // A fresh sequencer pair serves as the copy target, so the drone's own sequencers are left to
    // compare against.
    auto copied = newTwins<MotionSequencer>();
    MotionSegment* clientCurrent = on(drone.second).pCurrent.get();
    Packet out(Packet::PACKET_NETWORK, -1);
    use(*server);
    // A single packet is written on the server, rewound, then read by the client copy; netCopy
    // serves for both directions.
    s.netCopy(&out);
    out.rewindToRead();
    use(*client);
    // A copy takes a current segment that no other sequencer holds: the
    // drone's lets go of its own first.
    on(drone.second).pCurrent = nullptr;
    // The drone's sequencer has already dropped its pointer; letGo releases the segment so the
    // copy can take it as its own current.
    treelimits::letGo(clientCurrent);
    copied.second->netCopy(&out);
    ASSERT_FALSE(out.hasError()) << out.getError();
    // Nothing left to read means the reader consumed exactly the bytes the writer produced.
    EXPECT_EQ(out.remaining(), 0);
    EXPECT_EQ(copied.second->getTarget(), drone.second);
    EXPECT_EQ(copied.second->pCurrent.get(), clientCurrent);
    EXPECT_EQ(copied.second->getNext(), on(drone.second).getNext());
    EXPECT_EQ(copied.second->repeatMode, 3);
    EXPECT_EQ(copied.second->headingMode, 4);
    Packet again(Packet::PACKET_NETWORK, -1);
    // Writing the copy out again must give byte-identical data, which shows the read lost nothing.
    copied.second->netCopy(&again);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.getData()), size_t(again.getLength())),
              std::string(reinterpret_cast<const char*>(out.getData()), size_t(out.getLength())));

    use(*server);
    // The repeat mode is set directly on the server, skipping the setter, so that a negative value
    // reaches the packet.
    s.repeatMode = -4;
    Packet bad(Packet::PACKET_NETWORK, -1);
    s.netCopy(&bad);
    bad.rewindToRead();
    use(*client);
    copied.second->netCopy(&bad);
    EXPECT_TRUE(bad.hasError()) << "a negative repeat mode would never count down to the loop";
    EXPECT_EQ(copied.second->repeatMode, 0);

    int mode = on(drone.second).repeatMode;
    // The local setter is called on the client twin; its repeat mode must stay unchanged.
    on(drone.second).local_setRepeat(-2);
    EXPECT_EQ(on(drone.second).repeatMode, mode) << "a client ignores the call";

    // The copy took the client's current and queued segments: they go back.
    copied.second->pCurrent = nullptr;
    // The segment is handed back to the drone's sequencer with keep before the pointer is
    // restored, the reverse of the earlier let-go.
    treelimits::keep(&on(drone.second), clientCurrent);
    on(drone.second).pCurrent = clientCurrent;
    // adoptChild moves the copy's first child each time, so the loop ends when the copy's queue is
    // empty.
    while (copied.second->firstChild)
        on(drone.second).adoptChild(copied.second->firstChild);
    // The copy twins were created only for this test, so each is unregistered from its own role
    // and deleted. The server is active again at the end.
    for (auto [m, role] : {std::pair{copied.first, server.get()}, std::pair{copied.second, client.get()}}) {
        role->unregisterObject(m);
        delete m;
    }
    use(*server);
}

}

namespace {

// Over a whole dance the client's drone stands where the server's does, frame
// by frame, and each step travels as the sequencer's own calls, in the order
// the server makes them: the finished next segment leaves the queue and
// becomes the current one, the first queued one becomes the next, and it
// starts from the current segment's local pose and frame parent.
TEST_F(MotionSequencerTest, EachStepOfADanceTravelsAsTheSequencersCalls)
{
    auto drone = addDrone();
    // The dance runs for 12 seconds in total, four of them loops of the corners.
    queueDance(drone, {-100, 50, 0});
    MotionSequencer& s = on(drone.first);
    MotionSequencer& c = on(drone.second);
    auto uid = [](QelBase* m) { return m ? static_cast<int>(m->objectUID) : 0; };
    std::set<std::pair<int, int>> corners;
    int steps = 0;
    for (int i = 0; i < 64 * 12; ++i) {
        // Time is advanced by hand and each role is ticked separately. This lets the bytes
        // produced by the server's tick alone be captured before toClient sends them.
        time += FRAME;
        use(*server);
        // The next segment being done before this tick means the tick promotes it. Its local pose
        // is read first because the tick moves it.
        MotionSegment* promoted = s.getNext();
        bool bPromotes = promoted && promoted->bDone;
        // The pose the next segment starts from, before the frame moves it.
        Vector3 from = promoted ? promoted->localPosition : Vector3{};
        float fromAngle = promoted ? promoted->localAngle : 0.0f;
        int fromParent = promoted ? uid(promoted->getFrameParent()) : 0;
        s.tick(time, FRAME);
        // The outgoing bytes are copied now, because toClient consumes the outgoing packet.
        std::vector<uint8_t> sent(server->outgoingPacket.getData(),
                                  server->outgoingPacket.getData() + server->outgoingPacket.getLength());
        toClient();
        use(*client);
        c.tick(time, FRAME);
        use(*server);
        // Points reach the client as 16-bit floats, an eighth of a unit
        // apart at most at this range.
        ASSERT_NEAR(c.position.x, s.position.x, 0.15f) << "frame " << i;
        ASSERT_NEAR(c.position.y, s.position.y, 0.15f) << "frame " << i;
        ASSERT_NEAR(c.heading, s.heading, 1e-3f) << "frame " << i;
        if (i % 32 == 0)
            expectSameQueue(drone);
        // After the fourth second, the drone is sampled at frame 60 of each second, late in a
        // corner's wait. Rounded positions go into a set, so repeated laps add no new entries.
        if (i > 64 * 4 && i % 64 == 60)
            corners.insert({static_cast<int>(std::lround(s.position.x)), static_cast<int>(std::lround(s.position.y))});
        if (!bPromotes) {
            // The first frame makes the fly-in the next segment and starts it.
            EXPECT_TRUE(i == 0 || sent.empty()) << "frame " << i << ": nothing travels between the steps";
            continue;
        }
        ++steps;
        MotionSegment* current = s.pCurrent.get();
        MotionSegment* next = s.getNext();
        ASSERT_EQ(current, promoted);
        ASSERT_NE(next, nullptr);
        ForgedMessage step;
        // The expected bytes list four calls. The first two go to the sequencer with the promoted
        // segment's id, and the third to the sequencer with the new next segment's id. The fourth
        // goes to the next segment with its start pose as two 16-bit coordinates, a 16-bit angle
        // and the frame parent's id.
        step.call(0x98af025c, uid(&s)).object(uid(promoted));
        step.call(0x947ab16e, uid(&s)).object(uid(promoted));
        step.call(0xe2eb736a, uid(&s)).object(uid(next));
        step.call(0x5a567695, uid(next)).xy16(from.x, from.y).f16(fromAngle).object(fromParent);
        EXPECT_EQ(sent, step.bytes()) << "frame " << i;
    }
    EXPECT_EQ(corners.size(), 4u) << "a lap visits the four corners";
    for (auto [x, y] : corners)
        EXPECT_NEAR(std::hypot(x + 100, y - 50), 25, 1.0) << x << ", " << y;
    EXPECT_EQ(s.repeatMode, 1) << "the fly-in was dropped, the corners loop";
    // After the one-second fly-in, the remaining 11 seconds of half-second segments give about 22
    // promotions; 21 leaves room for the first and last frames.
    EXPECT_GE(steps, 21) << "a step every half second after the fly-in";
}

// A client that joins while the drone dances takes the sequencer, its current
// segment and its queue from the full state, and from then on follows the
// server's calls like the client that was there from the start.
TEST_F(MotionSequencerTest, AClientJoiningMidDanceFollowsTheSequencer)
{
    auto drone = addDrone();
    queueDance(drone, {60, -40, 0});
    // 212 frames, about 3.3 s, puts the dance inside the corner loop, so both a current and a next
    // segment exist.
    frames(64 * 3 + 20, FRAME);
    MotionSequencer& s = on(drone.first);
    ASSERT_NE(s.pCurrent.get(), nullptr);
    ASSERT_NE(s.getNext(), nullptr);

    // The full state of the drone, its sequencer and every segment it holds,
    // as a server sends it to a client that joins.
    std::vector<QelBase*> objects = {drone.first, &s, s.pCurrent.get()};
    for (BasicLink* q = s.firstChild; q; q = q->nextSibling)
        objects.push_back(static_cast<QelBase*>(q));
    // Objects are written in ascending id order.
    std::sort(objects.begin(), objects.end(), [](QelBase* a, QelBase* b) { return a->objectUID < b->objectUID; });
    Packet state(Packet::PACKET_NETWORK, -1);
    use(*server);
    for (QelBase* o : objects) {
        // Every object is spawned in the first pass and copied only in the second. Each object
        // therefore exists in the late role before any copy that may name it by id is read.
        server->writeCommand(&state, NetRole::CMD_SPAWNNAMED);
        const RuntimeClassRecord* record = o->getClass();
        state.doClassID(record, QelBase::classRecord);
        state.doUInt(o->objectUID);
    }
    for (QelBase* o : objects) {
        server->writeCommand(&state, NetRole::CMD_COPYOBJ);
        state.doUInt(o->objectUID);
        o->netCopy(&state);
    }
    auto late = std::make_unique<NetRole>("KRT", 4.0, "", 0, false, 0.05);
    auto read = [&](Packet& message) {
        message.rewindToRead();
        use(*late);
        // Each command code is read as two bits, then handed to the late role. Reading stops at
        // the packet's end, on an error, or when a command is refused.
        while (message.remaining() > 0 && !message.hasError()) {
            uint8_t code = 0;
            message.doBit(0, code);
            message.doBit(1, code);
            if (!late->processCommand(&message, code)) {
                ADD_FAILURE() << "command " << int(code) << " was refused";
                break;
            }
        }
        EXPECT_FALSE(message.hasError()) << message.getError();
    };
    read(state);
    auto* joined = dynamic_cast<MotionSequencer*>(late->findObject(s.objectUID));
    ASSERT_NE(joined, nullptr);
    auto uid = [](MotionSegment* m) { return m ? m->objectUID : 0; };
    EXPECT_EQ(uid(joined->pCurrent.get()), uid(s.pCurrent.get()));
    EXPECT_EQ(uid(joined->getNext()), uid(s.getNext()));
    EXPECT_EQ(joined->countChildren(), s.countChildren());
    EXPECT_EQ(joined->repeatMode, s.repeatMode);
    ASSERT_NE(joined->getNext(), nullptr);
    // The next segment's elapsed time must match within 0.01 s, so it resumes mid-step and does
    // not restart.
    EXPECT_NEAR(joined->getNext()->elapsed, s.getNext()->elapsed, 0.01);

    // From here every message of the server reaches both clients.
    for (int i = 0; i < 64 * 4; ++i) {
        time += FRAME;
        use(*server);
        s.tick(time, FRAME);
        // The outgoing packet is copied before toClient consumes it, so the late role can read the
        // same messages the first client gets.
        auto copy = server->outgoingPacket.concatenate(server->outgoingPacket, 0, 0);
        toClient();
        use(*client);
        on(drone.second).tick(time, FRAME);
        read(*copy);
        use(*late);
        joined->tick(time, FRAME);
        ASSERT_NEAR(joined->position.x, s.position.x, 0.15f) << "frame " << i;
        ASSERT_NEAR(joined->position.y, s.position.y, 0.15f) << "frame " << i;
        ASSERT_EQ(uid(joined->pCurrent.get()), uid(s.pCurrent.get())) << "frame " << i;
        ASSERT_EQ(uid(joined->getNext()), uid(s.getNext())) << "frame " << i;
    }
    use(*late);
    // The late role is active while it is destroyed, and the server is made active afterwards for
    // the fixture's teardown.
    late.reset();
    use(*server);
}

}
