#include "enemies/Astronaut.h"
#include "enemies/Barrier.h"
#include "enemies/Barrier6.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/Football.h"
#include "enemies/FormationAnchor.h"
#include "enemies/UfoPilotB.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "enemies/UfoSaucer.h"
#include "engine/RuntimeClassManager.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/motion/MotionSequencer.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/motion/MotionSegment.h"
#include "game/ObjectLinkNode.h"
#include "game/PathTrack.h"
#include "waves/MidPlanetWaveFixture.h"
#include "waves/WaveRoulette.h"
#include "waves/WaveSurroundFences.h"
#include "waves/WaveSurroundFootball.h"
#include "waves/WaveUfoFences.h"
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

constexpr int FENCED_IN = 47;
constexpr int ROULETTE = 51;
constexpr int LATE_ROULETTE = 112;
constexpr int FOOTBALL = 55;
constexpr int LATE_FOOTBALL = 111;
constexpr float PI = std::numbers::pi_v<float>;

class WaveRingsTest : public MidPlanetWaveFixture {
protected:
    // Members of the group, in the order they joined, leaving out fences and removed ones.
    static std::vector<Enemy*> membersOf(QelBase* group)
    {
        std::vector<Enemy*> list;
        for (BasicLink* node = group ? group->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* enemy = dynamic_cast<Enemy*>(node); enemy && !node->bRemoved && !dynamic_cast<Fence*>(node))
                list.push_back(enemy);
        return list;
    }
    static std::vector<Fence*> fencesOf(QelBase* group)
    {
        std::vector<Fence*> list;
        for (BasicLink* node = group ? group->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* fence = dynamic_cast<Fence*>(node); fence && !node->bRemoved)
                list.push_back(fence);
        return list;
    }
    // The stages of the limited group: the one in play, then those waiting.
    static std::vector<EnemyGroup*> stagesOf(EnemyGroupLimited* queue)
    {
        std::vector<EnemyGroup*> stages;
        for (QelBase* holder : {static_cast<QelBase*>(queue), queue->reserve.get()})
            for (Enemy* member : membersOf(holder))
                stages.push_back(static_cast<EnemyGroup*>(member));
        return stages;
    }
    // The one enemy a carrier of the fenced ring holds.
    static Enemy* riderOf(Enemy* carrier) { return membersOf(carrier).front(); }
    // Whether the point lies on the field's border grown by the margin, in that direction.
    void expectOnGrownBorder(Vector3 at, float angle, float margin) const
    {
        float w = halfWidth() + margin;
        float h = halfHeight() + margin;
        bool bOnSide = std::fabs(std::fabs(at.x) - w) < 1.0f && std::fabs(at.y) <= h + 1.0f;
        bool bOnTopOrBottom = std::fabs(std::fabs(at.y) - h) < 1.0f && std::fabs(at.x) <= w + 1.0f;
        EXPECT_TRUE(bOnSide || bOnTopOrBottom) << at.x << ", " << at.y;
        float a = std::atan2(at.y, at.x);
        EXPECT_NEAR(std::remainder(a - angle, 2.0f * PI), 0.0f, 2e-3f) << at.x << ", " << at.y;
    }
    // The position in the wheel's turning frame.
    static Vector3 onWheel(const Enemy* wheel, Vector3 at)
    {
        float a = -wheel->rotation.z;
        float dx = at.x - wheel->position.x;
        float dy = at.y - wheel->position.y;
        return Vector3{dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a), 0.0f};
    }
    // Balls in play: released from their launcher's reserve and not yet gone.
    int ballsInPlay() const
    {
        int n = 0;
        for (Bomb* ball : made<Bomb>(*server))
            n += !ball->bRemoved && dynamic_cast<EnemyGroupTimed*>(ball->parent) != nullptr;
        return n;
    }
    // A wave the campaign never picks, built by its registered class in
    // place of the running wave's enemies; the controller's wave then ends
    // when these are gone.
    WaveUfoFences* buildUfoFences()
    {
        startWave(44);
        WaveUfoFences* wave = nullptr;
        onServer([&] {
            gc->currentWave->rpc_local_finish();
            const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName("WaveUfoFences");
            wave = kind ? kind->create<WaveUfoFences>() : nullptr;
            if (!wave)
                return;
            server->registerObject(wave, 0);
            wave->rpc_local_setVariant(0);
            wave->rpc_netPostReplicate();
            wave->rpc_local_onLoaded();
            wave->rpc_local_showTitle();
            wave->rpc_local_createWave();
        });
        frame();
        return wave;
    }
    // A frame in which the server also ticks the wave, as the controller does its own.
    void frameTicking(Wave* wave)
    {
        onServer([&] { wave->tick(0.0, FRAME); });
        frame();
    }
};

}

// Five rings, one at a time: 2 chicks joined by one fence, then 3 Vorlens, 4
// saucers, 5 gunners and 6 egg saucers each closed by as many fences, on for
// half a second per member and off for half a second, the fences starting
// half a second apart from 2 s on.
TEST_F(WaveRingsTest, TheFencedRingsGrowStageByStage)
{
    struct Stage {
        int members;
        int fences;
        const char* kind;
        float endRadius;
    };
    const Stage table[] = {{2, 1, "chick", 35.0f}, {3, 3, "Vorlen", 35.0f}, {4, 4, "saucer", 50.0f},
                           {5, 5, "gunner", 35.0f}, {6, 6, "egg saucer", 50.0f}};
    startWave(FENCED_IN);
    std::vector<EnemyGroup*> stages = stagesOf(made<EnemyGroupLimited>(*client).front());
    ASSERT_EQ(stages.size(), 5u);
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE(table[g].kind);
        std::vector<Enemy*> carriers = membersOf(stages[g]);
        ASSERT_EQ(static_cast<int>(carriers.size()), table[g].members);
        std::vector<Fence*> fences = fencesOf(stages[g]);
        ASSERT_EQ(static_cast<int>(fences.size()), table[g].fences);
        for (int f = 0; f < table[g].fences; ++f) {
            EXPECT_EQ(fences[f]->endpointA.get(), riderOf(carriers[f]));
            EXPECT_EQ(fences[f]->endpointB.get(), riderOf(carriers[(f + 1) % table[g].members]));
            EXPECT_EQ(fences[f]->inset, table[g].endRadius);
            EXPECT_EQ(fences[f]->onTime, 0.5 * table[g].members);
            EXPECT_EQ(fences[f]->offTime, 0.5);
        }
        for (int k = 0; k < table[g].members; ++k) {
            Enemy* rider = riderOf(carriers[k]);
            bool bKind = g == 0   ? dynamic_cast<Chick*>(rider) != nullptr
                         : g == 1 ? dynamic_cast<Vorlen*>(rider) && !dynamic_cast<VorlenGunner*>(rider)
                         : g == 3 ? dynamic_cast<VorlenGunner*>(rider) != nullptr
                                  : dynamic_cast<UfoSaucer*>(rider) != nullptr;
            EXPECT_TRUE(bKind) << k;
            if (auto* vorlen = dynamic_cast<Vorlen*>(rider))
                EXPECT_EQ(vorlen->skinFrame, k);
        }
    }
}

// Each ring's enemies enter from the field's border grown by 50 units, in
// the direction of their carriers (0, 2 pi/n, ...); killing one member of a
// ring ends the fences at its ends only; the next ring comes when the last
// one is gone.
TEST_F(WaveRingsTest, RingEnemiesEnterFromBeyondTheBorderAndTheNextRingFollowsTheLast)
{
    buildWave(FENCED_IN);
    EnemyGroupLimited* queue = made<EnemyGroupLimited>(*server).front();
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        std::vector<EnemyGroup*> stages = stagesOf(queue);
        ASSERT_FALSE(stages.empty());
        std::vector<Enemy*> carriers = membersOf(stages.front());
        int n = g + 2;
        ASSERT_EQ(static_cast<int>(carriers.size()), n);
        std::vector<Enemy*> riders;
        for (Enemy* carrier : carriers)
            riders.push_back(riderOf(carrier));
        for (int k = 0; k < n; ++k) {
            MotionSegment* placement = onClient(riders[k])->getMotionSequencer()->pCurrent.get();
            ASSERT_NE(placement, nullptr);
            expectOnGrownBorder(placement->localPosition, 2.0f * PI * k / n, 50.0f);
        }
        seconds(1.0);
        int first = 0;
        if (g == 1) {
            kill(riders[0]);
            frame();
            frame();
            std::vector<Fence*> left = fencesOf(onClient(stages.front()));
            ASSERT_EQ(left.size(), 1u) << "the fence between the two still alive";
            EXPECT_EQ(left[0]->endpointA.get(), onClient(riders[1]));
            first = 1;
        }
        for (int k = first; k < n; ++k)
            kill(riders[k]);
        seconds(0.25);
    }
    EXPECT_EQ(stagesOf(queue).size(), 3u);
}

// The roulette wheel: in wave 52 a diamond of four Vorlens in each pocket,
// two spokes on the border to the next pocket, a hub piece in front and two
// rim pieces behind, all in their slots on the turning wheel after 4 s; in
// wave 113 an astronaut or a Vorlen alone in each pocket's middle.
TEST_F(WaveRingsTest, EveryPocketFillsItsSlotsOnTheTurningWheel)
{
    struct Slot {
        float radius;
        float turn;
    };
    const Slot early[] = {{200.0f, 0.0f}, {250.0f, PI / 20.0f}, {250.0f, -PI / 20.0f}, {300.0f, 0.0f},
                          {200.0f, PI / 10.0f}, {300.0f, PI / 10.0f}, {150.0f, 0.0f}, {350.0f, PI / 20.0f},
                          {350.0f, -PI / 20.0f}};
    const Slot late[] = {{250.0f, 0.0f}, {200.0f, PI / 10.0f}, {300.0f, PI / 10.0f}, {150.0f, 0.0f},
                         {350.0f, PI / 20.0f}, {350.0f, -PI / 20.0f}};
    for (int wave : {ROULETTE, LATE_ROULETTE}) {
        SCOPED_TRACE(wave);
        buildWave(wave);
        seconds(4.25);
        EnemyGroup* wheel = made<EnemyGroup>(*client, true).front();
        std::vector<Enemy*> members = membersOf(wheel);
        bool bLate = wave == LATE_ROULETTE;
        size_t perPocket = bLate ? std::size(late) : std::size(early);
        ASSERT_EQ(members.size(), 10 * perPocket);
        for (int k = 0; k < 10; ++k) {
            float theta = 2.0f * PI * k / 10.0f;
            for (size_t i = 0; i < perPocket; ++i) {
                const Slot& slot = bLate ? late[i] : early[i];
                Enemy* member = members[k * perPocket + i];
                Vector3 local = onWheel(wheel, member->getMotionSequencer()->position);
                EXPECT_NEAR(local.length(), slot.radius, 2.0f) << "pocket " << k << " slot " << i;
                EXPECT_NEAR(std::remainder(std::atan2(local.y, local.x) - theta - slot.turn, 2.0f * PI), 0.0f, 0.01f)
                    << "pocket " << k << " slot " << i;
                bool bWall = dynamic_cast<Barrier*>(member) != nullptr;
                EXPECT_EQ(bWall, i >= perPocket - 5) << "pocket " << k << " slot " << i;
                EXPECT_EQ(member->bNonEssential, bWall);
            }
            Enemy* first = members[k * perPocket];
            if (bLate)
                EXPECT_EQ(dynamic_cast<Astronaut*>(first) != nullptr, k % 2 == 0) << k;
            else
                EXPECT_EQ(static_cast<Vorlen*>(first)->skinFrame, 32 * (k % 2)) << k;
        }
        finishWave();
    }
}

// One ball at a time: it glides in to circle the centre at 130, and when it
// is shot the next launcher lets its ball out a second later.
TEST_F(WaveRingsTest, TheNextBallComesOnlyWhenTheBallIsShot)
{
    buildWave(ROULETTE);
    EXPECT_EQ(ballsInPlay(), 0);
    seconds(1.25);
    EXPECT_EQ(ballsInPlay(), 1);
    seconds(4.0);
    FormationAnchor* centre = made<FormationAnchor>(*client).front();
    std::vector<Bomb*> balls = made<Bomb>(*client);
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_NEAR((balls[0]->position - centre->position).length(), WaveRoulette::BALL_RADIUS, 2.0f);
    seconds(10.0);
    EXPECT_EQ(ballsInPlay(), 1) << "an unshot ball keeps the next one waiting";
    EXPECT_EQ(made<Bomb>(*server).size(), 3u);
    kill(made<Bomb>(*server).front());
    seconds(0.5);
    EXPECT_EQ(ballsInPlay(), 0);
    seconds(1.0);
    EXPECT_EQ(ballsInPlay(), 1);
    EXPECT_EQ(made<Bomb>(*client).size(), 2u);
}

// A ball nobody shoots holds the next one back, and the wave with it, even
// once the wheel is cleared; shooting the three balls in turn ends the wave.
TEST_F(WaveRingsTest, AnUnshotBallHoldsTheWaveUntilItIsShot)
{
    buildWave(ROULETTE);
    seconds(2.0);
    for (Vorlen* vorlen : made<Vorlen>(*server))
        kill(vorlen);
    seconds(30.0);
    EXPECT_EQ(gc->wave, ROULETTE);
    EXPECT_EQ(ballsInPlay(), 1);
    EXPECT_EQ(made<Bomb>(*server).size(), 3u) << "no ball leaves unshot";
    for (int b = 0; b < WaveRoulette::BALLS; ++b) {
        ASSERT_EQ(ballsInPlay(), 1) << "ball " << b;
        for (Bomb* ball : made<Bomb>(*server))
            if (dynamic_cast<EnemyGroupTimed*>(ball->parent))
                kill(ball);
        seconds(1.5);
    }
    ASSERT_TRUE(runUntil([&] { return gc->wave != ROULETTE; }, SECOND * 8));
    frame();
    EXPECT_EQ(seen->wave, ROULETTE + 1);
}

TEST(WaveSurroundFootballKicks, PassAcrossTheRingThenToTheNeighbourOfTheOneBefore)
{
    const std::array<int, 32> first = {0, 16, 1, 17, 2,  18, 3,  19, 4,  20, 5,  21, 6,  22, 7,  23,
                                       8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31};
    const std::array<int, 32> second = {8,  24, 9,  25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31,
                                        16, 1,  17, 2,  18, 3,  19, 4,  20, 5,  21, 6,  22, 7,  23, 8};
    EXPECT_EQ(WaveSurroundFootball::kickOrder(0), first);
    EXPECT_EQ(WaveSurroundFootball::kickOrder(WaveSurroundFootball::SECOND_BALL_FIRST), second);
    const int early[] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(WaveSurroundFootball::vorlenFrame(0, k), early[k]) << k;
    EXPECT_EQ(WaveSurroundFootball::vorlenFrame(0, 31), 46);
    const int late[] = {3, 3, 9, 15, 21};
    const int lateK[] = {0, 7, 8, 16, 31};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(WaveSurroundFootball::vorlenFrame(1, lateK[i]), late[i]) << lateK[i];
}

// On the client: each ball's queue of kickers is the kick order over the
// Vorlens as they were made; after 4 s Vorlen k rides the outer ring at k/32
// and barrier k the inner ring at k/16, both rings turning together.
TEST_F(WaveRingsTest, TheFootballersRideTheirRingsAndPassInTheKickOrder)
{
    for (int wave : {FOOTBALL, LATE_FOOTBALL}) {
        SCOPED_TRACE(wave);
        buildWave(wave);
        std::vector<Vorlen*> vorlens = made<Vorlen>(*client);
        ASSERT_EQ(vorlens.size(), 32u);
        std::vector<Football*> balls = made<Football>(*client);
        ASSERT_EQ(balls.size(), wave == LATE_FOOTBALL ? 2u : 1u);
        for (size_t b = 0; b < balls.size(); ++b) {
            std::array<int, 32> order = WaveSurroundFootball::kickOrder(b == 0 ? 0 : 8);
            int i = 0;
            for (BasicLink* node = balls[b]->kickers.firstChild; node; node = node->nextSibling, ++i)
                EXPECT_EQ(static_cast<ObjectLinkNode*>(node)->get(), vorlens[order[i]])
                    << "ball " << b << " kick " << i;
            EXPECT_EQ(i, 32);
        }
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ(vorlens[k]->skinFrame, WaveSurroundFootball::vorlenFrame(wave == LATE_FOOTBALL ? 1 : 0, k));
        seconds(4.25);
        std::vector<PathTrack*> rings = made<PathTrack>(*client);
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_NEAR(rings[0]->evaluate(0.0f).x, 0.9f * halfWidth(), 0.9f * halfWidth()) << "the outer ring";
        for (int k = 0; k < 32; ++k) {
            Vector3 expected = rings[0]->evaluate(k / 32.0f);
            EXPECT_NEAR(vorlens[k]->getMotionSequencer()->position.x, expected.x, 1.0f) << k;
            EXPECT_NEAR(vorlens[k]->getMotionSequencer()->position.y, expected.y, 1.0f) << k;
        }
        std::vector<Barrier*> barriers = made<Barrier>(*client);
        ASSERT_EQ(barriers.size(), 16u);
        for (int k = 0; k < 16; ++k) {
            Vector3 expected = rings[1]->evaluate(k / 16.0f);
            EXPECT_NEAR(barriers[k]->position.x, expected.x, 1.0f) << k;
            EXPECT_NEAR(barriers[k]->position.y, expected.y, 1.0f) << k;
            EXPECT_TRUE(barriers[k]->bNonEssential);
        }
        finishWave();
    }
}

// Nothing in the campaign picks the UFO fences wave; made by its class it
// builds a queue of two stages, four then five pylons, each a saucer and a
// heavy barrier joined by a fence that first burns after 2 s plus half a
// second per pylon of its stage, alike on both machines.
TEST_F(WaveRingsTest, TheUfoFencesWaveBuildsItsPylonsWhenMadeByItsClass)
{
    for (int wave = 0; wave < GameController::WAVES; ++wave)
        EXPECT_STRNE(GameController::waveClassName(wave), "WaveUfoFences") << wave;
    WaveUfoFences* wave = buildUfoFences();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->titleText, 0);
    WaveCensus census = censusAlikeOnBothMachines();
    EXPECT_EQ(census, (WaveCensus{.limited = 1, .plainGroups = 11, .barriers = 9, .fences = 9, .saucers = 9}))
        << census.describe();
    std::vector<EnemyGroup*> stages = stagesOf(made<EnemyGroupLimited>(*client).front());
    ASSERT_EQ(stages.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        std::vector<Enemy*> pylons = membersOf(stages[s]);
        std::vector<Fence*> fences = fencesOf(stages[s]);
        ASSERT_EQ(pylons.size(), s == 0 ? 4u : 5u);
        ASSERT_EQ(fences.size(), pylons.size());
        for (size_t i = 0; i < pylons.size(); ++i) {
            std::vector<Enemy*> parts = membersOf(pylons[i]);
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_NE(dynamic_cast<UfoPilotB*>(parts[0]), nullptr);
            EXPECT_NE(dynamic_cast<Barrier6*>(parts[1]), nullptr);
            EXPECT_TRUE(parts[1]->bNonEssential);
            EXPECT_EQ(fences[i]->endpointA.get(), parts[0]);
            EXPECT_EQ(fences[i]->endpointB.get(), parts[1]);
            EXPECT_EQ(fences[i]->onTime, 1.0);
            EXPECT_EQ(fences[i]->offTime, 4.0);
        }
    }
    seconds(2.0);
    float hh = halfHeight();
    for (Enemy* pylon : membersOf(onClient(stages[0]))) {
        std::vector<Enemy*> parts = membersOf(pylon);
        EXPECT_NEAR(parts[0]->position.y - pylon->position.y, 0.8f * hh, 1.0f) << "the saucer above";
        float below = parts[1]->position.y - pylon->position.y;
        EXPECT_LE(below, 0.5f);
        EXPECT_GE(below, -0.8f * hh - 0.5f);
        EXPECT_NEAR(pylon->position.y, 0.0f, 0.5f) << "pylons roam the centre line";
    }
}

// The next stage waits while anything of the one in play stands, its
// barriers included, for as long as they stand; once they are destroyed the
// second stage comes in, and once it is gone the wave ends.
TEST_F(WaveRingsTest, BarriersHoldTheNextUfoStageUntilTheyAreDestroyed)
{
    WaveUfoFences* wave = buildUfoFences();
    ASSERT_NE(wave, nullptr);
    EnemyGroupLimited* queue = made<EnemyGroupLimited>(*server).front();
    EnemyGroup* first = stagesOf(queue).front();
    for (int i = 0; i < SECOND; ++i)
        frameTicking(wave);
    for (UfoPilotB* saucer : made<UfoPilotB>(*server))
        if (saucer->group.get() && saucer->group.get()->parent == first)
            kill(saucer);
    // However long they stand, the barriers alone hold the next stage back.
    for (int i = 0; i < SECOND * 30; ++i)
        frameTicking(wave);
    EXPECT_EQ(made<Barrier6>(*server).size(), 9u) << "the first stage's barriers still stand";
    ASSERT_EQ(stagesOf(queue).size(), 2u);
    EXPECT_EQ(stagesOf(queue).front(), first);
    for (Barrier6* barrier : made<Barrier6>(*server))
        if (barrier->group.get() && barrier->group.get()->parent == first)
            kill(barrier);
    for (int i = 0; i < SECOND * 2; ++i)
        frameTicking(wave);
    EXPECT_EQ(made<Barrier6>(*client).size(), 5u);
    ASSERT_EQ(stagesOf(queue).size(), 1u);
    EXPECT_EQ(membersOf(stagesOf(queue).front()).size(), 5u) << "the second stage is in play";
    for (UfoPilotB* saucer : made<UfoPilotB>(*server))
        kill(saucer);
    frame();
    // The pilots that bail out of the saucers shot down.
    for (Chick* pilot : made<Chick>(*server))
        kill(pilot);
    int frames = 0;
    for (; frames < SECOND * 10 && gc->wave == 44; ++frames)
        frameTicking(wave);
    EXPECT_EQ(gc->wave, 45) << "the last stage's barriers leave by the enemy rule";
    onServer([&] { wave->remove(); });
    frame();
}

TEST_F(WaveRingsTest, HittingEveryEnemyEndsTheUfoFences)
{
    ASSERT_NE(buildUfoFences(), nullptr);
    soakUntilTheWaveEnds(44);
}
