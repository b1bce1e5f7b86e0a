/*
 * Tests the boss waves over a server and a client session: the title, still stars, music and zoom
 * each one shows, the superchick wave's scripted phases and their timing, its network copy, its
 * end moving the campaign to the next planet, the call that constructs its boss, and the
 * infinichick wave's two bosses and fence. For each test the fixture points
 * WaveBossSuperChick::bossClass at StandInBoss's registered name, so the boss that appears has
 * known hit points at a fixed place. Afterwards it restores the name and clears holdsSatellite.
 * Play is driven by hitting every enemy on a fixed frame rhythm, and live objects are counted by
 * class on each role.
 */
#include "enemies/Enemy.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RuntimeClassManager.h"
#include "game/ClientRole.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/ServerRole.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveBoss.h"
#include "waves/WaveBossInfiniChick.h"
#include "waves/WaveBossSuperChick.h"
#include "waves/WaveBuilder.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// A boss with hit points and one volume that holds still in the upper half.
class StandInBoss : public Enemy {
public:
    // 3000 hit points fall to six hits of HIT (500), so the hitting loops below, one hit every
    // HIT_EVERY (8) frames, kill it in about 48 frames.
    static constexpr int HIT_POINTS = 3000;
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    static const RuntimeClassRecord classRecord;
    // Runs the enemy base construction first and then sets the hit points and its single volume;
    // it is placed at (0, 100, 0) and given one fixed path step at that same point.
    void local_construct() override
    {
        Enemy::local_construct();
        hitPoints = HIT_POINTS;
        addVolume(0.0f, 0.0f, 60.0f);
        Vector3 at{0.0f, 100.0f, 0.0f};
        WaveBuilder::placeAt(this, at, 0.0f);
        WaveBuilder::append(this, WaveBuilder::fixed(at, 0.0f, nullptr, 0, 1.0f));
    }
};

// The stand-in registers like a game class, under a name of its own.
constexpr const char* STAND_IN = "_f395c8f2";
constexpr int SUPERCHICK_WAVE = 9;
constexpr int INFINICHICK_WAVE = 39;
// Damage dealt to every enemy on each HIT_EVERY-th frame of the hitting loops.
constexpr int HIT = 500;
constexpr int HIT_EVERY = 8;
// Each delay ends in the first frame past it, and the phases add up.
constexpr double SLACK = 5.0 / 64.0;

// Counts the role's objects whose class record is the one registered under className and that are
// not flagged removed, so an object already marked for removal is left out.
int countOf(const NetRole& role, const char* className)
{
    const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(className);
    int count = 0;
    for (const auto& [id, object] : role.objectMap)
        count += object->getClass() == kind && !object->bRemoved;
    return count;
}

class WaveBossTest : public WaveSessionFixture {
protected:
    void SetUp() override
    {
        // Set before the fixture's own setup, so the whole session on both machines spawns
        // StandInBoss as the superchick's boss.
        WaveBossSuperChick::bossClass = STAND_IN;
        WaveSessionFixture::SetUp();
    }
    void TearDown() override
    {
        // Restored after the fixture's teardown; the hook is reset too, because tests assign
        // lambdas that capture their own locals by reference.
        WaveSessionFixture::TearDown();
        WaveBossSuperChick::bossClass = WaveBossSuperChick::BOSS_CLASS;
        WaveBossSuperChick::holdsSatellite = nullptr;
    }
    WaveBossSuperChick* superChick(GameController* controller)
    {
        // Null when the controller's current wave is of another kind, which callers assert
        // against.
        return dynamic_cast<WaveBossSuperChick*>(controller->currentWave.get());
    }
};

}

const RuntimeClassRecord StandInBoss::classRecord = registeredClass<StandInBoss, Enemy>(STAND_IN);

TEST_F(WaveBossTest, BossWavesShowTheirTitleStillStarsMusicAndZoom)
{
    // Each case gives a wave number, the class name it maps to and what that wave must show; the
    // superchick wave keeps zoom 1.0 while the infinichick wave uses its ZOOMED field.
    struct Case {
        int wave;
        const char* className;
        int title;
        int music;
        float zoom;
    };
    const Case cases[] = {
        {SUPERCHICK_WAVE, "WaveBossSuperChick", textid::WAVEBOSSSUPERCHICKA, WaveBossSuperChick::MUSIC_EGG_CANNON,
         1.0f},
        {INFINICHICK_WAVE, "WaveBossInfiniChick", textid::WAVEBOSSINFINICHICK, Wave::MUSIC_BOSS_FIGHT,
         WaveBossInfiniChick::ZOOMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        // gc is the server's controller and seen the client's; both must hold the same wave
        // settings once the wave starts.
        for (GameController* controller : {gc, seen}) {
            Wave* wave = controller->currentWave;
            ASSERT_NE(wave, nullptr);
            EXPECT_EQ(wave->titleText, c.title);
            EXPECT_TRUE(wave->bBoss);
            EXPECT_EQ(wave->starfieldSpeed, 0.0f) << "the stars stand still";
            EXPECT_EQ(wave->music, c.music);
            EXPECT_EQ(wave->zoom, c.zoom);
            EXPECT_FLOAT_EQ(wave->scrollAngle, Wave::DEFAULT_SCROLL_ANGLE);
            EXPECT_EQ(controller->zoom, c.zoom) << "the controller zooms to the wave's field";
        }
        // Ends the wave on the server and runs a frame so the next case starts after a finished
        // wave.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveBossTest, SuperChickScriptBringsTheBossAfterTheAstronautAndEndsThePlanetWithIt)
{
    int asked = 0;
    // Always answers yes and counts each question; the test later expects exactly two.
    WaveBossSuperChick::holdsSatellite = [&](const PlayerObject&) { return ++asked > 0; };
    startWave(SUPERCHICK_WAVE);
    WaveBossSuperChick* wave = superChick(gc);
    ASSERT_NE(wave, nullptr);
    // The astronaut, where this build has one, leaves when it is shot.
    int frames = 0;
    // Hits every enemy on every eighth frame until the script reaches its fade, with a cap of 64 *
    // 60 frames.
    ASSERT_TRUE(runUntil(
        [&] {
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(HIT);
            return wave->state >= WaveBossSuperChick::STATE_FADE;
        },
        64 * 60));
    EXPECT_EQ(gc->music, 0) << "the music fades when the astronaut is gone";

    // Each state is stamped with the time first seen, counted in FRAME steps from the moment the
    // fade was seen, which is time zero.
    std::map<int, double> enteredAt;
    double now = 0.0;
    int last = wave->state;
    enteredAt[last] = 0.0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (wave->state != last) {
                last = wave->state;
                enteredAt[last] = now;
                EXPECT_EQ(gc->wave, SUPERCHICK_WAVE) << "the wave runs on with no enemy before the fight";
            }
            // Time advances after the check, so a state first seen in the k-th call of this loop
            // is stamped k - 1 frames after the fade.
            now += FRAME;
            return last == WaveBossSuperChick::STATE_FIGHT;
        },
        64 * 40));
    // Offsets in seconds from the fade: boast at 3, cry at 8.5, boss at 11.5 and fight at 24, so
    // 12.5 seconds pass between the boss phase and the fight.
    const double expected[][2] = {{WaveBossSuperChick::STATE_BOAST, 3.0},
                                  {WaveBossSuperChick::STATE_CRY, 8.5},
                                  {WaveBossSuperChick::STATE_BOSS, 11.5},
                                  {WaveBossSuperChick::STATE_FIGHT, 24.0}};
    for (const auto& [state, seconds] : expected)
        EXPECT_NEAR(enteredAt[static_cast<int>(state)] - enteredAt[WaveBossSuperChick::STATE_FADE], seconds, SLACK)
            << "state " << state;
    // One more frame before the client's wave is checked for the fight state the server reached.
    frame();
    EXPECT_EQ(superChick(seen)->state, WaveBossSuperChick::STATE_FIGHT) << "the client follows the script";
    EXPECT_EQ(asked, 2) << "the satellite reminder looks at the solo ship once on each machine, with hints on";
    EXPECT_EQ(gc->zoom, WaveBossSuperChick::CRY_ZOOM);
    EXPECT_EQ(seen->zoom, WaveBossSuperChick::CRY_ZOOM);
    EXPECT_EQ(gc->music, Wave::MUSIC_BOSS_FIGHT) << "the fight music starts as the fight does";
    EXPECT_EQ(seen->music, Wave::MUSIC_BOSS_FIGHT);
    // Asserted so the kill loop below only runs with exactly one boss on the server.
    ASSERT_EQ(countOf(*server, STAND_IN), 1) << "one boss";
    EXPECT_EQ(countOf(*client, STAND_IN), 1);

    // A joining client's copy of the wave carries the script's phase.
    Packet sent(Packet::PACKET_NETWORK, -1);
    // Written by the copy after it has read sent, so the two streams can be compared byte for
    // byte.
    Packet again(Packet::PACKET_NETWORK, -1);
    WaveBossSuperChick copy;
    // sent is filled by the live wave, rewound and read into copy, and then copy writes into
    // again; no error and zero bytes remaining mean the reader took exactly what the writer put.
    onServer([&] {
        wave->netCopy(&sent);
        sent.rewindToRead();
        copy.netCopy(&sent);
        copy.netCopy(&again);
    });
    EXPECT_FALSE(sent.hasError());
    EXPECT_EQ(sent.remaining(), 0);
    EXPECT_EQ(copy.state, WaveBossSuperChick::STATE_FIGHT);
    // The copied wave still carries the egg cannon music, although both controllers now play the
    // boss fight music.
    EXPECT_EQ(copy.music, WaveBossSuperChick::MUSIC_EGG_CANNON);
    ASSERT_EQ(again.getLength(), sent.getLength());
    EXPECT_EQ(std::vector<uint8_t>(again.getData(), again.getData() + again.getLength()),
              std::vector<uint8_t>(sent.getData(), sent.getData() + sent.getLength()))
        << "the copy writes the same bytes";

    // The boss's death ends the wave, and the planet with it.
    frames = 0;
    // The boss falls after six hits; the loop stops once the controller leaves STATE_WAVE.
    ASSERT_TRUE(runUntil(
        [&] {
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(HIT);
            return gc->state != GameController::STATE_WAVE;
        },
        64 * 30));
    EXPECT_EQ(gc->state, GameController::STATE_WAVE_DONE);
    EXPECT_EQ(gc->wave, SUPERCHICK_WAVE + 1);
    EXPECT_EQ(countOf(*server, STAND_IN), 0);
    // The controller then passes from the planet's end to the next planet's intro, each step
    // within its own frame cap.
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_PLANET_DONE; }, 64 * 5));
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_PLANET_INTRO; }, 64 * 20));
    frame();
    for (GameController* controller : {gc, seen}) {
        EXPECT_EQ(controller->planet, 1) << "the campaign moves on to the second planet";
        EXPECT_EQ(controller->waveInPlanet, 0);
        EXPECT_EQ(controller->state, GameController::STATE_PLANET_INTRO);
    }
}

// The wave's superchick is constructed through its own construct call
// ("_cac48911"), not the enemy base's: made by the server outside a
// replicated call, that is the call that travels, and the boss stands on
// both machines.
TEST_F(WaveBossTest, TheSuperchickIsConstructedThroughItsOwnCall)
{
    // Undoes the fixture's swap so the wave spawns its real boss class, counted by name below.
    WaveBossSuperChick::bossClass = WaveBossSuperChick::BOSS_CLASS;
    startWave(SUPERCHICK_WAVE);
    WaveBossSuperChick* wave = superChick(gc);
    ASSERT_NE(wave, nullptr);
    const auto& registry = RuntimeClassManager::getInstance();
    // Looked up by the raw class id given in the comment above, beside the enemy base's construct
    // call, so the traffic of each can be read at its index.
    const RuntimeClassRecord* own = registry.findById(0xcac48911);
    const RuntimeClassRecord* base = registry.findById(gameclassid::ENEMY_CONSTRUCT);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(base, nullptr);
    // Per-call counts before the boss appears; the differences below count only the calls made by
    // the state change.
    std::vector<NetRole::CallTraffic> before = server->callTraffic;
    onServer([&] {
        // Jumps the script straight to its boss phase and runs the change handler on the server.
        wave->state = WaveBossSuperChick::STATE_BOSS;
        wave->local_onStateChange();
    });
    // Two frames before the client's objects are counted.
    frame();
    frame();
    EXPECT_EQ(countOf(*server, "BossSuperchickA"), 1);
    EXPECT_EQ(countOf(*client, "BossSuperchickA"), 1);
    const std::vector<NetRole::CallTraffic>& after = server->callTraffic;
    // Exactly one call through the wave's own construct call and none through the enemy base's.
    EXPECT_EQ(after[size_t(own->index)].calls - before[size_t(own->index)].calls, 1);
    EXPECT_EQ(after[size_t(base->index)].calls - before[size_t(base->index)].calls, 0);
}

// Two bosses with a fence between them.
TEST_F(WaveBossTest, InfiniChickWaveSendsTwoBossesAndTheirFence)
{
    startWave(INFINICHICK_WAVE);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(countOf(*role, WaveBossInfiniChick::BOSS_CLASS), 2);
        EXPECT_EQ(countOf(*role, WaveBossInfiniChick::FENCE_CLASS), 1);
    }
}
