/*
 * Tests CollisionVolume's geometry and its behaviour on its owner. Free volumes made by mover hold
 * a previous and a current position and feed point, swept, cone and beam tests whose cases give
 * the expected outcome. Volumes attached through the GameRoles server and client twins follow
 * their owner's position and scale, keep the frame's first position until nextFrame, track a play
 * field flag, mirror rpc setters and damage to the client, and are checked after a copy to the
 * client.
 */
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "support/GameRoles.h"
#include <cmath>
#include <memory>
#include <gtest/gtest.h>
#include <tuple>

namespace {

constexpr float PI = 3.14159265f;

// A game object that notes the damage it is dealt.
class Target : public GameObject {
public:
    // Keeps each argument for the test to compare and deals the full amount.
    int damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z,
               CollisionVolume* hitVolume) override
    {
        lastAttacker = attacker;
        lastAmount = amount;
        lastKinds = damageKinds;
        lastAt = {x, y, z};
        lastVolume = hitVolume;
        return amount;
    }
    GameObject* lastAttacker = nullptr;
    int lastAmount = 0;
    int lastKinds = 0;
    Vector3 lastAt;
    CollisionVolume* lastVolume = nullptr;
};

// A free volume of radius r that moved from one point to another this frame.
std::unique_ptr<CollisionVolume> mover(Vector3 from, Vector3 to, float r)
{
    auto v = std::make_unique<CollisionVolume>();
    v->previousPosition = from;
    v->position = to;
    v->radius = r;
    return v;
}

class CollisionVolumeTest : public GameRoles {};

}

TEST_F(CollisionVolumeTest, NearAPointMeansStrictlyWithinTheRadii)
{
    // The xy distance to the origin is 5 (a 3-4-5 triangle) and z = 9 is ignored; 5 is not
    // strictly below 2 + 3, while 2 + 3.01 = 5.01 is.
    auto v = mover({}, {3.0f, 4.0f, 9.0f}, 2.0f);
    const float exactly[3] = {0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(v->isNearPoint(exactly, 3.0f)) << "at distance 5 = radius + extra";
    EXPECT_TRUE(v->isNearPoint(exactly, 3.01f)) << "z takes no part";
}

TEST_F(CollisionVolumeTest, SweptTestsSamplePathsOneDiameterApart)
{
    struct Case {
        const char* name;
        Vector3 from, to;
        float r;
        Vector3 other;
        float otherR;
        bool bHit;
    };
    // A move of 10 with radius 1 is sampled at t = 0, 1/6, .. 5/6 from the
    // current position back towards the previous one.
    const Case cases[] = {
        {"short move, at the end", {0, 0, 0}, {1, 0, 0}, 1, {2.5f, 0, 0}, 1, true},
        {"short move, only at the start", {0, 0, 0}, {1, 0, 0}, 1, {-1.5f, 0, 0}, 1, false},
        {"not moved", {5, 5, 0}, {5, 5, 0}, 1, {6.5f, 5, 0}, 1, true},
        {"sample at t = 5/6", {0, 0, 0}, {10, 0, 0}, 1, {1.6667f, 1.9f, 0}, 1, true},
        {"between samples off the path", {0, 0, 0}, {10, 0, 0}, 1, {0.8333f, 1.9f, 0}, 1, false},
        {"touching the previous position only", {0, 0, 0}, {10, 0, 0}, 1, {-1.9f, 0, 0}, 1, false},
        {"tangent to the end", {0, 0, 0}, {10, 0, 0}, 1, {10, 2, 0}, 1, false},
        {"beside the path", {0, 0, 0}, {10, 0, 0}, 1, {5, 5, 0}, 1, false},
        {"radius 0, moving", {0, 0, 0}, {10, 0, 0}, 0, {5, 0, 0}, 3, false},
        {"radius 0, resting", {5, 0, 0}, {5, 0, 0}, 0, {5, 0, 0}, 3, false},
    };
    // Case by case, for a move of 10: samples fall at x = 10, 8.33, 6.67, 5, 3.33, 1.67; (1.6667,
    // 1.9) is 1.9 from the last, under 1 + 1; (0.8333, 1.9) is about 2.07 from the nearest, and
    // -1.9 is 3.57 from it, since the previous position at t = 1 is not sampled.
    for (const Case& c : cases) {
        auto v = mover(c.from, c.to, c.r);
        auto other = mover(c.other, c.other, c.otherR);
        EXPECT_EQ(v->sweepHitsVolume(other.get()), c.bHit) << c.name;
        // Same case as a point: z = 7 is ignored and the other radius is the extra distance.
        const float point[3] = {c.other.x, c.other.y, 7.0f};
        EXPECT_EQ(v->sweepHitsPoint(point, c.otherR), c.bHit) << c.name << ", as a point";
    }
}

TEST_F(CollisionVolumeTest, ConeTestsLookAheadOfTheApexAndAcrossTheFrame)
{
    struct Case {
        const char* name;
        Vector3 from, to;
        float r;
        bool bCheckPath;
        bool bInside;
    };
    // A cone along +x from the origin, 60 degrees wide: half-width along x 0.5.
    const Case cases[] = {
        {"on the axis", {10, 0, 0}, {10, 0, 0}, 1, false, true},
        {"within the half-width", {10, 5.5f, 0}, {10, 5.5f, 0}, 1, false, true},
        {"just outside", {10, 6.5f, 0}, {10, 6.5f, 0}, 1, false, false},
        {"in the apex plane", {0, 0.5f, 0}, {0, 0.5f, 0}, 1, false, true},
        {"behind the apex, overlapping it", {-0.5f, 0, 0}, {-0.5f, 0, 0}, 1, false, false},
        {"crossed the axis", {10, -20, 0}, {10, 20, 0}, 1, true, true},
        {"crossed the axis, path not checked", {10, -20, 0}, {10, 20, 0}, 1, false, false},
        {"came from behind", {-10, -20, 0}, {10, 20, 0}, 1, true, false},
        {"stayed on one side", {10, 15, 0}, {10, 20, 0}, 1, true, false},
    };
    // Apex at the origin, axis angle 0, width PI/3; the path cases need the previous position
    // ahead of the apex and on the other side of the axis.
    const float apex[3] = {0, 0, 0};
    for (const Case& c : cases) {
        auto v = mover(c.from, c.to, c.r);
        EXPECT_EQ(v->isInsideCone(apex, 0.0f, PI / 3.0f, c.bCheckPath), c.bInside) << c.name;
    }
}

TEST_F(CollisionVolumeTest, BeamsReportWhereTheyStopAndHowTheyReflect)
{
    struct Case {
        const char* name;
        Vector3 from, to;
        float r;
        bool bCheckPath;
        bool bHit;
        float distance, angle;
        // Without asking for the distance the beam is not cut to its length.
        bool bHitUncut;
    };
    // A beam along +y from the origin, 100 long, half-width 2.
    const float origin[3] = {0, 0, 0};
    // Through the centre, the beam stops at the volume's near edge, 50 - 10 = 40; inside the
    // volume it stops at 0; a volume at y = 150 reaches back only to 140, past the length of 100.
    const Case cases[] = {
        {"through the centre", {0, 50, 0}, {0, 50, 0}, 10, false, true, 40, -PI / 2, true},
        {"origin inside", {0, 3, 0}, {0, 3, 0}, 10, false, true, 0, 1.5f * PI, true},
        {"off centre stops later", {5, 50, 0}, {5, 50, 0}, 10, false, true, 42.5f, NAN, true},
        {"beyond its length", {0, 150, 0}, {0, 150, 0}, 10, false, false, 0, 0, false},
        {"stops past its length", {11, 105, 0}, {11, 105, 0}, 10, false, false, 0, 0, true},
        {"beside it", {20, 50, 0}, {20, 50, 0}, 10, false, false, 0, 0, false},
        {"behind the origin", {0, -20, 0}, {0, -20, 0}, 10, false, false, 0, 0, false},
        {"crossed it", {-30, 40, 0}, {30, 40, 0}, 5, true, true, 50, PI / 2 + PI, true},
        {"crossed it, path not checked", {-30, 40, 0}, {30, 40, 0}, 5, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto v = mover(c.from, c.to, c.r);
        // Preset to -1 so a hit that writes nothing shows up.
        float distance = -1, angle = -1;
        ASSERT_EQ(v->intersectBeam(origin, PI / 2, 100.0f, 2.0f, c.bCheckPath, &distance, &angle), c.bHit) << c.name;
        // Without outputs the beam is not cut at its stop point, so the volume at (11, 105) counts
        // as hit here but not above.
        EXPECT_EQ(v->intersectBeam(origin, PI / 2, 100.0f, 2.0f, c.bCheckPath, nullptr, nullptr), c.bHitUncut) << c.name;
        if (!c.bHit)
            continue;
        EXPECT_NEAR(distance, c.distance, 1e-3f) << c.name;
        // NAN in a case leaves the angle unchecked.
        if (!std::isnan(c.angle)) {
            EXPECT_NEAR(angle, c.angle, 1e-4f) << c.name;
        }
    }
}

TEST_F(CollisionVolumeTest, AVolumeFollowsItsOwnerAndKeepsTheFramesFirstPosition)
{
    auto owner = twins<GameObject>();
    // Offset (10, 0) and radius 4 are scaled by the owner's scale 2, giving position (20, 0, 0)
    // and radius 8.
    auto volume = attachVolume(owner, 10.0f, 0.0f, 4.0f);
    CollisionVolume& v = *volume.first;
    owner.first->setScale(2.0f);
    owner.first->updateVisual();
    EXPECT_EQ(v.position, (Vector3{20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(v.radius, 8.0f);

    nextFrame();
    owner.first->setPosition(100.0f, 0.0f, 0.0f);
    owner.first->updateVisual();
    owner.first->setPosition(200.0f, 0.0f, 0.0f);
    owner.first->updateVisual();
    // Two moves in one frame: the previous position is that of the frame's start and the position
    // follows the latest, 200 + 20.
    EXPECT_EQ(v.previousPosition, (Vector3{20.0f, 0.0f, 0.0f})) << "a second update keeps the frame's first position";
    EXPECT_EQ(v.position, (Vector3{220.0f, 0.0f, 0.0f}));
}

// A volume attached to a placed object has not swept the way from the origin.
TEST_F(CollisionVolumeTest, AVolumeNewlyAttachedSweepsNothing)
{
    auto owner = twins<GameObject>();
    owner.first->setPosition(0.0f, -230.0f, 0.0f);
    owner.first->updateVisual();
    auto volume = attachVolume(owner, 0.0f, 0.0f, 4.0f);
    CollisionVolume& v = *volume.first;
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(v.position, (Vector3{0.0f, -230.0f, 0.0f}));
    // The owner already stands at y = -230, so the sweep covers no distance and misses the centre
    // 230 away.
    EXPECT_EQ(v.previousPosition, v.position) << "attached where the owner stands";
    EXPECT_FALSE(v.sweepHitsPoint(centre, 10.0f)) << "no sweep from the field's centre";

    nextFrame();
    owner.first->setPosition(0.0f, 0.0f, 0.0f);
    owner.first->updateVisual();
    // After nextFrame the move to the origin sweeps from -230 through the centre.
    EXPECT_TRUE(v.sweepHitsPoint(centre, 10.0f)) << "a later move sweeps from where it was";
}

TEST_F(CollisionVolumeTest, ThePlayFieldFlagCountsTouchingAsInside)
{
    // The play field is (-400, 300) .. (400, -300).
    struct Case {
        float x, y;
        bool bInside;
    };
    // With radius 10 the flag holds up to x = ±410 and y = ±310; 410 is inside by touching, 410.5
    // and 311 outside.
    const Case cases[] = {{0, 0, true},     {409, 0, true},     {410, 0, true},  {410.5f, 0, false},
                          {0, -310, true},  {0, -311, false},   {0, 311, false}, {-411, 0, false}};
    auto owner = twins<GameObject>();
    auto volume = attachVolume(owner, 0.0f, 0.0f, 10.0f);
    for (const Case& c : cases) {
        owner.first->local_setPosition(c.x, c.y, 0.0f);
        EXPECT_EQ(volume.first->bInsidePlayfield, c.bInside) << c.x << ", " << c.y;
    }
    // Without a controller the flag is not updated; the last case, x = -411, left it false, and it
    // stays false at the origin.
    onServer.root->gameController = nullptr;
    owner.first->local_setPosition(1000.0f, 0.0f, 0.0f);
    EXPECT_FALSE(volume.first->bInsidePlayfield) << "without a controller the flag is kept";
    owner.first->local_setPosition(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(volume.first->bInsidePlayfield);
}

TEST_F(CollisionVolumeTest, SettersAndDamageRunOnEveryMachine)
{
    auto target = twins<Target>();
    auto attacker = twins<GameObject>();
    auto volume = attachVolume({target.first, target.second}, 0.0f, 0.0f, 5.0f);
    volume.first->rpc_local_setEnabled(false);
    volume.first->rpc_local_setPrimary(true);
    volume.first->rpc_local_setDamageFactor(0.5f);
    volume.first->rpc_local_damage(attacker.first, 30, 6, 1.5f, -2.0f, 9.0f);
    // One call reaches the client for each of the four rpc calls.
    EXPECT_EQ(toClient(), 4);
    for (auto [v, t, a] : {std::tuple{volume.first, target.first, attacker.first},
                           std::tuple{volume.second, target.second, attacker.second}}) {
        EXPECT_FALSE(v->bEnabled);
        EXPECT_TRUE(v->bPrimary);
        EXPECT_EQ(v->damageFactor, 0.5f);
        EXPECT_EQ(t->lastAttacker, a);
        EXPECT_EQ(t->lastAmount, 30);
        EXPECT_EQ(t->lastKinds, 6);
        EXPECT_EQ(t->lastVolume, v);
        EXPECT_EQ(t->lastAt.x, 1.5f);
        EXPECT_EQ(t->lastAt.y, -2.0f);
    }
    EXPECT_EQ(target.second->lastAt.z, 0.0f) << "z does not travel";
}

TEST_F(CollisionVolumeTest, ACopiedVolumeHasItsWorldCircleButNoLocalRadius)
{
    auto owner = twins<GameObject>();
    auto volume = twins<CollisionVolume>();
    owner.first->local_setPosition(50.0f, 60.0f, 0.0f);
    owner.first->setScale(2.0f);
    // The owner's scale of 2 gives a world radius of 10 and a position of (50 + 8, 60 + 16) on the
    // copy.
    volume.first->local_attach(owner.first, 4.0f, 8.0f, 3.0f, 5.0f);
    volume.first->bPrimary = true;
    volume.first->damageFactor = 0.3f;

    copyToClient(volume.first, volume.second);
    CollisionVolume& c = *volume.second;
    EXPECT_EQ(c.getOwner(), owner.second);
    EXPECT_TRUE(c.bEnabled);
    EXPECT_TRUE(c.bPrimary);
    EXPECT_EQ(c.localOffset, (Vector3{4.0f, 8.0f, 0.0f}));
    EXPECT_EQ(c.radius, 10.0f);
    // The copy carries the world circle but not the local radius it was made from.
    EXPECT_EQ(c.localRadius, 0.0f);
    EXPECT_EQ(c.damageFactor, 0.3f);
    EXPECT_EQ(c.position, (Vector3{58.0f, 76.0f, 0.0f}));
    EXPECT_EQ(c.previousPosition, c.position);
}
