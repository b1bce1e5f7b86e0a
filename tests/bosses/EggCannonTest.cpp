/*
 * Checks the egg cannon bosses, the hen with its core and chips, and the egg white in two ways:
 * plain checks of static tables and formulas, and session tests that run a server and a client in
 * one process through BossFightFixture. A session test builds its boss on the server with
 * makeBoss, finds the client's copy with twin, and advances time with frame or frames. It then
 * compares what is alive on each role through living and countOn. Damage always enters on the
 * server through a collision volume's rpc_local_damage, and the tests then check that both roles
 * agree, down to the shared NetRandom bytes and the next object id.
 */
#include "app/Global.h"
#include "bosses/BossEggCannonA.h"
#include "bosses/BossEggCannonB.h"
#include "bosses/BossMotherZuv4A.h"
#include "bosses/EggCannonSprite.h"
#include "bosses/MotherZuv4ChipLoose.h"
#include "bosses/MotherZuv4Core.h"
#include "bosses/MotherZuv4EggWhite.h"
#include "effects/RingWave.h"
#include "effects/TumblingFragment.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectiblePowerup.h"
#include "enemies/EnemyLooks.h"
#include "enemies/VorlenGunnerLaunched.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/ClientRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PlayerInfo.h"
#include "game/ServerRole.h"
#include "net/NetRandom.h"
#include "net/QelNetwork.h"
#include "player/BulletBolt2HugeRed.h"
#include "player/BulletElectricityArcBeam2b.h"
#include "player/BulletThickLaser.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "render/BurstParticle.h"
#include "render/ExplosionParticleBurst.h"
#include "render/RingQuad.h"
#include "render/Texture.h"
#include "support/BossFightFixture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

using B = BossEggCannonB;

// The chip radius grows linearly with the chip's index, and a chip's colour fades from white
// towards grey as its hit points fall against its maximum.
TEST(EggCannonFacts, ChipRadiiGrowWithTheirIndexAndChipsGreyAsTheyWeaken)
{
    // The expected radii fit 10 + 25 * index / 102; for example index 51 gives 10 + 25 * 51 / 102
    // = 22.5.
    const struct {
        int index;
        float radius;
    } radii[] = {{0, 10.0f}, {1, 10.0f + 25.0f / 102.0f}, {51, 22.5f}, {101, 10.0f + 25.0f * 101.0f / 102.0f}};
    for (const auto& r : radii)
        EXPECT_FLOAT_EQ(MotherZuv4Chip::radiusOf(r.index, BossMotherZuv4::NUMCHIPS), r.radius) << r.index;
    // Because an index stays below the count, even the last chip's radius stays short of 10 + 25 =
    // 35.
    EXPECT_LT(MotherZuv4Chip::radiusOf(101, 102), 35.0f);

    EXPECT_EQ(MotherZuv4Chip::colourAt(500, 500), 0xFFFFFFFFu) << "whole";
    UColor worn = MotherZuv4Chip::colourAt(1, 500);
    // Only the three low bytes are compared, within one step of 0xCC each; the top byte is not
    // checked here.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((worn >> shift) & 0xFF), 0xCC, 1) << "almost grey at 1 of 500";
    // A maximum of zero must not grey the chip: it reads as whole at any hit points.
    EXPECT_EQ(MotherZuv4Chip::colourAt(3, 0), 0xFFFFFFFFu) << "a chip without a maximum stays whole";

    // At zero the squash factor is exactly 1, and at 1 it is 1 plus a tenth of sin(32).
    EXPECT_FLOAT_EQ(MotherZuv4Core::squash(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(MotherZuv4Core::squash(1.0f), 1.0f + 0.1f * std::sin(32.0f));
}

// The five spheres and, for the script, each state with its attack, its
// volley and where it goes by the damage stage.
TEST(EggCannonFacts, SpheresAndTheAttackScriptAsGiven)
{
    // Each sphere is an x offset, a y offset and a radius, compared field by field against the
    // boss's table.
    const BossEggCannon::Sphere spheres[] = {
        {84, 0, 140}, {84, 300, 100}, {84, -300, 100}, {160, 180, 150}, {160, -180, 150}};
    for (size_t i = 0; i < std::size(spheres); ++i) {
        EXPECT_EQ(BossEggCannon::SPHERES[i].x, spheres[i].x);
        EXPECT_EQ(BossEggCannon::SPHERES[i].y, spheres[i].y);
        EXPECT_EQ(BossEggCannon::SPHERES[i].radius, spheres[i].radius);
    }
    // One row per script step: the state, the fire kind it uses, its shots per volley, the pause
    // between them, the damage stage asked about, and the next state with its delay in seconds.
    struct Case {
        int state;
        int fire;
        int shots;
        double pause;
        int stage;
        int next;
        double delay;
    };
    // Read down the table, each higher stage lengthens the round by one attack. At stage 0 the
    // gunners repeat, from stage 1 a warning and electric beams follow them, and from stage 2
    // bolts follow the beams. From stage 3 the egg white follows the bolts, and from stage 4 the
    // lasers follow the egg white.
    const Case cases[] = {
        {B::STATE_GUNNERS, B::FIRE_GUNNERS, 6, 0.5, 0, B::STATE_GUNNERS, 4.0},
        {B::STATE_GUNNERS, B::FIRE_GUNNERS, 6, 0.5, 1, B::STATE_WARNING, 3.0},
        {B::STATE_WARNING, B::FIRE_WARNING_BEAMS, 1, 0.0, 0, B::STATE_ELECTRIC, 1.0},
        {B::STATE_ELECTRIC, B::FIRE_ELECTRIC_BEAMS, 1, 0.0, 1, B::STATE_GUNNERS, 4.0},
        {B::STATE_ELECTRIC, B::FIRE_ELECTRIC_BEAMS, 1, 0.0, 2, B::STATE_BOLTS, 4.0},
        {B::STATE_BOLTS, B::FIRE_RED_BOLTS, 5, 0.5, 2, B::STATE_GUNNERS, 1.0},
        {B::STATE_BOLTS, B::FIRE_RED_BOLTS, 5, 0.5, 3, B::STATE_EGG_WHITE, 3.0},
        {B::STATE_EGG_WHITE, B::FIRE_EGG_WHITE, 1, 0.0, 3, B::STATE_GUNNERS, 7.5},
        {B::STATE_EGG_WHITE, B::FIRE_EGG_WHITE, 1, 0.0, 4, B::STATE_LASERS, 10.0},
        {B::STATE_LASERS, B::FIRE_THICK_LASER, 15, 0.5, 4, B::STATE_GUNNERS, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " stage " << c.stage);
        const B::Step* step = B::stepOf(c.state);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->fireKind, c.fire);
        EXPECT_EQ(step->shots, c.shots);
        // A single-shot step has no gap between shots, so its pause is left unchecked.
        if (c.shots > 1) {
            EXPECT_EQ(step->pause, c.pause);
        }
        // The next state and the delay before it depend only on the step and the damage stage
        // passed in.
        auto [next, delay] = B::after(*step, c.stage);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(delay, c.delay);
    }
    // The idle state has no step, so the script reports nothing to fire for it.
    EXPECT_EQ(B::stepOf(B::STATE_IDLE), nullptr) << "state 0 does nothing";
}

// A one-player session of the game's roles, server and client in this
// process, its campaign held before the first wave, so that a test's boss
// fights alone against a ship that cannot be hurt.
class EggCannonSessionTest : public BossFightFixture {
protected:
    // The base fixture may skip the test, in which case there is no session and no ship to touch.
    void SetUp() override
    {
        BossFightFixture::SetUp();
        if (IsSkipped())
            return;
        // The ship is made invulnerable on the server so that no boss attack can end the session;
        // the frame after it lets the change reach the client.
        onServer([&] {
            if (auto* ship = static_cast<GameObject*>(player->ship.get()))
                ship->rpc_local_setInvulnerable(true);
        });
        frame();
    }
    // The frames of that many seconds, to the nearest frame.
    void frames(double seconds)
    {
        // Seconds are divided by the frame length and rounded half up by adding 0.5 before
        // truncation; a zero or negative time runs no frame.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i)
            frame();
    }
    BossEggCannonB* finalCannon()
    {
        // The qualified call runs BossEggCannon's own construct directly, not through virtual
        // dispatch.
        return makeBoss<BossEggCannonB>([](BossEggCannonB& b) { b.BossEggCannon::rpc_local_construct(); });
    }
    BossMotherZuv4A* hen()
    {
        // As with the final cannon, the construct call is qualified, here to the Enemy base.
        return makeBoss<BossMotherZuv4A>([](BossMotherZuv4A& b) { b.Enemy::rpc_local_construct(); });
    }
    // Counts only the objects of that class that living reports on the given role.
    template <class T> int countOn(const NetRole& role) const { return static_cast<int>(living<T>(role).size()); }
    // The damage, before difficulty and player count, from the attacker, to
    // the target's first sphere on every machine, as a bullet's hit deals it.
    void hit(Enemy* target, int amount, GameObject* attacker = nullptr)
    {
        // Only the target's first collision volume is hit; the assertion returns from this helper
        // alone, not from the calling test.
        auto* volume = static_cast<CollisionVolume*>(target->collisionVolumes.firstChild);
        ASSERT_NE(volume, nullptr);
        onServer([&] {
            // The hit lands at the target's own position with damage kind 0, and the attacker may
            // be null.
            volume->rpc_local_damage(attacker, amount, 0, target->position.x, target->position.y, 0.0f);
        });
    }
    // The damage that takes that many hit points, after the difficulty's share.
    int dealing(int hitPoints) const { return hitPoints * (gc->difficulty + 1); }
    GameObject* ship() const { return static_cast<GameObject*>(player->ship.get()); }
    // Width is x1 minus x0, and height is y0 minus y1, since y0 is the larger of the two.
    Vector3 field() const
    {
        FloatRect r = gc->getPlayfieldRect();
        return {r.x1 - r.x0, r.y0 - r.y1, 0.0f};
    }
};

// The fly-by cannon glides in from the right, rests, then glides out and leaves, taking its barrel
// sprite with it on both roles.
TEST_F(EggCannonSessionTest, TheFlyByGlidesInHoversLeavesAndCannotBeHurt)
{
    // The fly-by cannon is built with its own construct.
    auto* cannon = makeBoss<BossEggCannonA>([](BossEggCannonA& b) { b.rpc_local_construct(); });
    auto* other = twin<BossEggCannonA>(cannon);
    ASSERT_NE(other, nullptr);
    EggCannonSprite* barrel = cannon->barrel();
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(other->barrel(), nullptr) << "the client has the barrel";
    EXPECT_EQ(barrel->parent, gc->backEffectLayer) << "drawn behind every other layer";
    EXPECT_EQ(barrel->scale.x, EggCannonSprite::BARREL_SCALE);
    EXPECT_NE(barrel->pSkin, nullptr) << "the barrel is drawn";
    EXPECT_NE(cannon->pSkin, nullptr) << "the body is drawn";
    EXPECT_EQ(cannon->scale.x, gc->zoom) << "the body takes the zoom";
    // 0.75 of the width lies beyond the half-width that the resting place below is measured from.
    EXPECT_NEAR(cannon->position.x, 0.75f * field().x, 4.0f) << "it starts outside the right edge";

    frames(4.1);
    // The resting place is 110 zoomed units in from the half-width.
    const float resting = field().x / 2.0f - 110.0f * gc->zoom;
    for (BossEggCannon* c : {static_cast<BossEggCannon*>(cannon), static_cast<BossEggCannon*>(other)}) {
        EXPECT_NEAR(c->position.x, resting, 1.0f);
        EXPECT_NEAR(c->position.y, 0.0f, 0.01f);
        EXPECT_EQ(c->rotation.z, 0.0f) << "it never turns";
    }
    EXPECT_EQ(barrel->position.x, cannon->position.x) << "the barrel follows the body";

    int score = player->score.get();
    // A blow of 2^20 with the ship as attacker tests both the dying and the paying.
    hit(cannon, 1 << 20, ship());
    frame();
    // The hit points do reach zero, yet the object stays in play.
    EXPECT_EQ(cannon->hitPoints, 0);
    EXPECT_FALSE(cannon->bRemoved) << "it cannot be hurt";
    EXPECT_EQ(player->score.get(), score) << "nor pays anything";

    // About 6.6 s have passed since the boss was built, still within its hover.
    frames(2.5);
    EXPECT_NEAR(cannon->position.x, resting, 1.0f) << "it hovers for 3 s";
    // Another 5 s covers the glide out; one more frame lets the removal reach the client.
    frames(5.0);
    EXPECT_EQ(countOn<BossEggCannonA>(*server), 0) << "it leaves play after gliding out";
    frame();
    EXPECT_EQ(countOn<BossEggCannonA>(*client), 0);
    EXPECT_EQ(countOn<EggCannonSprite>(*server), 0) << "the barrel goes with the body";
    EXPECT_EQ(countOn<EggCannonSprite>(*client), 0);
}

// The final cannon's stages are read from its remaining hit points; the numbers below fit a total
// of 1000000 with the second stage starting at 800000.
TEST_F(EggCannonSessionTest, TheFinalCannonDropsPrizesOnceForEachStageItReaches)
{
    // Every final cannon starts with full health, its points, no weak damage kinds, and five
    // collision spheres matching SPHERES.
    BossEggCannonB* cannon = finalCannon();
    auto* other = twin<BossEggCannonB>(cannon);
    ASSERT_NE(other, nullptr);
    for (BossEggCannonB* c : {cannon, other}) {
        EXPECT_EQ(c->hitPoints, B::HIT_POINTS);
        EXPECT_EQ(c->maxHitPoints, B::HIT_POINTS);
        EXPECT_EQ(c->points, B::POINTS);
        EXPECT_EQ(c->weakDamageKinds, 0u);
        // Being counted and essential, it is one of the enemies that keeps its wave running.
        EXPECT_TRUE(c->bCounted && c->bEssential) << "it keeps its wave running";
        std::vector<float> radii, xs;
        for (BasicLink* v = c->collisionVolumes.firstChild; v; v = v->nextSibling) {
            radii.push_back(static_cast<CollisionVolume*>(v)->localRadius);
            xs.push_back(static_cast<CollisionVolume*>(v)->localOffset.x);
        }
        EXPECT_EQ(radii, (std::vector<float>{140, 100, 100, 150, 150}));
        EXPECT_EQ(xs, (std::vector<float>{84, 84, 84, 160, 160}));
    }
    // Gives the number of living power-ups and gifts on a role, in that order.
    auto prizes = [&](const NetRole& role) {
        return std::make_pair(countOn<CollectiblePowerup>(role), countOn<CollectibleGift>(role));
    };
    // One hit point short of the second stage, so no prizes may appear yet.
    hit(cannon, dealing(199999));
    frame();
    EXPECT_EQ(cannon->damageStage, 0) << "800001 hit points left";
    EXPECT_EQ(prizes(*server), std::make_pair(0, 0));

    // The last hit point crosses into stage 1, which both roles must see and answer with the same
    // six prizes.
    hit(cannon, dealing(1));
    frame();
    EXPECT_EQ(cannon->hitPoints, 800000);
    EXPECT_EQ(cannon->damageStage, 1);
    EXPECT_EQ(other->damageStage, 1);
    EXPECT_EQ(prizes(*server), std::make_pair(3, 3)) << "three power-ups and three gifts";
    EXPECT_EQ(prizes(*client), std::make_pair(3, 3));
    FloatRect r = gc->getPlayfieldRect();
    // Each gift is matched to its client copy by twin, then compared for place and weapon.
    std::vector<CollectibleGift*> gifts = living<CollectibleGift>(*server);
    for (CollectibleGift* gift : gifts) {
        auto* seenGift = twin<CollectibleGift>(gift);
        ASSERT_NE(seenGift, nullptr);
        EXPECT_EQ(seenGift->position.x, gift->position.x) << "the same places on every machine";
        EXPECT_EQ(seenGift->weaponType, gift->weaponType);
    }
    for (CollectiblePowerup* powerup : living<CollectiblePowerup>(*server)) {
        // Power-ups fall between 0.8 of the left bound and half the right bound, with one unit of
        // slack.
        EXPECT_GE(powerup->position.x, 0.8f * r.x0 - 1.0f);
        EXPECT_LE(powerup->position.x, 0.5f * r.x1 + 1.0f);
        // The 300-unit tolerance leaves room for the fall made since they were built.
        EXPECT_NEAR(powerup->position.y, r.y0 + 50.0f, 300.0f) << "from just above the top edge";
    }

    // One blow from the second stage to the last is one change.
    hit(cannon, dealing(700000));
    frame();
    EXPECT_EQ(cannon->damageStage, 4);
    auto [powerups, presents] = prizes(*server);
    // Twelve living prizes are the first six plus one more set of six for this blow.
    EXPECT_EQ(powerups + presents, 12);
}

// A missile's blast reaches every machine through each volume's damage call,
// so a stage that it reaches changes everywhere: every machine builds the
// same prizes, and both keep the same object ids and shared draws, so that
// what they build alike later still matches.
TEST_F(EggCannonSessionTest, AStageReachedByAMissilesBlastLeavesTheSamePrizesOnEveryMachine)
{
    BossEggCannonB* cannon = finalCannon();
    // Five seconds pass first, so the cannon is well into its script before the blast.
    frames(5.0);
    hit(cannon, dealing(199999));
    frame();
    ASSERT_EQ(cannon->damageStage, 0);
    // The blast is passed to every enemy from the server, at the origin with no attacker.
    onServer([&] { gc->rpc_local_damageAllEnemies(nullptr, dealing(10000), 0, 0.0f, 0.0f, 0.0f); });
    // Two frames let the blast act and its prizes reach the client.
    frame();
    frame();
    ASSERT_EQ(cannon->damageStage, 1) << "the blast reached the second stage";
    EXPECT_EQ(countOn<CollectiblePowerup>(*server), 3);
    EXPECT_EQ(countOn<CollectibleGift>(*server), 3);
    EXPECT_EQ(countOn<CollectiblePowerup>(*client), 3) << "the prizes reach the client";
    EXPECT_EQ(countOn<CollectibleGift>(*client), 3);
    for (CollectibleGift* gift : living<CollectibleGift>(*server)) {
        auto* seenGift = twin<CollectibleGift>(gift);
        ASSERT_NE(seenGift, nullptr);
        EXPECT_EQ(seenGift->position.x, gift->position.x);
        EXPECT_EQ(seenGift->weaponType, gift->weaponType);
    }
    // Equal next ids mean that the next object both roles make will get the same id.
    EXPECT_EQ(client->nextObjectUID, server->nextObjectUID) << "the next object made alike gets one id";
    // The generators are compared byte for byte, so any extra or missing draw on one side shows
    // here.
    EXPECT_EQ(std::memcmp(&client->random, &server->random, sizeof server->random), 0)
        << "the shared generator is in step";
}

// Every machine builds a stage's prizes itself from the shared generator:
// each place is a fresh draw over the field's left part, each gift's weapon a
// shared draw, so both machines hold the same prizes at the same places.
TEST_F(EggCannonSessionTest, EveryMachineBuildsTheSamePrizesFromTheSharedGenerator)
{
    // Builds the stage 1 prizes, then replays the server's draws to check where the power-ups
    // land.
    BossEggCannonB* cannon = finalCannon();
    hit(cannon, dealing(199999));
    frame();
    ASSERT_EQ(cannon->damageStage, 0);
    auto* volume = static_cast<CollisionVolume*>(cannon->collisionVolumes.firstChild);
    NetRandom replay;
    onServer([&] {
        // Copying the generator just before the damage lets the test replay the draws that the
        // prizes used.
        replay = server->random;
        volume->rpc_local_damage(nullptr, dealing(1), 0, cannon->position.x, cannon->position.y, 0.0f);
    });
    frame();
    ASSERT_EQ(cannon->damageStage, 1);
    ASSERT_EQ(twin<BossEggCannonB>(cannon)->damageStage, 1);

    // A prize's id, class, place and weapon; power-ups carry -1 as their weapon, and the defaulted
    // equality compares every field.
    struct Prize {
        int id;
        const RuntimeClassRecord* kind;
        float x;
        float y;
        int weapon;
        bool operator==(const Prize&) const = default;
    };
    auto prizesOn = [&](const NetRole& role) {
        std::vector<Prize> found;
        for (CollectiblePowerup* p : living<CollectiblePowerup>(role))
            found.push_back({p->objectUID, p->getClass(), p->position.x, p->position.y, -1});
        for (CollectibleGift* g : living<CollectibleGift>(role))
            found.push_back({g->objectUID, g->getClass(), g->position.x, g->position.y, g->weaponType});
        // Sorting by id puts the prizes in the order they were made, so the two roles can be
        // compared in order.
        std::sort(found.begin(), found.end(), [](const Prize& a, const Prize& b) { return a.id < b.id; });
        return found;
    };
    std::vector<Prize> made = prizesOn(*server);
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(prizesOn(*client), made) << "the same prizes, of the same kinds, at the same places";
    EXPECT_EQ(std::memcmp(&client->random, &server->random, sizeof server->random), 0)
        << "the shared generator is in step";

    // The power-ups come first; each place is drawn before the fall it makes.
    FloatRect r = gc->getPlayfieldRect();
    // The left edge of the drop range, 0.8 of the field's left bound, as in the earlier bounds
    // check.
    const float left = 0.8f * r.x0;
    // The copy draws as replicated code does.
    std::vector<float> places;
    onServer([&] {
        // Both execution flags are set only while replaying, and they are cleared again in the
        // same block.
        server->bExecutesOnServer = server->bExecutesOnClient = true;
        for (int i = 0; i < 3; ++i) {
            // Each place is a draw over the width from the left edge to half the right bound,
            // offset by that edge.
            places.push_back(left + replay.getF(0.5f * r.x1 - left));
            // The second draw of each pair is taken only to stay in step and is not checked.
            replay.getF(50.0f);
        }
        server->bExecutesOnServer = server->bExecutesOnClient = false;
    });
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(made[i].kind, &CollectiblePowerup::classRecord);
        EXPECT_EQ(made[i].x, places[i]) << "power-up " << i;
    }
    // After the three power-ups, the rest of the prizes are gifts.
    for (size_t i = 3; i < made.size(); ++i)
        EXPECT_EQ(made[i].kind, &CollectibleGift::classRecord);
}

// A hit's spark drifts for one to two seconds.
TEST_F(EggCannonSessionTest, AHitsSparkLivesOneToTwoSeconds)
{
    // Detail level 1 is set before the boss is built, and the one-spark count below is checked
    // under it.
    global->settings.detailLevel = 1;
    BossEggCannonB* cannon = finalCannon();
    // Finds sparks in explosion bursts on the client's front effect layer whose start lies within
    // one unit of the point.
    auto sparksAt = [&](float x, float y) {
        std::vector<BurstParticle*> found;
        for (BasicLink* node = seen->frontEffectLayer->firstChild; node; node = node->nextSibling)
            if (auto* burst = dynamic_cast<ExplosionParticleBurst*>(node))
                for (BasicLink* p = burst->firstChild; p; p = p->nextSibling)
                    if (auto* spark = dynamic_cast<BurstParticle*>(p); spark &&
                        std::abs(spark->startPos.x - x) < 1.0f && std::abs(spark->startPos.y - y) < 1.0f)
                        found.push_back(spark);
        return found;
    };
    // The hit's point travels in the call as 16-bit floats.
    for (int i = 0; i < 8; ++i) {
        float x = cannon->position.x;
        float y = cannon->position.y;
        hit(cannon, dealing(10));
        frame();
        std::vector<BurstParticle*> sparks = sparksAt(x, y);
        // Exactly one spark per hit is expected on the client.
        ASSERT_EQ(sparks.size(), 1u) << "one spark a hit, on the client";
        // A spark's life is the inverse of its rate, so the rate must lie between 0.5 and 1 per
        // second.
        EXPECT_GE(1.0 / sparks[0]->rate, 1.0 - 1e-6);
        EXPECT_LE(1.0 / sparks[0]->rate, 2.0 + 1e-6);
        // 2.1 s outlasts the longest life of 2 s.
        frames(2.1);
        EXPECT_TRUE(sparksAt(x, y).empty()) << "gone after two seconds";
    }
}

// At the last stage from the start, one round plays every attack in order
// with its timing, on the server and the client alike.
TEST_F(EggCannonSessionTest, AtTheLastStageOneRoundPlaysEveryAttackInOrder)
{
    // The cannon is run one full round at stage 4, logging each state entry on both roles and
    // tallying what each attack spawns.
    BossEggCannonB* cannon = finalCannon();
    auto* other = twin<BossEggCannonB>(cannon);
    ASSERT_NE(other, nullptr);
    // Dealing 850000 leaves 150000 hit points, enough for stage 4.
    hit(cannon, dealing(850000));
    frame();
    ASSERT_EQ(cannon->damageStage, 4);

    // Repeated shots pass through state 0 within their frame: an entry is a
    // new state or a new shot count.
    struct Log {
        const BossEggCannonB* boss;
        int last;
        int lastVolley;
        std::vector<std::pair<int, double>> entries;
        // An entry is logged on a change to a non-zero state or on a change of the volley count;
        // while the state is 0, the state it is heading for is logged instead.
        bool look(double now)
        {
            bool entered = (boss->state != last && boss->state != 0) || boss->volleyCount != lastVolley;
            last = boss->state;
            lastVolley = boss->volleyCount;
            if (entered)
                entries.push_back({boss->state != 0 ? boss->state : boss->stateGoto, now});
            return entered;
        }
    };
    // Starting from the current state and count keeps the state the boss is already in out of the
    // log.
    Log onServerLog{cannon, cannon->state, cannon->volleyCount, {}};
    Log onClientLog{other, other->state, other->volleyCount, {}};
    std::vector<int> laserRows;
    std::set<int> gunners, seenGunners, bolts;
    int eggWhites = 0, arcs = 0, lasers = 0, looseChips = 0;
    // The clock starts two frames ahead, and each entry's time is taken after its frame.
    double now = 2.0 * FRAME;
    // A fixed budget of 64 * 41 frames must hold at least one whole round.
    for (int i = 0; i < 64 * 41; ++i) {
        frame();
        now += FRAME;
        if (onServerLog.look(now) && onServerLog.entries.back().first == B::STATE_LASERS)
            laserRows.push_back(cannon->lastLaserRow);
        onClientLog.look(now);
        for (VorlenGunnerLaunched* g : living<VorlenGunnerLaunched>(*server)) {
            gunners.insert(g->objectUID);
            EXPECT_EQ(g->parent, cannon) << "the gunners are the cannon's children";
        }
        for (VorlenGunnerLaunched* g : living<VorlenGunnerLaunched>(*client))
            seenGunners.insert(g->objectUID);
        for (BulletBolt2HugeRed* bolt : living<BulletBolt2HugeRed>(*server))
            if (bolts.insert(bolt->objectUID).second) {
                // Aimed at the one ship from the right edge.
                Vector3 at = ship()->position;
                float toShip = std::atan2(at.y - bolt->position.y, at.x - bolt->position.x);
                // The remainder by 2π folds the heading error into the range from -π to π before
                // comparing it with zero.
                EXPECT_NEAR(std::remainder(bolt->heading - toShip, 6.2831853f), 0.0f, 0.05f);
            }
        // These tally the most of each kind alive at once in any frame, not a running total.
        eggWhites = std::max(eggWhites, countOn<MotherZuv4EggWhite>(*client));
        looseChips = std::max(looseChips, countOn<MotherZuv4ChipLoose>(*client));
        arcs = std::max(arcs, countOn<BulletElectricityArcBeam2b>(*client));
        lasers = std::max(lasers, countOn<BulletThickLaser>(*server));
    }

    // Gunners every half second, then the beams, the bolts, the egg white and
    // the lasers, then the gunners again; each entry the given time after the
    // one before it.
    std::vector<std::pair<int, double>> expected;
    // A volley's first shot comes after the given delay and each further shot half a second after
    // the one before; six gunner shots give +4.0 and then five entries of +0.5.
    auto volley = [&](int state, double after, int shots) {
        expected.push_back({state, after});
        for (int k = 1; k < shots; ++k)
            expected.push_back({state, 0.5});
    };
    volley(B::STATE_GUNNERS, 4.0, 6);
    expected.push_back({B::STATE_WARNING, 3.0});
    expected.push_back({B::STATE_ELECTRIC, 1.0});
    volley(B::STATE_BOLTS, 4.0, 5);
    expected.push_back({B::STATE_EGG_WHITE, 3.0});
    volley(B::STATE_LASERS, 10.0, 15);
    expected.push_back({B::STATE_GUNNERS, 2.0});
    const auto& entries = onServerLog.entries;
    // The round expects 30 entries: 6 gunners, a warning, the beams, 5 salvos, the egg white, 15
    // lasers and the first gunners of the next round.
    ASSERT_GE(entries.size(), expected.size());
    double before = 0.0;
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(entries[k].first, expected[k].first) << "entry " << k;
        // Times may differ from the script by up to two and a half frames, to allow for rounding
        // to whole frames.
        EXPECT_NEAR(entries[k].second - before, expected[k].second, 2.5 * FRAME)
            << "entry " << k << " state " << expected[k].first;
        before = entries[k].second;
    }
    std::vector<int> states, seenStates;
    for (const auto& e : entries)
        states.push_back(e.first);
    for (const auto& e : onClientLog.entries)
        seenStates.push_back(e.first);
    // Only the order of states is compared with the client, not their times.
    EXPECT_EQ(seenStates, states) << "the client plays the same script";

    size_t gunnerShots = 0;
    for (const auto& e : entries)
        gunnerShots += e.first == B::STATE_GUNNERS;
    // Seven gunner entries at least: the six of the first volley and the first of the next round.
    EXPECT_GE(gunnerShots, 7u);
    EXPECT_EQ(gunners.size(), 5 * gunnerShots) << "five gunners a shot";
    EXPECT_EQ(seenGunners.size(), gunners.size());
    EXPECT_EQ(bolts.size(), 15u) << "three bolts a salvo, five salvos";
    EXPECT_EQ(arcs, 4) << "four electric beams";
    EXPECT_EQ(eggWhites, 1);
    EXPECT_EQ(looseChips, BossMotherZuv4::NUMCHIPS) << "the egg white's coat";
    EXPECT_GE(lasers, 1);
    // Each of the 15 laser entries records the row the cannon chose.
    ASSERT_EQ(laserRows.size(), 15u);
    for (size_t k = 0; k < laserRows.size(); ++k) {
        EXPECT_GE(laserRows[k], 0);
        EXPECT_LT(laserRows[k], B::LASER_ROWS);
        if (k > 0) {
            EXPECT_NE(laserRows[k], laserRows[k - 1]) << "never the same row twice running";
        }
    }
    EXPECT_EQ(other->lastLaserRow, cannon->lastLaserRow);

    // Its death takes every enemy bullet, its children and its barrel.
    hit(cannon, 1 << 24, ship());
    frame();
    // The server's enemy bullet layer empties in the same frame as the death.
    EXPECT_EQ(gc->enemyBulletLayer->firstChild, nullptr);
    // A tenth of a second lets the removals reach the client.
    frames(0.1);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(countOn<BossEggCannonB>(*role), 0);
        EXPECT_EQ(countOn<EggCannonSprite>(*role), 0) << "the barrel is gone";
        EXPECT_EQ(countOn<VorlenGunnerLaunched>(*role), 0) << "the gunners go with it";
    }
    EXPECT_EQ(seen->enemyBulletLayer->firstChild, nullptr);
    int rings = 0;
    for (BasicLink* node = seen->frontEffectLayer->firstChild; node; node = node->nextSibling)
        if (auto* ring = dynamic_cast<RingWave*>(node)) {
            ++rings;
            const Vertex* v = ring->ring->vertexBuffer.vertexData.get();
            // Each ring's first two vertices must have finite x coordinates.
            EXPECT_TRUE(std::isfinite(v[0].x) && std::isfinite(v[1].x)) << "a ring that never hollows";
        }
    // At least three rings expand on the client at the death.
    EXPECT_GE(rings, 3);
}

// A salvo finds the player between ships: the bolts are passed over.
TEST_F(EggCannonSessionTest, ASalvoAtAPlayerWithoutAShipIsPassedOver)
{
    // The ship is cleared only for the first fire call and restored in the same server block.
    BossEggCannonB* cannon = finalCannon();
    QelBase* kept = player->ship.get();
    onServer([&] {
        player->ship.set(nullptr);
        cannon->rpc_local_fire(cannon->position, B::FIRE_RED_BOLTS);
        player->ship.set(kept);
    });
    frame();
    EXPECT_EQ(countOn<BulletBolt2HugeRed>(*server), 0);
    // With the ship back, the same call makes three bolts, which reach the client one frame later.
    onServer([&] { cannon->rpc_local_fire(cannon->position, B::FIRE_RED_BOLTS); });
    frame();
    EXPECT_EQ(countOn<BulletBolt2HugeRed>(*server), 3);
    EXPECT_EQ(countOn<BulletBolt2HugeRed>(*client), 3);
}

TEST_F(EggCannonSessionTest, TheHenCarriesItsCoreAndChipsAtTheirPlacesOnBothMachines)
{
    // Checks that the hen carries its core and chips in place, with the same chip numbers, frames
    // and spheres on both roles.
    BossMotherZuv4A* zuv = hen();
    frames(0.5);
    auto* seenZuv = twin<BossMotherZuv4A>(zuv);
    ASSERT_NE(seenZuv, nullptr);
    for (BossMotherZuv4A* h : {zuv, seenZuv}) {
        // The core must be the first child, ahead of every chip.
        ASSERT_NE(dynamic_cast<MotherZuv4Core*>(h->firstChild), nullptr) << "the core first, drawn under the chips";
        EXPECT_EQ(h->countChildren(), 1 + BossMotherZuv4::NUMCHIPS);
        EXPECT_EQ(h->scale.x, BossMotherZuv4A::HEN_SCALE);
    }
    Texture* sheet = EnemyLooks::findSheet(BossMotherZuv4::CHIP_SHEET);
    ASSERT_NE(sheet, nullptr);
    int index = 0;
    // Chips follow the core in order, so a chip's place in the list is its expected number.
    for (BasicLink* node = zuv->firstChild->nextSibling; node; node = node->nextSibling, ++index) {
        auto* chip = static_cast<MotherZuv4Chip*>(node);
        auto* seenChip = twin<MotherZuv4Chip>(chip);
        ASSERT_NE(seenChip, nullptr);
        EXPECT_EQ(chip->chipIndex, index);
        EXPECT_EQ(seenChip->chipIndex, index);
        EXPECT_EQ(chip->hitPoints, BossMotherZuv4A::CHIP_HIT_POINTS);
        // A chip's frame is the sheet's skin at the chip's own number.
        EXPECT_EQ(seenChip->pSkin, sheet->skins[size_t(index)].get()) << "drawn with the frame of its number";
        auto* sphere = static_cast<CollisionVolume*>(chip->collisionVolumes.firstChild);
        EXPECT_FLOAT_EQ(sphere->localRadius, MotherZuv4Chip::radiusOf(index, BossMotherZuv4::NUMCHIPS));
        Vector3 onHull;
        // Mapping a chip's hull offset through the hen's transform gives where the chip should be;
        // the client gets a wider tolerance, since its copy may lag.
        zuv->local2world(onHull, BossMotherZuv4::chipOffset(index));
        EXPECT_NEAR(chip->position.x, onHull.x, 2.0f) << "chip " << index << " rides on the hull";
        EXPECT_NEAR(chip->position.y, onHull.y, 2.0f);
        EXPECT_NEAR(seenChip->position.x, chip->position.x, 8.0f);
        EXPECT_NEAR(std::remainder(chip->rotation.z - zuv->rotation.z, 6.2831853f), 0.0f, 1e-3f)
            << "chips turn with the hull";
    }
    EXPECT_EQ(index, BossMotherZuv4::NUMCHIPS);
    // Numbers just outside the hull, -1 and the chip count, give an offset with x 0.
    EXPECT_EQ(BossMotherZuv4::chipOffset(-1).x, 0.0f);
    EXPECT_EQ(BossMotherZuv4::chipOffset(BossMotherZuv4::NUMCHIPS).x, 0.0f);
    for (const auto& skin : sheet->skins)
        EXPECT_EQ(skin->hotspot.x, 0.0f) << "every chip frame is drawn centred";

    // The core fires three red bolts from 7 s on.
    frames(7.0);
    EXPECT_GE(gc->enemyBulletLayer->countChildren(), 3);
}

// Shooting every chip first earns three satellites; the core's death takes
// the hen with it.
TEST_F(EggCannonSessionTest, AHenShotBareToTheCoreGivesThreeSatellites)
{
    // Breaking every chip before the core earns the satellites for a bare core, and the hen leaves
    // with its core.
    BossMotherZuv4A* zuv = hen();
    frames(0.25);
    auto* core = static_cast<MotherZuv4Core*>(zuv->firstChild);
    std::vector<MotherZuv4Chip*> chips;
    for (BasicLink* node = core->nextSibling; node; node = node->nextSibling)
        chips.push_back(static_cast<MotherZuv4Chip*>(node));
    ASSERT_EQ(chips.size(), size_t(BossMotherZuv4::NUMCHIPS));
    // At most 200 a hit: three hits break a chip of 500.
    for (int blow = 0; blow < 3; ++blow) {
        for (MotherZuv4Chip* chip : chips)
            hit(chip, dealing(200));
        frame();
    }
    // The extra frame lets the chips' removal reach the client.
    frame();
    EXPECT_EQ(countOn<MotherZuv4Chip>(*server), 0);
    EXPECT_EQ(countOn<MotherZuv4Chip>(*client), 0);
    int fragments = 0;
    for (BasicLink* node = seen->frontEffectLayer->firstChild; node; node = node->nextSibling)
        fragments += dynamic_cast<TumblingFragment*>(node) != nullptr;
    EXPECT_GT(fragments, 0) << "chips broken without a killer tumble away all the same";

    // Satellites are counted leaving out any marked for removal, before and after the core's
    // death.
    int before = 0;
    for (BasicLink* node = gc->satelliteLayer->firstChild; node; node = node->nextSibling)
        before += !node->bRemoved;
    // The core dies with no attacker.
    hit(core, 1 << 24);
    frames(0.25);
    int after = 0;
    for (BasicLink* node = gc->satelliteLayer->firstChild; node; node = node->nextSibling)
        after += !node->bRemoved;
    EXPECT_EQ(after - before, MotherZuv4Core::SATELLITES_FOR_A_BARE_CORE);
    EXPECT_EQ(countOn<BossMotherZuv4A>(*server), 0) << "the hen goes with its core";
    EXPECT_EQ(countOn<BossMotherZuv4A>(*client), 0);
    EXPECT_EQ(countOn<MotherZuv4Core>(*client), 0);
    EXPECT_EQ(seen->enemyBulletLayer->firstChild, nullptr);
}

TEST_F(EggCannonSessionTest, ACoreShotThroughTheHullTakesTheChipsWithoutPayingForThem)
{
    // Shooting the core with chips still on pays only the core's points and gives no satellites.
    BossMotherZuv4A* zuv = hen();
    frames(0.25);
    auto* core = static_cast<MotherZuv4Core*>(zuv->firstChild);
    int before = 0;
    for (BasicLink* node = gc->satelliteLayer->firstChild; node; node = node->nextSibling)
        before += !node->bRemoved;
    int score = player->score.get();
    int corePoints = 0;
    // The core's points are read on the server before it dies, for comparison with the score.
    onServer([&] { corePoints = core->calcPoints(); });
    // Late enough in the wave for no early-bird bonus.
    gc->waveStats.flightTime = 1.0e6;
    // The core is killed outright by the ship while every chip is still on the hull.
    hit(core, 1 << 24, ship());
    frames(0.25);
    EXPECT_EQ(player->score.get() - score, corePoints) << "the core's points and nothing for the chips";
    EXPECT_EQ(countOn<MotherZuv4Chip>(*server), 0);
    EXPECT_EQ(countOn<MotherZuv4Chip>(*client), 0);
    int after = 0;
    for (BasicLink* node = gc->satelliteLayer->firstChild; node; node = node->nextSibling)
        after += !node->bRemoved;
    EXPECT_EQ(after, before) << "no satellites";
}

// A chip number from outside the hull, in a construct call or a copy, is
// refused: the chip keeps a number it can draw.
TEST_F(EggCannonSessionTest, AChipNumberOutsideTheHullIsRefused)
{
    // Builds a chip by hand on the server with number 5000, then checks that both roles hold chip
    // number 0.
    BossMotherZuv4A* zuv = hen();
    MotherZuv4Chip* stray = nullptr;
    onServer([&] {
        stray = new MotherZuv4Chip;
        // The stray goes through registration, construction with number 5000 and 10, replication
        // and loading, and only then joins the hen.
        server->registerObject(stray, 0);
        stray->rpc_local_construct(5000, 10);
        stray->rpc_netPostReplicate();
        stray->rpc_local_onLoaded();
        zuv->rpc_local_addMember(stray);
    });
    frames(0.1);
    auto* seenStray = twin<MotherZuv4Chip>(stray);
    ASSERT_NE(seenStray, nullptr);
    EXPECT_EQ(stray->chipIndex, 0);
    EXPECT_EQ(seenStray->chipIndex, 0);

    // The second child after the core is chip 1.
    MotherZuv4Chip* chip = static_cast<MotherZuv4Chip*>(zuv->firstChild->nextSibling->nextSibling);
    ASSERT_EQ(chip->chipIndex, 1);
    // The chip's state is written with number -7, restored to 1, then read back into the same
    // chip.
    Packet sent(Packet::PACKET_NETWORK, -1);
    onServer([&] {
        chip->chipIndex = -7;
        chip->netCopy(&sent);
        chip->chipIndex = 1;
        sent.rewindToRead();
        chip->netCopy(&sent);
    });
    // The read consumes the copy without setting the packet's error flag.
    EXPECT_FALSE(sent.hasError());
    EXPECT_EQ(chip->chipIndex, 1) << "a copy with a chip number outside the hull keeps the old one";
    EXPECT_EQ(chip->maxHitPoints, BossMotherZuv4A::CHIP_HIT_POINTS);
    frame();
}

TEST_F(EggCannonSessionTest, TheEggWhiteCrossesTheFieldInItsCoatOfOnePointChips)
{
    // Builds the egg white and checks that it crosses the field at its speed, that its one-point
    // loose chips break in one blow of 10, and that it leaves the field with them.
    auto* white = makeBoss<MotherZuv4EggWhite>([](MotherZuv4EggWhite& w) { w.rpc_local_construct(); });
    auto* seenWhite = twin<MotherZuv4EggWhite>(white);
    ASSERT_NE(seenWhite, nullptr);
    // The egg white is not counted, so it does not hold the wave.
    EXPECT_FALSE(white->bCounted);
    EXPECT_EQ(white->scale.x, MotherZuv4EggWhite::WHITE_SCALE);
    std::vector<MotherZuv4ChipLoose*> chips = living<MotherZuv4ChipLoose>(*server);
    ASSERT_EQ(chips.size(), size_t(BossMotherZuv4::NUMCHIPS));
    EXPECT_EQ(countOn<MotherZuv4ChipLoose>(*client), BossMotherZuv4::NUMCHIPS);
    float x0 = white->position.x;
    frames(1.0);
    // After one second it is about SPEED units to the left, and the client's copy is within 8
    // units of it.
    EXPECT_NEAR(x0 - white->position.x, MotherZuv4EggWhite::SPEED, 10.0f) << "300 units a second to the left";
    EXPECT_NEAR(seenWhite->position.x, white->position.x, 8.0f);

    MotherZuv4ChipLoose* chip = chips.front();
    EXPECT_EQ(chip->hitPoints, MotherZuv4EggWhite::CHIP_HIT_POINTS);
    int score = player->score.get();
    int points = 0;
    // The chip's points are read on the server before the blow, for comparison with the score.
    onServer([&] { points = chip->calcPoints(); });
    EXPECT_EQ(chip->points, MotherZuv4ChipLoose::LOOSE_POINTS);
    hit(chip, dealing(10), ship());
    frame();
    EXPECT_EQ(countOn<MotherZuv4ChipLoose>(*server), BossMotherZuv4::NUMCHIPS - 1) << "one blow of 10 breaks it";
    EXPECT_EQ(player->score.get() - score, points);

    // It leaves behind the left edge, its chips with it.
    frames(2.0 * field().x / MotherZuv4EggWhite::SPEED + 1.0);
    EXPECT_EQ(countOn<MotherZuv4EggWhite>(*server), 0);
    EXPECT_EQ(countOn<MotherZuv4ChipLoose>(*server), 0);
    // One more frame lets the chips' removal reach the client.
    frame();
    EXPECT_EQ(countOn<MotherZuv4ChipLoose>(*client), 0);
}

}

namespace {

using EggCannonSpeechTest = EggCannonSessionTest;

// The waves' lines reach the ship as a text id; one beyond the text table,
// from a peer, is refused on the client with a line in the log.
TEST_F(EggCannonSpeechTest, ASpeechOfATextBeyondTheTableIsRefused)
{
    // The ship's copy on the client does the talking.
    auto* mine = twin<PlayerObject>(ship());
    ASSERT_NE(mine, nullptr);
    // THEROLE points at the client only for the two calls and is cleared after them.
    qel->pQelNetwork->THEROLE = client;
    // An id three past NUMTEXTS goes first, then a valid one.
    mine->client_say(Language::NUMTEXTS + 3, "", 0.0);
    mine->client_say(textid::BUBBLEEGGCANNONB, "", 0.0);
    qel->pQelNetwork->THEROLE = nullptr;
    frame();
    // One frame later the log must hold the refusal line.
    EXPECT_NE(logText().find("Speech of text"), std::string::npos);
}

}
