/*
 * Tests PathTrack: building a track through calls replayed on a client, moving its parameter over
 * time, evaluating a point ahead of that parameter, copying it over the network, and drawing its
 * debug marks. One helper builds a radius-100 circle in four quarters through the rpc_local_
 * calls. The other builds a straight two-point rail through the local_ calls. Most tests compare
 * positions on these shapes with points worked out by hand.
 */
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/BezierSegment.h"
#include "game/PathTrack.h"
#include "platform/NullGraphicsDevice.h"
#include "render/FontQuad.h"
#include "support/RoleFixture.h"
#include "support/TestFont.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// This is the tangent length per unit radius that makes a cubic Bezier quarter follow a circular
// arc. 100 * KAPPA gives the tangents of the radius-100 circle.
constexpr float KAPPA = 0.5522847f;

// Copies the packet's written bytes so that two packets can be compared byte for byte.
std::vector<uint8_t> bytesOf(const Packet& p) { return {p.getData(), p.getData() + p.getLength()}; }

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}

class PathTrackTest : public RoleFixture {
protected:
    // A circle of radius 100 in four quarters, built the way waves build their
    // tracks: set-up, post-replicate, then the points and the close.
    void buildCircle(PathTrack& track, int style, float rate, float angleOffset)
    {
        track.rpc_local_setup(style, rate, angleOffset);
        track.rpc_netPostReplicate();
        track.rpc_local_onLoaded();
        // Each tangent is perpendicular to its point's radius and 100 * KAPPA long, so the four
        // segments run counter-clockwise from (100,0,0) through (0,100,0), (-100,0,0) and
        // (0,-100,0).
        const float k = 100 * KAPPA;
        track.rpc_local_addPoint({100, 0, 0}, {0, k, 0});
        track.rpc_local_addPoint({0, 100, 0}, {-k, 0, 0});
        track.rpc_local_addPoint({-100, 0, 0}, {0, -k, 0});
        track.rpc_local_addPoint({0, -100, 0}, {k, 0, 0});
        track.rpc_local_close();
    }
    // A straight rail from x = 0 to x = 100, the parameter running evenly.
    void buildRail(PathTrack& track, float rate)
    {
        track.local_setup(BezierPath::STYLE_CURVE, rate, 0);
        track.local_addPoint({0, 0, 0}, {100.0f / 3, 0, 0});
        track.local_addPoint({100, 0, 0}, {100.0f / 3, 0, 0});
    }
};

TEST_F(PathTrackTest, CallsBuildTheSameTrackOnEveryMachine)
{
    auto [onServer, onClient] = twins<PathTrack>();
    use(*server);
    onServer->rpc_local_setLooping(false);
    buildCircle(*onServer, BezierPath::STYLE_MIXED, 0.25f, 0.5f);
    // Nine messages must arrive: setLooping, setup, post-replicate, onLoaded, four addPoint calls
    // and close.
    EXPECT_EQ(deliver(*server, *client), 9);

    for (PathTrack* track : {onServer, onClient}) {
        SCOPED_TRACE(track == onServer ? "server" : "client");
        EXPECT_EQ(track->style, BezierPath::STYLE_MIXED);
        EXPECT_EQ(track->path.style, BezierPath::STYLE_MIXED) << "set by the post-replicate call";
        EXPECT_EQ(track->rate, 0.25f);
        EXPECT_EQ(track->angleOffset, 0.5f);
        EXPECT_TRUE(track->bLooping) << "closing turns looping on";
        EXPECT_TRUE(track->path.bClosed);
        EXPECT_EQ(track->path.segments.countChildren(), 4);
    }
    // Offsets 0, 0.3 and 0.8 must give matching positions, within 0.2, and matching angles on both
    // machines.
    for (float offset : {0.0f, 0.3f, 0.8f}) {
        float a = 0, b = 0;
        expectNear(onClient->evaluate(offset, &a), onServer->evaluate(offset, &b), 0.2f);
        EXPECT_NEAR(a, b, 1e-3f);
    }
}

TEST_F(PathTrackTest, ParameterRunsWrapsAndStops)
{
    struct Case {
        const char* name;
        bool bLooping;
        float rate, start;
        int steps;
        float param;
    } const cases[] = {
        {"a loop at 0.25 returns in 4 s", true, 0.25f, 0, 16, 0},
        {"half way round", true, 0.25f, 0, 8, 0.5f},
        {"backwards wraps", true, -0.25f, 0, 1, 0.9375f},
        {"backwards a full turn", true, -0.25f, 0.5f, 16, 0.5f},
        {"fast loops wrap many times", true, 12.5f, 0, 1, 0.125f},
        {"an open track stops at 1", false, 0.3f, 0, 20, 1},
        {"and at 0 going back", false, -0.3f, 0.5f, 20, 0},
    };
    // Each tick adds rate times 0.25 s to param. At rate 0.25 that is 0.0625, so 16 ticks make a
    // full turn back to 0. Going back from 0 wraps to 0.9375. Rate 12.5 adds 3.125, which wraps to
    // 0.125. An open track at ±0.3 moves 1.5 in total and stops at 1 or 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathTrack track;
        buildRail(track, c.rate);
        track.local_setLooping(c.bLooping);
        track.param = c.start;
        for (int i = 0; i < c.steps; ++i)
            track.tick(i * 0.25, 0.25);
        EXPECT_NEAR(track.param, c.param, 1e-6f);
        EXPECT_GE(track.param, 0.0f);
        // A loop must stay in [0,1), while an open track may rest exactly on 1.
        EXPECT_LT(track.param, c.bLooping ? 1.0f : 1.0001f);
    }
}

TEST_F(PathTrackTest, EvaluatesAheadOfTheParameter)
{
    use(*server);
    PathTrack& loop = *make<PathTrack>(server.get());
    buildCircle(loop, BezierPath::STYLE_CURVE, 0.25f, 0.5f);
    loop.param = 0.75f;
    float angle = 0, heading = 0;
    // Half the length ahead of 0.75 wraps to a quarter of the length.
    Vector3 ahead = loop.evaluate(0.5f, &angle);
    // The offset is a fraction of the path's total length. Param 0.75 plus 0.5 wraps to 0.25,
    // which is a quarter of the way round, at (0,100,0).
    expectNear(ahead, loop.path.evaluate(0.25f * loop.path.totalLength, &heading));
    EXPECT_NEAR(angle, heading + 0.5f, 1e-5f) << "the angle offset turns every heading";
    expectNear(ahead, {0, 100, 0}, 0.01f);
    // Going back half the length from 0.75 also lands on 0.25, so it gives the same point.
    expectNear(loop.evaluate(-0.5f), ahead);

    PathTrack rail;
    buildRail(rail, 0.1f);
    // Along the rail, x is 100 times the parameter. From 0.8, an offset of 0.1 gives x = 90, 0.5
    // clamps at 100, -2 clamps at 0, and a null angle pointer is accepted.
    rail.param = 0.8f;
    expectNear(rail.evaluate(0.1f), {90, 0, 0});
    expectNear(rail.evaluate(0.5f), {100, 0, 0});  // no extension past the end
    expectNear(rail.evaluate(-2.0f), {0, 0, 0});
    expectNear(rail.evaluate(0.0f, nullptr), {80, 0, 0});
}

TEST_F(PathTrackTest, CopyRoundTrip)
{
    use(*server);
    PathTrack& original = *make<PathTrack>(server.get());
    buildCircle(original, BezierPath::STYLE_LINEAR, 0.5f, -1.25f);
    original.param = 0.375f;

    Packet out(Packet::PACKET_NETWORK, -1);
    original.netCopy(&out);
    out.rewindToRead();
    use(*client);
    PathTrack copy;
    copy.netCopy(&out);
    ASSERT_FALSE(out.hasError());
    // Nothing may be left unread, so the reader takes exactly the bytes the writer wrote.
    EXPECT_EQ(out.remaining(), 0);
    // The path style only becomes STYLE_LINEAR after the post-replicate call, so it must come
    // before the style checks.
    copy.netPostReplicate();
    EXPECT_EQ(copy.style, BezierPath::STYLE_LINEAR);
    EXPECT_EQ(copy.path.style, BezierPath::STYLE_LINEAR);
    EXPECT_EQ(copy.rate, 0.5f);
    EXPECT_EQ(copy.angleOffset, -1.25f);
    EXPECT_EQ(copy.param, 0.375f);
    EXPECT_TRUE(copy.bLooping);
    EXPECT_EQ(copy.path.segments.countChildren(), 4);
    expectNear(copy.evaluate(0.2f), original.evaluate(0.2f), 0.2f);

    Packet again(Packet::PACKET_NETWORK, -1);
    copy.netCopy(&again);
    // Writing the copy again must give the same bytes, so the write and read of netCopy mirror
    // each other.
    EXPECT_EQ(bytesOf(again), bytesOf(out));
}

TEST_F(PathTrackTest, DebugDrawingFollowsTheStyle)
{
    QelBase fonts;
    // A test font is registered under "fontTiny" before any track renders.
    qel->pResourceManager->addResource("fontTiny", makeTestFont(temp, fonts, "tiny"));
    // Returns how many draws one render of a fresh rail adds to the device's counter, at the given
    // debug level and style.
    auto drawsOf = [&](int debugLevel, int style) {
        qel->debugLevel = debugLevel;
        PathTrack track;
        buildRail(track, 0);
        track.style = style;
        int before = device->draws;
        track.render();
        return device->draws - before;
    };
    EXPECT_EQ(drawsOf(0, BezierPath::STYLE_MIXED), 0) << "only with the debug drawings on";
    int curve = drawsOf(0x100, BezierPath::STYLE_CURVE);
    int linear = drawsOf(0x100, BezierPath::STYLE_LINEAR);
    EXPECT_GT(curve, 4) << "the segment's points, tangents and marker, the path's marker and the mark";
    EXPECT_GT(linear, 1);
    // A mixed track must draw exactly what the curve and linear styles draw together.
    EXPECT_EQ(drawsOf(0x100, BezierPath::STYLE_MIXED), curve + linear);
    // The debug level is reset so later tests draw nothing extra.
    qel->debugLevel = 0;
}
