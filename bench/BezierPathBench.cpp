#include "game/BezierPath.h"
#include <benchmark/benchmark.h>

// A formation's frame: one path evaluated at many distances, as every enemy
// riding it asks for its point and heading. A closed path of range(0) + 1 segments,
// 256 evaluations per iteration.
static void BM_BezierPathEvaluate(benchmark::State& state)
{
    const auto segments = static_cast<int>(state.range(0));
    BezierPath path;
    for (int i = 0; i <= segments; ++i) {
        float x = static_cast<float>(i) * 100.0f;
        path.addPoint({x, (i % 2) ? 80.0f : -80.0f, 0.0f}, {40.0f, (i % 2) ? -40.0f : 40.0f, 0.0f});
    }
    path.close();
    const float step = path.totalLength / 256.0f;
    for (auto _ : state) {
        float heading = 0.0f;
        for (int k = 0; k < 256; ++k)
            benchmark::DoNotOptimize(path.evaluate(static_cast<float>(k) * step, &heading));
        benchmark::DoNotOptimize(heading);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_BezierPathEvaluate)->Arg(4)->Arg(16)->Arg(64);
