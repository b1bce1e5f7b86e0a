/*
 * Checks the chick bosses and their splitting family. It first tests their pure helpers: belly
 * tints, squeak counts, head and apron frames, spiral aims and the stage chosen after a move. It
 * then runs server-and-client sessions from BossFightFixture. These check where the egg whistle is
 * heard, each family's stats and spheres on both machines, Superchick A's stage order as mirrored
 * on the client, and Superchick B splitting into infinichicks and then coloured chicks. Each
 * session test builds bosses with makeBoss, finds the client copy with twin, and kills each boss
 * with an oversized hit before the next case.
 */
#include "app/Global.h"
#include "bosses/BossChickColored.h"
#include "bosses/BossInfinichickA.h"
#include "bosses/BossInfinichickB.h"
#include "bosses/BossSuperchickA.h"
#include "bosses/BossSuperchickB.h"
#include "enemies/Egg.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/CollisionVolume.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/SoundChannel.h"
#include "support/BossFightFixture.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The tint follows the index modulo 4, where 5 matches 1 and -4 matches 0. -1 and -7 leave a
// negative remainder and are not tinted. Then the colour is not checked.
TEST(ChickBossFacts, ColourIndicesTintTheBellyByTheirRemainder)
{
    struct Case {
        int index;
        bool bTinted;
        UColor colour;
    };
    const Case cases[] = {
        {0, true, 0xFF00C0FF}, {1, true, 0xFFFF4000}, {2, true, 0xFF80FF00}, {3, true, 0xFF8000FF},
        {5, true, 0xFFFF4000}, {-4, true, 0xFF00C0FF}, {-1, false, 0},        {-7, false, 0},
    };
    for (const Case& c : cases) {
        UColor colour = 0;
        EXPECT_EQ(BossChickColored::tintOf(c.index, colour), c.bTinted) << c.index;
        if (c.bTinted) {
            EXPECT_EQ(colour, c.colour) << c.index;
        }
    }
}

TEST(ChickBossFacts, SqueaksHeadFramesAndSpiralAims)
{
    // An empty span, as from 0.1 to 0.1, counts no squeak.
    EXPECT_EQ(BossSuperchick::squeaksPassed(0.05f, 0.15f), 1);
    EXPECT_EQ(BossSuperchick::squeaksPassed(0.1f, 0.1f), 0);
    EXPECT_EQ(BossSuperchick::squeaksPassed(0.15f, 0.2f), 0);
    EXPECT_EQ(BossSuperchick::squeaksPassed(0.55f, 0.65f), 2);

    // The frame is the floor of the phase times the frame count. For example, 0.4 * 4 = 1.6 gives
    // 1, 0.8 * 4 = 3.2 gives 3, and 0.999 * 4 gives 3, the last frame.
    EXPECT_EQ(ChickBossBody::headFrame(1, 1.0f), 0) << "a single frame always shows";
    EXPECT_EQ(ChickBossBody::headFrame(4, 0.0f), 0);
    EXPECT_EQ(ChickBossBody::headFrame(4, 0.8f), 3);
    EXPECT_EQ(ChickBossBody::headFrame(4, 0.4f), 1);
    EXPECT_EQ(ChickBossBody::apronFrame(4, 0.999f), 3);

    // The second argument flips the sign of the aim: (1, 0) gives π/8 and (1, 1) gives -π/8.
    EXPECT_NEAR(BossInfinichickA::spiralAim(1, 0), PI / 8.0f, 1e-6f);
    EXPECT_NEAR(BossInfinichickA::spiralAim(1, 1), -PI / 8.0f, 1e-6f);
    EXPECT_NEAR(BossInfinichickA::spiralAim(8, 0), PI + PI / 16.0f, 1e-6f);

    // After a wander: eggs (two draws in three) or the beam above the middle,
    // the charge at or below it.
    using A = BossSuperchickA;
    EXPECT_EQ(A::nextAfterMove(A::STATE_ENTERING, 100.0f, 0), A::STATE_WARNING);
    EXPECT_EQ(A::nextAfterMove(A::STATE_WANDERING, 0.0f, 1), A::STATE_CHARGE);
    EXPECT_EQ(A::nextAfterMove(A::STATE_WANDERING, 10.0f, 1), A::STATE_EGGS);
    EXPECT_EQ(A::nextAfterMove(A::STATE_WANDERING, 10.0f, 3), A::STATE_WARNING);
    // After the bolts the result is 0.
    EXPECT_EQ(A::nextAfterMove(A::STATE_BOLTS, 10.0f, 1), 0);
}

class ChickBossSessionTest : public BossFightFixture {
protected:
    void kill(Enemy* boss)
    {
        // 1 << 24 is 16,777,216, far above the largest hit points here, which is 125,000. Any boss
        // in these tests dies in one hit.
        onServer([&] { boss->damage(nullptr, 1 << 24, 0, boss->position.x, boss->position.y, 0.0f, nullptr); });
    }
};

class ChickBossSoundTest : public ChickBossSessionTest {
protected:
    // Set in the constructor, so it is in place before the fixture sets up the session with sound
    // recorded.
    ChickBossSoundTest() { bHearSounds = true; }
};

// An egg starts up to a body's size off the fire point; its whistle plays at
// the point itself, for each family that lays eggs.
TEST_F(ChickBossSoundTest, AnEggsWhistlePlaysAtTheFirePointNotWhereTheEggStarts)
{
    Sound* whistle = Sound::find("eggDrop");
    ASSERT_NE(whistle, nullptr);
    ASSERT_NE(whistle->pSample, 0u) << "the sounds play on the loopback output";
    struct Case {
        const char* name;
        std::function<Enemy*()> make;
        std::function<void(Enemy&, Vector3)> fire;
    };
    const Case cases[] = {
        {"coloured boss chick",
         [&] { return makeBoss<BossChickColored>([](BossChickColored& b) { b.rpc_local_construct(2); }); },
         [](Enemy& boss, Vector3 at) { boss.rpc_local_fire(at, 0); }},
        {"superchick A", [&] { return makeBoss<BossSuperchickA>([](BossSuperchickA& b) { b.rpc_local_construct(); }); },
         [](Enemy& boss, Vector3 at) {
             static_cast<BossSuperchickA&>(boss).rpc_local_fire(at, BossSuperchickA::FIRE_EGG);
         }},
    };
    const Vector3 at{120.0f, 40.0f, 0.0f};
    // Pan depends on the screen width, so both pans below are worked out the same way as the
    // client.
    const int width = qel->pQelGraphics->screenWidth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* boss = c.make();
        std::vector<Egg*> before = living<Egg>(*client);
        // Only pan changes after this count belong to the whistle under test.
        size_t heardBefore = heard->changesOfSample(whistle->pSample, AudioAttribute::PAN).size();
        onServer([&] { c.fire(*boss, at); });
        frame();
        std::vector<Egg*> eggs = living<Egg>(*client);
        ASSERT_EQ(eggs.size(), before.size() + 1) << "one egg on the client";
        // The new egg is the one missing from the earlier list.
        Egg* egg = *std::find_if(eggs.begin(), eggs.end(),
                                 [&](Egg* e) { return std::find(before.begin(), before.end(), e) == before.end(); });
        float eggPan = SoundChannel::panFromPosition(egg->position.x, width);
        float pointPan = SoundChannel::panFromPosition(at.x, width);
        // If the egg started on the fire point, the pan check could not tell the two apart.
        ASSERT_NE(eggPan, pointPan) << "the egg starts off the fire point";
        std::vector<RecordingAudioBackend::Change> pans =
            heard->changesOfSample(whistle->pSample, AudioAttribute::PAN);
        ASSERT_EQ(pans.size(), heardBefore + 1) << "one whistle, on the client";
        EXPECT_EQ(pans.back().value, pointPan);
        // The boss is killed so the next case starts without its bullets or eggs.
        kill(boss);
        frame();
    }
}

TEST_F(ChickBossSessionTest, EachFamilyTakesItsHitPointsPointsKindsAndSpheresOnBothMachines)
{
    struct Case {
        const char* name;
        std::function<Enemy*()> make;
        int hitPoints;
        int points;
        uint32_t weak;
        uint32_t resisted;
        float belly;
        float sides;
    };
    const Case cases[] = {
        {"coloured boss chick",
         [&] { return makeBoss<BossChickColored>([](BossChickColored& b) { b.rpc_local_construct(2); }); }, 25000,
         50000, 0x40, 0, 56.0f, 32.0f},
        {"superchick A", [&] { return makeBoss<BossSuperchickA>([](BossSuperchickA& b) { b.rpc_local_construct(); }); },
         60000, 25000, 0x04, 0, 60.0f, 35.0f},
        {"superchick B", [&] { return makeBoss<BossSuperchickB>([](BossSuperchickB& b) { b.rpc_local_construct(); }); },
         125000, 200000, 0x04, 0, 60.0f, 35.0f},
        {"infinichick A",
         [&] { return makeBoss<BossInfinichickA>([](BossInfinichickA& b) { b.rpc_local_construct(1); }); }, 70000,
         40000, 0x10, 0x08, 60.0f, 35.0f},
        {"infinichick B", [&] { return makeBoss<BossInfinichickB>([](BossInfinichickB& b) { b.rpc_local_construct(); }); },
         70000, 100000, 0x10, 0x08, 60.0f, 35.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* boss = c.make();
        ASSERT_NE(boss, nullptr);
        Enemy* other = twin<Enemy>(boss);
        ASSERT_NE(other, nullptr) << "the client has the boss";
        EXPECT_EQ(other->getClass(), boss->getClass());
        for (Enemy* e : {boss, other}) {
            EXPECT_EQ(e->hitPoints, c.hitPoints);
            EXPECT_EQ(e->points, c.points);
            EXPECT_EQ(e->weakDamageKinds, c.weak);
            EXPECT_EQ(e->resistedDamageKinds, c.resisted);
            std::vector<float> radii;
            for (BasicLink* v = e->collisionVolumes.firstChild; v; v = v->nextSibling)
                radii.push_back(static_cast<CollisionVolume*>(v)->localRadius);
            // The volumes are listed belly first, then two side spheres of the same radius.
            EXPECT_EQ(radii, (std::vector<float>{c.belly, c.sides, c.sides}));
        }
        EXPECT_EQ(static_cast<ChickBoss*>(other)->body.bobPhase, static_cast<ChickBoss*>(boss)->body.bobPhase)
            << "the bob's phase is shared";
        kill(boss);
        frame();
    }
}

// The first boss drops in, warns, fires its beam and wanders; wherever the
// wander ends it fires again. The client runs the same script; a death takes
// every enemy bullet with it.
TEST_F(ChickBossSessionTest, SuperchickARunsItsStagesAlikeOnServerAndClient)
{
    auto* boss = makeBoss<BossSuperchickA>([](BossSuperchickA& b) { b.rpc_local_construct(); });
    auto* other = twin<BossSuperchickA>(boss);
    ASSERT_NE(other, nullptr);
    EXPECT_GT(boss->position.y, gc->getPlayfieldRect().y0) << "it starts above the play field";
    // Repeats are folded and state 0 is skipped, so the list holds each new stage once in order.
    std::vector<int> states{boss->state};
    std::vector<int> clientStates{other->state};
    int eggs = 0;
    for (int i = 0; i < 64 * 40; ++i) {
        frame();
        if (boss->state != states.back() && boss->state != 0)
            states.push_back(boss->state);
        if (other->state != clientStates.back() && other->state != 0)
            clientStates.push_back(other->state);
        if (boss->state == BossSuperchickA::STATE_EGGS)
            ++eggs;
    }
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 4), (std::vector<int>{1, 3, 4, 2}));
    // The stage after the first wander depends on the random draw, so any of the three is
    // accepted.
    EXPECT_TRUE(states[4] == 3 || states[4] == 5 || states[4] == 7) << states[4];
    EXPECT_EQ(clientStates, states);
    // The client follows a frame behind at most.
    EXPECT_NEAR(other->position.x, boss->position.x, 8.0f);
    EXPECT_NEAR(other->position.y, boss->position.y, 8.0f);

    kill(boss);
    frame();
    // The server clears every enemy bullet in the frame of the death. The client's layer is
    // checked only after the next frame.
    EXPECT_EQ(gc->enemyBulletLayer->firstChild, nullptr);
    frame();
    EXPECT_EQ(twin<BossSuperchickA>(boss), nullptr) << "gone on the client";
    EXPECT_EQ(seen->enemyBulletLayer->firstChild, nullptr);
}

// The multiplicity boss splits into two infinichicks, each of those into two
// coloured boss chicks numbered 0 to 3, on the server and the client alike.
TEST_F(ChickBossSessionTest, SuperchickBSplitsIntoInfinichicksAndThoseIntoColouredChicks)
{
    EnemyGroupSplitting* group = nullptr;
    // The splitting group is built on the server and handed to makeBoss as the boss's group.
    onServer([&] {
        group = new EnemyGroupSplitting;
        server->registerObject(group, 0);
        group->rpc_local_construct();
        group->rpc_netPostReplicate();
        group->rpc_local_onLoaded();
        gc->enemyLayer->rpc_local_addChild(group);
    });
    auto* boss = makeBoss<BossSuperchickB>([](BossSuperchickB& b) { b.rpc_local_construct(); }, group);
    frames(4.5);
    EXPECT_EQ(boss->state, BossSuperchickB::STATE_SWEEPING) << "entered, warned and sweeping";

    kill(boss);
    frames(0.5);
    std::vector<BossInfinichickB*> infinichicks = living<BossInfinichickB>(*server);
    ASSERT_EQ(infinichicks.size(), 2u);
    EXPECT_EQ(living<BossInfinichickB>(*client).size(), 2u);
    // Each waits in state 0 until its path ends, then fires its volleys.
    std::vector<bool> fought(infinichicks.size(), false);
    for (int i = 0; i < 64 * 8; ++i) {
        frame();
        for (size_t b = 0; b < infinichicks.size(); ++b)
            fought[b] = fought[b] || infinichicks[b]->state != 0;
    }
    EXPECT_EQ(fought, (std::vector<bool>{true, true}));
    for (BossInfinichickB* b : infinichicks)
        ASSERT_NE(twin<BossInfinichickB>(b), nullptr);

    for (BossInfinichickB* b : infinichicks) {
        kill(b);
        frame();
    }
    frames(0.5);
    std::vector<BossChickColored*> chicks = living<BossChickColored>(*server);
    ASSERT_EQ(chicks.size(), 4u);
    std::vector<int> indices;
    for (BossChickColored* chick : chicks) {
        indices.push_back(chick->colourIndex);
        auto* other = twin<BossChickColored>(chick);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->colourIndex, chick->colourIndex);
        UColor tint = 0;
        ASSERT_TRUE(BossChickColored::tintOf(chick->colourIndex, tint));
        EXPECT_EQ(other->body.bodyLayers[1].color, tint) << "the client tints the belly";
        // Every client copy's motion sequencer must also be in heading mode 2.
        EXPECT_EQ(other->motionSequencer->headingMode, 2);
    }
    std::sort(indices.begin(), indices.end());
    // After sorting, the four colour indices must be 0 to 3, each once.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3}));
    frames(5.0);
    // Eggs are counted as enemy bullets, so a non-empty layer shows the chicks fought.
    EXPECT_NE(gc->enemyBulletLayer->firstChild, nullptr) << "the chicks lay eggs";
}

}
