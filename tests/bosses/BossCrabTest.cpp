/*
 * Tests the three crab bosses, their tentacles and the links of those tentacles. Pure function
 * tests cover swing timing, mirroring, link layout, cargo throws, plate frames, vent offsets and
 * stage thresholds. Session tests run a linked server and client, built by the BossFightFixture.
 * They cover: how each variant is built on both machines; the engine sound; laser beams that
 * follow the prongs; the throwing arms; input that must be refused; the three boss waves ending
 * their planets; a stage-by-stage kill; and a client rebuilding the crab from the server's network
 * copies. The crab, its tentacles and their segments are separate replicated objects linked as
 * parent and children. Tests walk those links and match server objects to client twins.
 */
#include "bosses/BossCrabA.h"
#include "bosses/BossCrabB.h"
#include "bosses/BossCrabC.h"
#include "bosses/CrabSegmentElectric.h"
#include "bosses/CrabSegmentLaunch.h"
#include "bosses/CrabSegmentTentacle.h"
#include "bosses/CrabTentacleLaser.h"
#include "bosses/CrabTentacleLaunchA.h"
#include "bosses/CrabTentacleLaunchB.h"
#include "bosses/CrabTentacleLaunchC.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectiblePowerup.h"
#include "enemies/EnemyDamageStage.h"
#include "enemies/EnemyLooks.h"
#include "engine/KeyCode.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "net/QelNetwork.h"
#include "engine/RuntimeClassRecord.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletLaunchChick.h"
#include "player/BulletLaunchVorlen.h"
#include "player/BulletTaperGold.h"
#include "player/PlayerObject.h"
#include "render/SoundChannel.h"
#include "support/BossFightFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveBossCrabC.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The links of a tentacle swing one after the other from the tip, each
// later one faster, so that they arrive almost together.
TEST(CrabFacts, SwingDelaysAndRatesAlongAChain)
{
    // A chain length and speed, with each link's expected start delay and the seconds its swing
    // lasts.
    struct Case {
        int children;
        float speed;
        std::vector<float> delays;
        std::vector<float> seconds;
    };
    // The last entry starts at once and lasts 1/speed seconds. Each earlier one lasts 0.75 as long
    // and starts half the difference later. For 3 links at 0.5: 2.0, 1.5, 1.125 s; delays 0, 0.25,
    // 0.4375; arrivals 2.0, 1.75, 1.5625.
    const Case cases[] = {
        {3, 0.5f, {0.4375f, 0.25f, 0.0f}, {1.125f, 1.5f, 2.0f}},
        {2, 1.0f, {0.125f, 0.0f}, {0.75f, 1.0f}},
        {4, 0.25f, {1.15625f, 0.875f, 0.5f, 0.0f}, {1.6875f, 2.25f, 3.0f, 4.0f}},
        {1, 0.75f, {0.0f}, {1.0f / 0.75f}},
        {0, 1.0f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        std::vector<CrabTentacle::Swing> plan = CrabTentacle::swingPlan(c.children, c.speed);
        ASSERT_EQ(plan.size(), c.delays.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_NEAR(plan[i].delay, c.delays[i], 1e-5f) << "link " << i;
            // The rate is compared through its inverse, the swing's length in seconds, to match
            // the table.
            EXPECT_NEAR(1.0f / plan[i].rate, c.seconds[i], 1e-5f) << "link " << i;
        }
    }
}

TEST(CrabFacts, MirroredSegmentsNegateTheirTargetsWithinOneTurn)
{
    struct Case {
        float angle;
        bool bMirrored;
        float target;
    };
    // Targets wrap into [-π, π), so 3π/2 becomes -π/2, both π and a mirrored -π end at -π, and NaN
    // gives 0.
    const Case cases[] = {
        {PI / 4.0f, true, -PI / 4.0f},  {PI / 4.0f, false, PI / 4.0f},    {3.0f * PI / 2.0f, false, -PI / 2.0f},
        {3.0f * PI / 2.0f, true, PI / 2.0f}, {PI, false, -PI},            {-PI, true, -PI},
        {-5.0f * PI / 16.0f, true, 5.0f * PI / 16.0f}, {0.0f, true, 0.0f}, {NAN, false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CrabSegment::swingTargetOf(c.angle, c.bMirrored), c.target, 1e-5f)
            << c.angle << (c.bMirrored ? " mirrored" : "");
}

TEST(CrabFacts, ChainsCargoPlatesVentsAndSwish)
{
    struct Chain {
        int chain;
        std::vector<float> scales;
        std::vector<float> sizes;
    };
    // Chains of 1 to 3 links are built. 0 and 4 give no links.
    const Chain chains[] = {{1, {0.75f}, {1.0f}},
                            {2, {1.0f, 0.75f}, {1.0f, 1.0f}},
                            {3, {1.0f, 0.75f, 0.75f}, {1.0f, 1.0f, 0.75f}},
                            {0, {}, {}},
                            {4, {}, {}}};
    for (const Chain& c : chains) {
        std::vector<CrabTentacle::Link> links = CrabTentacle::linksOf(c.chain);
        ASSERT_EQ(links.size(), c.scales.size()) << c.chain;
        for (size_t i = 0; i < links.size(); ++i) {
            // The first link sits at x = 0 and each later one 96 further along its parent.
            EXPECT_EQ(links[i].x, i == 0 ? 0.0f : 96.0f);
            EXPECT_EQ(links[i].scale, c.scales[i]);
            EXPECT_EQ(links[i].size, c.sizes[i]);
        }
    }

    struct Cargo {
        int cargo;
        int shot;
        float speed;
    };
    // Cargo 1 and 2 throw shot 1, and 3 and 4 throw shot 2, each at its own speed. 0, 5 and -1
    // throw nothing, and only 0 to 4 count as cargo.
    const Cargo cargoes[] = {{0, 0, 0.0f}, {1, 1, 256.0f}, {2, 1, 192.0f}, {3, 2, 512.0f},
                             {4, 2, 320.0f}, {5, 0, 0.0f}, {-1, 0, 0.0f}};
    for (const Cargo& c : cargoes) {
        CrabSegmentLaunch::Throw t = CrabSegmentLaunch::throwOf(c.cargo);
        EXPECT_EQ(t.shot, c.shot) << c.cargo;
        EXPECT_EQ(t.speed, c.speed) << c.cargo;
        EXPECT_EQ(CrabSegmentLaunch::isCargo(c.cargo), c.cargo >= 0 && c.cargo <= 4);
    }
    // Downwards from a level segment on either side.
    EXPECT_NEAR(CrabSegmentLaunch::throwHeading(0.0f, false), -PI / 2.0f, 1e-6f);
    // The mirrored case is wrapped with remainder, since its heading may differ from -π/2 by a
    // whole turn.
    EXPECT_NEAR(std::remainder(CrabSegmentLaunch::throwHeading(PI, true), 2.0f * PI), -PI / 2.0f, 1e-6f);

    // Each stage changes exactly one plate from the stage before: piece 3 to frame 7, then piece 2
    // to 6, piece 1 to 5 and piece 4 to 8.
    const std::array<int, 4> plates[] = {{1, 2, 3, 4}, {1, 2, 7, 4}, {1, 6, 7, 4}, {5, 6, 7, 4}, {5, 6, 7, 8}};
    for (int stage = 0; stage < 5; ++stage)
        EXPECT_EQ(BossCrab::plateFrames(stage), plates[stage]) << stage;
    // Vent offsets exist from stage 1 on, so the table starts there.
    const float vents[][2] = {{-90, 65}, {70, 80}, {-70, 80}, {90, 65}};
    for (int stage = 1; stage < 5; ++stage) {
        EXPECT_EQ(BossCrab::ventOffset(stage).x, vents[stage - 1][0]);
        EXPECT_EQ(BossCrab::ventOffset(stage).y, vents[stage - 1][1]);
    }
    // Pitch is 0 up to 0.5, rises linearly to 1 at 1.0 and stays there: 0.75 gives 0.5 and 2.0
    // gives 1.
    EXPECT_EQ(CrabTentacleLaunch::swishPitch(0.5f), 0.0f);
    EXPECT_EQ(CrabTentacleLaunch::swishPitch(0.75f), 0.5f);
    EXPECT_EQ(CrabTentacleLaunch::swishPitch(1.0f), 1.0f);
    EXPECT_EQ(CrabTentacleLaunch::swishPitch(2.0f), 1.0f);
    EXPECT_EQ(CrabTentacleLaunch::swishPitch(0.25f), 0.0f);
}

// Five stages, each a fifth of the hit points: stage k from maxHitPoints -
// k x (maxHitPoints / 5) down.
TEST(CrabFacts, StageThresholdsOfEachVariant)
{
    for (int hitPoints : {BossCrabA::VARIANT.hitPoints, BossCrabB::VARIANT.hitPoints, BossCrabC::VARIANT.hitPoints}) {
        SCOPED_TRACE(hitPoints);
        // For A, 50000 / 5 = 10000: 40000 is stage 1 and 40001 still stage 0.
        int step = hitPoints / 5;
        for (int k = 1; k < 5; ++k) {
            EXPECT_EQ(EnemyDamageStage::stageOf(5, hitPoints, hitPoints - k * step, "test"), k);
            EXPECT_EQ(EnemyDamageStage::stageOf(5, hitPoints, hitPoints - k * step + 1, "test"), k - 1);
        }
        EXPECT_EQ(EnemyDamageStage::stageOf(5, hitPoints, hitPoints, "test"), 0);
        // One hit point left is stage 4; the count of 5 never yields a stage 5.
        EXPECT_EQ(EnemyDamageStage::stageOf(5, hitPoints, 1, "test"), 4);
    }
    EXPECT_EQ(BossCrabA::VARIANT.hitPoints, 50000);
    EXPECT_EQ(BossCrabB::VARIANT.hitPoints, 175000);
    EXPECT_EQ(BossCrabC::VARIANT.hitPoints, 200000);
}

class CrabSessionTest : public BossFightFixture {
protected:
    // Story pages after a planet (the crab's wreck after the second) are
    // closed as a player closes them.
    void closeStoryPages()
    {
        auto* root = static_cast<MyRootObject*>(server->root);
        // Escape is down two frames in every eight, so each press is seen as a new one; at most
        // 600 frames are given.
        for (int i = 0; i < 600 && root->contextOverlay; ++i) {
            qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
            frame();
        }
        // Released at the end so a held key does not leak into the next frames.
        qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    }
    template <class T> T* makeCrab()
    {
        // The construct call runs inside the factory, so tentacles and links exist before the crab
        // is handed back.
        return makeBoss<T>([](T& crab) { crab.rpc_local_construct(); });
    }
    static std::vector<CrabSegment*> linksOf(const CrabTentacle* tentacle)
    {
        std::vector<CrabSegment*> links;
        // A null tentacle gives an empty list, and children that are not segments are skipped.
        for (BasicLink* node = tentacle ? tentacle->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* link = dynamic_cast<CrabSegment*>(node))
                links.push_back(link);
        return links;
    }
    static CrabTentacle* tentacleOf(const BossCrab& crab, int i)
    {
        // Null if the entry is not a tentacle.
        return dynamic_cast<CrabTentacle*>(crab.tentacles[size_t(i)].get());
    }
    // Every shot of the class that has ever been in the enemy-bullet layer.
    template <class T> void noteShots(const GameController& controller, std::set<int>& seenIds) const
    {
        // The exact class check leaves out subclasses. The set keeps ids across calls, so shots
        // that have already left still count.
        for (BasicLink* node = controller.enemyBulletLayer->firstChild; node; node = node->nextSibling)
            if (auto* shot = dynamic_cast<T*>(node); shot && shot->getClass() == &T::classRecord && shot->isValidUID())
                seenIds.insert(shot->objectUID);
    }
    void kill(Enemy* crab, GameObject* attacker = nullptr)
    {
        // 1 << 26 is 67,108,864 damage, far above the largest variant's 200000 hit points.
        onServer([&] { crab->damage(attacker, 1 << 26, 0, crab->position.x, crab->position.y, 0.0f, nullptr); });
    }
};

class CrabSoundTest : public CrabSessionTest {
protected:
    // Set in the constructor so it is in place before the fixture's setup runs.
    CrabSoundTest() { bHearSounds = true; }
};

// The first crab's engine swells with its throws: the loop's volume slides to
// 1.0 and then to 2.0 (as loud as a channel plays) over a second at each
// change of state, and its pitch stays where it started.
TEST_F(CrabSoundTest, TheEngineSwellsInVolumeNotInPitchWithTheThrows)
{
    auto* crab = makeCrab<BossCrabA>();
    auto* other = twin<BossCrabA>(crab);
    ASSERT_NE(other, nullptr);
    // Only the client plays the engine loop. Its channel handle is kept to check that the same
    // loop keeps playing.
    EXPECT_EQ(crab->engineLoop.channel, nullptr) << "the server stays silent";
    ASSERT_NE(other->engineLoop.channel, nullptr) << "the engine plays on the client";
    const AudioHandle engine = other->engineLoop.channel->hChannel;
    auto changes = [&](AudioAttribute attribute) { return heard->changesOfChannel(engine, attribute); };
    // Changes made before this point are counted as a baseline and left out of the checks.
    const size_t volumesBefore = changes(AudioAttribute::VOLUME).size();
    const size_t pitchesBefore = changes(AudioAttribute::FREQUENCY).size();

    // 2.5 s reaches the slow throws, and 14 s more the fast throws.
    frames(2.5);
    ASSERT_EQ(other->state, BossCrabA::STATE_SLOW_THROWS);
    frames(14.0);
    ASSERT_EQ(other->state, BossCrabA::STATE_FAST_THROWS);
    std::vector<RecordingAudioBackend::Change> volumes = changes(AudioAttribute::VOLUME);
    ASSERT_EQ(volumes.size(), volumesBefore + 2) << "one slide at each change of state";
    for (size_t i = volumesBefore; i < volumes.size(); ++i) {
        // The code asks for 2.0 at the second slide, but the backend records 1.0, a channel's
        // limit.
        EXPECT_EQ(volumes[i].value, 1.0f) << "a channel plays at most at full volume";
        EXPECT_EQ(volumes[i].milliseconds, 1000);
    }
    EXPECT_EQ(changes(AudioAttribute::FREQUENCY).size(), pitchesBefore) << "the pitch never moves";
    EXPECT_EQ(other->engineLoop.channel->hChannel, engine) << "the same loop plays on";
}

// The expected build of one variant, with the class id, link count and tip size of each tentacle
// in order.
struct Variant {
    const char* name;
    int hitPoints;
    int points;
    uint32_t resisted;
    int coins;
    std::vector<uint32_t> kinds;
    std::vector<int> links;
    std::vector<float> tipSizes;
};

// Tentacle class ids, computed the way the runtime computes them, so they can be compared with
// getClass()->id.
const uint32_t LASER = RuntimeClassRecord::computeId("_d4877fbf");
const uint32_t LAUNCH_A = RuntimeClassRecord::computeId("_1d748f0c");
const uint32_t LAUNCH_B = RuntimeClassRecord::computeId("_cde49652");
const uint32_t LAUNCH_C = RuntimeClassRecord::computeId("_1e17da2f");

TEST_F(CrabSessionTest, EachVariantBuildsItsBodyAndTentaclesAlikeOnBothMachines)
{
    const Variant variants[] = {
        {"A", 50000, 80000, 0x80, 10, {LAUNCH_C, LAUNCH_C, LAUNCH_A, LAUNCH_A}, {3, 3, 3, 3}, {0.75f, 0.75f, 0.75f, 0.75f}},
        {"B", 175000, 100000, 0x02, 20, {LASER, LASER, LASER, LASER}, {3, 3, 2, 2}, {0.75f, 0.75f, 0.75f, 0.75f}},
        {"C", 200000, 400000, 0x80, 40, {LAUNCH_C, LAUNCH_C, LAUNCH_B, LAUNCH_B, LASER, LASER}, {3, 3, 3, 3, 2, 2},
         {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f}},
    };
    // Listed in the same order as variants, so index v builds the matching crab.
    const std::function<BossCrab*()> makers[] = {[&] { return makeCrab<BossCrabA>(); },
                                                 [&] { return makeCrab<BossCrabB>(); },
                                                 [&] { return makeCrab<BossCrabC>(); }};
    for (size_t v = 0; v < std::size(variants); ++v) {
        const Variant& c = variants[v];
        SCOPED_TRACE(c.name);
        // Each variant is built fresh; the previous one was killed at the end of its pass.
        BossCrab* crab = makers[v]();
        BossCrab* other = twin<BossCrab>(crab);
        ASSERT_NE(other, nullptr) << "the client has the crab";
        for (BossCrab* b : {crab, other}) {
            EXPECT_EQ(b->getClass(), crab->getClass());
            EXPECT_EQ(b->hitPoints, c.hitPoints);
            EXPECT_EQ(b->maxHitPoints, c.hitPoints);
            EXPECT_EQ(b->points, c.points);
            EXPECT_EQ(b->resistedDamageKinds, c.resisted);
            EXPECT_EQ(b->weakDamageKinds, 0x08u);
            EXPECT_EQ(b->lootCount[LootTable::COIN_RANDOM], c.coins);
            EXPECT_EQ(b->lootCount[LootTable::POWERUP], 1);
            EXPECT_TRUE(b->bCounted);
            EXPECT_FALSE(b->bRemoveWhenEmpty);
            ASSERT_EQ(b->tentacleCount, static_cast<int>(c.kinds.size()));
            auto* sphere = static_cast<CollisionVolume*>(b->collisionVolumes.firstChild);
            ASSERT_NE(sphere, nullptr);
            EXPECT_EQ(sphere->localRadius, 100.0f);
            // A single sphere means no link or tentacle volume can take damage for the crab.
            EXPECT_EQ(sphere->nextSibling, nullptr) << "one sphere takes all damage";
            for (int i = 0; i < b->tentacleCount; ++i) {
                CrabTentacle* t = tentacleOf(*b, i);
                ASSERT_NE(t, nullptr) << i;
                EXPECT_EQ(t->getClass()->id, c.kinds[size_t(i)]) << i;
                EXPECT_EQ(t->parent, b) << "a member of the crab";
                std::vector<CrabSegment*> links = linksOf(t);
                ASSERT_EQ(links.size(), size_t(c.links[size_t(i)])) << i;
                EXPECT_EQ(links.back()->size, c.tipSizes[size_t(i)]) << i;
                // Odd indices are the mirrored, left-hand arms.
                EXPECT_EQ(links.back()->bMirrored, i % 2 == 1) << "the odd entries sit on the left";
                for (CrabSegment* link : links) {
                    EXPECT_EQ(link->hitPoints, 0) << "shots on the links do no damage";
                    EXPECT_TRUE(link->bEssential);
                }
            }
        }
        // Left and right arms take mirrored poses (each pair is in the same
        // step of its cycle by now).
        frames(3.5);
        for (int i = 0; i + 1 < crab->tentacleCount; i += 2) {
            std::vector<CrabSegment*> right = linksOf(tentacleOf(*crab, i));
            std::vector<CrabSegment*> left = linksOf(tentacleOf(*crab, i + 1));
            std::vector<CrabSegment*> leftSeen = linksOf(tentacleOf(*other, i + 1));
            ASSERT_EQ(right.size(), left.size());
            ASSERT_EQ(leftSeen.size(), left.size());
            for (size_t k = 0; k < right.size(); ++k) {
                // A left link's target is the negation of the matching right link's, and the
                // client's left link matches the server's.
                EXPECT_NEAR(left[k]->swingTarget, -right[k]->swingTarget, 1e-3f) << i << " link " << k;
                EXPECT_NEAR(leftSeen[k]->swingTarget, left[k]->swingTarget, 1e-3f) << "the client's arm";
            }
        }
        FloatRect field = gc->getPlayfieldRect();
        // The crab stops about a quarter of the field's height from the centre, give or take 80
        // units.
        EXPECT_NEAR(crab->position.y, (field.y0 - field.y1) / 4.0f, 80.0f) << "the crab has come down";
        // Two frames let the death reach the client, which also drops its tentacles.
        kill(crab);
        frame();
        frame();
        EXPECT_EQ(twin<BossCrab>(crab), nullptr) << "gone on the client with its tentacles";
    }
}

// The second crab's lasers: the arms take their pose, then the beams burn
// from the prongs' points and stay on them while the arms sweep.
TEST_F(CrabSessionTest, LaserBeamsRideTheProngsAndSweepWithTheArms)
{
    auto* crab = makeCrab<BossCrabB>();
    // Waits up to 6 s for the upper beams, then two frames so the beams reach the client.
    ASSERT_TRUE(runUntil([&] { return crab->state == BossCrabB::STATE_UPPER_BEAMS; }, 64 * 6));
    frame();
    frame();
    for (GameController* controller : {gc, seen}) {
        int beams = 0;
        for (BasicLink* node = controller->enemyBulletLayer->firstChild; node; node = node->nextSibling)
            beams += dynamic_cast<BulletTaperGold*>(node) != nullptr;
        EXPECT_EQ(beams, 2) << "both upper arms fire";
    }
    // Arm 0's laser segment, whose tip the beam must follow.
    auto* prong = static_cast<CrabTentacleLaser*>(tentacleOf(*crab, 0))->getLaserSegment();
    ASSERT_NE(prong, nullptr);
    auto check = [&](CrabSegmentElectric* tip) {
        auto* beam = dynamic_cast<BulletTaperGold*>(tip->beam.get());
        ASSERT_NE(beam, nullptr);
        // TIP_X along the segment is where the beam starts. The beam's position must stay within
        // half a unit of it.
        Vector3 point = tip->worldPoint(Vector3{CrabSegmentElectric::TIP_X, 0.0f, 0.0f});
        EXPECT_NEAR(beam->position.x, point.x, 0.5f);
        EXPECT_NEAR(beam->position.y, point.y, 0.5f);
        float turn = beam->heading - tip->worldDirection(CrabSegmentElectric::TIP_X);
        // remainder folds the heading difference into [-π, π], so a whole turn apart still counts
        // as aligned.
        EXPECT_NEAR(std::remainder(turn, 2.0f * PI), 0.0f, 1e-3f);
    };
    check(prong);
    ASSERT_TRUE(runUntil([&] { return crab->state == BossCrabB::STATE_SWEEP_RIGHT; }, 64 * 6));
    // 1.5 s into the sweep the arm has turned, so a beam left behind would fail the check.
    frames(1.5);
    check(prong);
    CrabSegmentElectric* seenProng = twin<CrabSegmentElectric>(prong);
    ASSERT_NE(seenProng, nullptr);
    check(seenProng);
    EXPECT_NEAR(seenProng->rotation.z, prong->rotation.z, 1e-2f) << "the client's arm sweeps alike";
    frames(3.0);
    // After 3 s more the beam has ended and the tip no longer holds one.
    EXPECT_EQ(prong->beam.get(), nullptr) << "the long beam has burnt out";
}

// The first crab's arms throw three slow chicks each, then one fast Vorlen
// each, on both machines; an empty claw shows nothing.
TEST_F(CrabSessionTest, LaunchArmsThrowChicksThenVorlens)
{
    auto* crab = makeCrab<BossCrabA>();
    std::set<int> chicks, vorlens, seenChicks, seenVorlens;
    // Shots are noted every frame on both machines until 3.9 s into the fast throws, within 30 s.
    ASSERT_TRUE(runUntil(
        [&] {
            noteShots<BulletLaunchChick>(*gc, chicks);
            noteShots<BulletLaunchVorlen>(*gc, vorlens);
            noteShots<BulletLaunchChick>(*seen, seenChicks);
            noteShots<BulletLaunchVorlen>(*seen, seenVorlens);
            return crab->state == BossCrabA::STATE_FAST_THROWS && crab->timeInState > 3.9;
        },
        64 * 30));
    // Four arms: 4 × 3 = 12 chicks and 4 Vorlens.
    EXPECT_EQ(chicks.size(), 12u) << "three from each of the four arms";
    EXPECT_EQ(vorlens.size(), 4u) << "one from each arm";
    EXPECT_EQ(seenChicks, chicks);
    EXPECT_EQ(seenVorlens, vorlens);
    for (int i = 0; i < crab->tentacleCount; ++i) {
        auto* arm = static_cast<CrabTentacleLaunch*>(tentacleOf(*crab, i));
        EXPECT_EQ(arm->state, CrabTentacleLaunch::STATE_REST) << i;
        CrabSegmentLaunch* claw = arm->getLaunchSegment();
        ASSERT_NE(claw, nullptr);
        // After the volley every claw is empty and shows no cargo sprite.
        EXPECT_EQ(claw->cargo, 0);
        EXPECT_EQ(claw->cargoSprite.pSkin, nullptr);
    }
    kill(crab);
    frame();
    // The server loses every shot in the frame of the death, and the client one frame later.
    EXPECT_EQ(gc->enemyBulletLayer->firstChild, nullptr) << "the crab's death takes every shot";
    frame();
    EXPECT_EQ(seen->enemyBulletLayer->firstChild, nullptr);
}

// What comes from outside is checked where it is read: a cargo, a cycle or a
// swing the claw or arm cannot take is refused with a line, not fatal.
TEST_F(CrabSessionTest, OutsideCargoCyclesAndBeamsOutOfRangeAreRefused)
{
    auto* crab = makeCrab<BossCrabA>();
    auto* arm = twin<CrabTentacleLaunch>(tentacleOf(*crab, 0));
    ASSERT_NE(arm, nullptr);
    CrabSegmentLaunch* claw = arm->getLaunchSegment();
    ASSERT_NE(claw, nullptr);
    // Cargo 2 is taken, then 9 and -1 are refused and leave it holding 2.
    claw->local_setCargo(2);
    claw->local_setCargo(9);
    claw->local_setCargo(-1);
    EXPECT_EQ(claw->cargo, 2) << "the claw keeps what it holds";

    CrabSegmentLaunch* serverClaw = static_cast<CrabTentacleLaunch*>(tentacleOf(*crab, 0))->getLaunchSegment();
    ASSERT_NE(serverClaw, nullptr);
    Packet copy(Packet::PACKET_NETWORK, -1);
    onServer([&] {
        int held = serverClaw->cargo;
        // A copy is written with cargo 7, then cargo is restored, so the read below must refuse 7
        // and keep the held value.
        serverClaw->cargo = 7;
        serverClaw->netCopy(&copy);
        copy.rewindToRead();
        serverClaw->cargo = held;
        // The packet was rewound to read, so this call reads the copy back.
        serverClaw->netCopy(&copy);
        EXPECT_TRUE(copy.hasError()) << "a copy with an unknown cargo is refused";
        EXPECT_EQ(serverClaw->cargo, held);
    });

    int before = arm->shotsLeft;
    // Each call carries one out-of-range value: a zero speed, 12 in the last place, or a NaN
    // speed. None may change shotsLeft or leave swingSpeed at or below zero.
    arm->local_setState(0.0f, 0.0, 3, 1);
    arm->local_setState(1.0f, 0.0, 3, 12);
    arm->local_setState(NAN, 0.0, 3, 1);
    EXPECT_EQ(arm->shotsLeft, before);
    EXPECT_GT(arm->swingSpeed, 0.0f);

    // Built without links, so the lookup of the tip has nothing to find.
    CrabTentacleLaunch empty;
    EXPECT_EQ(empty.getLaunchSegment(), nullptr) << "an arm without links has no claw";
    CrabTentacleLaser bare;
    EXPECT_EQ(bare.getLaserSegment(), nullptr);
    // Running half a second after the refused input shows that nothing in it was fatal.
    frames(0.5);
}

// The three boss waves: title, boss flag, music and zoom, the speech, and the
// crab with its arms built alike on both machines; its death ends the wave
// and the planet, and the next planet begins.
TEST_F(CrabSessionTest, TheThreeCrabWavesEndThePlanetWhenTheCrabDies)
{
    struct Case {
        int wave;
        const char* className;
        int title;
        float zoom;
        uint32_t crab;
        int tentacles;
        int links;
    };
    // The wave number, its class, its title and zoom, the crab's class id, and the tentacle and
    // link counts: 4 × 3 = 12, 3 + 3 + 2 + 2 = 10, and 4 × 3 + 2 × 2 = 16.
    const Case cases[] = {
        {19, "WaveBossCrabA", textid::WAVEBOSSCRABA, 1.0f, RuntimeClassRecord::computeId("_1e479150"), 4, 12},
        {49, "WaveBossCrabB", textid::WAVEBOSSCRABB, 1.0f, RuntimeClassRecord::computeId("_1e479151"), 4, 10},
        {89, "WaveBossCrabC", textid::WAVEBOSSCRABC, WaveBossCrabC::ZOOMED, RuntimeClassRecord::computeId("_1e479152"),
         6, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        frames(1.0);
        BossCrab* crab = nullptr;
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            // The server role pairs with gc and the client role with seen.
            GameController* controller = role == server ? gc : seen;
            Wave* wave = controller->currentWave;
            ASSERT_NE(wave, nullptr);
            EXPECT_EQ(wave->titleText, c.title);
            EXPECT_TRUE(wave->bBoss);
            EXPECT_EQ(wave->music, Wave::MUSIC_BOSS_FIGHT);
            EXPECT_EQ(wave->zoom, c.zoom);
            EXPECT_EQ(controller->zoom, c.zoom);
            int crabs = 0, tentacles = 0, links = 0;
            // Counts every live object by class in the role's map, skipping those marked removed.
            for (const auto& [id, object] : role->objectMap) {
                if (object->bRemoved)
                    continue;
                if (object->getClass()->id == c.crab) {
                    ++crabs;
                    // Only the server's crab is kept, since the kill must happen there.
                    if (role == server)
                        crab = static_cast<BossCrab*>(object);
                }
                tentacles += dynamic_cast<CrabTentacle*>(object) != nullptr;
                links += dynamic_cast<CrabSegment*>(object) != nullptr;
            }
            EXPECT_EQ(crabs, 1);
            EXPECT_EQ(tentacles, c.tentacles);
            EXPECT_EQ(links, c.links);
        }
        ASSERT_NE(crab, nullptr);
        frames(2.0);
        // Two seconds on, the living arms still hold the wave open.
        EXPECT_EQ(gc->wave, c.wave) << "the arms keep the wave running";
        kill(crab);
        // Waits up to 30 s for the next planet's intro.
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_PLANET_INTRO; }, 64 * 30));
        frame();
        for (GameController* controller : {gc, seen}) {
            EXPECT_EQ(controller->wave, c.wave + 1);
            // Planets hold ten waves each: waves 20, 50 and 90 begin planets 2, 5 and 9.
            EXPECT_EQ(controller->planet, (c.wave + 1) / 10) << "the next planet begins";
            EXPECT_EQ(controller->waveInPlanet, 0);
        }
        closeStoryPages();
        // A huge time value moves the controller on, so the next case can start its wave.
        onServer([&] { gc->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
        frame();
    }
}

// The player's shots take the first crab through every stage to its death:
// each stage shows its plates on both machines and drops its reward, the
// player earns the points, and the campaign moves on to the third planet.
TEST_F(CrabSessionTest, AScriptedPlayerBreaksTheCrabStageByStageToItsDeath)
{
    startWave(19);
    frames(3.0);
    BossCrabA* crab = nullptr;
    for (const auto& [id, object] : server->objectMap)
        if (auto* found = dynamic_cast<BossCrabA*>(object); found && !found->bRemoved)
            crab = found;
    ASSERT_NE(crab, nullptr);
    BossCrabA* other = twin<BossCrabA>(crab);
    ASSERT_NE(other, nullptr);
    auto* ship = dynamic_cast<PlayerObject*>(player->ship.get());
    ASSERT_NE(ship, nullptr);
    int scoreBefore = player->score.get();
    // A tenth of the crab a volley, whatever the difficulty divides by.
    int volley = crab->maxHitPoints / 10 * (gc->difficulty + 1);
    std::vector<int> stages, seenStages;
    int gifts = 0, powerups = 0;
    // The catch-up power-ups of the wave's start are not the crab's.
    std::set<int> pickupsSeen;
    // Pickups present before the fight are marked as seen so they are not counted as rewards.
    for (BasicLink* node = gc->pickupLayer->firstChild; node; node = node->nextSibling)
        pickupsSeen.insert(static_cast<QelBase*>(node)->objectUID);
    // The crab is deleted the frame after it dies: it is looked up by its id.
    const int crabId = crab->objectUID;
    // Deleted objects leave the map, so the lookup is checked for the same pointer before crab is
    // touched.
    auto alive = [&] { return server->findObject(crabId) == crab && !crab->bRemoved; };
    bool bDied = false;
    // Forty volleys give slack over the ten needed at difficulty 0.
    for (int shot = 0; shot < 40 && alive(); ++shot) {
        // A shot's hit runs on every machine, as the ship's bullets send it.
        onServer([&] {
            static_cast<CollisionVolume*>(crab->collisionVolumes.firstChild)
                ->rpc_local_damage(ship, volley, 0, crab->position.x, crab->position.y + 20.0f, 0.0f);
        });
        // Read right after the hit, before the frame that deletes the crab.
        bDied = crab->bRemoved;
        frame();
        if (bDied || !alive())
            break;
        // Records each new stage once, together with the client's stage at that moment.
        if (stages.empty() || stages.back() != crab->damageStage) {
            stages.push_back(crab->damageStage);
            seenStages.push_back(other->damageStage);
            std::array<int, 4> frames = BossCrab::plateFrames(crab->damageStage);
            for (size_t p = 0; p < 4; ++p) {
                // Pieces 1 to 4 are the plates. Each must show the same skin on both machines and
                // match plateFrames for the stage.
                EXPECT_EQ(other->bodyPieces[p + 1].pSkin, crab->bodyPieces[p + 1].pSkin)
                    << "stage " << crab->damageStage << " piece " << p + 1;
                EXPECT_EQ(crab->bodyPieces[p + 1].pSkin, EnemyLooks::frame(BossCrab::BODY_SKIN, frames[p]))
                    << "stage " << crab->damageStage << " piece " << p + 1;
            }
        }
        for (BasicLink* node = gc->pickupLayer->firstChild; node; node = node->nextSibling) {
            auto* pickup = static_cast<QelBase*>(node);
            // insert fails for a pickup already counted, so each drop counts once.
            if (!pickupsSeen.insert(pickup->objectUID).second)
                continue;
            gifts += dynamic_cast<CollectibleGift*>(pickup) != nullptr;
            powerups += dynamic_cast<CollectiblePowerup*>(pickup) != nullptr;
        }
        // A quarter second between volleys lets the drops of each stage appear.
        frames(0.25);
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4})) << "every stage in turn";
    EXPECT_EQ(seenStages, stages) << "the client shows each stage";
    EXPECT_EQ(gifts, 2) << "stages 2 and 4";
    EXPECT_EQ(powerups, 2) << "stages 1 and 3";
    EXPECT_TRUE(bDied) << "the crab died";
    EXPECT_EQ(server->findObject(crabId), nullptr);
    // At least the variant's points scaled by the difficulty's factor; other kills may add more.
    EXPECT_GE(player->score.get() - scoreBefore, BossCrabA::VARIANT.points * GameObject::POINTS_FACTOR[gc->difficulty]);
    frame();
    EXPECT_EQ(gc->enemyBulletLayer->firstChild, nullptr);
    EXPECT_EQ(seen->enemyBulletLayer->firstChild, nullptr);
    // The crab's death ends planet 1's last wave, and planet 2 begins.
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_PLANET_INTRO; }, 64 * 30));
    frame();
    EXPECT_EQ(gc->planet, 2);
    EXPECT_EQ(seen->planet, 2);
}

}

namespace {

// A client that joins while the king of crabs fights takes the whole state
// from the server's copy of every object: the crab's stage, hit points and
// script phase, its arms in their cycles and their links in their swings.
TEST_F(CrabSessionTest, AClientJoiningMidFightSeesTheSameCrab)
{
    auto* crab = makeCrab<BossCrabC>();
    // Waits for the Vorlen volley so the arms are mid-cycle and the claws loaded.
    ASSERT_TRUE(runUntil([&] { return crab->state == BossCrabC::STATE_VORLEN_VOLLEY && crab->timeInState > 3.0; },
                         64 * 10));
    // Half the hit points is past 2 × maxHitPoints / 5, so the crab must have reached stage 2 or
    // more.
    onServer([&] { crab->damage(nullptr, crab->maxHitPoints / 2, 0, 0.0f, 0.0f, 0.0f, nullptr); });
    frames(0.5);
    ASSERT_GE(crab->damageStage, 2);

    // The joining client's machine makes each object by its class and reads
    // the server's copy of it; here the client's twins stand in, first set
    // back to how a fresh object of the class starts.
    BossCrabC* joined = twin<BossCrabC>(crab);
    ASSERT_NE(joined, nullptr);
    auto rejoin = [&](QelBase* onServerSide, QelBase* onClientSide) {
        // The server writes its copy. The role is switched to the client for the read, and the
        // read must end with no error and no bytes left over.
        Packet copy(Packet::PACKET_NETWORK, -1);
        onServer([&] { onServerSide->netCopy(&copy); });
        copy.rewindToRead();
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = client;
        onClientSide->netCopy(&copy);
        EXPECT_FALSE(copy.hasError()) << onClientSide->getClass()->name;
        EXPECT_EQ(copy.remaining(), 0) << onClientSide->getClass()->name;
        // Runs after the read, as after a replicated update, and before the role is restored.
        onClientSide->netPostReplicate();
        qel->pQelNetwork->THEROLE = previous;
    };
    // Fields set back to zero so that only the copy can give them the server's values.
    joined->state = 0;
    joined->timeInState = 0.0;
    joined->hitPoints = 0;
    joined->maxHitPoints = 0;
    joined->damageStage = 0;
    // Piece 0 is skipped; only the plates from piece 1 on are cleared.
    for (size_t p = 1; p < joined->bodyPieces.size(); ++p)
        joined->bodyPieces[p].setSkin(nullptr);
    // The crab is read first, then each arm, then that arm's links: parents before children.
    rejoin(crab, joined);
    for (int i = 0; i < crab->tentacleCount; ++i) {
        CrabTentacle* arm = tentacleOf(*crab, i);
        CrabTentacle* joinedArm = tentacleOf(*joined, i);
        ASSERT_NE(joinedArm, nullptr);
        if (auto* launch = dynamic_cast<CrabTentacleLaunch*>(joinedArm)) {
            launch->shotsLeft = 0;
            launch->cargoType = 0;
            launch->swingSpeed = 1.0f;
        }
        rejoin(arm, joinedArm);
        std::vector<CrabSegment*> links = linksOf(arm);
        std::vector<CrabSegment*> joinedLinks = linksOf(joinedArm);
        ASSERT_EQ(joinedLinks.size(), links.size());
        for (size_t k = 0; k < links.size(); ++k) {
            joinedLinks[k]->swingTarget = 0.0f;
            // Each link's swing is cleared too, so its target and progress must come from the
            // copy.
            joinedLinks[k]->swingAngle.progress = 0.0f;
            if (auto* claw = dynamic_cast<CrabSegmentLaunch*>(joinedLinks[k]))
                claw->cargo = 0;
            rejoin(links[k], joinedLinks[k]);
        }
    }

    EXPECT_EQ(joined->hitPoints, crab->hitPoints);
    EXPECT_EQ(joined->maxHitPoints, crab->maxHitPoints);
    EXPECT_EQ(joined->damageStage, crab->damageStage);
    EXPECT_EQ(joined->state, crab->state);
    // Time passes only through the copy, so a small tolerance covers its precision.
    EXPECT_NEAR(joined->timeInState, crab->timeInState, 0.05);
    EXPECT_NEAR(joined->position.x, crab->position.x, 0.5f);
    EXPECT_NEAR(joined->position.y, crab->position.y, 0.5f);
    for (size_t p = 1; p < crab->bodyPieces.size(); ++p)
        EXPECT_EQ(joined->bodyPieces[p].pSkin, crab->bodyPieces[p].pSkin) << "the plates of the stage, piece " << p;
    for (int i = 0; i < crab->tentacleCount; ++i) {
        SCOPED_TRACE(i);
        CrabTentacle* arm = tentacleOf(*crab, i);
        CrabTentacle* joinedArm = tentacleOf(*joined, i);
        ASSERT_NE(joinedArm, nullptr);
        EXPECT_EQ(joinedArm->objectUID, arm->objectUID);
        EXPECT_EQ(joinedArm->getClass(), arm->getClass());
        // The joined arm must hang from the joined crab, not the server's.
        EXPECT_EQ(joinedArm->parent, joined);
        if (auto* launch = dynamic_cast<CrabTentacleLaunch*>(arm)) {
            auto* joinedLaunch = static_cast<CrabTentacleLaunch*>(joinedArm);
            EXPECT_EQ(joinedLaunch->state, launch->state);
            EXPECT_EQ(joinedLaunch->shotsLeft, launch->shotsLeft);
            EXPECT_EQ(joinedLaunch->cargoType, launch->cargoType);
            EXPECT_EQ(joinedLaunch->swingSpeed, launch->swingSpeed);
        }
        std::vector<CrabSegment*> links = linksOf(arm);
        std::vector<CrabSegment*> joinedLinks = linksOf(joinedArm);
        ASSERT_EQ(joinedLinks.size(), links.size());
        for (size_t k = 0; k < links.size(); ++k) {
            EXPECT_EQ(joinedLinks[k]->getClass(), links[k]->getClass());
            EXPECT_EQ(joinedLinks[k]->bMirrored, links[k]->bMirrored);
            EXPECT_EQ(joinedLinks[k]->size, links[k]->size);
            EXPECT_EQ(joinedLinks[k]->scale.x, links[k]->scale.x);
            EXPECT_NEAR(joinedLinks[k]->swingTarget, links[k]->swingTarget, 1e-3f);
            EXPECT_NEAR(joinedLinks[k]->swingAngle.progress, links[k]->swingAngle.progress, 1e-2f);
            EXPECT_NE(joinedLinks[k]->pSkin, nullptr) << "the link shows its picture";
        }
        if (auto* claw = dynamic_cast<CrabSegmentLaunch*>(links.back())) {
            auto* joinedClaw = static_cast<CrabSegmentLaunch*>(joinedLinks.back());
            EXPECT_EQ(joinedClaw->cargo, claw->cargo);
            EXPECT_EQ(joinedClaw->target.get() != nullptr, claw->target.get() != nullptr);
            // The claw shows a cargo sprite exactly when it holds a cargo.
            EXPECT_EQ(joinedClaw->cargoSprite.pSkin != nullptr, claw->cargo != 0);
        }
    }
    // Frames run after the rejoin to show that the rebuilt objects keep running.
    frames(0.5);
}

}
