/*
 * Ticks the story's props alone with chosen headings, phases and time steps and checks what they
 * show. Ship models pick a frame of their sprite sheet, and for one of them a mirror, from the
 * heading, and place their flame and their follower. Bobbing and drifting props move and animate
 * from a phase or a clock. Frames are identified by comparing a renderable's skin pointer with
 * those of the sheet.
 */
#include "cutscenes/BubbledFood.h"
#include "cutscenes/DroidEngine.h"
#include "cutscenes/EggCityFragment.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "cutscenes/SpaceBurger.h"
#include "cutscenes/VorlenPuppet.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "support/SceneFixture.h"
#include <cmath>
#include <set>
#include <utility>

namespace {
// A float literal of pi, used for the headings, roll ranges and cosines in the cases below.
constexpr float PI = 3.1415927f;

// The frame of a sheet a renderable shows, or -1.
int frameOf(const Renderable& r, const Texture& sheet)
{
    // Matches by skin pointer, not by picture, so a skin from another sheet gives -1.
    for (size_t i = 0; i < sheet.skins.size(); ++i)
        if (sheet.skins[i].get() == r.pSkin)
            return static_cast<int>(i);
    return -1;
}
}

class DecorationsTest : public SceneFixture {};

TEST_F(DecorationsTest, ClassicShipShowsHalfATurnAndItsMirror)
{
    ShipModel360Classic ship;
    const int n = static_cast<int>(ship.pFrames->skins.size());
    ASSERT_GE(n, 4);
    struct Case {
        float heading;
        int frame;
        bool bMirrored;
    };
    // With n = 8, nose right gives int(10.5) - 8 + 1 = 3 unmirrored, and nose left gives 7 -
    // int(3.5) = 4 mirrored.
    const Case cases[] = {
        {3 * PI / 2, 0, true},                                    // nose down
        {PI / 2, n - 1, true},                                    // nose up
        {0.0f, static_cast<int>(1.5 * n - 1.5) - n + 1, false},   // nose right
        {PI, n - 1 - static_cast<int>(0.5 * n - 0.5), true},      // nose left
        {-PI / 2, 0, true},                                       // wrapped into a turn
    };
    for (const Case& c : cases) {
        ship.heading = c.heading;
        ship.tick(0.0, 0.0);
        EXPECT_EQ(frameOf(ship.ship, *ship.pFrames), c.frame) << c.heading;
        EXPECT_EQ(ship.ship.scale.x < 0.0f, c.bMirrored) << c.heading;
    }

    std::set<std::pair<int, bool>> views;
    // Sweeping 3600 headings over a full turn collects every frame and mirror pair shown;
    // unmirrored views never use the first or last frame.
    for (int step = 0; step < 3600; ++step) {
        ship.heading = 2 * PI * static_cast<float>(step) / 3600.0f;
        ship.tick(0.0, 0.0);
        bool bMirrored = ship.ship.scale.x < 0.0f;
        int frame = frameOf(ship.ship, *ship.pFrames);
        views.insert({frame, bMirrored});
        if (!bMirrored) {
            EXPECT_GE(frame, 1);
            EXPECT_LE(frame, n - 2);
        }
    }
    // The mirrored side shows all n frames and the other side n - 2, so n = 8 gives 14 views.
    EXPECT_EQ(static_cast<int>(views.size()), 2 * n - 2) << "distinct views in a full turn";
}

TEST_F(DecorationsTest, RovuzidShipRunsOnceThroughItsSheetPerTurn)
{
    ShipModel360Rovuzid ship;
    const int n = static_cast<int>(ship.pFrames->skins.size());
    int previous = 0;
    for (int step = 0; step < 3600; ++step) {
        // Starting nose down at 3pi/2, the frame may only stay or rise by one per step, so one
        // turn runs once through the sheet and ends on its last frame.
        ship.heading = 3 * PI / 2 + 2 * PI * static_cast<float>(step) / 3600.0f;
        ship.tick(0.0, 0.0);
        int frame = frameOf(ship.ship, *ship.pFrames);
        EXPECT_GT(ship.ship.scale.x, 0.0f) << "never mirrored";
        EXPECT_TRUE(frame == previous || frame == previous + 1) << step;
        if (step == 0) {
            EXPECT_EQ(frame, 0) << "nose down";
        }
        previous = frame;
    }
    EXPECT_EQ(previous, n - 1);
}

TEST_F(DecorationsTest, FlameSitsBehindTheShipAndScalesWithIt)
{
    struct Case {
        bool bClassic;
        float scale;
        float heading;
        float roll;
        float thrust;
        Vector3 flameOffset;
        float flameTurn;
        float strength;
        float length;
    };
    // In every row the flame's strength equals thrust times scale; the flame is turned by heading
    // plus roll on the classic ship and by the heading alone on the other.
    const Case cases[] = {
        {true, 0.5f, 0.0f, 0.0f, 1.0f, {-8.0f, 0.0f, 0.0f}, 0.0f, 0.5f, 8.0f},
        {true, 1.0f, PI / 2, 0.25f, 0.5f, {0.0f, -12.0f, 0.0f}, PI / 2 + 0.25f, 0.5f, 16.0f},
        {false, 1.0f, PI, 0.25f, 2.0f, {16.0f, 0.0f, 0.0f}, PI, 2.0f, 96.0f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ShipModel360> ship;
        if (c.bClassic)
            ship = std::make_unique<ShipModel360Classic>();
        else
            ship = std::make_unique<ShipModel360Rovuzid>();
        ship->setScale(c.scale);
        ship->position = {100.0f, 50.0f, 0.0f};
        ship->rotation.z = c.roll;
        ship->heading = c.heading;
        ship->thrust.setValue(c.thrust);
        ship->tick(0.0, 0.0);
        Vector3 offset = ship->exhaust.position - ship->position;
        EXPECT_NEAR(offset.x, c.flameOffset.x, 1e-4) << c.bClassic << " " << c.heading;
        EXPECT_NEAR(offset.y, c.flameOffset.y, 1e-4) << c.bClassic << " " << c.heading;
        EXPECT_NEAR(ship->exhaust.rotation.z, c.flameTurn, 1e-5);
        EXPECT_FLOAT_EQ(ship->exhaust.strength, c.strength);
        EXPECT_FLOAT_EQ(ship->exhaust.length, c.length);
    }
}

TEST_F(DecorationsTest, ShipCarriesItsFollowerUntilTheFollowerDies)
{
    ShipModel360Classic ship;
    auto* bubble = new Renderable;
    bubble->position = {-20.0f, 20.0f, 0.0f};
    ship.follow(bubble);
    ship.position = {10.7f, -3.2f, 5.0f};
    ship.tick(0.0, 0.0);
    // The ship's position is cut to whole units, 10.7 to 10 and -3.2 to -3, before the follower's
    // offset of (-20, 20) is added, giving (-10, 17); z is kept as 5.
    EXPECT_EQ(bubble->position, (Vector3{-10.0f, 17.0f, 5.0f})) << "whole-unit ship position plus the offset";
    delete bubble;
    // Deleting the follower empties the ship's handle, and the tick after it must still run.
    EXPECT_EQ(ship.follower.get(), nullptr);
    ship.tick(0.0, 0.0);
}

TEST_F(DecorationsTest, BobbingPropsFollowTheirPhase)
{
    VorlenPuppet puppet(10.0f, 20.0f, 0.0f);
    const int puppetFrames = static_cast<int>(puppet.pFrames->skins.size());
    struct PuppetCase {
        float phase;
        double dt;
        int frame;
        float rise;
    };
    // Each row sets the phase and adds dt: at a quarter phase the puppet is on the middle frame
    // and 1 unit up, at half on the last frame and 2 up, and at a full phase back to frame 0 and
    // its home height.
    const PuppetCase puppetCases[] = {
        {0.0f, 0.25, static_cast<int>(0.5f * static_cast<float>(puppetFrames - 1)), 1.0f},
        {0.0f, 0.5, puppetFrames - 1, 2.0f},
        {0.5f, 0.25, static_cast<int>(0.5f * static_cast<float>(puppetFrames - 1)), 1.0f},
        {0.75f, 0.25, 0, 0.0f},
    };
    for (const PuppetCase& c : puppetCases) {
        puppet.phase = c.phase;
        puppet.tick(0.0, c.dt);
        EXPECT_EQ(frameOf(puppet, *puppet.pFrames), c.frame) << c.phase << " + " << c.dt;
        EXPECT_FLOAT_EQ(puppet.position.y, 20.0f + c.rise) << c.phase << " + " << c.dt;
    }

    DroidEngine droid;
    droid.basePosition = {0.0f, 100.0f, 0.0f};
    droid.color = 0x80FF0000;
    const int engineFrames = static_cast<int>(droid.pEngineFrames->skins.size());
    struct DroidCase {
        float scale;
        double dt;
        float sink;
        int engineFrame;
    };
    // The rows show a sink of scale times 3(1 - cos(2 pi t)), such as 3 units at t = 0.25 and
    // scale 1, while the engine sheet cycles every half second, so 0.25 s gives the middle frame.
    const DroidCase droidCases[] = {
        {1.0f, 0.25, 3.0f, engineFrames / 2},
        {1.0f, 0.5, 6.0f, 0},
        {0.5f, 0.5, 3.0f, 0},
        {0.5f, 0.125, 0.5f * (3.0f - 3.0f * std::cos(PI / 4)), engineFrames / 4},
    };
    for (const DroidCase& c : droidCases) {
        droid.setScale(c.scale);
        // Both phases are reset so each row starts from zero instead of from the previous row's
        // end.
        droid.bobPhase = 0.0f;
        droid.enginePhase = 0.0f;
        droid.tick(0.0, c.dt);
        EXPECT_NEAR(droid.position.y, 100.0f - c.sink, 1e-4) << c.scale << " " << c.dt;
        EXPECT_EQ(frameOf(droid.engine, *droid.pEngineFrames), c.engineFrame) << c.scale << " " << c.dt;
        EXPECT_EQ(droid.engine.position, droid.position);
        EXPECT_EQ(droid.engine.color, droid.color);
        EXPECT_FLOAT_EQ(droid.engine.scale.x, c.scale);
    }

    BubbledFood food;
    food.basePosition = {5.0f, 5.0f, 1.0f};
    food.phase = 0.0f;
    food.tick(0.0, 0.5);
    // At half phase the food is 6 units below its base height of 5, at -1.
    EXPECT_NEAR(food.position.y, -1.0f, 1e-4) << "six units below the base at half phase";
    EXPECT_EQ(food.bubble.position, food.position);
    // The bubble is scaled so its height is 1.5 times the larger side of the food's skin.
    float expectedBubble = 1.5f * std::max(food.pSkin->width, food.pSkin->height) / food.bubble.pSkin->height;
    EXPECT_FLOAT_EQ(food.bubble.scale.y, expectedBubble);
}

TEST_F(DecorationsTest, DriftingAndFlickeringProps)
{
    EggCityFragment fragment;
    // The spin is set at construction within [-pi/8, pi/8).
    EXPECT_GE(fragment.spin, -PI / 8);
    EXPECT_LT(fragment.spin, PI / 8);
    fragment.velocity = {10.0f, -20.0f, 0.0f};
    fragment.position = {1.0f, 2.0f, 3.0f};
    float roll = fragment.rotation.z;
    fragment.tick(0.0, 0.5);
    // Half a second at velocity (10, -20) moves (1, 2, 3) by (5, -10, 0) to (6, -8, 3), and the
    // roll grows by spin times 0.5.
    EXPECT_EQ(fragment.position, (Vector3{6.0f, -8.0f, 3.0f}));
    EXPECT_FLOAT_EQ(fragment.rotation.z, roll + fragment.spin * 0.5f);

    SpaceBurger burger;
    // By these rows the burger shows frame 0 up to 0.06 s, frame 1 from 0.07 s, frame 2 from 0.13
    // s, and wraps back to 0 by 0.19 s.
    const std::pair<double, int> frames[] = {{0.0, 0}, {0.06, 0}, {0.07, 1}, {0.12, 1}, {0.13, 2}, {0.19, 0}, {1.0, 1}};
    for (const auto& [t, frame] : frames) {
        burger.tick(t, 0.01);
        EXPECT_EQ(frameOf(burger, *burger.pFrames), frame) << t;
    }
}
