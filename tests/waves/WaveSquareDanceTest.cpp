#include "enemies/Bubble.h"
#include "enemies/Vorlen.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWait.h"
#include "game/ServerRole.h"
#include "engine/RuntimeClassManager.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Case {
    int wave;
    const char* className;
    int title;
    float zoom;
    WaveCensus census;
    // The enemies that step round their cells (the chicks in the shells wait).
    int dancers;
};

// Campaign waves 17, 44 and 83 (indices one less).
const Case CASES[] = {
    {16, "WaveClassic2x2A", textid::WAVECLASSIC2X2A, 1.0f, {32}, 32},
    {43, "WaveClassic2x2B", textid::WAVECLASSIC2X2B, 1.0f, {32, 32, 32}, 64},
    {82, "WaveClassic2x2C", textid::WAVECLASSIC2X2C, 1.5f, {64, 64}, 128},
};

class WaveSquareDanceTest : public WaveSessionFixture {};

}

TEST_F(WaveSquareDanceTest, EachWaveBuildsItsGridAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        EXPECT_FALSE(seen->currentWave->bCleanSweep);
        WaveCensus made = censusAlikeOnBothMachines();
        EXPECT_EQ(made, c.census) << made.describe();
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Once in its cell, a Vorlen of the first grid steps round the corners of a
// square of radius 25 about the cell, a corner a second, alike on both trees.
TEST_F(WaveSquareDanceTest, AVorlenStepsRoundTheCornersOfItsCell)
{
    startWave(16);
    Vorlen* dancer = nullptr;
    for (const auto& [id, object] : server->objectMap)
        if (auto* v = dynamic_cast<Vorlen*>(object); v && (!dancer || id < dancer->objectUID))
            dancer = v;
    ASSERT_NE(dancer, nullptr);
    auto* twin = dynamic_cast<Vorlen*>(client->objectMap.at(dancer->objectUID));
    ASSERT_NE(twin, nullptr);
    for (int i = 0; i < 64 * 4; ++i)
        frame();
    // The first Vorlen made has column 0, row 0: the cell at (-250, 220).
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 64 * 4; ++i) {
        frame();
        if (i % 64 == 60) {
            corners.emplace_back(dancer->position.x, dancer->position.y);
            EXPECT_NEAR(twin->position.x, dancer->position.x, 0.5f);
            EXPECT_NEAR(twin->position.y, dancer->position.y, 0.5f);
        }
    }
    ASSERT_EQ(corners.size(), 4u);
    // Across, each corner lies 25 cos 45 from the cell's centre; up and down
    // the Vorlen also bobs, so only the side is checked there.
    std::set<std::pair<bool, bool>> quadrants;
    for (auto [x, y] : corners) {
        EXPECT_NEAR(std::abs(x + 250.0f), 25.0f * std::sqrt(0.5f), 0.5f) << x << ", " << y;
        EXPECT_GT(std::abs(y - 220.0f), 10.0f) << x << ", " << y;
        quadrants.insert({x > -250.0f, y > 220.0f});
    }
    EXPECT_EQ(quadrants.size(), 4u) << "a lap visits all four corners";
}

TEST_F(WaveSquareDanceTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}

namespace {

// The enemies of the role that step round their cells (their current segment
// is a corner or a wait), by id.
std::map<int, Enemy*> dancersOf(const NetRole& role)
{
    std::map<int, Enemy*> dancers;
    for (const auto& [id, object] : role.objectMap) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        MotionSequencer* flight = enemy ? enemy->getMotionSequencer() : nullptr;
        MotionSegment* current = flight ? flight->pCurrent.get() : nullptr;
        if (current && (current->getClass() == &MotionFixed::classRecord ||
                        current->getClass() == &MotionWait::classRecord))
            dancers[id] = enemy;
    }
    return dancers;
}

// The calls of one step of a dance: the finished next segment leaves the
// queue and becomes the current one, the first queued one becomes the next
// and starts.
const uint32_t STEP_CALLS[] = {
    0x98af025c, // removeChild
    0x947ab16e, // setCurrent
    0xe2eb736a, // setNext
    0x5a567695, // start
};

}

// Over eight seconds of each dance, every dancer's motion on the client stands
// where the server's stood at most a few frames before (the calls reach the client
// on the next network tick), and each step travels as the sequencer's calls:
// one of each per dancer and step.
TEST_F(WaveSquareDanceTest, TheClientsDancersFollowTheServersSteps)
{
    constexpr int LAG_FRAMES = 6;
    const auto& registry = RuntimeClassManager::getInstance();
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        for (int i = 0; i < 64 * 3; ++i)
            frame();
        size_t dancing = dancersOf(*server).size();
        EXPECT_GE(dancing, static_cast<size_t>(c.dancers * 3 / 4)) << "the fly-ins are over";
        EXPECT_LE(dancing, static_cast<size_t>(c.dancers));
        std::vector<NetRole::CallTraffic> before = server->callTraffic;
        std::deque<std::map<int, Vector3>> recent;
        int compared = 0;
        for (int i = 0; i < 64 * 8; ++i) {
            frame();
            std::map<int, Vector3> now;
            for (auto [id, enemy] : dancersOf(*server))
                now[id] = enemy->getMotionSequencer()->position;
            recent.push_front(now);
            if (recent.size() > LAG_FRAMES)
                recent.pop_back();
            for (auto [id, twin] : dancersOf(*client)) {
                Vector3 there = twin->getMotionSequencer()->position;
                float nearest = 1e9f;
                for (const auto& earlier : recent)
                    if (auto at = earlier.find(id); at != earlier.end())
                        nearest = std::min(nearest, std::hypot(there.x - at->second.x, there.y - at->second.y));
                if (nearest > 1e8f)
                    continue;
                ++compared;
                // Start poses travel as 16-bit floats, half a unit apart
                // beyond 512.
                ASSERT_LT(nearest, 0.75f) << "dancer " << id << " at frame " << i;
            }
        }
        EXPECT_GT(compared, static_cast<int>(dancing) * 64 * 7);
        const std::vector<NetRole::CallTraffic>& after = server->callTraffic;
        for (uint32_t id : STEP_CALLS) {
            const RuntimeClassRecord* call = registry.findById(id);
            ASSERT_NE(call, nullptr);
            long long sent = after[size_t(call->index)].calls - before[size_t(call->index)].calls;
            // Two steps a second for each dancer.
            EXPECT_GE(sent, static_cast<long long>(dancing) * 2 * 7) << call->name;
            EXPECT_LE(sent, static_cast<long long>(c.dancers) * 2 * 9) << call->name;
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

namespace {

// Every bubble ties its owner to a partner, and the ties run from one first
// link to one last link without a branch: the first link is nobody's owner,
// the last nobody's partner.
bool formsOneChain(const NetRole& role)
{
    std::set<const QelBase*> owners, partners;
    int ties = 0;
    for (const auto& [id, object] : role.objectMap) {
        auto* tie = dynamic_cast<Bubble*>(object);
        if (!tie)
            continue;
        ++ties;
        if (!tie->bHasPartner || !tie->owner.get() || !tie->partner.get() || tie->owner.get() == tie->partner.get())
            return false;
        owners.insert(tie->owner.get());
        partners.insert(tie->partner.get());
    }
    int firsts = 0, lasts = 0;
    for (const QelBase* p : partners)
        firsts += owners.count(p) == 0;
    for (const QelBase* o : owners)
        lasts += partners.count(o) == 0;
    return ties > 0 && static_cast<int>(owners.size()) == ties && static_cast<int>(partners.size()) == ties &&
           firsts == 1 && lasts == 1;
}

}

// Spare formations no campaign wave uses, made by their class ids as the
// controller makes its waves.
TEST_F(WaveSquareDanceTest, TheSpareFormationsBuildAlikeOnBothTrees)
{
    struct Spare {
        const char* className;
        WaveCensus census;
    };
    const Spare spares[] = {{"WaveVorlenBlock", {32, 0, 0, 9}},
                            {"WaveChickClusters", {0, 96, 0, 0, 0, 1, 12}},
                            {"WaveBubbleChain", {4, 4, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 4}}};
    for (const Spare& c : spares) {
        SCOPED_TRACE(c.className);
        Wave* wave = nullptr;
        onServer([&] {
            const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(c.className);
            ASSERT_NE(kind, nullptr);
            wave = kind->create<Wave>();
            ASSERT_NE(wave, nullptr);
            server->registerObject(wave, 0);
            wave->rpc_netPostReplicate();
            wave->rpc_local_onLoaded();
            wave->rpc_local_showTitle();
            wave->rpc_local_createWave();
        });
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->titleText, 0) << "no title of its own";
        frame();
        WaveCensus made = WaveCensus::of(*server);
        EXPECT_EQ(made, c.census) << made.describe();
        EXPECT_EQ(WaveCensus::of(*client), c.census) << WaveCensus::of(*client).describe();
        if (std::string(c.className) == "WaveBubbleChain") {
            EXPECT_TRUE(formsOneChain(*server));
            EXPECT_TRUE(formsOneChain(*client));
        }
        onServer([&] {
            wave->rpc_local_finish();
            wave->destroy();
        });
        frame();
    }
}

namespace {

// The object whose frame the enemy's current segment moves in, if any.
GameObject* frameOf(Enemy* enemy)
{
    MotionSegment* current = enemy->getMotionSequencer()->pCurrent.get();
    return current ? current->getFrameParent() : nullptr;
}

float apart(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}

// Once in, the block hangs on its swaying leader: each column anchor rides
// 71.4 apart on the leader's line, each Vorlen 220, 153, 87 or 20 above its
// column's anchor (give or take a frame's travel), on both trees.
TEST_F(WaveSquareDanceTest, TheVorlenBlockHangsOnItsColumnsAndLeader)
{
    Wave* wave = nullptr;
    onServer([&] {
        const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName("WaveVorlenBlock");
        ASSERT_NE(kind, nullptr);
        wave = kind->create<Wave>();
        server->registerObject(wave, 0);
        wave->rpc_netPostReplicate();
        wave->rpc_local_onLoaded();
        wave->rpc_local_createWave();
    });
    ASSERT_NE(wave, nullptr);
    for (int i = 0; i < 64 * 6; ++i)
        frame();
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        SCOPED_TRACE(role == server ? "server" : "client");
        std::map<GameObject*, std::vector<float>> heights;
        GameObject* leader = nullptr;
        for (const auto& [id, object] : role->objectMap) {
            auto* vorlen = dynamic_cast<Vorlen*>(object);
            if (!vorlen)
                continue;
            GameObject* column = frameOf(vorlen);
            ASSERT_NE(column, nullptr) << "each Vorlen rides on a column anchor";
            heights[column].push_back(apart(vorlen->position, column->position));
            EXPECT_NEAR(vorlen->position.x, column->position.x, 16.0f) << "above its anchor, tilted with the leader";
            auto* anchor = dynamic_cast<Enemy*>(column);
            ASSERT_NE(anchor, nullptr);
            GameObject* lead = frameOf(anchor);
            ASSERT_NE(lead, nullptr) << "each column anchor rides on the leader";
            EXPECT_TRUE(!leader || lead == leader);
            leader = lead;
        }
        ASSERT_EQ(heights.size(), 8u);
        std::vector<float> offsets;
        for (auto& [column, ys] : heights) {
            // The player's ship may have downed one of them already.
            ASSERT_LE(ys.size(), 4u);
            for (float y : ys) {
                float row = std::round((y - 20.0f) * 3.0f / 200.0f);
                EXPECT_GE(row, 0.0f);
                EXPECT_LE(row, 3.0f);
                EXPECT_NEAR(y, 20.0f + 200.0f * row / 3.0f, 6.0f) << "a row's height above the anchor";
            }
            offsets.push_back(column->position.x - leader->position.x);
        }
        std::sort(offsets.begin(), offsets.end());
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(offsets[static_cast<size_t>(i)], -250.0f + 500.0f * static_cast<float>(i) / 7.0f, 10.0f) << i;
    }
    onServer([&] {
        wave->rpc_local_finish();
        wave->destroy();
    });
    frame();
}
