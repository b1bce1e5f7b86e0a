/*
 * Tests bombs and bubbles on a server and client pair. A bomb killed by a player bursts into a
 * Shockwave owned by that player's copy on each machine, while its RingWave shows only on the
 * client. A bubble wraps a Vorlen owner: it never loses its single hit point, wobbles after hits,
 * pops and reforms on timers, copies its owner's invulnerability and goes when the owner dies.
 * Helpers build each object on the server, replicate it, and switch back to the server before
 * returning the server and client copies.
 */
#include "effects/RingWave.h"
#include "enemies/Bomb.h"
#include "enemies/Bubble.h"
#include "enemies/Vorlen.h"
#include "engine/QelRandom.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "player/Shockwave.h"
#include "game/PlayerInfo.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 64.0;

class BombTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
    }
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    // Positions are set on both copies after replication, so each machine's bomb sits at x, y.
    std::pair<Bomb*, Bomb*> bomb(float blastRadius, float x, float y)
    {
        auto made = placed<Bomb>(&GameController::enemyLayer);
        made.first->rpc_local_construct(blastRadius);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        for (Bomb* b : {made.first, made.second})
            b->setPosition(x, y, 0.0f);
        return made;
    }
    // A Vorlen wearing a bubble, constructed on both machines.
    std::pair<Bubble*, Bubble*> bubbled(std::pair<Enemy*, Enemy*> owner, double firstPop, double visible,
                                        double hidden)
    {
        // Times are in seconds: the first pop, then how long the bubble stays whole, then how long
        // it stays popped.
        auto made = placed<Bubble>(&GameController::enemyLayer);
        made.first->rpc_local_construct(owner.first, nullptr, 40.0f, firstPop, visible, hidden);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
    std::pair<Enemy*, Enemy*> vorlen()
    {
        auto made = placed<Vorlen>(&GameController::enemyLayer);
        made.first->rpc_local_construct();
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
    template <class T> static int countOf(QelBase* layer)
    {
        int n = 0;
        for (QelBase* child : childrenOf(layer))
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

}

TEST_F(BombTest, ABombShotByAPlayerBurstsIntoThatPlayersBlastOfItsRadius)
{
    auto b = bomb(150.0f, 40.0f, 60.0f);
    EXPECT_EQ(b.second->blastRadius, 150.0f);
    EXPECT_EQ(b.first->hitPoints, Bomb::HIT_POINTS);
    // The hit comes from 10 below the bomb's y of 60, from the player's ship.
    hitEverywhere(b.first, ship.first, 100, 2, 40.0f, 50.0f);
    frame(FRAME);
    // Pairs each machine with its own copy of the player, so each blast must be owned locally.
    for (auto [side, expected] : {std::pair{&onServer, player.first}, std::pair{&onClient, player.second}}) {
        auto children = childrenOf(side->controller->playerBulletLayer);
        Shockwave* blast = nullptr;
        for (QelBase* child : children)
            blast = blast ? blast : dynamic_cast<Shockwave*>(child);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->playerOwner.get(), static_cast<QelBase*>(expected));
        EXPECT_EQ(blast->maxRadius, 150.0f);
        EXPECT_EQ(blast->damageKinds, Bomb::BLAST_KINDS);
        // Blast damage falls from 2000 to 200 whatever the radius.
        EXPECT_EQ(blast->startDamage, 2000);
        EXPECT_EQ(blast->endDamage, 200);
        EXPECT_NEAR(blast->position.x, 40.0f, 0.01f);
    }
    EXPECT_EQ(countOf<RingWave>(onClient.controller->frontEffectLayer), 1) << "the ring shows on the client";
    EXPECT_EQ(countOf<RingWave>(onServer.controller->frontEffectLayer), 0) << "and only there";
    // Score matches on both machines.
    EXPECT_GE(player.second->score.get(), 10);
    EXPECT_EQ(player.second->score.get(), player.first->score.get());
}

TEST_F(BombTest, ABombKilledByNoPlayerMakesNoBlastButStillShowsItsRing)
{
    auto b = bomb(150.0f, 0.0f, 0.0f);
    // With no ship and damage kind 0 there is no owner, so only the client's ring remains.
    hitEverywhere(b.first, nullptr, 100, 0, 0.0f, 0.0f);
    frame(FRAME);
    for (Side* side : {&onServer, &onClient})
        EXPECT_EQ(countOf<Shockwave>(side->controller->playerBulletLayer), 0);
    EXPECT_EQ(countOf<RingWave>(onClient.controller->frontEffectLayer), 1);
}

TEST_F(BombTest, ABubbleTakesAnyNumberOfHitsAndWobblesAfterEach)
{
    auto owner = vorlen();
    // Long timers keep the bubble whole for the whole test.
    auto b = bubbled(owner, 999.0, 999.0, 1.0);
    EXPECT_EQ(b.second->owner.get(), owner.second);
    EXPECT_FALSE(b.second->bHasPartner);
    EXPECT_EQ(b.second->hitPoints, 1);
    // Twenty huge hits on its first collision volume leave the single hit point in place.
    for (int i = 0; i < 20; ++i)
        b.first->damage(ship.first, 100000, 2, 10.0f, 0.0f, 0.0f,
                        static_cast<CollisionVolume*>(b.first->collisionVolumes.firstChild));
    frame(FRAME);
    for (Bubble* side : {b.first, b.second}) {
        EXPECT_EQ(side->hitPoints, 1);
        EXPECT_FALSE(side->bRemoved);
        EXPECT_GT(side->wobble.value, 0.9f) << "the last hit restarted the wobble";
    }
    frames(64, FRAME);
    EXPECT_NEAR(b.second->wobble.value, 0.0f, 0.01f) << "and it eases out within a second";
    // At rest, zero wobble, the stretch factor is 1, so the shape is undistorted.
    EXPECT_FLOAT_EQ(Bubble::stretch(0.0f), 1.0f);
}

TEST_F(BombTest, ABubblePopsAndFormsOnItsTimerAlikeOnBothMachines)
{
    auto owner = vorlen();
    auto b = bubbled(owner, 0.5, 2.0, 1.0);
    auto volumeOf = [](Bubble* bubble) { return static_cast<CollisionVolume*>(bubble->collisionVolumes.firstChild); };
    struct Step {
        int frames;
        int state;
    };
    // Popped after 0.5 s, whole again 1 s later, popped 2 s after that.
    const Step steps[] = {{28, Bubble::STATE_WHOLE}, {8, Bubble::STATE_POPPED}, {56, Bubble::STATE_POPPED},
                          {16, Bubble::STATE_WHOLE}, {104, Bubble::STATE_WHOLE}, {24, Bubble::STATE_POPPED}};
    int frameCount = 0;
    for (const Step& step : steps) {
        frames(step.frames, FRAME);
        frameCount += step.frames;
        for (Bubble* side : {b.first, b.second}) {
            EXPECT_EQ(side->state, step.state) << "after frame " << frameCount;
            // Popped means hidden and not collidable; whole means drawn and collidable.
            EXPECT_EQ(side->bDontDraw, step.state == Bubble::STATE_POPPED);
            EXPECT_EQ(volumeOf(side)->bEnabled, step.state == Bubble::STATE_WHOLE);
        }
    }
}

TEST_F(BombTest, ABubbleSharesItsOwnersShieldAndBurstsWhenItsOwnerDies)
{
    auto owner = vorlen();
    auto b = bubbled(owner, 999.0, 999.0, 1.0);
    // The bubble takes its owner's shield one frame after the change, on both machines.
    owner.first->rpc_local_setInvulnerable(true);
    frame(FRAME);
    EXPECT_TRUE(b.first->bInvulnerable);
    EXPECT_TRUE(b.second->bInvulnerable);
    owner.first->rpc_local_setInvulnerable(false);
    frame(FRAME);
    EXPECT_FALSE(b.second->bInvulnerable);

    hitEverywhere(owner.first, ship.first, 100000, 2, 0.0f, 0.0f);
    frame(FRAME);
    // Score is read after the owner's kill frame, so only the bubble's removal is measured.
    int score = player.first->score.get();
    frames(2, FRAME);
    for (Side* side : {&onServer, &onClient})
        EXPECT_EQ(countOf<Bubble>(side->controller->enemyLayer), 0) << "the bubble bursts right after its owner";
    EXPECT_EQ(player.first->score.get(), score) << "a bubble pays nothing";
}
