#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// The engine's own cost of one empty frame on the null device: mode gate, input,
// audio update, tick and render of a one-context stack, statistics, pacing.
static void BM_EmptyFrame(benchmark::State& state)
{
    auto folder = std::filesystem::temp_directory_path() / "krt-bench";
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    std::filesystem::current_path(folder);
    std::ofstream(folder / "KRT.cfg.static") << "[Language]\nbMultilanguage=No\nsingleLanguage=0\n[Edition]\n"
                                                "bHoliday=No\n[Graphics]\nditherDepth=0\n[Input]\nhardwareMouseScaling=1\n";
    QelPlatform p;
    p.clock = std::make_unique<VirtualClock>();
    p.graphicsDevice = std::make_unique<NullGraphicsDevice>();
    p.audioBackend = std::make_unique<NullAudioBackend>();
    p.fixedFrameTime = 0.01;
    new Qel(std::move(p));
    ContextManager root;
    root.addContext(new Context);
    for (auto _ : state)
        qel->frame(&root);
    delete qel;
}
BENCHMARK(BM_EmptyFrame);
