/*
 * Tests the safe-box waves (indices 8, 18, 78, 108 and 118) in a one-player session of server and
 * client roles. A census counts each object kind in a role's object map, so the two machines can
 * be compared and checked against a table of expected headers, zoom, scroll angle and census per
 * wave. Other tests replay the server's random stream to predict box spin and entry, run waves
 * until they end by hitting or by boxes leaving, and follow the first box wave through its states
 * as satellites dock. Tests may replace SafeBox::makeSatellite, and TearDown puts back the
 * function captured when the fixture was made.
 */
#include "app/Global.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/SafeBox.h"
#include "enemies/SupernovaChunk.h"
#include "enemies/Vorlen.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RuntimeClassManager.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/NetRandom.h"
#include "net/QelNetwork.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveSafeBox.h"
#include "waves/WaveSafeBoxFirst.h"
#include "waves/WaveSupernovaSafeBox.h"
#include <algorithm>
#include <numbers>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// 64 frames make a second here, as frames(64 * 23) standing for 23 seconds shows, so this is two
// minutes of frames.
constexpr int MAX_FRAMES = 64 * 120;
constexpr int HIT_EVERY = 8;

// What a safe-box wave has built on one machine.
struct Census {
    int boxes = 0;
    int chunks = 0;
    int vorlens = 0;
    int timed = 0;
    bool operator==(const Census&) const = default;
};

// Each object is tested against all four kinds on its own, so an object of a kind derived from two
// of them would add to both counts.
Census censusOf(const NetRole& role)
{
    Census c;
    for (const auto& [id, object] : role.objectMap) {
        c.boxes += dynamic_cast<SafeBox*>(object) != nullptr;
        c.chunks += dynamic_cast<SupernovaChunk*>(object) != nullptr;
        c.vorlens += dynamic_cast<Vorlen*>(object) != nullptr;
        c.timed += dynamic_cast<EnemyGroupTimed*>(object) != nullptr;
    }
    return c;
}

// Used only in failure messages, to show both censuses when they differ.
std::string describe(const Census& c)
{
    return std::to_string(c.boxes) + " boxes, " + std::to_string(c.chunks) + " chunks, " +
           std::to_string(c.vorlens) + " vorlens, " + std::to_string(c.timed) + " timed groups";
}

// The safe-box waves in a one-player session of the game's roles.
class WaveSafeBoxTest : public WaveSessionFixture {
protected:
    // The replacement satellite maker captures a test's locals by reference, so it is reset before
    // the base teardown and never carries into the next test.
    void TearDown() override
    {
        SafeBox::makeSatellite = defaultSatellites;
        WaveSessionFixture::TearDown();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // The boxes of a machine in the order they were made.
    static std::vector<SafeBox*> boxesOf(const NetRole& role)
    {
        std::vector<SafeBox*> boxes;
        for (const auto& [id, object] : role.objectMap)
            if (auto* box = dynamic_cast<SafeBox*>(object))
                boxes.push_back(box);
        // objectMap's iteration order is not relied on; sorting by objectUID gives the creation
        // order that the side-alternation check pairs box i with box i - 1 by.
        std::sort(boxes.begin(), boxes.end(), [](SafeBox* a, SafeBox* b) { return a->objectUID < b->objectUID; });
        return boxes;
    }
    static WaveSafeBoxFirst* firstWave(GameController* controller)
    {
        // Null when the running wave is some other class, so callers assert on it before use.
        return dynamic_cast<WaveSafeBoxFirst*>(controller->currentWave.get());
    }

    // Taken at construction, before any test body can replace the maker.
    std::function<GameObject*(int, Vector3)> defaultSatellites = SafeBox::makeSatellite;
};

struct Case {
    int wave;
    const char* className;
    int variant;
    int header;
    int title;
    int subtitle;
    float zoom;
    float scrollAngle;
    // Expected counts on each machine, in the field order boxes, chunks, vorlens, timed groups.
    Census census;
};

// Waves 9, 19, 79, 109 and 119 (indices one less).
const Case CASES[] = {
    {8, "WaveSafeBoxFirst", 0, textid::WAVESAFEBOX1, textid::WAVESAFEBOX2, 0, 1.0f, Wave::DEFAULT_SCROLL_ANGLE,
     {1, 0, 0, 0}},
    {18, "WaveSafeBox", 0, textid::WAVESAFEBOX1, textid::WAVESAFEBOX2, 0, 1.0f, Wave::DEFAULT_SCROLL_ANGLE,
     {1, 0, 0, 0}},
    {78, "WaveSupernovaSafeBox", 0, textid::WAVESUPERNOVA1, textid::WAVESUPERNOVASAFEBOX2,
     textid::WAVESUPERNOVASAFEBOX3, 3.0f, 0.0f, {1, WaveSupernovaSafeBox::CHUNKS, 0, 1}},
    {108, "WaveSafeBox", 1, textid::WAVESAFEBOX1, textid::WAVESAFEBOX2, 0, 1.0f, Wave::DEFAULT_SCROLL_ANGLE,
     {2, 0, 0, 0}},
    {118, "WaveSafeBox", 2, textid::WAVESAFEBOX1, textid::WAVESAFEBOX2, 0, 1.0f, Wave::DEFAULT_SCROLL_ANGLE,
     {3, 0, 0, 0}},
};

}

TEST_F(WaveSafeBoxTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        // The table's class and variant are checked against the controller first, so a wrong index
        // fails here rather than later in the census.
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->headerText, c.header);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->subtitleText, c.subtitle);
        EXPECT_FALSE(seen->currentWave->bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        EXPECT_EQ(seen->currentWave->scrollAngle, c.scrollAngle);
        Census made = censusOf(*server);
        // Server and client must agree before either is compared with the table.
        EXPECT_EQ(made, censusOf(*client)) << describe(made) << " against " << describe(censusOf(*client));
        EXPECT_EQ(made, c.census) << describe(made);
        // Neighbouring boxes start on opposite sides, outside the field.
        float hw = (gc->getPlayfieldRect().x1 - gc->getPlayfieldRect().x0) * 0.5f;
        auto boxes = boxesOf(*server);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // hw is half the playfield width from x1 - x0; every box starts beyond it on one side
            // or the other.
            EXPECT_GT(std::abs(boxes[i]->position.x), hw) << "box " << i;
            if (i > 0) {
                // True when box i is on the right exactly when box i - 1 is on the left, so sides
                // alternate.
                EXPECT_EQ(boxes[i]->position.x > 0.0f, boxes[i - 1]->position.x < 0.0f) << "box " << i;
            }
        }
        // Finishing the wave and running a frame clears it before the next case starts its own.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// One seed gives the same boxes everywhere: the side once for the wave, then
// for each box its spin as it is made and only then its entry height; each
// variant makes one box more, four in variant 3.
TEST_F(WaveSafeBoxTest, EachBoxDrawsItsSpinBeforeItsEntryHeight)
{
    constexpr int VARIANT = 3;
    constexpr float PI = std::numbers::pi_v<float>;
    // Wave 18's own box is built and its wave finished first, so it is counted in earlier and
    // dropped from the list below.
    startWave(18);
    onServer([&] { gc->currentWave->rpc_local_finish(); });
    frame();
    size_t earlier = boxesOf(*server).size();
    NetRandom drawn;
    onServer([&] {
        const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName("WaveSafeBox");
        auto* wave = kind ? kind->create<WaveSafeBox>() : nullptr;
        ASSERT_NE(wave, nullptr);
        server->registerObject(wave, 0);
        wave->rpc_local_setVariant(VARIANT);
        wave->rpc_netPostReplicate();
        wave->rpc_local_onLoaded();
        // The copy is taken just before createWave, so drawn replays the exact draws that call
        // makes, in order.
        drawn = server->random;
        wave->rpc_local_createWave();
    });
    std::vector<SafeBox*> boxes = boxesOf(*server);
    boxes.erase(boxes.begin(), boxes.begin() + static_cast<long>(earlier));
    // Variant 3 makes VARIANT + 1 = 4 boxes.
    ASSERT_EQ(boxes.size(), static_cast<size_t>(VARIANT + 1));
    float hw = (gc->getPlayfieldRect().x1 - gc->getPlayfieldRect().x0) * 0.5f;
    // y0 minus y1, so hh is positive when y0 is the larger edge.
    float hh = (gc->getPlayfieldRect().y0 - gc->getPlayfieldRect().y1) * 0.5f;
    // The copy draws as a call running on every machine does.
    onServer([&] {
        // Both execution flags are forced on so the copy draws as a call running on every machine
        // does, then restored afterwards.
        bool bWasOnServer = server->bExecutesOnServer, bWasOnClient = server->bExecutesOnClient;
        server->bExecutesOnServer = server->bExecutesOnClient = true;
        // getI(2) returns 0 or 1, mapped to -1 or +1: a draw of 0 puts b at -1.
        float b = static_cast<float>(2 * static_cast<int>(drawn.getI(2)) - 1);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // The spin draw comes before the entry-height draw; swapping them in the wave would
            // shift every later value and fail these checks.
            float turn = drawn.getF(PI) - PI * 0.5f;
            float direction = static_cast<float>(2 * static_cast<int>(drawn.getI(2)) - 1);
            EXPECT_FLOAT_EQ(boxes[i]->spin, turn * direction) << "box " << i;
            float side = i % 2 == 0 ? b : -b;
            Vector3 entry = boxes[i]->getMotionSequencer()->pCurrent.get()->localPosition;
            // Even boxes use side b and odd ones -b, so with b = 1 box 0 enters at -OUTSIDE * hw
            // and box 1 at +OUTSIDE * hw.
            EXPECT_FLOAT_EQ(entry.x, -WaveSafeBox::OUTSIDE * side * hw) << "box " << i;
            EXPECT_FLOAT_EQ(entry.y, 0.25f * hh + drawn.getF(0.55f * hh)) << "box " << i;
            // Each box's crossings consume CROSSINGS draws, skipped here to keep the copy in step
            // for the next box.
            for (int crossing = 0; crossing < WaveSafeBox::CROSSINGS; ++crossing)
                drawn.getF(1.0f);
        }
        server->bExecutesOnServer = bWasOnServer;
        server->bExecutesOnClient = bWasOnClient;
    });
}

TEST_F(WaveSafeBoxTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
        // The zoom is read after the wave has ended, so a zoom changed mid-wave would show here.
        EXPECT_EQ(gc->zoom, c.zoom) << "the zoom holds for the whole wave";
    }
}

TEST_F(WaveSafeBoxTest, AnUnbrokenBoxLeavesAfterThreeCrossingsAndEndsTheWave)
{
    startWave(18);
    // 23 seconds in, the box is still crossing.
    frames(64 * 23);
    EXPECT_EQ(censusOf(*server).boxes, 1) << "still crossing after 23 seconds";
    frames(64 * 3);
    // By 26 seconds it has gone on both machines.
    EXPECT_EQ(censusOf(*server).boxes, 0);
    EXPECT_EQ(censusOf(*client).boxes, 0);
    frames(64 * 3);
    // Three more seconds let the controller move on to index 19 with no satellites released.
    EXPECT_EQ(gc->wave, 19) << "the wave ends without satellites";
}

TEST_F(WaveSafeBoxTest, TheFirstBoxWaitsForDockedSatellitesBeforeTheTargetsCome)
{
    std::vector<GameObject*> released;
    SafeBox::makeSatellite = [&](int, Vector3 at) -> GameObject* {
        auto* satellite = new GameObject;
        theRole()->registerObject(satellite, 0);
        satellite->setPosition(at.x, at.y, at.z);
        satellite->rpc_netPostReplicate();
        satellite->rpc_local_onLoaded();
        released.push_back(satellite);
        return satellite;
    };
    startWave(8);
    ASSERT_NE(firstWave(gc), nullptr);
    // The box eases into the centre from high on the left (the idle ship
    // waits there too, so the box is broken before it arrives).
    auto boxes = boxesOf(*server);
    ASSERT_EQ(boxes.size(), 1u);
    float hw = (gc->getPlayfieldRect().x1 - gc->getPlayfieldRect().x0) * 0.5f;
    EXPECT_LT(boxes[0]->position.x, -hw);
    frames(64 * 3);
    EXPECT_GT(boxes[0]->position.x, -0.5f * hw);
    EXPECT_LT(boxes[0]->position.x, 0.0f);
    EXPECT_GT(boxes[0]->position.y, 0.0f);
    EXPECT_EQ(firstWave(gc)->state, WaveSafeBoxFirst::STATE_BOX);

    // Damage far above any health breaks the box at once.
    onServer([&] { boxes[0]->damage(nullptr, 1000000, 0, 0.0f, 0.0f, 0.0f, nullptr); });
    frames(64 * 5);
    ASSERT_EQ(released.size(), 1u);
    // A loose satellite keeps the wave in STATE_SATELLITES on both machines.
    EXPECT_EQ(firstWave(gc)->state, WaveSafeBoxFirst::STATE_SATELLITES) << "the satellite is still loose";
    EXPECT_EQ(firstWave(seen)->state, WaveSafeBoxFirst::STATE_SATELLITES);
    EXPECT_EQ(gc->state, GameController::STATE_WAVE);

    // Removing the satellite counts as its docking.
    onServer([&] { released[0]->remove(); });
    frames(64);
    EXPECT_EQ(firstWave(gc)->state, WaveSafeBoxFirst::STATE_DOCKED);
    EXPECT_EQ(censusOf(*server).vorlens, 0);
    // Together with the 64 frames above, 136 frames (just over two seconds) pass after the
    // docking.
    frames(64 + 8);
    EXPECT_EQ(firstWave(gc)->state, WaveSafeBoxFirst::STATE_RUNNING) << "two seconds after the docking";
    EXPECT_EQ(firstWave(seen)->state, WaveSafeBoxFirst::STATE_RUNNING);
    EXPECT_EQ(censusOf(*server).vorlens, WaveSafeBoxFirst::TARGETS);
    EXPECT_EQ(censusOf(*client).vorlens, WaveSafeBoxFirst::TARGETS);
    // isComplete is asked on the server, where the targets count.
    onServer([&] { EXPECT_FALSE(gc->currentWave->isComplete()) << "the targets keep it running"; });
}

TEST_F(WaveSafeBoxTest, ACopyOfTheFirstBoxWaveCarriesItsState)
{
    startWave(8);
    frames(64);
    WaveSafeBoxFirst* wave = firstWave(gc);
    ASSERT_NE(wave, nullptr);
    WaveSafeBoxFirst copy;
    onServer([&] {
        // The wave is written into a network packet and read back into a default-made copy; a read
        // error would mean the two sides' field lists differ.
        Packet packet(Packet::PACKET_NETWORK, -1);
        wave->netCopy(&packet);
        packet.rewindToRead();
        copy.netCopy(&packet);
        EXPECT_FALSE(packet.hasError());
    });
    EXPECT_EQ(copy.state, WaveSafeBoxFirst::STATE_BOX);
    // Only closeness is required, since timeInState may be sent with less precision than it is
    // kept.
    EXPECT_NEAR(copy.timeInState, wave->timeInState, 0.01);
    // Known frames for targets 0, 4 and 7.
    EXPECT_EQ(WaveSafeBoxFirst::targetFrame(0), 0);
    EXPECT_EQ(WaveSafeBoxFirst::targetFrame(4), 25);
    EXPECT_EQ(WaveSafeBoxFirst::targetFrame(7), 44);
}
