/*
 * Tests that finishing a planet's last wave writes both the wave and the planet saved games into
 * the profile, and that a new session resumes from them. It also checks that a damaged wave save
 * falls back to the planet save, that a damaged planet save as well starts a new game, and that a
 * profile manager reading the disk afresh already sees the wave save. The fixture drives a local
 * ContextNetManager game frame by frame at a fixed step and reaches the server's root and
 * controller through RoleSession casts. startSession must run before any helper that touches the
 * server, and quit ends the session so the next startSession reads the saves anew.
 */
#include "app/Global.h"
#include "app/ProfileData.h"
#include "app/ProfileManager.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/SavePacket.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/GameSessionRoles.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "text/Language.h"
#include "support/GeneratedArchive.h"
#include "support/GameSessionFixture.h"
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
using CNM = ContextNetManager;
// Fixed step that each manager frame advances the clock by; frame limits below are counts of these
// steps.
constexpr double FRAME = 1.0 / 64.0;

// One-player sessions of the game's own roles on the generated data, for a
// profile that keeps its saved games in the temporary folder.
class CampaignSaveTest : public GameSessionFixture {
protected:
    void SetUp() override
    {
        GameSessionFixture::SetUp();
        if (IsSkipped())
            return;
        // Saves are written to and read from this profile, which the tests reach as the profile
        // manager's current one.
        global->profileManager.createProfile("Pilot");
    }

    // A new session, running with its player joined.
    void startSession()
    {
        manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, roles);
        // Up to 50 frames to reach play; the 5 further frames let the player join before the count
        // of one is asserted.
        for (int i = 0; i < 50 && manager->state != CNM::STATE_PLAY; ++i)
            managerFrame();
        ASSERT_EQ(manager->state, CNM::STATE_PLAY);
        for (int i = 0; i < 5; ++i)
            managerFrame();
        ASSERT_NE(serverRoot(), nullptr);
        ASSERT_EQ(serverRoot()->countPlayers(), 1);
    }
    void managerFrame()
    {
        advance(FRAME);
        // The clock advances first, so each tick sees the new time.
        manager->tickContents(qel->getTime(), FRAME);
    }
    void runUntilState(int state, int limit = 2000)
    {
        // The default limit of 2000 frames is 31.25 seconds of game time at 1/64 s a frame.
        for (int i = 0; i < limit && controller()->state != state; ++i)
            managerFrame();
        ASSERT_EQ(controller()->state, state);
    }
    NetRole* serverRole()
    {
        // Null when the server session is not a ServerRole session; serverRoot dereferences the
        // result unchecked, so it needs a started session.
        auto* typed = dynamic_cast<RoleSession<ServerRole>*>(manager->server.get());
        return typed ? &typed->get() : nullptr;
    }
    MyRootObject* serverRoot() { return dynamic_cast<MyRootObject*>(serverRole()->root); }
    GameController* controller() { return serverRoot()->gameController; }
    // With no players it looks up host 0 instead of asking the client for its host UID.
    PlayerInfo* player() { return serverRoot()->findPlayerInfo(serverRoot()->countPlayers() ? clientHost() : 0); }
    uint32_t clientHost()
    {
        auto* typed = dynamic_cast<RoleSession<ClientRole>*>(manager->client.get());
        return typed->get().hostUID;
    }
    // Runs the code as the server's own, outside any remote call.
    template <class F> void onServer(F&& code)
    {
        // The previous role is put back afterwards, so later frames run under whatever role was
        // set before.
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = serverRole();
        code();
        qel->pQelNetwork->THEROLE = previous;
    }
    // The story pages of the planet close, and the flow jumps to the end of
    // the wave before the given index.
    void finishWaveBefore(int waveIndex)
    {
        onServer([&] {
            // The story overlay is closed first when it is open.
            if (serverRoot()->contextOverlay)
                serverRoot()->rpc_local_closeContextOverlay();
            // The wave is set one below the index and the flow is sent to the wave's end; for
            // finishWaveBefore(10) the wave is 9, and the saves then record wave 10.
            controller()->rpc_local_setWave(waveIndex - 1);
            controller()->gotoState(GameController::STATE_WAVE_DONE, 0.0);
        });
    }
    std::vector<uint8_t> savedBytes(int kind)
    {
        std::vector<uint8_t> bytes;
        // EXPECT rather than ASSERT: a failed load gives an empty vector and the test goes on with
        // it.
        EXPECT_TRUE(global->profileManager.current().loadSavegameBytes(kind, bytes)) << "kind " << kind;
        return bytes;
    }
    void quit()
    {
        // Destroying the manager ends the session; the profile and its files remain for the next
        // session.
        manager.reset();
    }

};

float floatAt(const std::vector<uint8_t>& bytes, size_t at)
{
    float value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

}

TEST_F(CampaignSaveTest, ThePlanetsLastWaveWritesBothSavesAndANewSessionResumesFromThem)
{
    startSession();
    EXPECT_EQ(controller()->state, GameController::STATE_PLANET_INTRO) << "the story pages come first";
    EXPECT_NE(serverRoot()->contextOverlay, nullptr);
    // Run as the server so the score change is a local call; the wave save must bring this score
    // back.
    onServer([&] { player()->rpc_local_addScore(4321); });
    finishWaveBefore(10);
    runUntilState(GameController::STATE_BETWEEN_PLANETS);
    ProfileData& profile = global->profileManager.current();
    ASSERT_TRUE(profile.bSavedGame[ProfileData::SAVEGAME_WAVE]);
    ASSERT_TRUE(profile.bSavedGame[ProfileData::SAVEGAME_PLANET]);
    for (int medal : {5, 6, 7})
        EXPECT_EQ(profile.medalCounts[medal].get(), 1) << "planet medal " << medal;
    EXPECT_EQ(profile.medalCounts[4].get(), 0) << "no enemies met";
    int score = player()->score.get();

    std::vector<uint8_t> wave = savedBytes(ProfileData::SAVEGAME_WAVE);
    std::vector<uint8_t> planet = savedBytes(ProfileData::SAVEGAME_PLANET);
    // wave 10, planet 1, wave 0 within it, difficulty 0, then the two progress values.
    const uint8_t position[] = {10, 1, 0, 0};
    ASSERT_GT(wave.size(), 16u);
    ASSERT_GT(planet.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(wave.begin(), wave.begin() + 4), std::vector<uint8_t>(position, position + 4));
    // The floats are read straight from the bytes and compared with EXPECT_FLOAT_EQ's small
    // tolerance.
    EXPECT_FLOAT_EQ(floatAt(wave, 4), 10.0f / 119.0f);
    EXPECT_FLOAT_EQ(floatAt(wave, 8), 1.0f / 11.0f);
    EXPECT_EQ(wave[12], 0) << "no cheats";
    EXPECT_EQ(std::vector<uint8_t>(wave.begin(), wave.begin() + 13),
              std::vector<uint8_t>(planet.begin(), planet.begin() + 13))
        << "both kinds start alike";
    // The wave save must exceed the planet save by more than two Statistics records.
    EXPECT_GT(wave.size(), planet.size() + 2 * sizeof(Statistics)) << "the wave save adds the records and counters";
    quit();

    startSession();
    EXPECT_EQ(controller()->wave, 10);
    EXPECT_EQ(controller()->planet, 1);
    EXPECT_TRUE(controller()->bResumed);
    EXPECT_EQ(player()->score.get(), score) << "the wave save brings the score back";
    EXPECT_EQ(serverRoot()->contextOverlay, nullptr) << "a resumed game skips the story pages";
    // The resumed game must reach the chapter state within 400 frames, 6.25 seconds.
    runUntilState(GameController::STATE_CHAPTER, 400);
}

TEST_F(CampaignSaveTest, AWaveSaveThatDoesNotReadIsDiscardedAndThePlanetSaveTakesItsPlace)
{
    startSession();
    finishWaveBefore(10);
    runUntilState(GameController::STATE_BETWEEN_PLANETS);
    quit();
    ProfileData& profile = global->profileManager.current();
    std::vector<uint8_t> good = savedBytes(ProfileData::SAVEGAME_WAVE);
    std::vector<uint8_t> planet = savedBytes(ProfileData::SAVEGAME_PLANET);

    std::vector<uint8_t> badDifficulty = good;
    // Three damaged wave saves: difficulty byte 7, one trailing byte too many, and planet byte
    // changed from 1 to 3.
    badDifficulty[3] = 7;
    std::vector<uint8_t> leftOver = good;
    leftOver.push_back(0);
    std::vector<uint8_t> badPosition = good;
    badPosition[1] = 3;
    for (const auto& damaged : {badDifficulty, leftOver, badPosition}) {
        ASSERT_TRUE(profile.saveSavegameBytes(ProfileData::SAVEGAME_WAVE, damaged.data(), int(damaged.size())));
        // The log length is noted so that only text written by this session is searched.
        size_t logBefore = logText().size();
        startSession();
        std::string log = logText().substr(logBefore);
        EXPECT_NE(log.find("Corrupted saved game. Discarding."), std::string::npos);
        EXPECT_EQ(controller()->wave, 10) << "the planet save was read instead";
        EXPECT_TRUE(controller()->bResumed);
        EXPECT_EQ(controller()->difficulty, 0);
        EXPECT_EQ(serverRoot()->countPlayers(), 1);
        quit();
        // Loading discards the save only in memory; the damaged bytes stay on disk.
        EXPECT_EQ(savedBytes(ProfileData::SAVEGAME_WAVE), damaged) << "the file is left as it was";
    }

    std::vector<uint8_t> badPlanet = planet;
    // The planet save's first byte, the wave, becomes 200; with the wave save still damaged
    // neither save is read.
    badPlanet[0] = 200;
    ASSERT_TRUE(profile.saveSavegameBytes(ProfileData::SAVEGAME_PLANET, badPlanet.data(), int(badPlanet.size())));
    startSession();
    EXPECT_EQ(controller()->wave, 0) << "with neither save the game starts anew";
    EXPECT_FALSE(controller()->bResumed);
    EXPECT_NE(serverRoot()->contextOverlay, nullptr);
}

// The profile on disk points to the wave save as soon as it is written, so
// that a program killed right after the save resumes the game: a profile
// manager that reads the files afresh (as a restarted program does) sees it.
TEST_F(CampaignSaveTest, TheProfileOnDiskPointsToTheSaveAtOnce)
{
    startSession();
    finishWaveBefore(3);
    ProfileData& profile = global->profileManager.current();
    // Polls frame by frame until the flag is set, rather than running the flow on to the end of
    // the planet.
    for (int i = 0; i < 400 && !profile.bSavedGame[ProfileData::SAVEGAME_WAVE]; ++i)
        managerFrame();
    ASSERT_TRUE(profile.bSavedGame[ProfileData::SAVEGAME_WAVE]);
    // A new manager reads the profiles from disk as a restarted program would; the matching
    // profileId shows it chose the same current profile.
    ProfileManager afterACrash;
    ASSERT_EQ(afterACrash.current().profileId, global->profileManager.current().profileId);
    EXPECT_TRUE(afterACrash.current().bSavedGame[ProfileData::SAVEGAME_WAVE]);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(afterACrash.current().loadSavegameBytes(ProfileData::SAVEGAME_WAVE, bytes));
    EXPECT_EQ(bytes, savedBytes(ProfileData::SAVEGAME_WAVE));
    quit();
}
