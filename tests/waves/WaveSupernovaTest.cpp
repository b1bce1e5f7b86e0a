/*
 * Checks the supernova waves, which start at zero-based wave index 70 and use variants 0 to 7 in
 * the tables below. The pace table is checked against WaveSupernova's static interval and speed
 * functions. The session tests check each wave's title and zoom, the forty chunks queued off the
 * right edge, the release rate, the split of a shot chunk on both machines, and that shooting
 * everything ends each wave. The fixture's helpers gather objects of one type in id order, so
 * server and client lists pair up index by index. Each test finishes its wave on the server and
 * runs one frame before the next wave starts.
 */
#include "enemies/SupernovaChunk.h"
#include "engine/NetRole.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveSupernova.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Float pi, so the heading checks stay in float arithmetic.
constexpr float PI = std::numbers::pi_v<float>;
constexpr int FIRST_SUPERNOVA = 70;

// The release interval and chunk speed by variant, as the design's table gives them.
struct Pace {
    int variant;
    // Seconds between releases, falling by 0.075 / 7 ≈ 0.010714 per variant: for example, 0.25 -
    // 0.010714 = 0.239286.
    double interval;
    // Rises by 300 / 7 ≈ 42.857 per variant, from 700 to 1000.
    float speed;
};
const Pace PACES[] = {
    {0, 0.25, 700.0f},        {1, 0.239286, 742.857f}, {2, 0.228571, 785.714f}, {3, 0.217857, 828.571f},
    {4, 0.207143, 871.429f}, {5, 0.196429, 914.286f}, {6, 0.185714, 957.143f}, {7, 0.175, 1000.0f},
};

// The title's lines by wave within the planet.
struct Title {
    int waveInPlanet;
    int header;
    int subtitle;
};
// Only the first wave of the planet expects a header, and only waves 0, 3 and 6 expect a subtitle;
// the rest expect 0.
const Title TITLES[] = {
    {0, textid::WAVESUPERNOVA1, textid::WAVESUPERNOVA3A}, {1, 0, 0}, {2, 0, 0}, {3, 0, textid::WAVESUPERNOVA3B},
    {4, 0, 0}, {5, 0, 0}, {6, 0, textid::WAVESUPERNOVA3C}, {7, 0, 0},
};

class WaveSupernovaTest : public WaveSessionFixture {
protected:
    // Collects through a map keyed by id, so the list comes out sorted by id whatever the order of
    // objectMap.
    template <class T> static std::vector<T*> made(const NetRole& role)
    {
        std::map<int, T*> byId;
        for (const auto& [id, object] : role.objectMap)
            if (auto* found = dynamic_cast<T*>(object))
                byId[id] = found;
        std::vector<T*> list;
        for (const auto& [id, found] : byId)
            list.push_back(found);
        return list;
    }
    // Chunks released from the stream into play.
    static std::vector<SupernovaChunk*> inPlay(const NetRole& role)
    {
        std::vector<SupernovaChunk*> chunks;
        // Leaves out chunks already removed and those still invulnerable, which are waiting in the
        // stream.
        for (SupernovaChunk* chunk : made<SupernovaChunk>(role))
            if (!chunk->bRemoved && !chunk->bInvulnerable)
                chunks.push_back(chunk);
        return chunks;
    }
    void finishWave()
    {
        // The finish runs on the server; the frame lets the client catch up before the next
        // startWave.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
};

}

TEST(WaveSupernovaTable, TheVariantSetsTheReleaseIntervalAndTheChunkSpeed)
{
    for (const Pace& p : PACES) {
        SCOPED_TRACE(p.variant);
        // The table is rounded to six places, hence the tolerance of 1e-6.
        EXPECT_NEAR(WaveSupernova::releaseInterval(p.variant), p.interval, 1e-6);
        EXPECT_NEAR(WaveSupernova::chunkSpeed(p.variant), p.speed, 1e-3f);
    }
    // Forty chunks over 9.75 s on the first wave and 6.825 s on the last.
    EXPECT_NEAR(39 * WaveSupernova::releaseInterval(0), 9.75, 1e-9);
    EXPECT_NEAR(39 * WaveSupernova::releaseInterval(7), 6.825, 1e-9);
}

TEST_F(WaveSupernovaTest, EachWaveTitlesItselfAndZoomsOutSideways)
{
    for (const Title& t : TITLES) {
        int wave = FIRST_SUPERNOVA + t.waveInPlanet;
        // The wave index is zero-based, so the trace shows the campaign number, 71 for index 70.
        SCOPED_TRACE(wave + 1);
        ASSERT_STREQ(GameController::waveClassName(wave), "WaveSupernova");
        ASSERT_EQ(GameController::waveVariant(wave), t.waveInPlanet);
        startWave(wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->headerText, t.header);
        EXPECT_EQ(seen->currentWave->titleText, textid::WAVESUPERNOVA2);
        EXPECT_EQ(seen->currentWave->subtitleText, t.subtitle);
        EXPECT_TRUE(seen->currentWave->bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, WaveSupernova::ZOOMED);
        EXPECT_EQ(seen->currentWave->scrollAngle, 0.0f);
        finishWave();
    }
}

// Wave 71: forty large chunks wait beyond the right edge at heights over the
// whole field, flying left at 700; the client holds the same.
TEST_F(WaveSupernovaTest, TheFirstWaveQueuesFortyLargeChunksBeyondTheRightEdge)
{
    startWave(FIRST_SUPERNOVA);
    FloatRect field = gc->getPlayfieldRect();
    // y0 - y1 rather than y1 - y0, so hh is positive when y0 is the upper edge.
    float hw = 0.5f * (field.x1 - field.x0);
    float hh = 0.5f * (field.y0 - field.y1);
    // A single timed group per machine drives the releases.
    EXPECT_EQ(made<EnemyGroupTimed>(*server).size(), 1u);
    EXPECT_EQ(made<EnemyGroupTimed>(*client).size(), 1u);
    std::vector<SupernovaChunk*> chunks = made<SupernovaChunk>(*server);
    std::vector<SupernovaChunk*> copies = made<SupernovaChunk>(*client);
    ASSERT_EQ(chunks.size(), static_cast<size_t>(WaveSupernova::CHUNKS));
    ASSERT_EQ(copies.size(), chunks.size());
    for (size_t i = 0; i < chunks.size(); ++i) {
        SupernovaChunk* chunk = chunks[i];
        EXPECT_EQ(chunk->chunkSize, SupernovaChunk::LARGE);
        EXPECT_NEAR(chunk->velocity.x, -700.0f, 0.01f);
        EXPECT_NEAR(chunk->velocity.y, 0.0f, 0.01f);
        // The pairing by index relies on made() sorting both lists by id.
        EXPECT_EQ(copies[i]->chunkType, chunk->chunkType);
        EXPECT_EQ(copies[i]->chunkSize, chunk->chunkSize);
    }
    // The ones still waiting sit where they were made.
    for (SupernovaChunk* chunk : chunks) {
        // Released chunks have already moved, so only the waiting ones are checked.
        if (!chunk->bInvulnerable)
            continue;
        EXPECT_NEAR(chunk->position.x, 1.4f * hw, 1.0f);
        EXPECT_GE(chunk->position.y, -hh - 0.5f);
        EXPECT_LT(chunk->position.y, hh + 0.5f);
    }
    finishWave();
}

// The stream lets one chunk into play per interval; the last wave's is the
// shortest.
TEST_F(WaveSupernovaTest, TheStreamReleasesOneChunkPerInterval)
{
    for (int variant : {0, 7}) {
        SCOPED_TRACE(variant);
        startWave(FIRST_SUPERNOVA + variant);
        size_t before = inPlay(*server).size();
        // Two seconds of play, rounded to whole frames.
        int frames = static_cast<int>(std::lround(2.0 / FRAME));
        for (int i = 0; i < frames; ++i)
            frame();
        std::vector<SupernovaChunk*> chunks = made<SupernovaChunk>(*server);
        auto waiting = std::count_if(chunks.begin(), chunks.end(), [](SupernovaChunk* c) { return c->bInvulnerable; });
        // Counts every chunk that is no longer invulnerable, including any already removed.
        double released = static_cast<double>(static_cast<long>(chunks.size()) - waiting);
        // For variant 0, 2 / 0.25 adds 8; for variant 7, 2 / 0.175 adds about 11.4. The slack of
        // 1.5 covers a partly elapsed interval.
        double expected = before + 2.0 / WaveSupernova::releaseInterval(variant);
        EXPECT_NEAR(released, expected, 1.5) << "in 2 s";
        finishWave();
    }
}

// A large chunk shot in the stream breaks into two medium ones at its place,
// an eighth of a half turn either side of its leftward heading, on both machines.
TEST_F(WaveSupernovaTest, AShotChunkSplitsIntoTwoSmallerOnesEitherSideOfItsHeading)
{
    startWave(FIRST_SUPERNOVA);
    // Waits up to 64 frames for the first release.
    ASSERT_TRUE(runUntil([&] { return !inPlay(*server).empty(); }, 64));
    SupernovaChunk* first = inPlay(*server).front();
    int firstId = first->objectUID;
    Vector3 at = first->position;
    std::vector<int> before;
    for (SupernovaChunk* chunk : made<SupernovaChunk>(*server))
        before.push_back(chunk->objectUID);
    // Damage is dealt on the server at the chunk's own position; only the frame that follows
    // carries the result to the client.
    onServer([&] { first->damage(nullptr, 1000, 0, at.x, at.y, 0.0f, nullptr); });
    frame();
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        std::vector<SupernovaChunk*> pieces;
        for (SupernovaChunk* chunk : made<SupernovaChunk>(*role))
            if (std::find(before.begin(), before.end(), chunk->objectUID) == before.end())
                pieces.push_back(chunk);
        ASSERT_EQ(pieces.size(), 2u);
        std::vector<float> headings;
        for (SupernovaChunk* piece : pieces) {
            EXPECT_EQ(piece->chunkSize, 1);
            // The pieces keep the first variant's speed of 700.
            EXPECT_NEAR(piece->velocity.length(), 700.0f, 0.5f);
            EXPECT_NEAR(piece->position.x, at.x, 30.0f);
            EXPECT_NEAR(piece->position.y, at.y, 30.0f);
            headings.push_back(std::atan2(piece->velocity.y, piece->velocity.x));
        }
        std::sort(headings.begin(), headings.end());
        // pi - pi/8 and pi + pi/8 (which atan2 gives as -7pi/8).
        // The client holds the velocity in 16-bit floats.
        EXPECT_NEAR(headings[0], -PI + PI / 8.0f, 3e-3f);
        EXPECT_NEAR(headings[1], PI - PI / 8.0f, 3e-3f);
        auto* gone = role->findObject(firstId);
        // The shot chunk is either gone from the map or flagged as removed.
        EXPECT_TRUE(!gone || gone->bRemoved);
    }
    finishWave();
}

TEST_F(WaveSupernovaTest, ShootingEveryChunkInPlayEndsEachWave)
{
    for (int variant = 0; variant <= WaveSupernova::LAST_VARIANT; ++variant) {
        SCOPED_TRACE(variant);
        startWave(FIRST_SUPERNOVA + variant);
        soakUntilTheWaveEnds(FIRST_SUPERNOVA + variant);
    }
}
