/*
 * Plays the real game end to end through its own input. It builds a program folder around the
 * generated data archive, runs engine frames, and drives the first-start screens and menus with
 * key taps and with clicks at items' screen points. Once the one-player session plays, it keeps
 * pointers to the server, the client and the game controller. fly then runs frames until the
 * caller's condition holds: it steers the ship at the nearest enemy, turns story pages, damages
 * enemies on the server and tops up lives. It reports the waves and pages seen, or why the run
 * stopped.
 */
#include "support/CampaignRunFixture.h"
#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "effects/ContextMissionMenu.h"
#include "effects/OverlayPause.h"
#include "effects/OverlayStack.h"
#include "enemies/Enemy.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/ContextEnterName.h"
#include "menus/MenuItem.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemRadio.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "engine/Renderable.h"
#include "engine/RuntimeClassRecord.h"
#include "render/Camera.h"
#include "support/GeneratedArchive.h"
#include "support/StoryPageName.h"
#include "support/TestPaths.h"
#include "waves/Wave.h"
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Loading and the first screens take a few seconds of frames at most.
constexpr int START_FRAMES = 64 * 60;
constexpr int MENU_FRAMES = 64 * 5;
// The pause page's Quit takes clicks once the page has stood this long.
constexpr int PAUSE_GUARD_FRAMES = 64 * 2;
// The mouse button index used for clicks, page turns and firing.
constexpr int FIRE_BUTTON = 0;

// The world point of an item as its context's camera puts it on the screen.
Vector3 screenPointOf(MenuItem& item)
{
    // An item's position is relative to its parents. The positions of Renderable ancestors up to,
    // but not including, the Context are added, and the context camera then projects the sum;
    // without a camera the world point is returned as it is.
    Vector3 at = item.position;
    for (QelBase* up = item.getParentObject(); up && !dynamic_cast<Context*>(up); up = up->getParentObject())
        if (auto* holder = dynamic_cast<Renderable*>(up))
            at = at + holder->position;
    Context* context = item.findContext();
    return context && context->pCamera ? context->pCamera->worldToScreen(at.x, at.y, 0.0f) : at;
}

const char* stateName(int state)
{
    // Indexed by the controller's flow state number for failure messages; a number outside the
    // table gives "?".
    static const char* const NAMES[] = {"engine start", "start", "planet intro", "arrival", "chapter", "wave start",
                                        "wave launch", "wave", "wave done", "progress", "planet done",
                                        "between planets", "transition", "game over", "game over text",
                                        "campaign won", "ending", "final transition", "session end"};
    return state >= 0 && state < static_cast<int>(std::size(NAMES)) ? NAMES[state] : "?";
}

}

// Uses the class's code name, or its name when the code name is null.
std::string className(const RuntimeClassRecord& kind) { return kind.codeName ? kind.codeName : kind.name; }

// A positive time marks a page that is watched rather than turned by clicking, and it lengthens
// the stall limit in fly.
double CampaignRunFixture::watchedSeconds(const Context& page)
{
    // The closing titles roll to their end.
    return dynamic_cast<const CutsceneTheEnd*>(&page) ? CutsceneTheEnd::END_TIME : 0.0;
}

void CampaignRunFixture::SetUp()
{
    // Without the generated archive the test is skipped rather than failed.
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    // The program's folder: its data and its static configuration.
    std::filesystem::create_symlink(GeneratedArchive::path(), temp.file("KRT.dat"));
    std::filesystem::copy_file(std::string(krtRuntimeDir()) + "/KRT.cfg.static", temp.file("KRT.cfg.static"));
    ASSERT_FALSE(std::filesystem::exists(temp.userDataFolder())) << "a fresh user folder";
    // The loader step is static and would otherwise carry over from an earlier test, letting the
    // loading wait in passFirstStart end at once.
    Loader::loadStep = 0;
    // TearDown deletes this engine through qel, after the game global.
    new Qel(QelPlatform::forRun(nullptr, true, FRAME));
    global = new GameGlobal;
    global->initPreLoader();
}

void CampaignRunFixture::TearDown()
{
    // The session pointers are cleared first, then the game global is deleted before the engine.
    forgetSession();
    delete global;
    global = nullptr;
    delete qel;
    qel = nullptr;
}

void CampaignRunFixture::frame()
{
    qel->frame(global->contextManager);
    ++frameCount;
}

bool CampaignRunFixture::runUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition is checked before every frame and once more at the end, so true is returned
    // exactly when it holds on return; a maxFrames of 0 only checks.
    for (int i = 0; i < maxFrames && !condition(); ++i)
        frame();
    return condition();
}

Context* CampaignRunFixture::top() const { return global->contextManager->getTop(); }

void CampaignRunFixture::click(MenuItem& item)
{
    // The pointer moves in one frame, the button goes down in the next and up in the third, so
    // each change comes in its own frame.
    Vector3 at = screenPointOf(item);
    QelInput& input = *qel->pQelInput;
    input.pointerPosition = Vector3{at.x, at.y, 0.0f};
    frame();
    input.setMouseButtonState(FIRE_BUTTON, true);
    frame();
    input.setMouseButtonState(FIRE_BUTTON, false);
    frame();
}

void CampaignRunFixture::tapKey(int slot)
{
    qel->pQelInput->setKeyState(slot, true);
    frame();
    qel->pQelInput->setKeyState(slot, false);
    frame();
}

void CampaignRunFixture::typeText(const std::string& text)
{
    for (char c : text) {
        int slot = 1;
        // Slot 0 is skipped; the first slot whose key types the character is tapped.
        while (slot < QelInput::KEY_SLOTS && qel->pQelInput->keyToAscii(slot) != c)
            ++slot;
        // A character that no key types fails and returns from typeText, so the rest of the text
        // is left untyped.
        ASSERT_LT(slot, QelInput::KEY_SLOTS) << "no key types " << c;
        tapKey(slot);
    }
}

void CampaignRunFixture::passFirstStart()
{
    ASSERT_TRUE(runUntil([] { return Loader::loadStep == CATALOGUE_STEPS; }, START_FRAMES)) << "loading ends";
    int waited = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (topAs<ContextEnterName>())
                return true;
            // The first screens (the display test, the splash, the intro)
            // give way to a key.
            qel->pQelInput->setKeyState(DIK_ESCAPE, ++waited % 16 == 0);
            return false;
        },
        START_FRAMES))
        << "a first start asks for the new player's name";
    // Escape may still be down from the wait, so it is released and a frame is run before typing.
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    frame();
    typeText(PILOT_NAME);
    tapKey(DIK_RETURN);
    ASSERT_TRUE(runUntil([&] { return topAs<GameMainMenu>() != nullptr; }, MENU_FRAMES)) << "then the main menu";
    // The typed name becomes the current profile's name.
    ASSERT_STREQ(global->profileManager.current().profileName, PILOT_NAME);
}

void CampaignRunFixture::startMission(bool bContinue)
{
    auto* menu = topAs<GameMainMenu>();
    ASSERT_NE(menu, nullptr) << "the main menu";
    click(*menu->pStartButton);
    ASSERT_TRUE(runUntil([&] { return topAs<ContextMissionMenu>() != nullptr; }, MENU_FRAMES))
        << "\"Save the World\" opens the mission menu";
    auto* missions = topAs<ContextMissionMenu>();
    frame();
    // A first start has no saved mission, so new mode is expected; a continued run needs the saved
    // mission's radio enabled and clicks it.
    if (bContinue) {
        ASSERT_FALSE(missions->pContinueRadio->bDisabled) << "the saved mission is offered";
        click(*missions->pContinueRadio);
        ASSERT_EQ(missions->missionMode, ContextMissionMenu::MISSION_CONTINUE);
    } else {
        ASSERT_EQ(missions->missionMode, ContextMissionMenu::MISSION_NEW) << "no saved mission on a first start";
    }
    click(*missions->pNextButton);
    ContextNetManager* manager = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            manager = ContextNetManager::running();
            // Next is done once the running session manager reaches its playing state.
            return manager && manager->state == ContextNetManager::STATE_PLAY;
        },
        MENU_FRAMES))
        << "Next starts a one-player session";
    takeSession(*manager);
    // The player's info is looked up by the client's host id once the server counts one player.
    ASSERT_TRUE(runUntil([&] { return playingSession() && serverRoot()->countPlayers() == 1; }, MENU_FRAMES));
    player = serverRoot()->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);
}

void CampaignRunFixture::takeSession(ContextNetManager& manager)
{
    // Both halves of the session are cast to the role sessions they are taken to be, and gc comes
    // from the server's root, so flow state is read on the server.
    server = &static_cast<RoleSession<ServerRole>*>(manager.server.get())->get();
    client = &static_cast<RoleSession<ClientRole>*>(manager.client.get())->get();
    gc = serverRoot()->gameController;
}

void CampaignRunFixture::forgetSession()
{
    server = nullptr;
    client = nullptr;
    gc = nullptr;
    player = nullptr;
}

ContextNetManager* CampaignRunFixture::playingSession()
{
    ContextNetManager* manager = ContextNetManager::running();
    // A missing part or a state other than play clears the pointers, so objects of an ended
    // session are not used.
    if (!manager || manager->state != ContextNetManager::STATE_PLAY || !manager->server || !manager->client) {
        forgetSession();
        return nullptr;
    }
    return manager;
}

MyRootObject* CampaignRunFixture::serverRoot() const
{
    return server ? static_cast<MyRootObject*>(server->root) : nullptr;
}

MyRootObject* CampaignRunFixture::clientRoot() const
{
    return client ? static_cast<MyRootObject*>(client->root) : nullptr;
}

void CampaignRunFixture::onServer(const std::function<void()>& body)
{
    // Makes the server the current role while body runs; the ServerScope's block ends before the
    // previous role is restored.
    NetRole* previous = qel->pQelNetwork->THEROLE;
    qel->pQelNetwork->THEROLE = server;
    {
        ServerScope scope;
        body();
    }
    qel->pQelNetwork->THEROLE = previous;
}

void CampaignRunFixture::quitToMainMenu()
{
    // Escape is pulsed every 16th frame, closing the story pages and then opening the pause page;
    // while no session plays, nothing is pressed and the wait goes on.
    int waited = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (!playingSession())
                return false;
            // Escape closes the story pages, then opens the pause page.
            qel->pQelInput->setKeyState(DIK_ESCAPE, ++waited % 16 == 0);
            return dynamic_cast<OverlayPause*>(clientRoot()->contextOverlay) != nullptr;
        },
        START_FRAMES))
        << "Escape opens the pause page";
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    for (int i = 0; i < PAUSE_GUARD_FRAMES; ++i)
        frame();
    auto* pause = dynamic_cast<OverlayPause*>(clientRoot()->contextOverlay);
    ASSERT_NE(pause, nullptr);
    click(*pause->pQuitButton);
    ASSERT_TRUE(runUntil([&] { return !playingSession() && topAs<GameMainMenu>(); }, MENU_FRAMES))
        << "Quit ends the session at the main menu";
}

void CampaignRunFixture::saveAsAtTheEndOfPlanet(int clearedPlanet)
{
    ASSERT_NE(gc, nullptr);
    onServer([&] {
        // The wave is set to the index just past the cleared planet's waves (planet 0 gives
        // WAVES_PER_PLANET), and progress is then saved with true.
        gc->rpc_local_setWave((clearedPlanet + 1) * PlanetData::WAVES_PER_PLANET);
        gc->saveProgress(true);
    });
    const ProfileData& profile = global->profileManager.current();
    // Both the planet slot's flag and its file must exist.
    ASSERT_TRUE(profile.bSavedGame[ProfileData::SAVEGAME_PLANET]) << "the planet's saved game is written";
    ASSERT_TRUE(std::filesystem::exists(profile.getSavegameFile(ProfileData::SAVEGAME_PLANET)));
}

CampaignFlight CampaignRunFixture::fly(const std::function<bool()>& arrived, int maxFrames)
{
    CampaignFlight flight;
    // A frame's mark is the wave, the flow state and the front story page by identity; a frame
    // with the same mark as the last one adds to the stall count.
    struct Mark {
        int wave = -1;
        int state = -1;
        const void* page = nullptr;
        bool operator==(const Mark&) const = default;
    } last;
    int stillFrames = 0;
    auto where = [&] {
        // Waves are numbered from 1 in messages.
        return "wave " + std::to_string(flight.wave + 1) + " (flow state " + std::to_string(flight.state) + ", " +
               stateName(flight.state) + ")";
    };
    for (; flight.frames < maxFrames; ++flight.frames) {
        // The condition is tested before each frame, so a flight that has already arrived runs no
        // frame.
        if (arrived())
            break;
        if (!playingSession()) {
            ContextNetManager* manager = ContextNetManager::running();
            flight.failure = "the session ended early in " + where() + ": " +
                             (manager ? manager->statusLine(0) : std::string("no session manager")) +
                             "; the log ends with:\n" + logTail();
            break;
        }
        flight.wave = gc->wave;
        flight.state = gc->state;
        // Game over and the final transition end the run as failures.
        if (gc->state == GameController::STATE_GAME_OVER || gc->state == GameController::STATE_FINAL_TRANSITION) {
            flight.failure = "the campaign ended early in " + where();
            break;
        }
        // A wave is recorded when the flow reaches its wave state, and only once while it stays
        // the latest one recorded.
        if (gc->state == GameController::STATE_WAVE && (flight.flown.empty() || flight.flown.back() != gc->wave))
            flight.flown.push_back(gc->wave);
        auto* pages = dynamic_cast<OverlayStack*>(clientRoot()->contextOverlay);
        Mark now{gc->wave, gc->state, pages && !pages->pages.empty() ? pages->pages.front().get() : nullptr};
        stillFrames = now == last ? stillFrames + 1 : 0;
        last = now;
        // A page watched to its end stands for its own length first.
        double watching = now.page ? watchedSeconds(*static_cast<const Context*>(now.page)) : 0.0;
        // The stall limit is STALL_SECONDS plus the watched page's own length, counted in frames;
        // any change of wave, state or front page resets the count.
        if (stillFrames > static_cast<int>((STALL_SECONDS + watching) * FRAMES_PER_SECOND)) {
            flight.failure = "the campaign hung in " + where() + ": no progress for " +
                             std::to_string(STALL_SECONDS) + " s; " + describeField();
            break;
        }
        playerFrame(flight);
        frame();
    }
    // The pilot is landed and the fire button released, so no input stays held for whatever the
    // caller does next.
    pilot.land();
    qel->pQelInput->setMouseButtonState(FIRE_BUTTON, false);
    // Running out of frames becomes the failure only when nothing else failed and the condition
    // still does not hold; the seconds shown are whole.
    if (flight.failure.empty() && !arrived())
        flight.failure = "the campaign did not arrive within " + std::to_string(maxFrames / FRAMES_PER_SECOND) +
                         " s; it stopped in " + where() + "; " + (gc ? describeField() : std::string());
    return flight;
}

void CampaignRunFixture::playerFrame(CampaignFlight& flight)
{
    QelInput& input = *qel->pQelInput;
    auto* pages = dynamic_cast<OverlayStack*>(clientRoot()->contextOverlay);
    if (pages) {
        // The player reads each page, then a click of the fire button turns it.
        pilot.land();
        const Context* page = pages->pages.empty() ? nullptr : pages->pages.front().get();
        // When the front page changes, a watched page that was showing is added to watched (its
        // name is the last one in pages), and the new page's frame count starts from 0.
        if (page != shownPage) {
            if (shownPage && bWatching)
                flight.watched.push_back(flight.pages.back());
            shownPage = page;
            pageFrames = 0;
            bWatching = page && watchedSeconds(*page) > 0.0;
            if (page)
                flight.pages.push_back(storyPageName(*page));
        }
        ++pageFrames;
        // The fire button is down for one frame in every PAGE_SECONDS worth of frames, and never
        // on a watched page, which runs to its own end.
        bool bTurn = !bWatching && pageFrames % static_cast<int>(PAGE_SECONDS * FRAMES_PER_SECOND) == 0;
        input.setMouseButtonState(FIRE_BUTTON, bTurn);
    } else {
        if (shownPage && bWatching)
            flight.watched.push_back(flight.pages.back());
        shownPage = nullptr;
        bWatching = false;
        auto* ship = dynamic_cast<Renderable*>(player->ship.get());
        // The ship flies only when there is no overlay at all, toward the hittable enemy nearest
        // in x; with no enemy found it aims at its own position.
        if (ship && !clientRoot()->contextOverlay) {
            float distance = 1e9f;
            auto* target = dynamic_cast<Renderable*>(nearestEnemy(gc->enemyLayer, ship->position.x, nullptr, distance));
            pilot.fly(ship->position, target ? target->position : ship->position);
        } else {
            pilot.land();
        }
    }
    // Every HIT_EVERY frames during a wave, every enemy is damaged on the server, once through the
    // controller and once through each enemy's first collision volume.
    if (flight.frames % HIT_EVERY == 0 && gc->state == GameController::STATE_WAVE) {
        onServer([&] {
            gc->rpc_local_damageAllEnemies(nullptr, BLAST, 0, 0.0f, 0.0f, 0.0f);
            hitEveryEnemy(gc->enemyLayer);
        });
    }
    // Lives are raised back to SPARE_LIVES on the server whenever they drop below it.
    if (player->lives.get() < SPARE_LIVES)
        onServer([&] { player->rpc_local_setLives(SPARE_LIVES); });
}

void CampaignRunFixture::hitEveryEnemy(QelBase* layer)
{
    // Groups are searched recursively rather than hit themselves. Formation anchors, enemies that
    // cannot be hit, those with no hit points left and those without a collision volume are passed
    // over.
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
        auto* enemy = dynamic_cast<Enemy*>(node);
        if (!enemy || enemy->bRemoved)
            continue;
        if (dynamic_cast<EnemyGroup*>(enemy))
            hitEveryEnemy(enemy);
        else if (!dynamic_cast<FormationAnchor*>(enemy) && enemy->canBeHit() && enemy->hitPoints > 0)
            // As a bullet's hit: on every machine, so that all keep the same
            // hit points (and the damage stages that build things alike).
            if (auto* volume = static_cast<CollisionVolume*>(enemy->collisionVolumes.firstChild))
                volume->rpc_local_damage(nullptr, HIT, 0, enemy->position.x, enemy->position.y, 0.0f);
    }
}

// Only horizontal distance counts, and a distance must be strictly smaller to replace the best, so
// among equal distances the first found wins; bestDistance carries through the recursion into
// groups, which are never candidates themselves.
QelBase* CampaignRunFixture::nearestEnemy(const QelBase* layer, float x, QelBase* best, float& bestDistance) const
{
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
        auto* enemy = dynamic_cast<Enemy*>(node);
        if (!enemy || enemy->bRemoved)
            continue;
        if (dynamic_cast<EnemyGroup*>(enemy)) {
            best = nearestEnemy(enemy, x, best, bestDistance);
        } else if (enemy->canBeHit() && std::fabs(enemy->position.x - x) < bestDistance) {
            bestDistance = std::fabs(enemy->position.x - x);
            best = enemy;
        }
    }
    return best;
}

std::string CampaignRunFixture::logTail() const
{
    constexpr size_t LINES = 20;
    std::string log = temp.read(temp.userDataFolder() + "KRT.log");
    size_t from = log.size();
    // Counts newlines back from the end and stops once 21 have been passed. A log ending in a
    // newline therefore gives its last 20 lines, led by the newline before them; a shorter log is
    // returned whole.
    for (size_t lines = 0; from > 0 && lines <= LINES; --from)
        lines += log[from - 1] == '\n';
    return log.substr(from);
}

std::string CampaignRunFixture::describeField() const
{
    if (!gc)
        return "no session";
    std::ostringstream out;
    out << "wave object " << (gc->currentWave ? gc->currentWave->getClass()->name : "none");
    if (gc->currentWave)
        out << (gc->currentWave->isComplete() ? " (complete)" : " (not complete)");
    out << ", flow going to state " << gc->stateGoto << " in " << gc->stateLeft << " s";
    // The overlay is read from the server's root; server is set whenever gc is.
    MyRootObject* root = static_cast<MyRootObject*>(server->root);
    out << ", overlay " << (root->contextOverlay ? root->contextOverlay->getClass()->name : "none");
    std::map<std::string, int> census;
    // Counts the live objects in the enemy layer by class name, descending into groups, which are
    // counted themselves as well.
    std::function<void(const QelBase*)> count = [&](const QelBase* layer) {
        for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
            auto* object = static_cast<QelBase*>(node);
            if (object->bRemoved)
                continue;
            ++census[object->getClass()->name];
            if (dynamic_cast<EnemyGroup*>(object))
                count(object);
        }
    };
    count(gc->enemyLayer);
    out << ", enemy layer:";
    for (const auto& [name, n] : census)
        out << " " << n << " " << name;
    // The held-back count is 0 when the controller has no holding node.
    out << ", held back " << (gc->holdingNode ? gc->holdingNode->countChildren() : 0);
    out << ", essential counted " << gc->essentialCount << ", without essential for " << gc->timeWithoutEssential
        << " s";
    return out.str();
}
