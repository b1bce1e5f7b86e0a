/*
 * Drives the whole program the way a player does, on the generated data archive, with no window or
 * real clock. SetUp links the archive into the fixture's temp folder, loads the catalogue one
 * frame at a time and marks each first screen done until the main menu is on top, so every test
 * starts there. A frame polls input, moves the timer on by exactly FRAME and ticks the context
 * stack, so key taps and button clicks take effect on the next tick. Tests then reach through the
 * running ContextNetManager into its server and client roles and compare the two object trees.
 * closeStoryPages must run before play, because a new game opens on story pages.
 */
#include "support/TestPaths.h"
#include "app/Catalogue.h"
#include "app/Loader.h"
#include "effects/ContextChatInput.h"
#include "effects/ContextMissionMenu.h"
#include "effects/OverlayBetaComment.h"
#include "effects/OverlayPause.h"
#include "effects/OverlayStack.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "menus/ContextHighScores.h"
#include "menus/MessageViewer.h"
#include "net/QelNetwork.h"
#include "game/ServerRole.h"
#include "menus/MenuItemRadio.h"
#include "net/ContextNetManager.h"
#include "net/HttpRequest.h"
#include "platform/Folders.h"
#include "support/TinyHttpServer.h"
#include "support/StartupFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A fixed step, so 64 frames are exactly one second of game time; the frames(64) waits below move
// a page past its guard time this way.
constexpr double FRAME = 1.0 / 64.0;

// The program as a player starts it, on the generated data archive: loading,
// the first screens, the main menu, then into a game.
class MissionSessionTest : public StartupFixture {
protected:
    // AClientDrivesOnlyItsOwnPlayer static_casts global to GameGlobal, which relies on this
    // override.
    Global* makeGlobal() override { return new GameGlobal; }

    void SetUp() override
    {
        std::string archive = std::string(krtRuntimeDir()) + "/KRT.dat";
        // A missing archive skips the whole suite rather than failing it, since every test needs
        // real data.
        if (!std::filesystem::exists(archive))
            GTEST_SKIP() << "no generated data archive at " << archive;
        std::filesystem::create_symlink(archive, temp.file("KRT.dat"));
        // Set before startGlobal so it is already in force when the global starts.
        bLooseFiles = false;
        startGlobal();
        // Created before the preloader runs, so profileManager.current() has a profile to return
        // in every test.
        global->profileManager.createProfile("Pilot");
        global->initPreLoader();
        // The 400-frame bound turns a stuck loader into a failed ASSERT below instead of a hung
        // test.
        for (int i = 0; i < 400 && Loader::loadStep < CATALOGUE_STEPS; ++i)
            frame();
        ASSERT_EQ(Loader::loadStep, CATALOGUE_STEPS);
        // Each pass marks whatever screen is on top as done and ticks once, at most 20 times,
        // stopping as soon as the main menu is on top.
        for (int i = 0; i < 20 && !dynamic_cast<GameMainMenu*>(stack().getTop()); ++i) {
            if (Context* top = stack().getTop())
                top->bDone = true;
            frame();
        }
        menu = dynamic_cast<GameMainMenu*>(stack().getTop());
        ASSERT_NE(menu, nullptr) << "the main menu is the top once the first screens are gone";
    }

    ContextManager& stack() { return *global->contextManager; }

    void frame()
    {
        // Input is polled first, so a key state set just before this call is seen in this tick.
        qel->pQelInput->poll();
        // previousTime takes the old lastTime before lastTime moves, so their gap is always one
        // FRAME; after 64 calls lastTime has moved by exactly 1.0.
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += FRAME;
        ++qel->frameCount;
        // Ticks the stack at the new time, with FRAME as the step.
        stack().tick(qel->getTime(), FRAME);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // A key held for one frame, then let go.
    void tap(int key)
    {
        // Each tap uses two frames: one with the key down and one with it up, so code that acts on
        // press and code that acts on release both see it.
        qel->pQelInput->setKeyState(key, true);
        frame();
        qel->pQelInput->setKeyState(key, false);
        frame();
    }
    // A new game opens on the story pages of its first planet; Escape, once
    // the page has stood for its guard time, closes them on every machine.
    void closeStoryPages(MyRootObject* onServer, MyRootObject* onClient)
    {
        ASSERT_NE(dynamic_cast<OverlayStack*>(onServer->contextOverlay), nullptr) << "the first planet's story";
        ASSERT_NE(dynamic_cast<OverlayStack*>(onClient->contextOverlay), nullptr);
        EXPECT_EQ(onServer->gameController->state, GameController::STATE_PLANET_INTRO);
        // One second of frames first, so the Escape lands after the story page's guard time.
        frames(64);
        tap(DIK_ESCAPE);
        frames(3);
        // The server's overlay is checked as well as the client's, since closing has to reach both
        // trees.
        EXPECT_EQ(onServer->contextOverlay, nullptr) << "Escape closes the story pages first";
        EXPECT_EQ(onClient->contextOverlay, nullptr);
    }
    template <class Role> Role* role(const std::unique_ptr<SessionRole>& session)
    {
        // Null when the session is empty or holds the other role's type, so callers can ASSERT on
        // the result.
        auto* typed = dynamic_cast<RoleSession<Role>*>(session.get());
        return typed ? &typed->get() : nullptr;
    }

    // From the main menu's start button through the mission menu's Next into
    // a running one-player session.
    ContextNetManager* startSession()
    {
        // Returns null if the start click does not bring up the mission menu. It may also return a
        // manager that never reached STATE_PLAY within 50 frames, so callers check what they need.
        menu->pStartButton->bClicked = true;
        frame();
        auto* missions = dynamic_cast<ContextMissionMenu*>(stack().getTop());
        if (!missions)
            return nullptr;
        missions->pNextButton->bClicked = true;
        frames(2);
        ContextNetManager* manager = ContextNetManager::running();
        for (int i = 0; manager && i < 50 && manager->state != ContextNetManager::STATE_PLAY; ++i)
            frame();
        // Five more frames after STATE_PLAY let the trees settle before tests read them.
        frames(5);
        return manager;
    }

    GameMainMenu* menu = nullptr;
};

// Null for a null role and for a root of any other class.
MyRootObject* gameRoot(NetRole* role) { return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr; }

}

TEST_F(MissionSessionTest, SaveTheWorldLeadsIntoAPausableGameAndQuitReturnsToTheMenu)
{
    // Starts with no saved mission, so the mission menu opens in MISSION_NEW.
    menu->pStartButton->bClicked = true;
    frame();
    auto* missions = dynamic_cast<ContextMissionMenu*>(stack().getTop());
    ASSERT_NE(missions, nullptr) << "Save the World opens the mission menu";
    EXPECT_EQ(missions->missionMode, ContextMissionMenu::MISSION_NEW) << "no saved mission yet";

    missions->pNextButton->bClicked = true;
    frames(2);
    ContextNetManager* manager = ContextNetManager::running();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameType, NetHost::GAME_LOCAL);
    for (int i = 0; i < 50 && manager->state != ContextNetManager::STATE_PLAY; ++i)
        frame();
    ASSERT_EQ(manager->state, ContextNetManager::STATE_PLAY);
    frames(5);

    auto* server = role<ServerRole>(manager->server);
    auto* client = role<ClientRole>(manager->client);
    ASSERT_TRUE(server && client);
    MyRootObject* onServer = gameRoot(server);
    MyRootObject* onClient = gameRoot(client);
    ASSERT_TRUE(onServer && onClient);
    // The root has id 1 on the server and on the client, which is what the ROOT constant in the
    // forged messages elsewhere relies on.
    EXPECT_EQ(onServer->objectUID, 1);
    EXPECT_EQ(onClient->objectUID, 1);
    ASSERT_NE(onClient->gameController, nullptr);
    ASSERT_NE(onClient->gameController->starfieldContext, nullptr) << "the controller's starfield";
    EXPECT_EQ(onClient->gameController->objectUID, onServer->gameController->objectUID);
    EXPECT_EQ(onClient->gameController->shipLayer->objectUID, onServer->gameController->shipLayer->objectUID);
    ASSERT_EQ(onServer->countPlayers(), 1);
    PlayerInfo* serverPlayer = onServer->findPlayerInfo(client->hostUID);
    PlayerInfo* clientPlayer = onClient->findPlayerInfo(client->hostUID);
    ASSERT_TRUE(serverPlayer && clientPlayer) << "the player's record on both trees";
    EXPECT_EQ(serverPlayer->objectUID, clientPlayer->objectUID);
    // Every object the server knows has a twin of the same class under the same id on the client.
    for (auto& [id, object] : server->objectMap) {
        QelBase* twin = client->findObject(id);
        ASSERT_NE(twin, nullptr) << "object " << id;
        EXPECT_EQ(twin->getClass(), object->getClass()) << "object " << id;
    }
    closeStoryPages(onServer, onClient);

    int fire = global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2];
    qel->pQelInput->setKeyState(fire, true);
    frames(3);
    // The key is held on this machine, and the check is made on the server's record, so the
    // controls have travelled through the session.
    EXPECT_TRUE(serverPlayer->controls[PlayerInfo::CONTROL_FIRE].bHeld) << "the controls reach the server";
    qel->pQelInput->setKeyState(fire, false);
    frames(3);

    tap(DIK_ESCAPE);
    frames(2);
    auto* pauseOnServer = dynamic_cast<OverlayPause*>(onServer->contextOverlay);
    auto* pauseOnClient = dynamic_cast<OverlayPause*>(onClient->contextOverlay);
    ASSERT_NE(pauseOnServer, nullptr) << "Escape opens the pause page";
    ASSERT_NE(pauseOnClient, nullptr);
    EXPECT_EQ(pauseOnServer->objectUID, pauseOnClient->objectUID);
    // totalTime must stay unchanged through ten paused frames.
    double frozen = onClient->gameController->totalTime;
    frames(10);
    EXPECT_EQ(onClient->gameController->totalTime, frozen) << "the game stands still under the page";
    // The Escape that opened the page is still fresh, so the page's guard time keeps it from
    // closing again.
    EXPECT_NE(onClient->contextOverlay, nullptr) << "the key that opened it does not close it";

    // After one second the page passes its guard time, so the Resume click counts.
    frames(64);
    pauseOnClient->pResumeButton->bClicked = true;
    frames(3);
    EXPECT_EQ(onServer->contextOverlay, nullptr) << "Resume closes the page on every machine";
    EXPECT_EQ(onClient->contextOverlay, nullptr);
    frames(2);
    EXPECT_GT(onClient->gameController->totalTime, frozen) << "the game runs on";

    tap(DIK_PAUSE);
    frames(2);
    pauseOnClient = dynamic_cast<OverlayPause*>(onClient->contextOverlay);
    ASSERT_NE(pauseOnClient, nullptr) << "the Pause key opens the page too";
    pauseOnClient->pQuitButton->bClicked = true;
    frames(2);
    // This Quit comes two frames after the page opened, still inside the guard time, so it is
    // ignored.
    EXPECT_NE(ContextNetManager::running(), nullptr) << "a Quit click inside the guard time is lost";
    frames(64);
    pauseOnClient = dynamic_cast<OverlayPause*>(gameRoot(client)->contextOverlay);
    ASSERT_NE(pauseOnClient, nullptr);
    pauseOnClient->pQuitButton->bClicked = true;
    // Up to 20 frames for the session to end after a Quit that counts.
    for (int i = 0; i < 20 && ContextNetManager::running(); ++i)
        frame();
    EXPECT_EQ(ContextNetManager::running(), nullptr) << "Quit ends the session";
    frames(2);
    EXPECT_EQ(stack().getTop(), menu) << "the main menu is the top screen again";
}

TEST_F(MissionSessionTest, TheMissionMenuKeepsItsRadioRulesAndANewMissionDropsBothSaves)
{
    ProfileData& profile = global->profileManager.current();
    // Both save flags set, with difficulty 2 while its unlock is off, so the menu must offer
    // Continue and pull the difficulty down.
    profile.bSavedGame[ProfileData::SAVEGAME_WAVE] = 1;
    profile.bSavedGame[ProfileData::SAVEGAME_PLANET] = 1;
    profile.difficulty = 2;
    profile.unlockEnabled[GameController::UNLOCKABLEDIFFICULTY2] = 0;
    menu->pStartButton->bClicked = true;
    frame();
    auto* missions = dynamic_cast<ContextMissionMenu*>(stack().getTop());
    ASSERT_NE(missions, nullptr);
    // One more tick lets the new menu apply its rules before its state is read.
    frame();
    EXPECT_EQ(missions->missionMode, ContextMissionMenu::MISSION_CONTINUE) << "a saved mission is offered first";
    EXPECT_FALSE(missions->pContinueRadio->bDisabled);
    for (MenuItemRadio* radio : missions->pDifficultyRadios)
        EXPECT_TRUE(radio->bDisabled) << "the difficulty is the saved mission's";
    // Difficulty 2 is locked, so the menu lowers the profile's difficulty to 1.
    EXPECT_EQ(profile.difficulty, 1) << "Superstar is not unlocked";

    // MISSION_NEW is set by hand. Radio 2 stays disabled until the unlock below, which shows the
    // rule is checked again each frame.
    missions->missionMode = ContextMissionMenu::MISSION_NEW;
    frame();
    EXPECT_FALSE(missions->pDifficultyRadios[0]->bDisabled);
    EXPECT_FALSE(missions->pDifficultyRadios[1]->bDisabled);
    EXPECT_TRUE(missions->pDifficultyRadios[2]->bDisabled);
    profile.unlockEnabled[GameController::UNLOCKABLEDIFFICULTY2] = 1;
    frame();
    EXPECT_FALSE(missions->pDifficultyRadios[2]->bDisabled);

    missions->pNextButton->bClicked = true;
    frame();
    // Starting a new mission clears both saved-game flags before the session begins.
    EXPECT_EQ(profile.bSavedGame[ProfileData::SAVEGAME_WAVE], 0);
    EXPECT_EQ(profile.bSavedGame[ProfileData::SAVEGAME_PLANET], 0);
    EXPECT_NE(ContextNetManager::running(), nullptr);
}

TEST_F(MissionSessionTest, TheChatLineSendsItsTextWhenReturnIsLetGo)
{
    ContextNetManager* manager = startSession();
    ASSERT_NE(manager, nullptr);
    auto* client = role<ClientRole>(manager->client);
    ASSERT_NE(client, nullptr);
    tap(global->settings.chatKey);
    // The chat key opens nothing here, so the test builds a ContextChatInput itself and ticks it
    // as a layer.
    EXPECT_EQ(gameRoot(client)->chatInput, nullptr) << "a one-player game has no chat";

    // The chat sends as the client because THEROLE points at it. It is cleared again before
    // frames() runs, so normal ticking is not affected.
    qel->pQelNetwork->THEROLE = client;
    ContextChatInput chat;
    // Each press sets a key, polls and ticks the chat once. A down and an up press make one
    // keystroke.
    auto press = [&](int key, bool bDown) {
        qel->pQelInput->setKeyState(key, bDown);
        qel->pQelInput->poll();
        chat.tickAsLayer(0.0, FRAME);
    };
    for (int key : {DIK_H, DIK_E, DIK_L, DIK_L, DIK_O}) {
        press(key, true);
        press(key, false);
    }
    EXPECT_STREQ(chat.chatText, "hello");
    press(ContextChatInput::KEY_RETURN, true);
    EXPECT_FALSE(chat.bDone) << "Return acts when it is let go";
    // The text goes out when Return is let go, and it comes back to the client's message viewer
    // through the server.
    press(ContextChatInput::KEY_RETURN, false);
    EXPECT_TRUE(chat.bDone);
    qel->pQelNetwork->THEROLE = nullptr;
    frames(4);
    ASSERT_FALSE(client->messageViewer->lines.empty());
    PlayerInfo* player = gameRoot(client)->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(client->messageViewer->lines.back(), player->name + ": hello")
        << "the server sends the line to every client";
}

TEST_F(MissionSessionTest, AClientDrivesOnlyItsOwnPlayer)
{
    auto* gameGlobal = static_cast<GameGlobal*>(global);
    // A local two-player session, added straight to the stack, gives one server and two client
    // roles in the same process.
    auto* manager = new ContextNetManager(NetHost::GAME_LOCAL_TWO_PLAYERS, false, false, gameGlobal->sessionRoles);
    stack().addContext(manager);
    for (int i = 0; i < 50 && manager->state != ContextNetManager::STATE_PLAY; ++i)
        frame();
    frames(5);
    auto* server = role<ServerRole>(manager->server);
    auto* first = role<ClientRole>(manager->client);
    auto* second = role<ClientRole>(manager->client2);
    ASSERT_TRUE(server && first && second);
    ASSERT_EQ(gameRoot(server)->countPlayers(), 2);
    closeStoryPages(gameRoot(server), gameRoot(first));
    frames(2);
    PlayerInfo* victim = gameRoot(server)->findPlayerInfo(first->hostUID);
    PlayerInfo* victimSeenBySecond = gameRoot(second)->findPlayerInfo(first->hostUID);
    ASSERT_TRUE(victim && victimSeenBySecond);

    // The second client sends input and a chat line on behalf of the first player's record, with
    // fire and missile held and a pause key. The server must drop all of it.
    qel->pQelNetwork->THEROLE = second;
    victimSeenBySecond->rpc_server_setInput(Vector3{}, Vector3{50.0f, 0.0f, 0.0f}, true, true, true,
                                            MyRootObject::KEY_PAUSE, 0, false);
    victimSeenBySecond->rpc_local_sendChatMessage("not mine");
    qel->pQelNetwork->THEROLE = nullptr;
    for (int i = 0; i < 4; ++i) {
        frame();
        // Checked every frame for four frames, so a late arrival would still fail.
        EXPECT_FALSE(victim->controls[PlayerInfo::CONTROL_MISSILE].bHeld) << "another client's input is dropped";
        EXPECT_EQ(gameRoot(server)->contextOverlay, nullptr) << "and asks for no pause";
    }
    // No line in the first client's message viewer may carry the forged text.
    for (const std::string& line : first->messageViewer->lines)
        EXPECT_EQ(line.find("not mine"), std::string::npos) << "nor speaks for the player";
}

TEST_F(MissionSessionTest, F12OpensTheCommentFormWhoseSendUploadsIdScreenshotAndRecording)
{
    // The local web server answers every request with a 200 and "OK", and keeps the last request
    // for the checks below.
    TinyHttpServer web("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
    EXPECT_EQ(qel->pQelNetwork->commentUploadHost, "") << "a first start sends nothing";
    ContextNetManager* manager = startSession();
    ASSERT_NE(manager, nullptr);
    auto* client = role<ClientRole>(manager->client);
    MyRootObject* onServer = gameRoot(role<ServerRole>(manager->server));
    MyRootObject* onClient = gameRoot(client);
    ASSERT_TRUE(client && onServer && onClient);
    closeStoryPages(onServer, onClient);
    const std::string recording = ContextNetManager::getNetRecordingPath();
    // The client records its traffic from here on. The upload later sends this file.
    ASSERT_TRUE(client->startRecording(recording));

    tap(DIK_F12);
    frames(2);
    // While commentUploadHost is empty, F12 opens no form.
    EXPECT_EQ(onClient->contextOverlay, nullptr) << "no form without a comment host";

    qel->pQelNetwork->commentUploadHost = "127.0.0.1:" + std::to_string(web.port());
    tap(DIK_F12);
    frames(2);
    auto* form = dynamic_cast<OverlayBetaComment*>(onClient->contextOverlay);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(dynamic_cast<OverlayBetaComment*>(onServer->contextOverlay), nullptr);
    // Traced on the comment: "" stays "" on backspace, then "h", "hi", still "hi" after the grave
    // accent, "hi " after space, then "hi" and "h" after two backspaces.
    for (int key : {DIK_BACK, DIK_H, DIK_I, DIK_GRAVE, DIK_SPACE, DIK_BACK, DIK_BACK})
        tap(key);
    EXPECT_EQ(form->comment, "h") << "backspace on nothing and the grave accent do nothing";
    ASSERT_NE(form->pTextHolder->firstChild, nullptr) << "the typed text with its cursor";

    // One second first, so the Send click falls after the form's guard time.
    frames(64);
    form->pSendButton->bClicked = true;
    frames(3);
    EXPECT_EQ(onClient->contextOverlay, nullptr) << "Send closes the form";
    EXPECT_EQ(onServer->contextOverlay, nullptr);

    // The exact body: the id, the screenshot just saved and the recording,
    // which the upload ended so that its file is whole.
    std::string request = web.lastRequest();
    // The request must start with this POST line; rfind at position 0 only matches a prefix.
    EXPECT_EQ(request.rfind("POST /krt/betacommentupload.php HTTP/1.1\r\n", 0), 0u);
    std::string base = "W000.KRT.4.00at";
    std::vector<uint8_t> screenshot, traffic;
    // The screenshot and recording are read back from disk, with a 64 MiB cap each, so the body
    // can be compared byte for byte.
    ASSERT_EQ(Folders::readRegularFile(getUserDataFolder(false) + base + ".betacomment.jpg", 1 << 26, screenshot).status,
              Folders::FileCheck::OK);
    ASSERT_EQ(Folders::readRegularFile(recording, 1 << 26, traffic).status, Folders::FileCheck::OK);
    ASSERT_GT(traffic.size(), 0u);
    // Every part opens with a CRLF and "--" before the boundary. The closing boundary adds "--"
    // after it.
    const std::string boundary = std::string("\r\n--") + HttpRequest::BOUNDARY;
    auto filePart = [&](const std::string& name, const std::string& file, const std::vector<uint8_t>& bytes) {
        return boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + file +
               "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + std::string(bytes.begin(), bytes.end());
    };
    // The id is eight lower-case hex digits with leading zeros, so installationId 0x1a2b gives
    // "00001a2b". The screenshot and recording parts follow in that order.
    std::string body = boundary + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n" +
                       formatString("%08x", global->settings.installationId) +
                       filePart("screenshot", base + ".betacomment.jpg", screenshot) +
                       filePart("netTraffic", base + ".net", traffic) + boundary + "--\r\n";
    // Only the tail is compared, so the headers, whose exact content is not checked, can vary.
    ASSERT_GE(request.size(), body.size());
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
}

TEST_F(MissionSessionTest, WinningTheCampaignShowsTheEndingPagesOnEveryMachineBeforeTheSessionEnds)
{
    ContextNetManager* manager = startSession();
    ASSERT_NE(manager, nullptr);
    auto* server = role<ServerRole>(manager->server);
    auto* client = role<ClientRole>(manager->client);
    ASSERT_TRUE(server && client);
    MyRootObject* onServer = gameRoot(server);
    MyRootObject* onClient = gameRoot(client);
    closeStoryPages(onServer, onClient);

    // The state change is made as the server, and THEROLE is cleared again before ticking.
    qel->pQelNetwork->THEROLE = server;
    onServer->gameController->gotoState(GameController::STATE_CAMPAIGN_WON, 0.0);
    qel->pQelNetwork->THEROLE = nullptr;
    // Up to twelve seconds of frames for the ending's pages to reach the client.
    for (int i = 0; i < 64 * 12 && !onClient->contextOverlay; ++i)
        frame();
    auto* onServerPages = dynamic_cast<OverlayStack*>(onServer->contextOverlay);
    auto* onClientPages = dynamic_cast<OverlayStack*>(onClient->contextOverlay);
    ASSERT_TRUE(onServerPages && onClientPages) << "the victory shows the ending's pages";
    EXPECT_EQ(onServerPages->stackType, 13);
    EXPECT_EQ(onClientPages->stackType, 13);
    EXPECT_EQ(onServer->gameController->state, GameController::STATE_ENDING);
    frames(8);
    // Eight frames later the server still has no quitReason and stays in STATE_ENDING, so the
    // session is held open for the pages.
    EXPECT_EQ(server->quitReason, 0) << "the session waits for the pages";
    EXPECT_EQ(onServer->gameController->state, GameController::STATE_ENDING);
}

// A lost one-player game ends in the Hall of Fame, its new entry highlighted;
// leaving the table returns to the main menu.
TEST_F(MissionSessionTest, GameOverInAOnePlayerGameOpensTheHallOfFameWithTheNewEntryHighlighted)
{
    ContextNetManager* manager = startSession();
    ASSERT_NE(manager, nullptr);
    auto* server = role<ServerRole>(manager->server);
    auto* client = role<ClientRole>(manager->client);
    ASSERT_TRUE(server && client);
    MyRootObject* onServer = gameRoot(server);
    MyRootObject* onClient = gameRoot(client);
    ASSERT_TRUE(onServer && onClient);
    closeStoryPages(onServer, onClient);
    GameController* gc = onServer->gameController;
    // Up to twenty seconds for the intro to give way to a wave, so the player can lose during
    // play.
    for (int i = 0; i < 64 * 20 && gc->state != GameController::STATE_WAVE; ++i)
        frame();
    ASSERT_EQ(gc->state, GameController::STATE_WAVE);

    PlayerInfo* player = onServer->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);
    // A score of 9876540 and bOut on the server's record end the one-player game. The table must
    // then hold this score in the slot the profile manager reports.
    player->score.set(9876540);
    player->bOut = true;
    // Up to forty seconds for the game over to put the Hall of Fame on top of the stack.
    for (int i = 0; i < 64 * 40 && !dynamic_cast<ContextHighScores*>(stack().getTop()); ++i)
        frame();
    auto* scores = dynamic_cast<ContextHighScores*>(stack().getTop());
    ASSERT_NE(scores, nullptr) << "the Hall of Fame follows the game over; state " << gc->state;
    // The network manager is already stopped by the time the table shows.
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    int slot = global->profileManager.newHighScoreSlot;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(global->settings.highScores[slot].score, 9876540);
    frames(3);
    EXPECT_EQ(scores->row(slot).colour, scores->highlightColor) << "the new entry is the highlighted one";
    // Of rows 0 to 9, only the new slot has the highlight colour.
    for (int k = 0; k < 10; ++k)
        if (k != slot)
            EXPECT_NE(scores->row(k).colour, scores->highlightColor) << k;
    // Closing the table has to lead back to the main menu within ten frames, with no session left
    // running.
    scores->bDone = true;
    for (int i = 0; i < 10 && stack().getTop() != menu; ++i)
        frame();
    EXPECT_EQ(stack().getTop(), menu) << "leaving the table returns to the main menu";
    EXPECT_EQ(ContextNetManager::running(), nullptr);
}
