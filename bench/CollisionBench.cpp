#include "game/CollisionVolume.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// One bullet-sized volume (radius 4) swept against 200 enemy volumes spread
// over the play field, as a player's bullet tests the enemy side each frame.
// The argument is the bullet's move in the frame, in units: the cost grows with
// the samples taken, one per diameter.
static void BM_SweepAgainstTwoHundredVolumes(benchmark::State& state)
{
    auto bullet = std::make_unique<CollisionVolume>();
    bullet->radius = 4.0f;
    bullet->position = {0.0f, 0.0f, 0.0f};
    bullet->previousPosition = {0.0f, -static_cast<float>(state.range(0)), 0.0f};
    std::vector<std::unique_ptr<CollisionVolume>> enemies;
    for (int i = 0; i < 200; ++i) {
        auto enemy = std::make_unique<CollisionVolume>();
        enemy->radius = 20.0f;
        enemy->position = {static_cast<float>(i % 20) * 40.0f - 390.0f, static_cast<float>(i / 20) * 30.0f + 10.0f,
                           0.0f};
        enemies.push_back(std::move(enemy));
    }
    for (auto _ : state) {
        int hits = 0;
        for (const auto& enemy : enemies)
            hits += bullet->sweepHitsVolume(enemy.get());
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SweepAgainstTwoHundredVolumes)->Arg(4)->Arg(40)->Arg(400);
