/*
 * Plays the first wave of a new mission from start to end in a local one-player session. A
 * scripted pilot holds fire and steers under the lowest chick until the formation is cleared. The
 * client's score must then equal the kill points plus the bonus plates the client showed, and the
 * wave savegame's first bytes are checked. The session is recorded, and the recording and the
 * final score, wave and controller state are handed to a second process started from the same
 * executable. Its ReplayChild test plays the recording back and must reach the same three values.
 */
#include "app/Global.h"
#include "app/ProfileData.h"
#include "effects/BonusLabel.h"
#include "enemies/Chick.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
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
#include "waves/WaveClassicFlag.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using CNM = ContextNetManager;
// One engine frame at 64 frames per second, so frame counters turn into seconds by dividing by 64.
constexpr double FRAME = 1.0 / 64.0;
// Every cell of the formation holds one chick, so the wave must spawn and kill this many.
constexpr int CHICKS = WaveClassicFlag::COLUMNS * WaveClassicFlag::ROWS;
// A sweep from one side to the other, and the longest a wave may take.
constexpr double SWEEP_SECONDS = 1.5;
// 150 seconds of frames (9600) bounds the wave loop, and the child allows twice as many for
// playback.
constexpr int MAX_FRAMES = 64 * 150;
// Horizontal distance within which the ship stops under its target instead of passing it.
constexpr float AIM_SLACK = 8.0f;
constexpr int SPARE_LIVES = 50;

// Wave 1 of a new mission flown by a scripted player in a one-player session
// of the game's own roles, with a fixed seed and frame time.
class WaveClassicFlagTest : public GameSessionFixture {
protected:
    // When the base fixture skipped the test, no profile is made and no seed is set. Otherwise a
    // profile is created before any session, and the C generator is seeded so its draws repeat
    // from run to run.
    void SetUp() override
    {
        GameSessionFixture::SetUp();
        if (IsSkipped())
            return;
        global->profileManager.createProfile("Pilot");
        std::srand(1234);
    }
    // Input is polled before the clock moves, so key states set since the last frame are seen by
    // this tick; the manager is then ticked with the new time and the fixed frame length.
    void managerFrame()
    {
        qel->pQelInput->poll();
        advance(FRAME);
        manager->tickContents(qel->getTime(), FRAME);
    }
    // Returns the role held by a session of that exact kind, or null when the session is absent or
    // of another kind; callers assert on the null.
    template <class Role> Role* role(const std::unique_ptr<SessionRole>& session)
    {
        auto* typed = dynamic_cast<RoleSession<Role>*>(session.get());
        return typed ? &typed->get() : nullptr;
    }
    // A null role and a root of another class both give null.
    MyRootObject* rootOf(NetRole* role) { return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr; }
    // Reads the slot at twice the binding index; for example, binding 3 reads slot 6.
    int key(int binding) { return global->settings.keyBindings[binding * 2]; }

    // Sweeps left and right; while chicks fly, the sweep turns under the
    // lowest one that the server still has.
    void steer(GameController* gc, PlayerInfo* player, int frame)
    {
        // The direction flips every 1.5 s: frames 0 to 95 give 0 (left), frames 96 to 191 give 1
        // (right), and so on.
        bool bLeft = static_cast<int>(frame * FRAME / SWEEP_SECONDS) % 2 == 0;
        auto* ship = static_cast<GameObject*>(player->ship.get());
        // Lowest means the smallest y among chicks that are neither removed nor out of hit points.
        Chick* lowest = nullptr;
        for (BasicLink* node = gc->enemyLayer ? gc->enemyLayer->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* chick = dynamic_cast<Chick*>(node); chick && !chick->bRemoved && chick->hitPoints > 0)
                if (!lowest || chick->position.y < lowest->position.y)
                    lowest = chick;
        // Aiming takes over only once that chick is below the playfield's y0; until then the timed
        // sweep stands.
        if (ship && lowest && lowest->position.y < gc->getPlayfieldRect().y0) {
            float dx = lowest->position.x - ship->position.x;
            bLeft = dx < 0.0f;
            // Within 8 units both keys are released, so the ship holds still under the chick.
            if (std::abs(dx) < AIM_SLACK) {
                qel->pQelInput->setKeyState(key(PlayerInfo::BINDING_LEFT), false);
                qel->pQelInput->setKeyState(key(PlayerInfo::BINDING_RIGHT), false);
                return;
            }
        }
        // Exactly one direction key is down at a time.
        qel->pQelInput->setKeyState(key(PlayerInfo::BINDING_LEFT), bLeft);
        qel->pQelInput->setKeyState(key(PlayerInfo::BINDING_RIGHT), !bLeft);
    }

};

// The points a bonus plate shows, thousands separators left out.
int platePoints(const std::string& valueText)
{
    // Empty text and text starting with '(' count for nothing; any other text has its digits
    // joined, so "1,500" gives 1500.
    if (valueText.empty() || valueText[0] == '(')
        return 0;
    int points = 0;
    for (char c : valueText)
        if (c >= '0' && c <= '9')
            points = points * 10 + (c - '0');
    return points;
}

}

TEST_F(WaveClassicFlagTest, AScriptedPlayerClearsTheFlagAndTheGameIsSavedAndReplayed)
{
    // Both settings are made before the manager is created, because the replay later needs the
    // recording file.
    qel->bDebugLocked = false;
    qel->pUserConfig->setBool("Net", "bRecordSession", true);
    manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, roles);
    // The local game gets up to 50 frames to reach play, and then five more frames before roles
    // and roots are read.
    for (int i = 0; i < 50 && manager->state != CNM::STATE_PLAY; ++i)
        managerFrame();
    ASSERT_EQ(manager->state, CNM::STATE_PLAY);
    for (int i = 0; i < 5; ++i)
        managerFrame();
    // The server's root holds the controller whose state drives the loop; the client's root gives
    // the plates and the final score.
    NetRole* server = role<ServerRole>(manager->server);
    ClientRole* client = role<ClientRole>(manager->client);
    MyRootObject* root = rootOf(server);
    ASSERT_TRUE(root && rootOf(client));
    GameController* gc = root->gameController;
    GameController* seen = rootOf(client)->gameController;
    PlayerInfo* player = root->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);

    // Lives enough for a blind script under the chicks' droppings.
    qel->pQelNetwork->THEROLE = server;
    // THEROLE is the server only for this call and is cleared right after, so the local RPC acts
    // as the server's.
    player->rpc_local_setLives(SPARE_LIVES);
    qel->pQelNetwork->THEROLE = nullptr;
    // Fire stays held for the whole wave.
    qel->pQelInput->setKeyState(key(PlayerInfo::BINDING_FIRE), true);
    int chickPoints = 0;
    int plates = 0;
    std::set<BonusLabel*> platesSeen;
    bool bWaveEnded = false;
    // The loop ends at the progress state or after MAX_FRAMES; steering for each frame is chosen
    // from the state the previous frame left.
    for (int frame = 0; frame < MAX_FRAMES && gc->state != GameController::STATE_PROGRESS; ++frame) {
        steer(gc, player, frame);
        int before = gc->state;
        managerFrame();
        // Once a second, while the client shows a context overlay, Escape is pressed for one frame
        // and then released.
        if (rootOf(client)->contextOverlay && frame % 64 == 63) {
            qel->pQelInput->setKeyState(DIK_ESCAPE, true);
            managerFrame();
            qel->pQelInput->setKeyState(DIK_ESCAPE, false);
        }
        // One chick's points are read once, from the first chick found during the wave, with the
        // server as the acting role; the score check takes every chick to be worth this much.
        if (!chickPoints && gc->state == GameController::STATE_WAVE && gc->enemyLayer)
            for (BasicLink* node = gc->enemyLayer->firstChild; node && !chickPoints; node = node->nextSibling)
                if (auto* chick = dynamic_cast<Chick*>(node)) {
                    qel->pQelNetwork->THEROLE = server;
                    chickPoints = chick->calcPoints();
                    qel->pQelNetwork->THEROLE = nullptr;
                }
        // A plate is new when it was not in the column a frame ago (a later
        // plate may take the place in memory of one that is gone).
        std::set<BonusLabel*> column;
        for (BasicLink* node = seen->bonusLabels ? seen->bonusLabels->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* plate = static_cast<BonusLabel*>(node); column.insert(plate).second && !platesSeen.count(plate))
                plates += platePoints(plate->valueText);
        // Only this frame's plates are kept, so a later plate that reuses an address still counts.
        platesSeen = column;
        // This runs only on the frame that moves from wave to wave done, so the counts are checked
        // once.
        if (before == GameController::STATE_WAVE && gc->state == GameController::STATE_WAVE_DONE) {
            bWaveEnded = true;
            EXPECT_EQ(gc->essentialCount, 0) << "the wave ends only when no enemy counted itself";
            EXPECT_EQ(gc->nonEssentialCount, 0);
            EXPECT_EQ(gc->waveStats.enemiesSpawned.get(), CHICKS);
            EXPECT_EQ(gc->waveStats.enemiesKilled.get(), gc->waveStats.enemiesSpawned.get()) << "every chick died";
        }
        ASSERT_NE(gc->state, GameController::STATE_GAME_OVER) << "the scripted player lost every life";
    }
    qel->pQelInput->setKeyState(key(PlayerInfo::BINDING_FIRE), false);
    ASSERT_TRUE(bWaveEnded) << "the wave ended within " << MAX_FRAMES / 64 << " s";
    EXPECT_GT(chickPoints, 0);
    PlayerInfo* mine = rootOf(client)->findPlayerInfo(client->hostUID);
    // With chicks worth p each and plates summing to b, the client's score must be CHICKS * p + b;
    // a plate whose text starts with '(' adds nothing.
    EXPECT_EQ(mine->score.get(), CHICKS * chickPoints + plates) << "kills and the bonuses the HUD showed";
    EXPECT_EQ(gc->wave, 1);
    // The next wave's title gets up to 200 frames to appear, and 32 frames more pass before the
    // savegame is read.
    for (int i = 0; i < 200 && gc->state != GameController::STATE_WAVE_START; ++i)
        managerFrame();
    EXPECT_EQ(gc->state, GameController::STATE_WAVE_START) << "the next wave's title";
    for (int i = 0; i < 32; ++i)
        managerFrame();

    std::vector<uint8_t> saved;
    // A wave savegame must exist in the current profile, and only its first four bytes are
    // compared.
    ASSERT_TRUE(global->profileManager.current().loadSavegameBytes(ProfileData::SAVEGAME_WAVE, saved));
    const uint8_t position[] = {1, 0, 1, 0};
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 4), std::vector<uint8_t>(position, position + 4))
        << "wave 1, planet 0, wave 1 within it, Rookie";

    // The end values come from the client's view and are taken before the manager is destroyed;
    // after that, the recording file must exist at its path.
    int score = mine->score.get();
    int wave = seen->wave;
    int state = seen->state;
    manager.reset();
    std::string recording = CNM::getNetRecordingPath();
    ASSERT_TRUE(std::filesystem::exists(recording));
    // The recording is copied into the fixture's temp folder, and the child copies it back to the
    // recording path before playback.
    std::string copy = temp.file("wave1.net");
    std::filesystem::copy_file(recording, copy, std::filesystem::copy_options::overwrite_existing);

    // The child re-executes the running binary through /proc/self/exe, filtered to ReplayChild,
    // and passes the recording path and the space-separated score, wave and state in the
    // environment; exit code 127 marks an exec that did not happen.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("KRT_WAVE1_RECORDING", copy.c_str(), 1);
        setenv("KRT_WAVE1_END", (std::to_string(score) + " " + std::to_string(wave) + " " + std::to_string(state)).c_str(), 1);
        execl("/proc/self/exe", "krt_tests", "--gtest_filter=WaveClassicFlagTest.ReplayChild", nullptr);
        _exit(127);
    }
    int status = 0;
    // A nonzero exit from the child means one of its expectations failed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the replay ended elsewhere; see the child's output above";
}

// The fresh process of the test above: game type 4 plays the recording back.
TEST_F(WaveClassicFlagTest, ReplayChild)
{
    // Without both variables the test is skipped, so an ordinary run of the suite passes over it.
    const char* recording = std::getenv("KRT_WAVE1_RECORDING");
    const char* end = std::getenv("KRT_WAVE1_END");
    if (!recording || !end)
        GTEST_SKIP() << "runs as the second process of AScriptedPlayerClearsTheFlagAndTheGameIsSavedAndReplayed";
    int score = 0, wave = 0, state = 0;
    // All three integers must parse, in the order score, wave, state.
    ASSERT_EQ(std::sscanf(end, "%d %d %d", &score, &wave, &state), 3);
    // Makes sure the recording folder exists, then puts the copy where playback reads it.
    std::filesystem::create_directories(std::filesystem::path(CNM::getNetRecordingPath()).parent_path());
    std::filesystem::copy_file(recording, CNM::getNetRecordingPath(), std::filesystem::copy_options::overwrite_existing);
    manager = std::make_unique<CNM>(CNM::GAME_PLAYBACK, false, false, roles);
    ClientRole* client = role<ClientRole>(manager->client);
    ASSERT_NE(client, nullptr);
    int lastScore = -1, lastWave = -1, lastState = -1;
    // Playback runs while the manager stays in play, for at most 19200 frames. The values are
    // refreshed on each frame in which the client root has a controller and one player, so the
    // last such frame is the one compared.
    for (int i = 0; i < MAX_FRAMES * 2 && manager->state == CNM::STATE_PLAY; ++i) {
        managerFrame();
        if (MyRootObject* root = rootOf(client); root && root->gameController && root->countPlayers() == 1) {
            // With one player, the list's first child is that player.
            lastScore = static_cast<PlayerInfo*>(root->playerInfoList->firstChild)->score.get();
            lastWave = root->gameController->wave;
            lastState = root->gameController->state;
        }
    }
    EXPECT_EQ(lastScore, score);
    EXPECT_EQ(lastWave, wave);
    EXPECT_EQ(lastState, state);
}
