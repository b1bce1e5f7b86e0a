/*
 * Drives enemy beams through a server and client pair and checks their timing, reach and drawing.
 * The fixture waits until the ship is playing, places a target dummy pair to anchor the beams, and
 * records the ship's position. Each beam is registered on the server alone, launched, then
 * replicated, loaded and added to the server's enemy-bullet layer, in that order. Tests step
 * 1/64-second frames and read the ship's state or the children of both layers. The BeamLife test
 * exercises the life curve on its own.
 */
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "game/QuadGrid.h"
#include "player/BeamLife.h"
#include "player/BulletElectricityArcBeam2b.h"
#include "player/BulletElectricityArcSweepBeam2b.h"
#include "player/BulletTaperBlue.h"
#include "player/BulletTaperElectro.h"
#include "player/BulletTaperGold.h"
#include "player/BulletTaperRings.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class EnemyBeamsTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        untilPlaying();
        // Every beam launch is anchored to this pair, and removing both halves is what ends the
        // beams in the anchor test.
        anchor = placed<TargetDummy>(&GameController::enemyLayer);
        at = ship.first->position;
    }

    // A beam made by the server alone, as a boss fires it, in the enemy-bullet layer.
    template <class T> T* made()
    {
        use(*server);
        auto* beam = new T;
        server->registerObject(beam, 0);
        return beam;
    }
    // Called after launching: it replicates the beam, loads it, and only then puts it in the
    // server's enemy-bullet layer.
    template <class T> T* shown(T* beam)
    {
        beam->rpc_netPostReplicate();
        beam->rpc_local_onLoaded();
        onServer.controller->enemyBulletLayer->rpc_local_addChild(beam);
        return beam;
    }
    template <class T> T* taper(Vector3 from, float heading, float spread, float rate, float fade)
    {
        T* beam = made<T>();
        beam->rpc_local_launch(anchor.first, from, heading, spread, rate, fade);
        return shown(beam);
    }
    // The twin of a server object on the client.
    template <class T> T* onClientTwin(T* onServerObject)
    {
        // Finds the client object by the server object's UID, giving null when it has not
        // replicated or has another type, so callers assert on the result.
        return dynamic_cast<T*>(client->findObject(onServerObject->objectUID));
    }
    // Frames until the ship is hit; -1 when it never is within the count.
    int framesUntilHit(int count)
    {
        // Counting starts at 1, so the result is the number of frames stepped, e.g. 16 when the
        // ship is destroyed during the sixteenth frame.
        for (int i = 1; i <= count; ++i) {
            frame(FRAME);
            if (ship.first->state == PlayerObject::STATE_DESTROYED)
                return i;
        }
        return -1;
    }

    std::pair<TargetDummy*, TargetDummy*> anchor;
    Vector3 at;
};

}

TEST(BeamLifeTest, OnlyTheMiddleOfTheLifeIsFullAndTheFadesEase)
{
    struct Case {
        float progress;
        bool bFull;
        float strength;
        float openness;
    };
    // Each row gives progress, whether the beam is full, strength and openness, all with rate 2
    // and fade 0.25. Halfway through the fade-in (0.125) strength is 0.5 and openness 0.75;
    // halfway through the fade-out (0.875) strength is 0.5 but openness only 0.25.
    const Case cases[] = {{0.0f, false, 0.0f, 0.0f},   {0.125f, false, 0.5f, 0.75f}, {0.2499f, false, 0.9996f, 1.0f},
                          {0.25f, true, 1.0f, 1.0f},   {0.5f, true, 1.0f, 1.0f},     {0.75f, true, 1.0f, 1.0f},
                          {0.875f, false, 0.5f, 0.25f}, {1.0f, false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        BeamLife life;
        life.rate = 2.0;
        life.fade = 0.25;
        life.progress = c.progress;
        EXPECT_EQ(life.isFull(), c.bFull) << c.progress;
        EXPECT_NEAR(life.strength(), c.strength, 1e-3f) << c.progress;
        EXPECT_NEAR(life.openness(), c.openness, 1e-3f) << c.progress;
    }
    BeamLife life;
    life.rate = 2.0;
    life.fade = 0.25;
    // At rate 2 the life is half a second, and a fade of 0.25 of it is 0.125 seconds.
    EXPECT_DOUBLE_EQ(life.fadeSeconds(), 0.125);
    life.progress = 0.7f;
    // At rate 2, 0.05 seconds moves progress by 0.1. Advance reports true only on the step that
    // crosses 0.75, so the next step, from 0.8 to 0.9, gives false.
    EXPECT_TRUE(life.advance(0.05)) << "0.7 to 0.8 passes into the fade-out";
    EXPECT_FALSE(life.advance(0.05));
}

TEST_F(EnemyBeamsTest, ATaperHitsOnlyOnceFullyOpenAndTheConeDecides)
{
    // From 200 above, straight down: the ship is on the axis.
    taper<BulletTaperRings>({at.x, at.y + 200.0f, 0.0f}, -PI / 2.0f, 0.5f, 1.0f, 0.25f);
    // The ship sits on the cone's axis from the first frame, yet the hit waits for the fade-in: a
    // quarter second is 16 frames.
    EXPECT_EQ(framesUntilHit(64), 16) << "the fade-in takes a quarter of the second-long life";
}

TEST_F(EnemyBeamsTest, ATaperBesideTheShipHitsWhenItsConeReachesTheShipsVolume)
{
    // 150 to the side, 200 above: inside when 150 - 18 < 200 sin(spread / 2).
    struct Case {
        float spread;
        bool bHits;
    };
    // With a ship volume of 18, 150 - 18 = 132. Spread 0.5 reaches only 200 sin(0.25) ≈ 49, while
    // spread 1.6 reaches 200 sin(0.8) ≈ 143, past it.
    for (const Case& c : {Case{0.5f, false}, Case{1.6f, true}}) {
        taper<BulletTaperGold>({at.x + 150.0f, at.y + 200.0f, 0.0f}, -PI / 2.0f, c.spread, 2.0f, 0.1f);
        int hit = framesUntilHit(40);
        EXPECT_EQ(hit >= 0, c.bHits) << c.spread;
        // A hit destroys the ship, so no later case can run against it.
        if (hit >= 0)
            break;
        // Rate 2 gives a 32-frame life, so after 40 frames a beam that missed has ended on both
        // machines.
        EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty()) << "gone after half a second";
        EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
    }
}

TEST_F(EnemyBeamsTest, ATaperIsDrawnAcrossThePlayFieldsDiagonalAndOpensOnClients)
{
    auto* beam = taper<BulletTaperElectro>({0.0f, 0.0f, 0.0f}, 0.3f, 0.6f, 1.0f, 0.25f);
    frame(FRAME);
    auto* twin = onClientTwin(beam);
    ASSERT_NE(twin, nullptr);
    // 1000 is the diagonal: the square root of 800 squared plus 600 squared.
    EXPECT_FLOAT_EQ(twin->beamLength, 1000.0f) << "800 x 600";
    ASSERT_NE(twin->grid, nullptr);
    EXPECT_FLOAT_EQ(twin->grid->width, 1000.0f / 2.0f) << "drawn at scale 2";
    EXPECT_FLOAT_EQ(twin->scale.x, 2.0f);
    // One frame into a 16-frame fade-in the drawn height is still short of half the end width.
    // After 31 more frames, 32 in all, the fade-in is over.
    EXPECT_LT(twin->grid->height, twin->endWidth(0.6f) / 2.0f) << "still opening";
    frames(31, FRAME);
    EXPECT_NEAR(twin->grid->height, twin->endWidth(0.6f) / 2.0f, 0.5f) << "fully open";
    // The end width is sin(spread) times the length plus 32: sin(0.6) × 1000 + 32 ≈ 596.6.
    EXPECT_NEAR(twin->endWidth(0.6f), std::sin(0.6f) * 1000.0f + 32.0f, 0.01f);
}

TEST_F(EnemyBeamsTest, ABeamGoesWithItsAnchorOnTheNextServerTick)
{
    // Rate 0.2 gives both beams a five-second life, so at 32 frames they are well inside it and
    // only the anchor can end them.
    auto* blue = taper<BulletTaperBlue>({at.x + 300.0f, at.y + 300.0f, 0.0f}, 0.0f, 0.3f, 0.2f, 0.25f);
    auto* arc = made<BulletElectricityArcBeam2b>();
    arc->rpc_local_launch(anchor.first, {at.x + 300.0f, at.y + 300.0f, 0.0f}, 0.0f, 0.2f, 0.25f);
    shown(arc);
    frames(32, FRAME);
    ASSERT_EQ(childrenOf(onClient.controller->enemyBulletLayer).size(), 2u) << "mid-life";
    EXPECT_NE(onClientTwin(blue), nullptr);
    // The server dummy and its pair are both removed. The beams must then go within three frames,
    // long before their lives end.
    anchor.first->remove();
    anchor.second->remove();
    frames(3, FRAME);
    EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
}

TEST_F(EnemyBeamsTest, AnArcAtTheShipHitsOnceFull)
{
    auto* arc = made<BulletElectricityArcBeam2b>();
    arc->rpc_local_launch(anchor.first, {at.x - 500.0f, at.y, 0.0f}, 0.0f, 0.5f, 0.25f);
    shown(arc);
    // The hit can come no sooner than the end of the fade-in, which is 0.25 of a 128-frame life,
    // or 32 frames.
    EXPECT_EQ(framesUntilHit(128), 32) << "a two-second life, half a second of fade-in";
}

TEST_F(EnemyBeamsTest, ASweepingArcTurnsTheShorterWayAcrossTheShipAndEndsAtItsTarget)
{
    // From 400 above the ship, from just right of straight down round to just
    // left of it: the short way passes straight down at mid-life.
    auto* arc = made<BulletElectricityArcSweepBeam2b>();
    // The start and end headings are 1.6 radians apart on either side of straight down. Rate 1
    // gives a 64-frame life and the fade is 0.1.
    arc->rpc_local_sweep(anchor.first, {at.x, at.y + 400.0f, 0.0f}, -PI / 2.0f + 0.8f, -PI / 2.0f - 0.8f, 1.0f,
                         0.1f);
    shown(arc);
    frame(FRAME);
    auto* twin = onClientTwin(arc);
    ASSERT_NE(twin, nullptr);
    float start = twin->heading;
    // The client holds the start heading wrapped into 0 to 2π: -π/2 + 0.8 + 2π = 3π/2 + 0.8.
    EXPECT_NEAR(start, 3.0f * PI / 2.0f + 0.8f, 0.01f);
    int hit = framesUntilHit(60);
    EXPECT_GE(hit, 20) << "the arc reaches the ship near mid-life";
    EXPECT_LE(hit, 40);
    // This brings the total to 62 frames (1, then hit, then 61 - hit), two short of the 64-frame
    // life.
    frames(62 - 1 - hit, FRAME);
    EXPECT_NEAR(arc->heading, 3.0f * PI / 2.0f - 0.8f, 0.02f) << "nearly at the end angle";
    EXPECT_NEAR(twin->heading, arc->heading, 0.02f) << "the client sweeps alike";
    // Four more frames reach 66, past the end of the 64-frame life.
    frames(4, FRAME);
    EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty()) << "gone at the end of its life";
}
