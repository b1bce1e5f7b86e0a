#include "app/Catalogue.h"
#include "app/Loader.h"
#include "enemies/Chick.h"
#include "engine/KeyCode.h"
#include "engine/ContextManager.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/ContextNetManager.h"
#include "net/NetHost.h"
#include "net/QelNetwork.h"
#include "platform/Folders.h"
#include "player/BulletMachineGun1.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include "waves/Wave.h"
#include "waves/WaveClassicFlag.h"
#include "BenchEngine.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int BULLETS = 500;
constexpr int TOP_LEVEL = 25;
constexpr int FORMATION = WaveClassicFlag::COLUMNS * WaveClassicFlag::ROWS;
// Extra streaks climb slowly from the bottom, so that they stay on screen.
constexpr float SLOW_SPEED = 60.0f;

int countChildren(const QelBase* layer)
{
    int n = 0;
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling)
        n += !node->bRemoved;
    return n;
}

// A one-player game as the mission menu starts it, the server and the client
// role in this process on the generated data, the whole frame ticked and
// drawn on the null devices.
class OnePlayerSession {
public:
    explicit OnePlayerSession(benchmark::State& state) : engine("krt-bench-session")
    {
        std::filesystem::path archive =
            std::filesystem::path(Folders::executablePath()).parent_path() / "KRT.dat";
        if (!std::filesystem::exists(archive)) {
            state.SkipWithError("no generated data archive beside the benchmark");
            return;
        }
        std::error_code ec;
        std::filesystem::remove("KRT.dat", ec);
        std::filesystem::create_symlink(archive, "KRT.dat");
        qel->pLanguage->setCurrentLanguage(0);
        Loader::loadStep = 0;
        global = new GameGlobal;
        global->profileManager.createProfile("Pilot");
        global->initPreLoader();
        for (int i = 0; i < 2000 && Loader::loadStep < CATALOGUE_STEPS; ++i)
            frame();
        for (int i = 0; i < 20 && global->contextManager->getTop(); ++i) {
            global->contextManager->getTop()->bDone = true;
            frame();
        }
        global->contextManager->addContext(new ContextNetManager(NetHost::GAME_LOCAL, false, false,
                                                                 static_cast<GameGlobal*>(global)->sessionRoles));
        ContextNetManager* manager = ContextNetManager::running();
        for (int i = 0; manager && i < 100 && manager->state != ContextNetManager::STATE_PLAY; ++i)
            frame();
        if (!manager || manager->state != ContextNetManager::STATE_PLAY) {
            state.SkipWithError("the session did not start");
            return;
        }
        server = &static_cast<RoleSession<ServerRole>*>(manager->server.get())->get();
        ClientRole& client = static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
        root = static_cast<MyRootObject*>(server->root);
        clientRoot = static_cast<MyRootObject*>(client.root);
        // A new mission opens on its story pages: Escape taps close them.
        for (int i = 0; i < 600 && root->contextOverlay; ++i) {
            qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
            frame();
        }
        qel->pQelInput->setKeyState(DIK_ESCAPE, false);
        // The campaign waits here: no wave starts, so the frames measure the
        // ship and its bullets, and no game over ends the session.
        onServer([&] { root->gameController->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
        player = root->findPlayerInfo(client.hostUID);
        ship = player ? static_cast<PlayerObject*>(player->ship.get()) : nullptr;
        if (!ship) {
            state.SkipWithError("no ship");
            return;
        }
        bReady = true;
    }
    ~OnePlayerSession()
    {
        delete global;
        global = nullptr;
    }

    // The engine's frame: input, both roles' passes through the context
    // stack, then the drawing.
    void frame()
    {
        qel->pQelInput->poll();
        engine.advance(FRAME);
        ++qel->frameCount;
        global->contextManager->tick(qel->getTime(), FRAME);
        QelGraphics& g = *qel->pQelGraphics;
        g.beginScene();
        global->contextManager->renderAsLayer();
        g.endScene();
    }
    // The weapon (the railgun unless given) at its top level with the fire key
    // held, once the ship plays.
    void startFiring(int type = Weapon::STARTING_TYPE)
    {
        for (int i = 0; i < 600 && !ship->isPlaying(false); ++i)
            frame();
        onServer([&] { ship->rpc_local_setWeapon(type, TOP_LEVEL); });
        qel->pQelInput->setKeyState(global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2], true);
    }
    // Slow streaks from the bottom edge until the server counts that many.
    void topUpBullets()
    {
        GameController* gc = root->gameController;
        onServer([&] {
            for (int n = countChildren(gc->playerBulletLayer); n < BULLETS; ++n) {
                auto* streak = new BulletMachineGun1;
                server->registerObject(streak, 0);
                float x = gc->visibleRect.x0 + (gc->visibleRect.x1 - gc->visibleRect.x0) * (n % 50) / 50.0f;
                streak->rpc_local_launch(player, x, gc->visibleRect.y1, 0.0f, 1.5707964f, SLOW_SPEED);
                streak->rpc_netPostReplicate();
                streak->rpc_local_onLoaded();
                gc->playerBulletLayer->rpc_local_addChild(streak);
            }
        });
    }
    // The chicks the server still has.
    int chicksOnServer() const
    {
        int n = 0;
        for (BasicLink* node = root->gameController->enemyLayer->firstChild; node; node = node->nextSibling)
            n += !node->bRemoved && dynamic_cast<Chick*>(node) != nullptr;
        return n;
    }
    // Wave 1's flag flies in while the campaign waits: the wave made and
    // replicated as the controller makes it, then its enemies. Runs frames
    // until the server has the whole formation, and false if it never comes.
    bool flyInFormation(int frames)
    {
        onServer([&] {
            flag = new WaveClassicFlag;
            server->registerObject(flag, 0);
            flag->rpc_netPostReplicate();
            flag->rpc_local_onLoaded();
            flag->rpc_local_createWave();
        });
        for (int i = 0; i < frames && chicksOnServer() < FORMATION; ++i)
            frame();
        return chicksOnServer() >= FORMATION;
    }
    // A new flag joins when the beams have shot down half of the current
    // one; the ship stays invulnerable, so that no egg ends the game.
    void keepFormation()
    {
        onServer([&] {
            if (flag && chicksOnServer() < FORMATION / 2) {
                flag->rpc_local_createWave();
                ++flagsFlown;
            }
            if (!ship->bInvulnerable)
                ship->rpc_local_setInvulnerable(true);
        });
    }
    int bulletsOnServer() const { return countChildren(root->gameController->playerBulletLayer); }
    int bulletsOnClient() const { return countChildren(clientRoot->gameController->playerBulletLayer); }

    bool bReady = false;
    int flagsFlown = 0;

private:
    template <class Body> void onServer(Body body)
    {
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = server;
        {
            ServerScope scope;
            body();
        }
        qel->pQelNetwork->THEROLE = previous;
    }

    BenchEngine engine;
    ServerRole* server = nullptr;
    MyRootObject* root = nullptr;
    MyRootObject* clientRoot = nullptr;
    PlayerInfo* player = nullptr;
    PlayerObject* ship = nullptr;
    Wave* flag = nullptr;
};

// CPU of one whole frame of a one-player game whose ship fires the railgun at
// level 25 with 500 player bullets alive (topped up between frames).
void BM_OnePlayerRailgunFrame(benchmark::State& state)
{
    OnePlayerSession session(state);
    if (!session.bReady)
        return;
    session.startFiring();
    session.topUpBullets();
    for (int i = 0; i < 30; ++i)
        session.frame();
    double bullets = 0.0, clientBullets = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        session.topUpBullets();
        state.ResumeTiming();
        session.frame();
        bullets += session.bulletsOnServer();
        clientBullets += session.bulletsOnClient();
    }
    state.counters["bullets"] = benchmark::Counter(bullets, benchmark::Counter::kAvgIterations);
    state.counters["clientBullets"] = benchmark::Counter(clientBullets, benchmark::Counter::kAvgIterations);
}

// CPU of one whole frame of a one-player game whose ship fires the Photon
// Swarm at level 25: four curved ribbons every 0.049 s, each built along its
// curve and tested against the enemies every frame.
void BM_OnePlayerSwarmFrame(benchmark::State& state)
{
    constexpr int PHOTON_SWARM = 8;
    OnePlayerSession session(state);
    if (!session.bReady)
        return;
    session.startFiring(PHOTON_SWARM);
    for (int i = 0; i < 60; ++i)
        session.frame();
    double bullets = 0.0;
    for (auto _ : state) {
        session.frame();
        bullets += session.bulletsOnServer();
    }
    state.counters["bullets"] = benchmark::Counter(bullets, benchmark::Counter::kAvgIterations);
}

// CPU of one whole frame of a one-player game whose ship fires the Lightning
// Fryer at level 25 (three arcs, each searching its cone every 0.17 s) into
// wave 1's flag of chicks, flown in anew whenever half of it is down.
void BM_OnePlayerFryerIntoFormationFrame(benchmark::State& state)
{
    constexpr int LIGHTNING_FRYER = 4;
    OnePlayerSession session(state);
    if (!session.bReady)
        return;
    if (!session.flyInFormation(600)) {
        state.SkipWithError("the flag did not fly in");
        return;
    }
    session.startFiring(LIGHTNING_FRYER);
    for (int i = 0; i < 300; ++i) {
        session.keepFormation();
        session.frame();
    }
    double chicks = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        session.keepFormation();
        state.ResumeTiming();
        session.frame();
        chicks += session.chicksOnServer();
    }
    state.counters["chicks"] = benchmark::Counter(chicks, benchmark::Counter::kAvgIterations);
    state.counters["flags"] = session.flagsFlown;
}

}

// One session per run, as the program has one application object: a fixed
// count of frames (ten seconds of play) in a single run.
constexpr int SESSION_FRAMES = 600;
BENCHMARK(BM_OnePlayerRailgunFrame)->Iterations(SESSION_FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OnePlayerSwarmFrame)->Iterations(SESSION_FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OnePlayerFryerIntoFormationFrame)
    ->Iterations(SESSION_FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
