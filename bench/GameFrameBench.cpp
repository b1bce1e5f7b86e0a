#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "bosses/BossChick.h"
#include "bosses/BossInfinichick.h"
#include "bosses/BossSuperchick.h"
#include "effects/ContextMissionMenu.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "enemies/Enemy.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/MenuItemButton.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/NullAudioBackend.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualClock.h"
#include "render/QelGraphics.h"
#include "waves/Wave.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <memory>
#include <unistd.h>
#include <numeric>
#include <vector>

// The whole program's frame (input, tick of every context, drawing, present)
// on the OpenGL device of SDL's offscreen driver, full screen at the driver's
// desktop size (1024 x 768), in a new user's first mission taken to a wave.
namespace {

constexpr double FRAME = 1.0 / 64.0;
// Frames given to the start of the program, the menus and the mission.
constexpr int START_FRAMES = 2000;
// Most frames measured in the wave.
constexpr int MAX_WAVE_FRAMES = 64 * 40;
constexpr int SPARE_LIVES = 99;
// The player sweeps left and right, turning after this long.
constexpr double SWEEP_SECONDS = 1.5;
// A frame slower than this misses a 60 Hz display.
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// Processor time of the calling thread: unlike the wall clock it leaves out
// the time the thread waits for OpenGL or for other programs.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// Processor time of OpenGL's own threads (llvmpipe draws on the processor, in
// threads of its own): the drawing's cost, which the frame's wall clock
// shows only while spare cores hide none of it.
double drawingThreadsCpuMs()
{
    double ms = 0.0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("llvmpipe", 0) != 0)
            continue;
        double ns = 0.0;
        if (std::ifstream(task.path() / "schedstat") >> ns)
            ms += ns / 1.0e6;
    }
    return ms;
}

// The 99th percentile of the values.
double p99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() * 99 / 100];
}

std::filesystem::path archivePath()
{
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return std::filesystem::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path() / "KRT.dat";
}

class GameOnGl {
public:
    explicit GameOnGl(const std::filesystem::path& archive)
    {
        folder = std::filesystem::temp_directory_path() / "krt_bench_game_gl";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(archive, folder / "KRT.dat");
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::filesystem::current_path(folder);
        // No user configuration: every setting takes its first start's default.
        std::ofstream(folder / "KRT.cfg.static") << "[Language]\r\nbMultilanguage=No\r\nsingleLanguage=0\r\n"
                                                    "[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\n"
                                                    "[Input]\r\nhardwareMouseScaling=1.0\r\n";
        std::string error;
        if (!window.create("bench", 800, 600, true, error))
            return;
        QelPlatform p;
        p.window = &window;
        p.clock = std::make_unique<VirtualClock>();
        p.graphicsDevice = std::make_unique<GlGraphicsDevice>(&window);
        p.audioBackend = std::make_unique<NullAudioBackend>();
        p.bHeadless = true;
        p.fixedFrameTime = FRAME;
        new Qel(std::move(p));
        Loader::loadStep = 0;
        global = new GameGlobal;
        global->profileManager.createProfile("Bench");
        global->initPreLoader();
        bStarted = startFirstMission();
    }

    ~GameOnGl()
    {
        delete global;
        global = nullptr;
        delete qel;
        qel = nullptr;
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }

    void frame() { qel->frame(global->contextManager); }

    bool runUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            frame();
        return condition();
    }

    template <class Body> void onServer(Body body)
    {
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = &server->get();
        {
            ServerScope scope;
            body();
        }
        qel->pQelNetwork->THEROLE = previous;
    }

    // Through the menus into the first mission and past its story pages.
    bool startFirstMission()
    {
        auto top = [] { return global->contextManager->getTop(); };
        if (!runUntil([] { return Loader::loadStep == CATALOGUE_STEPS; }, START_FRAMES))
            return false;
        bool bMenu = runUntil(
            [&] {
                if (dynamic_cast<GameMainMenu*>(top()))
                    return true;
                if (Context* screen = top(); screen && !dynamic_cast<ContextMissionMenu*>(screen))
                    screen->bDone = true;
                return false;
            },
            40);
        if (!bMenu)
            return false;
        static_cast<GameMainMenu*>(top())->pStartButton->bClicked = true;
        if (!runUntil([&] { return dynamic_cast<ContextMissionMenu*>(top()) != nullptr; }, 10))
            return false;
        static_cast<ContextMissionMenu*>(top())->pNextButton->bClicked = true;
        bool bPlaying = runUntil(
            [] {
                ContextNetManager* manager = ContextNetManager::running();
                return manager && manager->state == ContextNetManager::STATE_PLAY;
            },
            200);
        if (!bPlaying)
            return false;
        server = dynamic_cast<RoleSession<ServerRole>*>(ContextNetManager::running()->server.get());
        root = server ? dynamic_cast<MyRootObject*>(server->get().root) : nullptr;
        if (!root)
            return false;
        int tapFrame = 0;
        return runUntil(
            [&] {
                qel->pQelInput->setKeyState(DIK_ESCAPE, root->contextOverlay && ++tapFrame % 8 < 2);
                return root->contextOverlay == nullptr;
            },
            600);
    }

    // The campaign taken to the wave of that index, run until it is built.
    bool startWave(int index)
    {
        GameController* gc = root->gameController;
        onServer([&] {
            for (BasicLink* node = root->playerInfoList->firstChild; node; node = node->nextSibling)
                static_cast<PlayerInfo*>(node)->rpc_local_setLives(SPARE_LIVES);
            if (gc->currentWave)
                gc->currentWave->rpc_local_finish();
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        return runUntil([&] { return gc->state == GameController::STATE_WAVE && gc->wave == index; }, 64 * 10);
    }

    std::filesystem::path folder;
    PlatformWindow window;
    bool bStarted = false;
    RoleSession<ServerRole>* server = nullptr;
    MyRootObject* root = nullptr;
};

// Frame times as the benchmarks report them.
void reportFrames(benchmark::State& state, const std::vector<double>& frameMs, const std::vector<double>& cpuMs,
                  int drawCalls, double drawingMs)
{
    if (frameMs.empty())
        return;
    auto frames = static_cast<double>(frameMs.size());
    auto mean = [frames](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / frames; };
    state.counters["frames"] = frames;
    state.counters["mean_frame_ms"] = mean(frameMs);
    state.counters["p99_frame_ms"] = p99(frameMs);
    state.counters["busiest_frame_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    // The main thread's own work, without waits: on a busy shared machine the
    // wall clock takes in other programs' time slices.
    state.counters["mean_cpu_ms"] = mean(cpuMs);
    state.counters["p99_cpu_ms"] = p99(cpuMs);
    state.counters["busiest_cpu_ms"] = *std::max_element(cpuMs.begin(), cpuMs.end());
    state.counters["draw_calls_per_frame"] = drawCalls / frames;
    // OpenGL's threads, summed over all of them.
    state.counters["mean_gl_threads_ms"] = drawingMs / frames;
    state.counters["frames_over_16ms"] = static_cast<double>(
        std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > FRAME_BUDGET_MS; }));
}

// The wave of the campaign index (wave 8 is index 7) played by a player who
// holds fire and sweeps left and right, each frame timed on the wall clock
// until the wave ends or MAX_WAVE_FRAMES have run. Reports the mean, the 99th
// percentile and the busiest frame, and how many frames missed a 60 Hz display.
void BM_GameFrameGl(benchmark::State& state)
{
    std::filesystem::path archive = archivePath();
    if (!std::filesystem::exists(archive)) {
        state.SkipWithError("no generated data archive beside the benchmarks");
        return;
    }
    int waveIndex = static_cast<int>(state.range(0));
    std::vector<double> frameMs, cpuMs;
    int drawCalls = 0;
    double drawingMs = 0.0;
    for (auto _ : state) {
        GameOnGl game(archive);
        if (!game.bStarted || !game.startWave(waveIndex)) {
            state.SkipWithError("the mission or the wave did not start");
            break;
        }
        GameController* gc = game.root->gameController;
        int fire = global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2];
        int left = global->settings.keyBindings[PlayerInfo::BINDING_LEFT * 2];
        int right = global->settings.keyBindings[PlayerInfo::BINDING_RIGHT * 2];
        qel->pQelInput->setKeyState(fire, true);
        double seconds = 0.0;
        auto* device = static_cast<GlGraphicsDevice*>(qel->pQelGraphics->dxDevice);
        int drawCallsBefore = device->drawCalls;
        double drawingBefore = drawingThreadsCpuMs();
        for (int i = 0; i < MAX_WAVE_FRAMES && gc->state == GameController::STATE_WAVE; ++i) {
            bool bLeft = static_cast<int>(i * FRAME / SWEEP_SECONDS) % 2 == 0;
            qel->pQelInput->setKeyState(left, bLeft);
            qel->pQelInput->setKeyState(right, !bLeft);
            auto start = std::chrono::steady_clock::now();
            double cpuStart = threadCpuMs();
            game.frame();
            double cpu = threadCpuMs() - cpuStart;
            double frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += frameSeconds;
            frameMs.push_back(frameSeconds * 1000.0);
            cpuMs.push_back(cpu);
        }
        drawCalls += device->drawCalls - drawCallsBefore;
        drawingMs += drawingThreadsCpuMs() - drawingBefore;
        // The iteration's time is that of the wave's frames alone.
        state.SetIterationTime(seconds);
        qel->pQelInput->setKeyState(fire, false);
        qel->pQelInput->setKeyState(left, false);
        qel->pQelInput->setKeyState(right, false);
    }
    reportFrames(state, frameMs, cpuMs, drawCalls, drawingMs);
}

// Whether the enemy is one of the chick bosses of the splitting boss's wave.
bool isChickBoss(QelBase* node)
{
    return dynamic_cast<BossSuperchick*>(node) || dynamic_cast<BossInfinichick*>(node) ||
           dynamic_cast<BossChick*>(node);
}

// The chick bosses under a layer (the splitting group holds them), alive.
std::vector<QelBase*> chickBosses(QelBase* layer)
{
    std::vector<QelBase*> found;
    std::vector<BasicLink*> open{layer->firstChild};
    while (!open.empty()) {
        BasicLink* node = open.back();
        open.pop_back();
        for (; node; node = node->nextSibling) {
            auto* object = static_cast<QelBase*>(node);
            if (isChickBoss(object) && !object->bRemoved)
                found.push_back(object);
            open.push_back(node->firstChild);
        }
    }
    return found;
}

// Wave 110, the splitting boss, as its generations die: every chick boss is
// killed on the server a while after it appears (the superchick, its two
// infinichicks, their four coloured chicks), and the frames are timed from the
// first death until the death clouds of the last have cleared, or the wave
// ends. The screen fills with the deaths' rings and flares.
void BM_DeathCloudsGl(benchmark::State& state)
{
    std::filesystem::path archive = archivePath();
    if (!std::filesystem::exists(archive)) {
        state.SkipWithError("no generated data archive beside the benchmarks");
        return;
    }
    constexpr int WAVE_INDEX = 109;
    constexpr int LIFE_FRAMES = 48;    // each boss lives 0.75 s
    constexpr int CLOUD_FRAMES = 160;  // the clouds of a death clear in 2.5 s
    constexpr int MOST_FRAMES = 64 * 30;
    std::vector<double> frameMs, cpuMs;
    int drawCalls = 0;
    double drawingMs = 0.0;
    for (auto _ : state) {
        GameOnGl game(archive);
        if (!game.bStarted || !game.startWave(WAVE_INDEX)) {
            state.SkipWithError("the mission or the wave did not start");
            break;
        }
        GameController* gc = game.root->gameController;
        auto* device = static_cast<GlGraphicsDevice*>(qel->pQelGraphics->dxDevice);
        std::map<QelBase*, int> seen;
        int deaths = 0, lastDeath = -1, drawCallsBefore = 0;
        double drawingBefore = 0.0;
        double seconds = 0.0;
        for (int i = 0; i < MOST_FRAMES && gc->state == GameController::STATE_WAVE; ++i) {
            if (lastDeath >= 0 && seen.empty() && i - lastDeath > CLOUD_FRAMES)
                break;
            // The bosses of this frame, each with the frame it was first seen in.
            std::map<QelBase*, int> live;
            std::vector<Enemy*> due;
            for (QelBase* enemy : chickBosses(gc->enemyLayer)) {
                auto it = seen.find(enemy);
                int since = it == seen.end() ? i : it->second;
                if (i - since >= LIFE_FRAMES)
                    due.push_back(static_cast<Enemy*>(enemy));
                else
                    live[enemy] = since;
            }
            seen.swap(live);
            if (!due.empty()) {
                if (deaths == 0) {
                    drawCallsBefore = device->drawCalls;
                    drawingBefore = drawingThreadsCpuMs();
                }
                deaths += static_cast<int>(due.size());
                lastDeath = i;
                game.onServer([&] {
                    for (Enemy* enemy : due)
                        enemy->rpc_local_destroy(nullptr);
                });
            }
            auto start = std::chrono::steady_clock::now();
            double cpuStart = threadCpuMs();
            game.frame();
            double cpu = threadCpuMs() - cpuStart;
            double frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (deaths == 0)
                continue;
            seconds += frameSeconds;
            frameMs.push_back(frameSeconds * 1000.0);
            cpuMs.push_back(cpu);
        }
        if (deaths > 0) {
            drawCalls += device->drawCalls - drawCallsBefore;
            drawingMs += drawingThreadsCpuMs() - drawingBefore;
        }
        state.counters["deaths"] = deaths;
        state.SetIterationTime(seconds);
    }
    reportFrames(state, frameMs, cpuMs, drawCalls, drawingMs);
}
}

BENCHMARK(BM_DeathCloudsGl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Wave 8, the heaviest boss fights (the crab of wave 20, the mother hen of
// wave 30, the splitting boss of wave 110, the egg cannon of wave 120) and wave
// 106, the busiest ordinary wave.
BENCHMARK(BM_GameFrameGl)
    ->ArgName("wave_index")
    ->Arg(7)
    ->Arg(19)
    ->Arg(29)
    ->Arg(105)
    ->Arg(109)
    ->Arg(119)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
