/*
 * Builds the star map page for a given planet and checks what it draws at once: gold markers at
 * the route distances of the planets reached, name labels for those still ahead, and the camera
 * held within two half screens. It then plays the page in 0.05 s ticks to check the ship's flight
 * along the route, its thrust, the rings, the end and the ladder that grows behind it, plus the
 * last leg and the tumbling mode that ignores the route.
 */
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/ShipModel360.h"
#include "effects/Ladder.h"
#include "engine/ContextManager.h"
#include "menus/RadialRingEffect.h"
#include "render/InterpolatedValue.h"
#include "render/MovingCamera.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/TextLabel.h"
#include "support/SceneFixture.h"
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
// Keeps the scene layer's live renderables whose skin is the marker skin, in child order, so the
// caller can match them to planets by index.
std::vector<Renderable*> markersOf(const CutsceneStarMap& map, const Skin* marker)
{
    std::vector<Renderable*> markers;
    for (Renderable* r : liveChildren<Renderable>(*map.pSceneLayer))
        if (r->pSkin == marker)
            markers.push_back(r);
    return markers;
}
}

class CutsceneStarMapTest : public SceneFixture {
protected:
    float ringTarget() const { return static_cast<RadialRingEffect*>(global->contextManager->pRingEffect)->target; }
};

TEST_F(CutsceneStarMapTest, MarksThePlanetsReachedAndNamesThoseLeft)
{
    struct Case {
        int planet;
        std::vector<int> marked;
        std::string firstName;
        size_t names;
    };
    // From planet p the markers sit on planets 0 to p + 1 plus the route's end at 11, and p + 2
    // names are shown; planet 4, for example, gives seven markers and six names.
    const Case cases[] = {
        {0, {0, 1, 11}, "In a Galaxy Far, Far Away...", 2},
        {4, {0, 1, 2, 3, 4, 5, 11}, "In a Galaxy Far, Far Away...", 6},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "In a Galaxy Far, Far Away...", 12},
    };
    Skin* marker = static_cast<Skin*>(find("mapMarker:0"));
    for (const Case& c : cases) {
        CutsceneStarMap map(c.planet, false, nullptr);
        auto markers = markersOf(map, marker);
        ASSERT_EQ(markers.size(), c.marked.size()) << c.planet;
        for (size_t i = 0; i < markers.size(); ++i) {
            Vector3 at = map.route.evaluate(map.planetDistance[static_cast<size_t>(c.marked[i])]);
            EXPECT_EQ(markers[i]->position, at) << c.planet << " marker " << i;
            EXPECT_EQ(markers[i]->color, 0xFFFFCC00u);
        }
        auto names = liveChildren<TextLabel>(map);
        ASSERT_EQ(names.size(), c.names) << c.planet;
        EXPECT_EQ(names.front()->text, c.firstName);
        EXPECT_EQ(names.back()->text, "The Solar System");
        Vector3 end = map.route.evaluate(map.route.totalLength);
        // The label sits at the route's end cut to whole units and 10 units higher.
        EXPECT_EQ(names.back()->position, (Vector3{std::trunc(end.x), std::trunc(end.y) + 10.0f, end.z}));
        EXPECT_EQ(names.back()->alignment, 0x24);
        EXPECT_FALSE(names.back()->bShadow);
        // The last planet's distance equals the route length, so marker 11 lands on the route's
        // end.
        EXPECT_FLOAT_EQ(map.planetDistance[11], map.route.totalLength);
    }
}

TEST_F(CutsceneStarMapTest, CameraStaysWithinTwoHalfScreens)
{
    bool bClamped = false;
    for (int planet = 0; planet <= 10; ++planet) {
        CutsceneStarMap map(planet, false, nullptr);
        float routeX = map.route.evaluate(map.planetDistance[static_cast<size_t>(planet)]).x;
        // An x of 912.7 becomes 800 and one of -123.9 becomes -123, since the cut goes toward
        // zero.
        float want = std::trunc(std::clamp(routeX, -800.0f, 800.0f));
        EXPECT_EQ(map.camera()->position.x, want) << planet;
        EXPECT_EQ(map.camera()->position.y, 0.0f);
        bClamped = bClamped || std::fabs(routeX) > 800.0f;
    }
    // Shows that at least one planet really tested the clamp, not only the pass-through case.
    EXPECT_TRUE(bClamped) << "the route reaches beyond two half screens somewhere";
}

// The page's timeline: rest until 4 s, flight until 12 s, rings at 14 s, done at 16 s.
TEST_F(CutsceneStarMapTest, ShipFliesToTheNextPlanetOnSchedule)
{
    CutsceneStarMap map(0, false, nullptr);
    struct Case {
        double t;
        float distance;
        float thrust;
        float ring;
        bool bDone;
    };
    // The ship rests until 4 s and flies to 12 s, so at 8.05 s it is about halfway along the
    // 198-unit leg, with thrust at 1 in flight and 0.25 at rest.
    const Case cases[] = {
        {3.9, 0.0f, 0.25f, 0.0f, false},
        {8.05, 99.0f, 1.0f, 0.0f, false},
        {12.1, 198.0f, 0.25f, 0.0f, false},
        {14.1, 198.0f, 0.25f, 1.0f, false},
        {16.1, 198.0f, 0.25f, 1.0f, true},
    };
    for (const Case& c : cases) {
        runSceneTo(map, c.t, 0.05);
        EXPECT_NEAR(map.travel.value, c.distance, 1.0f) << c.t;
        EXPECT_NEAR(map.pHero->thrust.value, c.thrust, 0.01f) << c.t;
        EXPECT_EQ(ringTarget(), c.ring) << c.t;
        EXPECT_EQ(map.bDone, c.bDone) << c.t;
        float heading = 0.0f;
        // The ship must sit exactly on the route point for the travelled distance and face along
        // the route, with the heading wrapped the same way the ship's is.
        Vector3 on = map.route.evaluate(map.travel.value, &heading);
        EXPECT_EQ(map.pHero->position, on) << c.t;
        EXPECT_NEAR(map.pHero->heading, InterpolatedValue::wrapAngle(heading), 1e-4) << c.t;
    }
    EXPECT_NEAR(map.camera()->position.x, map.cameraXAt(198.0f), 1e-3) << "the camera has followed";
    int rungs = map.pLadder->pStrip->vertexBuffer.vertices;
    // The ladder has two vertices a rung and one rung per 12 units plus two, so 198 units gives
    // int(18.5) = 18 rungs and 36 vertices.
    EXPECT_EQ(rungs, 2 * static_cast<int>(198.0f / 12.0f + 2.0f)) << "the ladder reaches the ship";
}

TEST_F(CutsceneStarMapTest, LastLegEndsAtTheSolarSystemAndTumblingIgnoresTheRoute)
{
    CutsceneStarMap last(10, false, nullptr);
    runSceneTo(last, 12.5, 0.1);
    EXPECT_NEAR(last.travel.value, last.route.totalLength, 1e-2);

    // In tumbling mode the heading follows only the clock at 8 radians a second, whatever way the
    // route runs.
    CutsceneStarMap tumbling(7, true, nullptr);
    for (double t : {1.0, 6.0}) {
        runSceneTo(tumbling, t, 0.05);
        EXPECT_NEAR(tumbling.pHero->heading, InterpolatedValue::wrapAngle(8.0f * static_cast<float>(tumbling.totalTime)),
                    1e-3)
            << t;
    }
}
