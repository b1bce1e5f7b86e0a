/*
 * Tests the supernova chunk enemy on a server and client: how a chunk splits when shot down, the
 * headings, speed and coin its pieces take, the collision volumes of each shape, when a chunk off
 * the field is removed, and that bad sizes or types in a network packet flag an error. Each test
 * builds chunks through chunk(), which constructs on the server with a size, place, speed and
 * heading, replicates to the client and returns with the server current. SetUp pins the loot draw
 * high so only certain drops happen; TearDown restores the generator.
 */
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/Enemy.h"
#include "enemies/SupernovaChunk.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class SupernovaChunkTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        // A skipped fixture has no machines, so the loot hook is left alone.
        if (IsSkipped())
            return;
        // A draw of 32767 fails every loot chance below 1.
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
    }
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    std::pair<SupernovaChunk*, SupernovaChunk*> chunk(int size, Vector3 at, float speed, float heading)
    {
        auto made = placed<SupernovaChunk>(&GameController::enemyLayer);
        made.first->rpc_local_construct(size, at, speed, heading);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
    static std::vector<SupernovaChunk*> chunksIn(QelBase* layer)
    {
        // Chunks marked removed can still sit in the layer for a frame, so they are left out.
        std::vector<SupernovaChunk*> found;
        for (QelBase* child : childrenOf(layer))
            if (auto* c = dynamic_cast<SupernovaChunk*>(child); c && !c->bRemoved)
                found.push_back(c);
        return found;
    }
    static std::multiset<int> coinValues(QelBase* layer)
    {
        // A multiset keeps duplicates, so two coins worth 1 count twice.
        std::multiset<int> values;
        for (QelBase* child : childrenOf(layer))
            if (auto* coin = dynamic_cast<CollectibleFloatingCoin*>(child))
                values.insert(coin->value);
        return values;
    }
};

}

TEST_F(SupernovaChunkTest, ALargeChunkShotDownCompletelyGivesSevenKillsAndThreeCoins)
{
    chunk(2, {0, 0, 0}, 5.0f, 0.3f);
    std::map<int, int> sizes;
    std::set<int> seen;
    int killedBefore = onServer.controller->waveStats.enemiesKilled.get();
    // Ten rounds bound the loop; each round hits every living chunk, and a size 2 chunk is gone
    // after three rounds.
    for (int round = 0; round < 10; ++round) {
        auto alive = chunksIn(onServer.controller->enemyLayer);
        if (alive.empty())
            break;
        for (SupernovaChunk* c : alive) {
            // insert reports false for a uid seen before, so a chunk still alive in a later round
            // is not counted twice.
            if (seen.insert(c->objectUID).second)
                ++sizes[c->chunkSize];
            c->damage(ship.first, 1000, 0, c->position.x, c->position.y, 0.0f, nullptr);
        }
        frame(1.0 / 64.0);
    }
    EXPECT_TRUE(chunksIn(onServer.controller->enemyLayer).empty());
    EXPECT_TRUE(chunksIn(onClient.controller->enemyLayer).empty());
    // A size 2 chunk splits into two of size 1 and each of those into two of size 0: 1 + 2 + 4 = 7
    // chunks, hence 7 kills.
    EXPECT_EQ(sizes, (std::map<int, int>{{0, 4}, {1, 2}, {2, 1}}));
    EXPECT_EQ(onServer.controller->waveStats.enemiesKilled.get() - killedBefore, 7);
    EXPECT_EQ(coinValues(onServer.controller->pickupLayer), (std::multiset<int>{1, 1, 2}));
    EXPECT_EQ(coinValues(onClient.controller->pickupLayer), (std::multiset<int>{1, 1, 2}));
}

TEST_F(SupernovaChunkTest, PiecesLeaveEitherSideOfTheHeadingAtTheWholeSpeed)
{
    struct Case {
        int size;
        float offset;
        float scale;
    };
    // Size 2 pieces leave PI/8 either side of the heading and size 1 pieces PI/16; the scale
    // halves from 1 to 0.5 one size down.
    for (const Case& c : {Case{2, PI / 8, 1.0f}, Case{1, PI / 16, 0.5f}}) {
        auto made = chunk(c.size, {10, 20, 0}, 37.9f, 0.5f);
        EXPECT_FLOAT_EQ(made.first->scale.x, c.scale);
        EXPECT_EQ(made.first->hitPoints, 10);
        EXPECT_EQ(made.first->points, SupernovaChunk::basePoints(c.size));
        made.first->damage(ship.first, 1000, 0, 10.0f, 20.0f, 0.0f, nullptr);
        frame(1.0 / 64.0);
        auto pieces = chunksIn(onServer.controller->enemyLayer);
        ASSERT_EQ(pieces.size(), 2u);
        std::vector<float> headings;
        for (SupernovaChunk* piece : pieces) {
            EXPECT_EQ(piece->chunkSize, c.size - 1);
            EXPECT_FLOAT_EQ(piece->velocity.length(), 37.0f);
            headings.push_back(piece->heading);
        }
        std::sort(headings.begin(), headings.end());
        EXPECT_NEAR(headings[0], 0.5f - c.offset, 1e-5f);
        EXPECT_NEAR(headings[1], 0.5f + c.offset, 1e-5f);
        EXPECT_EQ(chunksIn(onClient.controller->enemyLayer).size(), 2u);
        for (Side* side : {&onServer, &onClient}) {
            auto coins = childrenOf(side->controller->pickupLayer);
            ASSERT_FALSE(coins.empty());
            // The coin added last is taken as the one this kill dropped, since the pickup layer is
            // not cleared between cases.
            auto* coin = static_cast<CollectibleFloatingCoin*>(coins.back());
            EXPECT_NEAR(coin->velocity.x, 0.0f, 0.05f) << "against the scroll, straight down";
            // A quarter of the chunk's speed: 37.9 / 4 is about 9.48 downwards.
            EXPECT_NEAR(coin->velocity.y, -37.9f / 4.0f, 0.05f);
        }
        use(*server);
        // Clears the chunks before the next case so chunksIn finds only the new pieces; coins
        // stay.
        onServer.controller->enemyLayer->rpc_local_deleteChildren();
        toClient();
        use(*server);
    }
}

TEST_F(SupernovaChunkTest, EveryShapeHasItsVolumesAndFrameOnBothMachines)
{
    // The collision volume count expected for each chunk type, indexed by type.
    const int volumes[SupernovaChunk::TYPES] = {2, 2, 1, 2, 5, 3, 2, 3, 3};
    // The type is drawn at random, so thirty chunks give many shapes a chance to appear; the draw
    // must match on both machines.
    for (int i = 0; i < 30; ++i) {
        auto made = chunk(0, {0, 0, 0}, 0.0f, 0.0f);
        EXPECT_EQ(made.first->chunkType, made.second->chunkType);
        ASSERT_TRUE(SupernovaChunk::isKnownType(made.first->chunkType));
        for (SupernovaChunk* side : {made.first, made.second}) {
            int n = 0;
            for (BasicLink* v = side->collisionVolumes.firstChild; v; v = v->nextSibling)
                ++n;
            EXPECT_EQ(n, volumes[side->chunkType]) << "type " << side->chunkType;
            EXPECT_NE(side->pSkin, nullptr);
        }
    }
}

TEST_F(SupernovaChunkTest, AChunkOffTheFieldLeavesOnlyWhenMovingAway)
{
    struct Case {
        Vector3 at;
        Vector3 velocity;
        bool bLeaving;
    };
    const Case cases[] = {
        {{500, 0, 0}, {10, 0, 0}, true},   {{500, 0, 0}, {0, 5, 0}, true},    {{500, 0, 0}, {-10, 0, 0}, false},
        {{-500, 0, 0}, {-1, 0, 0}, true},  {{-500, 0, 0}, {1, 0, 0}, false},  {{0, 400, 0}, {0, 0, 0}, true},
        {{0, -400, 0}, {0, 1, 0}, false},  {{0, 0, 0}, {10, 10, 0}, false},
    };
    // Per these cases, a chunk past an edge leaves unless its velocity points back toward the
    // field: standing still or moving sideways counts as leaving, and a chunk inside never leaves.
    for (const Case& c : cases)
        EXPECT_EQ(SupernovaChunk::isLeaving(c.at, c.velocity, -400, 300, 400, -300), c.bLeaving)
            << c.at.x << "," << c.at.y;

    int killedBefore = onServer.controller->waveStats.enemiesKilled.get();
    // Far past the right edge: heading 0 carries a chunk further away, heading PI brings it back.
    int away = chunk(2, {900, 0, 0}, 50.0f, 0.0f).first->objectUID;
    int back = chunk(2, {900, 100, 0}, 50.0f, PI).first->objectUID;
    frames(4, 1.0 / 64.0);
    EXPECT_EQ(server->findObject(away), nullptr);
    EXPECT_EQ(client->findObject(away), nullptr);
    EXPECT_NE(server->findObject(back), nullptr);
    EXPECT_EQ(onServer.controller->waveStats.enemiesKilled.get(), killedBefore) << "no reward for leaving";
    EXPECT_TRUE(childrenOf(onServer.controller->pickupLayer).empty());
}

TEST_F(SupernovaChunkTest, UnknownSizesAndTypesFromOutsideAreRefusedNotFatal)
{
    // Sizes 3 and -1 lie outside the sizes 0 to 2 used above; types 9 and -2 fall outside the nine
    // volume counts listed above.
    for (auto [size, type] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 9}, std::pair{1, -2}}) {
        use(*server);
        auto* sent = make<SupernovaChunk>(server.get());
        sent->chunkSize = size;
        sent->chunkType = type;
        Packet packet(Packet::PACKET_NETWORK, -1);
        sent->netCopy(&packet);
        packet.rewindToRead();
        use(*client);
        auto* received = make<SupernovaChunk>(client.get());
        // The client reads the bad values, where they must set the packet's error flag instead of
        // stopping the program.
        received->netCopy(&packet);
        EXPECT_TRUE(packet.hasError()) << "size " << size << ", type " << type;
    }
    // The server is made current again before TearDown.
    use(*server);
}
