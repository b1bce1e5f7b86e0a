#include "app/Catalogue.h"
#include "app/Loader.h"
#include "enemies/Chick.h"
#include "engine/ContextManager.h"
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
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "BenchEngine.h"
#include "CallByteTally.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr int MAX_FRAMES = 64 * 200;
// A wave that has not ended after this many running frames (60 s) stops there.
constexpr int MAX_RUNNING_FRAMES = 64 * 60;
constexpr int CAMPAIGN_WAVES = 120;
// Each wave plays this often: the cheapest pass of a frame leaves out the
// moments a busy machine gave to others.
constexpr int PASSES = 3;
constexpr int SPARE_LIVES = 50;
constexpr double SWEEP_SECONDS = 1.5;
constexpr float AIM_SLACK = 8.0f;
// The blow that shoots a boss wave down, and how often it falls.
constexpr int BLAST = 1 << 22;
constexpr int BLAST_EVERY = 16;
// The call classes a call-bytes run reports as counters, the most bytes first.
constexpr size_t CALL_COUNTERS = 8;

// The data archive the build writes beside the benchmarks.
std::filesystem::path archivePath()
{
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return std::filesystem::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path() / "KRT.dat";
}

// -1 left, +1 right, 0 stay: a sweep that turns under the lowest living chick.
int steerUnderLowestChick(GameController& gc, PlayerInfo& player, int frame)
{
    int sweep = static_cast<int>(frame * FRAME / SWEEP_SECONDS) % 2 == 0 ? -1 : 1;
    auto* ship = static_cast<GameObject*>(player.ship.get());
    Chick* lowest = nullptr;
    for (BasicLink* node = gc.enemyLayer ? gc.enemyLayer->firstChild : nullptr; node; node = node->nextSibling)
        if (auto* chick = dynamic_cast<Chick*>(node); chick && !chick->bRemoved && chick->hitPoints > 0)
            if (!lowest || chick->position.y < lowest->position.y)
                lowest = chick;
    if (!ship || !lowest || lowest->position.y >= gc.getPlayfieldRect().y0)
        return sweep;
    float dx = lowest->position.x - ship->position.x;
    return dx < -AIM_SLACK ? -1 : dx > AIM_SLACK ? 1 : 0;
}

// The CPU time this thread has used: what a frame costs, whatever else the
// machine runs meanwhile.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The cheapest pass of each frame of the running wave. The passes play the
// same frames, but the moment the player ends the wave may fall a few frames
// apart: the first half of the wave is compared frame by frame from its
// start, the second half from its end, so that the wave's last frames meet
// the last frames of the other passes. As long as the shortest pass.
std::vector<double> cheapestOfPasses(const std::vector<std::vector<double>>& passes)
{
    if (passes.empty())
        return {};
    size_t frames = passes.front().size();
    for (const auto& pass : passes)
        frames = std::min(frames, pass.size());
    std::vector<double> cheapest(frames, 0.0);
    for (size_t i = 0; i < frames; ++i) {
        bool bFromEnd = i >= frames / 2;
        for (size_t p = 0; p < passes.size(); ++p) {
            const std::vector<double>& pass = passes[p];
            double seconds = bFromEnd ? pass[pass.size() - (frames - i)] : pass[i];
            cheapest[i] = p == 0 ? seconds : std::min(cheapest[i], seconds);
        }
    }
    return cheapest;
}

template <class Role> Role* roleOf(const std::unique_ptr<SessionRole>& session)
{
    auto* typed = dynamic_cast<RoleSession<Role>*>(session.get());
    return typed ? &typed->get() : nullptr;
}

// A new mission's wave 1 (or the campaign wave whose index is given), server
// and client in one process, flown by a player who holds fire and sweeps left
// and right; the story pages are closed at once. With blastEvery above 0 the
// server also deals every enemy a heavy blow that often (in frames), so that
// a boss wave runs to its end. The wave runs to its end or for 60 s. Reports
// the CPU time of the mean, the 99th percentile and the busiest frame of the
// running wave, the bytes a second the server sent to its client while it ran,
// and whether it ended. With bCallBytes, or KRT_CALL_BYTES set in the
// environment, it also tallies the last pass's bytes by call class: as
// counters, or as a table on stderr.
void runWaveSession(benchmark::State& state, int waveIndex, int blastEvery, bool bCallBytes = false)
{
    std::filesystem::path archive = archivePath();
    if (!std::filesystem::exists(archive)) {
        state.SkipWithError("no generated data archive beside the benchmarks");
        return;
    }
    auto folder = std::filesystem::temp_directory_path() / "krt_bench_wave1";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "KRT.dat");
    std::filesystem::create_symlink(archive, folder / "KRT.dat");
    BenchEngine engine("krt_bench_wave1");
    Loader::loadStep = 0;
    auto* gameGlobal = new GameGlobal;
    global = gameGlobal;
    global->profileManager.createProfile("Bench");
    global->initPreLoader();
    double time = 0.0;
    for (int i = 0; i < 2000 && Loader::loadStep < CATALOGUE_STEPS; ++i) {
        engine.advance(FRAME);
        time += FRAME;
        global->contextManager->tick(time, FRAME);
    }

    // Each pass plays the same frames; a frame's cost is its cheapest pass.
    std::vector<std::vector<double>> passes;
    int runningFrames = 0;
    long long bytes = 0;
    bool bEnded = false;
    std::vector<CallByteTally::Row> calls;
    for (auto _ : state) {
        std::srand(1234);
        auto manager = std::make_unique<ContextNetManager>(NetHost::GAME_LOCAL, false, false, gameGlobal->sessionRoles);
        auto frame = [&] {
            qel->pQelInput->poll();
            engine.advance(FRAME);
            manager->tickContents(qel->getTime(), FRAME);
        };
        for (int i = 0; i < 60 && manager->state != ContextNetManager::STATE_PLAY; ++i)
            frame();
        for (int i = 0; i < 5; ++i)
            frame();
        auto* server = roleOf<ServerRole>(manager->server);
        auto* client = roleOf<ClientRole>(manager->client);
        auto* root = server ? dynamic_cast<MyRootObject*>(server->root) : nullptr;
        PlayerInfo* player = root ? root->findPlayerInfo(client->hostUID) : nullptr;
        if (!player) {
            state.SkipWithError("the session did not start");
            break;
        }
        GameController* gc = root->gameController;
        qel->pQelNetwork->THEROLE = server;
        root->rpc_local_closeContextOverlay();
        player->rpc_local_setLives(SPARE_LIVES);
        if (waveIndex > 0) {
            ServerScope scope;
            gc->rpc_local_setWave(waveIndex);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        }
        qel->pQelNetwork->THEROLE = nullptr;
        int fire = global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2];
        int left = global->settings.keyBindings[PlayerInfo::BINDING_LEFT * 2];
        int right = global->settings.keyBindings[PlayerInfo::BINDING_RIGHT * 2];
        qel->pQelInput->setKeyState(fire, true);
        NetStatistics* record = nullptr;
        int recordBytes = 0;
        int waveFrames = 0;
        std::vector<double>& passTimes = passes.emplace_back();
        std::optional<CallByteTally> tally;
        for (int i = 0; i < MAX_FRAMES && waveFrames < MAX_RUNNING_FRAMES && gc->state != GameController::STATE_WAVE_DONE;
             ++i) {
            int steer = steerUnderLowestChick(*gc, *player, i);
            qel->pQelInput->setKeyState(left, steer < 0);
            qel->pQelInput->setKeyState(right, steer > 0);
            bool bRunning = gc->state == GameController::STATE_WAVE;
            if (bRunning && !tally)
                tally.emplace(*server);
            double start = threadSeconds();
            if (blastEvery > 0 && bRunning && i % blastEvery == 0) {
                qel->pQelNetwork->THEROLE = server;
                {
                    ServerScope scope;
                    gc->rpc_local_damageAllEnemies(nullptr, BLAST, 0, 0.0f, 0.0f, 0.0f);
                }
                qel->pQelNetwork->THEROLE = nullptr;
            }
            frame();
            double seconds = threadSeconds() - start;
            if (!bRunning)
                continue;
            passTimes.push_back(seconds);
            ++waveFrames;
            ++runningFrames;
            NetStatistics* now = server->connection->getStatistics();
            if (now != record) {
                bytes += recordBytes;
                record = now;
            }
            recordBytes = now->bytesOut;
        }
        bytes += recordBytes;
        bEnded = gc->state == GameController::STATE_WAVE_DONE;
        if (tally)
            calls = tally->since(*server);
        qel->pQelInput->setKeyState(fire, false);
        qel->pQelInput->setKeyState(left, false);
        qel->pQelInput->setKeyState(right, false);
    }
    std::vector<double> frameTimes = cheapestOfPasses(passes);
    double waveSeconds = static_cast<double>(frameTimes.size()) * FRAME;
    double total = 0.0;
    for (double seconds : frameTimes)
        total += seconds;
    auto busiest = std::max_element(frameTimes.begin(), frameTimes.end());
    state.counters["mean_frame_ms"] = frameTimes.empty() ? 0.0 : total / static_cast<double>(frameTimes.size()) * 1000.0;
    state.counters["busiest_frame_ms"] = busiest == frameTimes.end() ? 0.0 : *busiest * 1000.0;
    // When in the wave the busiest frame falls, to find it again.
    state.counters["busiest_at_s"] = busiest == frameTimes.end() ? 0.0 : (busiest - frameTimes.begin() + 1) * FRAME;
    // The 99th percentile shows the wave's steady peaks; the busiest frame
    // its one heaviest moment.
    std::sort(frameTimes.begin(), frameTimes.end());
    state.counters["p99_frame_ms"] = frameTimes.empty() ? 0.0 : frameTimes[frameTimes.size() * 99 / 100] * 1000.0;
    state.counters["wave_seconds"] = waveSeconds;
    state.counters["ended"] = bEnded ? 1.0 : 0.0;
    double playedSeconds = runningFrames * FRAME;
    state.counters["bytes_per_second"] = playedSeconds > 0.0 ? static_cast<double>(bytes) / playedSeconds : 0.0;
    if (std::getenv("KRT_CALL_BYTES"))
        CallByteTally::print(calls, waveSeconds, "wave index " + std::to_string(waveIndex));
    for (size_t i = 0; bCallBytes && i < calls.size() && i < CALL_COUNTERS; ++i)
        state.counters["B/s " + calls[i].label] = waveSeconds > 0.0 ? static_cast<double>(calls[i].bytes) / waveSeconds : 0.0;
    delete global;
    global = nullptr;
}

void BM_Wave1Session(benchmark::State& state) { runWaveSession(state, static_cast<int>(state.range(0)), 0); }

// The bytes a second of one campaign wave (index one less) by call class, the
// largest call classes as counters. Any other wave's table: KRT_CALL_BYTES=1
// with BM_Wave1Session.
void BM_WaveCallBytes(benchmark::State& state) { runWaveSession(state, static_cast<int>(state.range(0)), 0, true); }

// A boss wave whose bosses are blasted every quarter second: for the
// multiplicity wave, the frames in which its splitting chain makes many
// enemies at once.
void BM_BossWaveShotDown(benchmark::State& state)
{
    runWaveSession(state, static_cast<int>(state.range(0)), BLAST_EVERY);
}

// Every campaign wave: wave 1, then index n for wave n + 1.
BENCHMARK(BM_Wave1Session)->DenseRange(0, CAMPAIGN_WAVES - 1)->Iterations(PASSES)->Unit(benchmark::kMillisecond);

// Wave 1 and the square dances.
BENCHMARK(BM_WaveCallBytes)->Arg(0)->Arg(16)->Arg(43)->Arg(82)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BossWaveShotDown)->Arg(109)->Arg(99)->Iterations(1)->Unit(benchmark::kMillisecond);

}
