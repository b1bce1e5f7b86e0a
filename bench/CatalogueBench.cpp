#include "app/Catalogue.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "game/GameGlobal.h"
#include "platform/Folders.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/OpenALAudioBackend.h"
#include "platform/VirtualClock.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

// A run of the program as the start-up makes it, in a fresh folder with the
// data archive and the static configuration of the build beside it.
class StartupRun {
public:
    explicit StartupRun(const fs::path& runtime)
    {
        folder = fs::temp_directory_path() / ("krt-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        previous = fs::current_path();
        fs::current_path(folder);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        for (const char* name : {"KRT.dat", "KRT.cfg.static"})
            fs::create_symlink(runtime / name, folder / name);
        QelPlatform p;
        p.clock = std::make_unique<VirtualClock>();
        p.graphicsDevice = std::make_unique<NullGraphicsDevice>();
        p.audioBackend = std::make_unique<OpenALAudioBackend>(OpenALAudioBackend::Output::LOOPBACK);
        p.bHeadless = true;
        new Qel(std::move(p));
        Loader::loadStep = 0;
        global = new GameGlobal;
        global->initPreLoader();
    }
    ~StartupRun()
    {
        delete global;
        global = nullptr;
        delete qel;
        qel = nullptr;
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    Loader& loader() { return *static_cast<Loader*>(global->contextManager->getTop()); }

private:
    fs::path folder;
    fs::path previous;
};
}

// All 350 catalogue steps on the generated data archive, without the loading
// screen's pacing of three steps a frame: textures decoded and uploaded to the
// null device, sounds decoded into the loopback output, fonts built. "rss_mb"
// is the resident memory once everything is loaded.
static void BM_WholeCatalogue(benchmark::State& state)
{
    fs::path runtime = fs::path(Folders::executablePath()).parent_path();
    if (!fs::exists(runtime / "KRT.dat")) {
        state.SkipWithError("no generated data archive beside the benchmark");
        return;
    }
    double cpu = 0.0;
    double rss = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            StartupRun run(runtime);
            Loader& loader = run.loader();
            state.ResumeTiming();
            double start = threadCpuSeconds();
            while (Loader::loadStep < CATALOGUE_STEPS)
                loader.loadStuff(false);
            cpu += threadCpuSeconds() - start;
            state.PauseTiming();
            rss = residentMegabytes();
        }
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_WholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);
