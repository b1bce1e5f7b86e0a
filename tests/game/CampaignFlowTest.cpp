/*
 * Drives GameController's campaign states on a server and a client role in lockstep, with waves
 * replaced by InstantWave so that each wave completes as soon as it runs. A test starts a wave
 * with startWave, then untilNextState steps server frames of 1/64 s, delivering each frame to the
 * client and checking that the client keeps up. expectSequence asserts which states follow and how
 * long each took. Further tests cover the wave name table, a wave missing from the build, medal
 * rules on standalone controllers, and catch-up power-ups captured by swapping the static
 * makeCatchUpPowerup hook.
 */
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/RoleFixture.h"
#include "text/Language.h"
#include "waves/Wave.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each server frame in untilNextState advances the clock by exactly this step.
constexpr double DT = 1.0 / 64.0;
// A delay travels as a 16-bit float and ends in the first frame past it.
constexpr double SLACK = DT + 0.001;

// A wave with no enemies: it is complete as soon as it runs.
class InstantWave : public Wave {
public:
    void local_createWave() override { ++created; }
    int created = 0;
};

// The controller with the test wave in place of the campaign's classes.
class FlowController : public GameController {
public:
    // Builds what the campaign class would: a registered wave, flagged as a boss when waveInPlanet
    // is 9, with the variant the table gives for this wave index.
    Wave* createWaveObject() override
    {
        if (bCampaignClasses)
            return GameController::createWaveObject();
        auto* next = new InstantWave;
        next->bBoss = waveInPlanet == 9;
        // The wave is registered on the role in use. SetUp aligns both roles' nextObjectUID at 10,
        // so the server's and the client's waves get the same objectUID.
        theRole()->registerObject(next, 0);
        next->rpc_local_setVariant(waveVariant(wave));
        return next;
    }
    // Only the missing-wave test sets this, so that the real class lookup is used.
    bool bCampaignClasses = false;
};

// One expected transition: the state entered and the seconds it should take to get there.
struct Step {
    int state;
    double after;
};

// A server and a client, each with a root and the test controller; the client
// is silent, so that the flow's sounds need no resources.
class CampaignFlowTest : public RoleFixture {
protected:
    void SetUp() override
    {
        RoleFixture::SetUp();
        qel->pLanguage->setCurrentLanguage(0);
        client->bSilent = true;
        // Both roles get the same objects under the same numbers 1, 2 and 3, so that data sent by
        // the server finds its match on the client.
        for (auto [role, gc] : {std::pair{server.get(), &onServer}, std::pair{client.get(), &onClient}}) {
            use(*role);
            auto* root = make<MyRootObject>(role, 1);
            *gc = make<FlowController>(role, 2);
            (*gc)->zoom = 1.0f;
            root->gameController = *gc;
            root->playerInfoList = make<QelBase>(role, 3);
            root->addChild(*gc);
            root->addChild(root->playerInfoList);
        }
        // Packets from setup are dropped, and objects made from here on start at UID 10 on both
        // roles.
        server->outgoingPacket.clear();
        server->nextObjectUID = client->nextObjectUID = 10;
        use(*server);
    }

    // The waves live outside the tree; they leave their roles before the roles end.
    void TearDown() override
    {
        for (auto [role, gc] : {std::pair{server.get(), onServer}, std::pair{client.get(), onClient}}) {
            Wave* wave = gc ? gc->currentWave.get() : nullptr;
            if (!wave)
                continue;
            // The pointer is cleared before the delete so that the controller no longer refers to
            // the wave.
            gc->currentWave = nullptr;
            role->unregisterObject(wave);
            delete wave;
        }
        RoleFixture::TearDown();
    }

    // Server frames until the state changes (or the time runs out), each one
    // delivered to the client; the seconds it took. A wave that is complete at
    // once passes state 7 within the frame that starts it.
    double untilNextState(double limit = 30.0)
    {
        int from = onServer->state;
        double spent = 0.0;
        while (onServer->state == from && spent < limit) {
            use(*server);
            onServer->tickContents(time, DT);
            // time is a member, so the clock keeps running across calls and later states see one
            // continuous timeline.
            time += DT;
            spent += DT;
            // Each frame is delivered before the check, so the client must reach every state in
            // the same frame as the server.
            deliver(*server, *client);
            EXPECT_EQ(onClient->state, onServer->state) << "the client follows the server";
        }
        // The server is left as the current role for the caller.
        use(*server);
        return spent;
    }

    // A step {6, 3.0} means the next state entered is 6, about 3 s after the previous one; SLACK
    // allows for the 16-bit delay and the frame in which it ends.
    void expectSequence(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            double spent = untilNextState();
            ASSERT_EQ(onServer->state, step.state);
            EXPECT_NEAR(spent, step.after, SLACK) << "entering state " << step.state;
        }
    }

    // The flow at the start of the wave of that index.
    void startWave(int waveIndex)
    {
        use(*server);
        // The wave index is set before the state change, and one delivery then carries both to the
        // client, which is why the client also holds a wave afterwards.
        onServer->rpc_local_setWave(waveIndex);
        onServer->gotoState(GameController::STATE_WAVE_START, 0.0);
        deliver(*server, *client);
        use(*server);
    }

    FlowController* onServer = nullptr;
    FlowController* onClient = nullptr;
    double time = 0.0;
};

}

TEST_F(CampaignFlowTest, AnOrdinaryWaveRunsFromItsStartToTheNextOne)
{
    startWave(3);
    ASSERT_EQ(onServer->state, GameController::STATE_WAVE_START);
    ASSERT_NE(onServer->currentWave, nullptr);
    ASSERT_NE(onClient->currentWave, nullptr) << "every machine makes the wave";
    EXPECT_EQ(onClient->currentWave->objectUID, onServer->currentWave->objectUID);
    // From the wave start: state 6 after 3 s, 8 after 0.1 s (passing the instant wave's 7), 9
    // after 1.5 s, and 5 one second later with the wave index moved on to 4.
    expectSequence({{6, 3.0}, {8, 0.1}, {9, 1.5}, {5, 1.0}});
    EXPECT_EQ(onServer->wave, 4);
    EXPECT_EQ(onClient->wave, 4);
    EXPECT_EQ(onServer->gameStats.wavesFlown.get(), 1) << "one wave flown";
    EXPECT_EQ(onServer->waveStats.wavesFlown.get(), 0) << "the wave's record starts anew";
    // Progress is the wave index over 119, here 4/119.
    EXPECT_FLOAT_EQ(onServer->waveProgress, 4.0f / 119.0f);
}

TEST_F(CampaignFlowTest, TheBossWaveIsAwaitedLongerAndAPlanetEndsInHyperspaceOrNot)
{
    startWave(8);
    // Before the boss wave, state 9 lasts 3 s rather than the 1.5 s of wave 3; the boss wave then
    // ends the planet through states 10, 11 and 12.
    expectSequence({{6, 3.0}, {8, 0.1}, {9, 3.0}, {5, 1.0}});
    EXPECT_TRUE(onServer->currentWave->bBoss);
    // The last step takes 7 s with hyperspace and 5 s without, whichever planetData reports for
    // planet 0.
    double jump = onServer->planetData.enterHyperspace(0) ? 7.0 : 5.0;
    expectSequence({{6, 3.0}, {8, 0.1}, {10, 3.0}, {9, 3.0}, {11, 1.0}, {12, jump}});
    // After state 12, the next planet's intro is pending with 2 s left, and planet 1 starts at its
    // first wave.
    EXPECT_EQ(onServer->stateGoto, GameController::STATE_PLANET_INTRO) << "the next planet's story pages";
    EXPECT_NEAR(onServer->stateLeft, 2.0, SLACK);
    EXPECT_EQ(onServer->planet, 1);
    EXPECT_EQ(onServer->waveInPlanet, 0);
    EXPECT_FLOAT_EQ(onServer->planetProgress, 1.0f / 11.0f);
}

TEST_F(CampaignFlowTest, GameOverEndsTheSessionAndAResumedGameStartsAtItsChapter)
{
    // Game over runs through 14 after 3 s, 17 after 10 s and 18 after 2 s, by which time both
    // roles have quit with QUIT_GAMEOVER.
    onServer->gotoState(GameController::STATE_GAME_OVER, 0.0);
    deliver(*server, *client);
    expectSequence({{14, 3.0}, {17, 10.0}, {18, 2.0}});
    EXPECT_EQ(server->quitReason, NetRole::QUIT_GAMEOVER);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_GAMEOVER);

    use(*server);
    onServer->gotoState(GameController::STATE_START, 0.0);
    // A resumed game enters 4 after 3 s, then 5 after 4 s.
    onServer->resumeFromSave();
    deliver(*server, *client);
    EXPECT_TRUE(onServer->bResumed);
    expectSequence({{4, 3.0}, {5, 4.0}});
}

TEST_F(CampaignFlowTest, TheCampaignTableNamesEveryWaveAndRefusesOthers)
{
    const struct {
        int index;
        const char* name;
        int variant;
    } cases[] = {{0, "WaveClassicFlag", 0},     {9, "WaveBossSuperChick", 0}, {31, "WaveFeatherBelt", 1},
                 {32, "WaveFeatherAmbush", 2},  {77, "WaveSupernova", 7},     {118, "WaveSafeBox", 2},
                 {119, "WaveBossEggCannon", 0}, {120, nullptr, 0},            {-1, nullptr, 0}};
    for (const auto& c : cases) {
        EXPECT_STREQ(GameController::waveClassName(c.index), c.name) << c.index;
        EXPECT_EQ(GameController::waveVariant(c.index), c.variant) << c.index;
    }
    use(*server);
    // A plain controller, not FlowController, so createWaveObject goes through the table. Wave 120
    // has no entry, so the engine exits with code 255 and "Unknown wave".
    GameController plain;
    plain.wave = 120;
    EXPECT_EXIT(plain.createWaveObject(), ::testing::ExitedWithCode(255), "Unknown wave");
}

TEST_F(CampaignFlowTest, AWaveThatThisVersionLacksEndsTheCampaignWithoutACrash)
{
    // The first campaign wave whose class this build lacks.
    int missing = -1;
    // Finds the first table name that the runtime class registry does not know.
    for (int wave = 0; wave < 120 && missing < 0; ++wave)
        if (!RuntimeClassManager::getInstance().findByCodeName(GameController::waveClassName(wave)))
            missing = wave;
    if (missing < 0)
        GTEST_SKIP() << "this build has every wave of the campaign";
    // Both roles use the real lookup, so neither creates a wave.
    onServer->bCampaignClasses = onClient->bCampaignClasses = true;
    startWave(missing);
    EXPECT_EQ(onServer->currentWave, nullptr);
    std::string line = "Wave " + std::to_string(missing + 1) + " (" + GameController::waveClassName(missing) +
                       ") is not in this version yet";
    EXPECT_NE(logText().find(line), std::string::npos);
    // With no wave, the flow goes to 17 after 8 s, then to 18, and the session quits just as on
    // game over.
    expectSequence({{17, 8.0}, {18, 2.0}});
    EXPECT_EQ(server->quitReason, NetRole::QUIT_GAMEOVER);
}

TEST_F(CampaignFlowTest, MedalsFollowTheRecordsOfTheWaveThePlanetAndTheGame)
{
    struct Case {
        const char* what;
        std::function<void(GameController&)> set;
        int medal;
        bool bPlanetEnd, bGameEnd, bEarned;
    };
    // Each helper returns a setter that fills one group of statistics on a fresh controller.
    auto coins = [](int offered, int taken) {
        return [=](GameController& gc) {
            gc.waveStats.coinsSpawned.set(offered);
            gc.waveStats.coinsCollected.set(taken);
        };
    };
    auto shots = [](int fired, int hit) {
        return [=](GameController& gc) {
            gc.waveStats.shotsFired.set(fired);
            gc.waveStats.shotsImpacted.set(hit);
        };
    };
    auto nothing = [](GameController&) {};
    auto powerups = [](int offered) { return [=](GameController& gc) { gc.planetStats.powerupsSpawned.set(offered); }; };
    auto wholeGame = [](int difficulty) {
        return [=](GameController& gc) {
            gc.gameStats.wavesFlown.set(119);
            gc.difficulty = difficulty;
        };
    };
    // The cases sit on the thresholds. Medal 1 is earned with 9 of 10 coins but not with 9 of 9,
    // medal 2 at 90 of 100 shots but not at 89, medal 9 needs 119 waves flown and fails at 118,
    // and medal 5 counts only at a planet end.
    const Case cases[] = {
        {"10 coins, 9 taken", coins(10, 9), 1, false, false, true},
        {"9 coins, 9 taken", coins(9, 9), 1, false, false, false},
        {"90 of 100 shots", shots(100, 90), 2, false, false, true},
        {"89 of 100 shots", shots(100, 89), 2, false, false, false},
        {"a multi-kill of 30", [](GameController& gc) { gc.waveStats.largestMultikill.set(30); }, 0, false, false, true},
        {"power-ups left alone", powerups(3), 8, true, false, true},
        {"no power-ups at all", powerups(0), 8, true, false, false},
        {"no deaths, planet not over", nothing, 5, false, false, false},
        {"no deaths on the planet", nothing, 5, true, false, true},
        {"no missiles in the game", wholeGame(2), 9, true, true, true},
        {"won on Superstar", wholeGame(2), 14, true, true, true},
        {"not won on Rookie", wholeGame(2), 12, true, true, false},
        {"a short game", [](GameController& gc) { gc.gameStats.wavesFlown.set(118); }, 9, true, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh controller, so one case's statistics cannot leak into the next.
        GameController gc;
        c.set(gc);
        EXPECT_EQ(gc.isMedalEarned(c.medal, c.bPlanetEnd, c.bGameEnd), c.bEarned) << c.what;
    }
}

TEST_F(CampaignFlowTest, APlayerBehindThePlanetsPowerLevelGetsFallingPowerupsAlikeOnEveryMachine)
{
    auto player = twins<PlayerInfo>();
    // Client UIDs catch up with the server's so that later objects still pair across the roles.
    client->nextObjectUID = server->nextObjectUID;
    use(*server);
    static_cast<MyRootObject*>(server->root)->playerInfoList->addChild(player.first);
    static_cast<MyRootObject*>(client->root)->playerInfoList->addChild(player.second);
    player.first->rpc_local_construct(77, 0, "Pilot");
    deliver(*server, *client);

    struct Made {
        NetRole* role;
        Vector3 at;
        PlayerInfo* player;
    };
    std::vector<Made> made;
    // The static hook is swapped for a recorder that notes the role in use, the position and the
    // player. It returns nullptr, so no power-up objects are made, and the original is put back
    // afterwards.
    auto programPowerups = GameController::makeCatchUpPowerup;
    GameController::makeCatchUpPowerup = [&](Vector3 at, PlayerInfo* record) {
        made.push_back({theRole(), at, record});
        return nullptr;
    };
    // Two wave starts on the same planet. Per the count below, the first asks for 2 power-ups and
    // the second for 5 more.
    startWave(40);
    startWave(49);
    GameController::makeCatchUpPowerup = programPowerups;

    std::vector<Made> mine, theirs;
    for (const Made& m : made)
        (m.role == server.get() ? mine : theirs).push_back(m);
    ASSERT_EQ(mine.size(), 7u) << "planet 4 asks for power 2, and 5 before its boss";
    ASSERT_EQ(theirs.size(), mine.size());
    FloatRect field = onServer->getPlayfieldRect();
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].player, player.first);
        EXPECT_EQ(theirs[i].player, player.second);
        EXPECT_EQ(mine[i].at.x, theirs[i].at.x) << "the shared generator places them";
        // x lies between 0.8 of each side of the playfield, and y sits 50 units past its y0 edge.
        EXPECT_GE(mine[i].at.x, 0.8f * field.x0);
        EXPECT_LE(mine[i].at.x, 0.8f * field.x1);
        EXPECT_EQ(mine[i].at.y, field.y0 + 50.0f);
    }
}
