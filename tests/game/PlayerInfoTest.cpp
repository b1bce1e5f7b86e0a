/*
 * Tests PlayerInfo, the per-player record of score, lives, food, missiles and extra-life
 * thresholds, on the server and client twins from GameRoles. Most tests change the server's record
 * through rpc_local_ calls, deliver them with toClient, switch back to the server, and expect both
 * records to match, so a rule applied on only one side shows up as a difference. Scoring that
 * depends on kills and time runs through inServerCall, which stands in for a call executing
 * everywhere. The remaining tests cover bonus points, player colours, the network copy, the wave
 * save, the owner's bonus labels, and the cap on the next extra-life score.
 */
#include "app/Global.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/SavePacket.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "support/GameRoles.h"
#include "support/GeneratedArchive.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class PlayerInfoTest : public GameRoles {
protected:
    using Pair = std::pair<PlayerInfo*, PlayerInfo*>;

    // Runs the code on the server as a call that runs everywhere runs it.
    template <class F> void inServerCall(F code)
    {
        use(*server);
        // The flags are lowered right after, so later direct calls on the server do not run as
        // calls that execute everywhere.
        server->bExecutesOnServer = server->bExecutesOnClient = true;
        code();
        server->bExecutesOnServer = server->bExecutesOnClient = false;
    }
    // Keeps the engine timer in step with the time passed to tick in the kill-chain test.
    void setTime(double t) { qel->timer.lastTime = t; }
    void bothControllers(void (*change)(GameController&))
    {
        change(*onServer.controller);
        change(*onClient.controller);
    }
    // Score, lives, food, missiles, next extra-life score and interval.
    static std::vector<int> counters(const PlayerInfo& p)
    {
        return {p.score.get(), p.lives.get(), p.food.get(), p.missiles.get(), p.nextExtraLifeScore.get(),
                p.extraLifeInterval.get()};
    }
};

}

TEST_F(PlayerInfoTest, ConstructionSetsTheExtraLifeStepByDifficulty)
{
    // The extra-life step for difficulties 0, 1 and 2. The first threshold equals the step.
    const int steps[3] = {1000000, 3000000, 10000000};
    for (int d = 0; d < 3; ++d) {
        onServer.controller->difficulty = onClient.controller->difficulty = d;
        Pair player = addPlayer(0x1234, 2);
        for (PlayerInfo* p : {player.first, player.second}) {
            EXPECT_EQ(p->nextExtraLifeScore.get(), steps[d]);
            EXPECT_EQ(p->extraLifeInterval.get(), steps[d]);
            EXPECT_EQ(p->peerId, 0x1234u);
            EXPECT_EQ(p->playerID, 2);
            EXPECT_EQ(p->lives.get(), PlayerInfo::START_LIVES);
        }
    }
    onServer.controller->difficulty = 3;
    auto player = twins<PlayerInfo>();
    // Difficulty 3 is outside the table, so constructing a record must stop the process.
    EXPECT_EXIT(player.first->local_construct(1, 0, "A"), ::testing::ExitedWithCode(255), "GC->difficulty<=2");
}

TEST_F(PlayerInfoTest, ABigGainPaysEveryExtraLifeItPasses)
{
    Pair player = addPlayer(1, 0);
    player.first->score.set(990000);
    player.second->score.set(990000);
    // Going from 990000 to 2100000 passes the 1,000,000 and 2,000,000 thresholds. That gives 2
    // extra lives (5 to 7), two 50000 payouts, a next threshold of 3000000, and a wave score of
    // 1110000 + 100000.
    player.first->rpc_local_addScore(1110000);
    toClient();
    for (auto [p, gc] : {std::pair{player.first, onServer.controller}, std::pair{player.second, onClient.controller}}) {
        EXPECT_EQ(p->score.get(), 2100000 + 2 * 50000);
        EXPECT_EQ(p->lives.get(), 7);
        EXPECT_EQ(p->nextExtraLifeScore.get(), 3000000);
        EXPECT_EQ(gc->waveStats.score.get(), 1110000 + 2 * 50000);
    }
}

TEST_F(PlayerInfoTest, CountersFollowTheirRules)
{
    struct Case {
        const char* name;
        void (*change)(PlayerInfo&);
        std::vector<int> expected; // score, lives, food, missiles, next extra life, interval
        bool bOut;
    };
    // Food going from 49 to 52 becomes one missile and food restarts at 0. Missiles are held
    // between 0 and 99. Losing the last life sets bOut, and once out, a later score or lives
    // change leaves every counter alone.
    const Case cases[] = {
        {"food to a missile", [](PlayerInfo& p) { p.food.set(49); p.rpc_local_setFood(52); },
         {0, 5, 0, 1, 1000000, 1000000}, false},
        {"food below a missile", [](PlayerInfo& p) { p.rpc_local_setFood(49); }, {0, 5, 49, 0, 1000000, 1000000}, false},
        {"missiles capped", [](PlayerInfo& p) { p.rpc_local_setMissiles(150); }, {0, 5, 0, 99, 1000000, 1000000}, false},
        {"missiles floored", [](PlayerInfo& p) { p.rpc_local_setMissiles(-3); }, {0, 5, 0, 0, 1000000, 1000000}, false},
        {"last life lost", [](PlayerInfo& p) { p.rpc_local_setLives(0); }, {0, 0, 0, 0, 1000000, 1000000}, true},
        {"out for good",
         [](PlayerInfo& p) {
             p.rpc_local_setLives(0);
             p.rpc_local_addScore(500);
             p.rpc_local_setLives(3);
         },
         {0, 0, 0, 0, 1000000, 1000000}, true},
        {"thresholds", [](PlayerInfo& p) { p.rpc_local_setScoreThresholds(7, 8); }, {0, 5, 0, 0, 7, 8}, false},
    };
    for (const Case& c : cases) {
        Pair player = addPlayer(1, 0);
        // The client copy gets the same starting food, because each case's lambda only changes the
        // server's record.
        if (std::string(c.name) == "food to a missile")
            player.second->food.set(49);
        c.change(*player.first);
        toClient();
        use(*server);
        for (PlayerInfo* p : {player.first, player.second}) {
            EXPECT_EQ(counters(*p), c.expected) << c.name;
            EXPECT_EQ(p->bOut, c.bOut) << c.name;
        }
    }
}

TEST_F(PlayerInfoTest, BonusesPayTheirPoints)
{
    struct Case {
        int type, value, points;
    };
    // Each row is a bonus type, its value and the points it must pay on planet 2. Several types
    // pay nothing.
    const Case cases[] = {{0, 3, 1500},  {1, 0, 50000}, {2, 0, 0},    {3, 0, 100000}, {4, 6, 7000},
                          {5, 2, 1200},  {6, 5, 500},   {7, 0, 0},    {8, 0, 0},      {9, 4, 200},
                          {10, 0, 3000}, {11, 2, 0},    {12, 1, 0},   {13, 3, 0}};
    // Both controllers get planet 2 so each side scores the bonuses under the same planet.
    bothControllers([](GameController& gc) { gc.planet = 2; });
    for (const Case& c : cases) {
        Pair player = addPlayer(1, 0);
        player.first->rpc_local_giveBonus(c.type, c.value);
        toClient();
        use(*server);
        EXPECT_EQ(player.first->score.get(), c.points) << "type " << c.type;
        EXPECT_EQ(player.second->score.get(), c.points) << "type " << c.type;
    }
}

TEST_F(PlayerInfoTest, AnUnknownBonusIsFatalWhereItIsDecidedAndIgnoredWhereItArrives)
{
    Pair player = addPlayer(1, 0);
    // On the server an unknown type stops the process. On the client, types 14 and -1 are ignored
    // and the score stays 0.
    EXPECT_EXIT(player.first->local_giveBonus(14, 0), ::testing::ExitedWithCode(255), "Unknown bonus");
    use(*client);
    player.second->local_giveBonus(14, 0);
    player.second->local_giveBonus(-1, 0);
    EXPECT_EQ(player.second->score.get(), 0);
}

TEST_F(PlayerInfoTest, KillChainsOfMoreThanThreePayAMultiKillOnceIdle)
{
    struct Case {
        int kills;
        bool bMissileUsed;
        int points, largest;
    };
    const Case cases[] = {{4, false, 400, 4}, {3, false, 0, 3}, {6, true, 0, 0}};
    for (const Case& c : cases) {
        // enemiesKilled starts at 1, so no kill here is the wave's first, which keeps early-bird
        // points out of the totals.
        bothControllers([](GameController& gc) {
            gc.waveStats.reset();
            gc.waveStats.enemiesKilled.set(1);
        });
        onServer.controller->waveStats.missilesUsed.set(c.bMissileUsed ? 1 : 0);
        Pair player = addPlayer(1, 0);
        // Kills come 0.5 s apart, for example at 100, 100.5, 101 and 101.5 for four kills.
        for (int i = 0; i < c.kills; ++i) {
            setTime(100.0 + 0.5 * i);
            inServerCall([&] { player.first->onEnemyKilled(); });
        }
        double last = 100.0 + 0.5 * (c.kills - 1);
        setTime(last + 1.0);
        player.first->tick(last + 1.0, 0.0);
        EXPECT_EQ(player.first->killChain, c.kills) << "a chain idle for exactly 1 s goes on";
        // 1.1 s after the last kill the chain ends. Four kills pay 400 and record 4. Three kills
        // pay nothing but still record 3. Six kills with a missile used pay and record nothing.
        setTime(last + 1.1);
        player.first->tick(last + 1.1, 0.0);
        toClient();
        use(*server);
        EXPECT_EQ(player.first->killChain, 0);
        EXPECT_EQ(player.first->score.get(), c.points) << c.kills << " kills";
        EXPECT_EQ(player.second->score.get(), c.points) << c.kills << " kills";
        EXPECT_EQ(onServer.controller->waveStats.largestMultikill.get(), c.largest) << c.kills << " kills";
    }
}

TEST_F(PlayerInfoTest, TheWavesFirstKillWithinFiveSecondsIsAnEarlyBird)
{
    struct Case {
        int killsBefore;
        double waveTime;
        int points;
    };
    // The first kill of a wave pays 3000 only before 5 s of flight. At exactly 5.0 s, or after an
    // earlier kill, it pays nothing.
    const Case cases[] = {{0, 4.9, 3000}, {0, 5.0, 0}, {1, 1.0, 0}};
    bothControllers([](GameController& gc) { gc.planet = 2; });
    for (const Case& c : cases) {
        onServer.controller->waveStats.enemiesKilled.set(c.killsBefore);
        onServer.controller->waveStats.flightTime = c.waveTime;
        Pair player = addPlayer(1, 0);
        inServerCall([&] { player.first->onEnemyKilled(); });
        use(*client);
        // The client runs the same kill as a call executing everywhere, yet its score may only
        // change through the server's delivered call.
        client->bExecutesOnServer = client->bExecutesOnClient = true;
        player.second->onEnemyKilled();
        client->bExecutesOnServer = client->bExecutesOnClient = false;
        toClient();
        use(*server);
        EXPECT_EQ(player.first->score.get(), c.points) << c.waveTime;
        EXPECT_EQ(player.second->score.get(), c.points) << c.waveTime << ": the client pays nothing itself";
    }
}

TEST_F(PlayerInfoTest, PlayerIdsHaveTheirColours)
{
    // Ids 0 to 3 each have a fixed colour. Id 4 fails the playerID<4 check.
    const UColor colours[4] = {0xFFFF00FF, 0xFF80FF00, 0xFFFF8000, 0xFF0080FF};
    PlayerInfo p;
    for (int id = 0; id < 4; ++id) {
        p.playerID = id;
        EXPECT_EQ(p.playerID2color(), colours[id]);
    }
    p.playerID = 4;
    EXPECT_EXIT(p.playerID2color(), ::testing::ExitedWithCode(255), "playerID<4");
}

TEST_F(PlayerInfoTest, ACopyCarriesTheRecord)
{
    auto player = twins<PlayerInfo>();
    auto ship = twins<PlayerObject>();
    PlayerInfo& s = *player.first;
    s.peerId = 0xFEFDFCFB;
    s.ship.set(ship.first);
    s.name = "Ace";
    s.playerID = 3;
    s.bOut = true;
    s.score.set(123456);
    s.lives.set(-1);
    s.food.set(17);
    s.missiles.set(9);
    s.nextExtraLifeScore.set(2000000);
    s.extraLifeInterval.set(1000000);
    copyToClient(player.first, player.second);
    PlayerInfo& c = *player.second;
    EXPECT_EQ(c.peerId, 0xFEFDFCFBu);
    // The ship reference must resolve to the client's twin of the ship, not to the server's
    // object.
    EXPECT_EQ(c.ship.get(), ship.second);
    EXPECT_EQ(c.name, "Ace");
    EXPECT_EQ(c.playerID, 3);
    EXPECT_TRUE(c.bOut);
    EXPECT_EQ(counters(c), counters(s));
}

TEST_F(PlayerInfoTest, AWaveSaveNeverGivesBackLivesTheProfileLost)
{
    global = new GameGlobal;
    struct Case {
        int kind;
        int livesSaved, profileLivesOnLoad;
        std::vector<int> loaded; // score, lives, food, missiles, next extra life, interval
    };
    // A kind-0 save restores every counter except lives, which come from the profile's count at
    // load, so 2 rather than the saved 4. A kind-1 save brings back only the 12 missiles, with
    // score, food and thresholds 0 and lives 5.
    const Case cases[] = {
        {0, 4, 4, {5000, 4, 30, 12, 2000000, 1000000}},
        {0, 4, 2, {5000, 2, 30, 12, 2000000, 1000000}},
        {1, 4, 2, {0, 5, 0, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        PlayerInfo saved;
        saved.score.set(5000);
        saved.lives.set(c.livesSaved);
        saved.food.set(30);
        saved.missiles.set(12);
        saved.nextExtraLifeScore.set(2000000);
        saved.extraLifeInterval.set(1000000);
        SavePacket packet(0, -1);
        saved.serializeSavegame(c.kind, &packet);
        if (c.kind == 0) {
            EXPECT_EQ(global->profileManager.current().savedLives, c.livesSaved) << "writing stores the lives";
        }
        global->profileManager.current().savedLives = c.profileLivesOnLoad;
        // The written bytes are copied into a fresh packet of exactly that length, so the read
        // sees only what the write produced.
        SavePacket reading(0, packet.getLength());
        reading.doBytes(const_cast<uint8_t*>(packet.getData()), packet.getLength());
        reading.rewindToRead();
        PlayerInfo loaded;
        loaded.serializeSavegame(c.kind, &reading);
        EXPECT_FALSE(reading.hasError()) << reading.getError();
        EXPECT_EQ(reading.remaining(), 0);
        EXPECT_EQ(counters(loaded), c.loaded) << "kind " << c.kind << ", profile lives " << c.profileLivesOnLoad;
    }
    delete global;
    global = nullptr;
}

TEST_F(PlayerInfoTest, TheOwnersScreenShowsTheBonusWithItsPointsInThousands)
{
    // The test needs the generated data archive and is skipped when it is absent.
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    GeneratedArchive::startGlobal();
    auto player = addPlayer(7, 0);
    QelBase labels;
    onClient.controller->bonusLabels = &labels;
    auto give = [&](int type, int value) {
        use(*server);
        player.first->rpc_local_giveBonus(type, value);
        toClient();
    };
    // Labels only appear on the owner's screen: with hostUID 8 the bonus for peer 7 adds nothing,
    // and with 7 each of the three bonuses adds one label.
    client->hostUID = 8;
    give(PlayerInfo::BONUS_MAXPOWER, 0);
    EXPECT_EQ(labels.countChildren(), 0) << "another player's bonus shows nothing here";
    client->hostUID = 7;
    give(PlayerInfo::BONUS_MAXPOWER, 0);
    give(PlayerInfo::BONUS_KEY, 3);
    give(PlayerInfo::BONUS_CHARITY, 0);
    EXPECT_EQ(labels.countChildren(), 3);
    EXPECT_EQ(PlayerInfo::bonusCaption(PlayerInfo::BONUS_MAXPOWER, 0), "Max power!");
    // Points are shown with thousands separators, so 100000 is shown as "100,000".
    EXPECT_EQ(PlayerInfo::bonusValueText(PlayerInfo::BONUS_MAXPOWER, 0, 100000), "100,000");
    EXPECT_EQ(PlayerInfo::bonusValueText(PlayerInfo::BONUS_KEY, 3, 0), "(\x0c" "3)");
    EXPECT_EQ(PlayerInfo::bonusValueText(PlayerInfo::BONUS_CHARITY, 0, 0), "") << "no points, no right text";
    // The controller's link to the labels is cleared before the labels are deleted, since the
    // labels are a local object that goes away with the test.
    onClient.controller->bonusLabels = nullptr;
    labels.local_deleteChildren();
    delete global;
    global = nullptr;
    use(*server);
}

TEST_F(PlayerInfoTest, TheExtraLifeScoreStopsAtTheTopOfTheRange)
{
    EXPECT_EQ(PlayerInfo::nextExtraLifeAfter(1000000, 1000000), 2000000);
    // The sum would pass INT32_MAX, so the next score is held at INT32_MAX rather than wrapping.
    EXPECT_EQ(PlayerInfo::nextExtraLifeAfter(INT32_MAX - 10, 1000000), INT32_MAX);
    EXPECT_EQ(PlayerInfo::nextExtraLifeAfter(INT32_MAX, 10000000), INT32_MAX);
    Pair player = addPlayer(0x1234, 0);
    use(*server);
    // A step that would run past the top of the range.
    player.first->score.set(INT32_MAX - 3000000);
    player.first->rpc_local_setScoreThresholds(INT32_MAX - 2500000, 2000000000);
    int lives = player.first->lives.get();
    player.first->rpc_local_addScore(1000000);
    EXPECT_EQ(player.first->nextExtraLifeScore.get(), INT32_MAX);
    EXPECT_EQ(player.first->lives.get(), lives + 1) << "one life, not an endless stream";
    player.first->rpc_local_addScore(10);
    EXPECT_EQ(player.first->lives.get(), lives + 1);
    // The queued calls are dropped because this test never delivers them to the client.
    server->outgoingPacket.clear();
}
