/*
 * Times two object-model hot spots: building the class array from 900 registered records, and one
 * tick plus one render over a tree of 1,011 objects (a root, 10 layers and 1,000 leaves).
 */
#include "engine/QelBase.h"
#include "engine/RuntimeClassManager.h"
#include "engine/RuntimeClassRecord.h"
#include "engine/Utilities.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

// Start-up sorting and checking of a registry the size of the finished program.
static void BM_BuildClassArray900(benchmark::State& state)
{
    RuntimeClassManager manager;
    std::vector<std::string> names;
    for (int i = 0; i < 900; ++i)
        names.push_back(formatString("_%08x", static_cast<unsigned>(i * 2654435761u)));
    std::vector<std::unique_ptr<RuntimeClassRecord>> records;
    for (const std::string& n : names)
        records.push_back(std::make_unique<RuntimeClassRecord>(manager, n.c_str(), nullptr, nullptr, nullptr));
    for (auto _ : state) {
        // Each iteration rebuilds the array from the same 900 records.
        manager.buildClassArray();
        benchmark::DoNotOptimize(manager.classArray.data());
    }
}
BENCHMARK(BM_BuildClassArray900);

// One tick and one render of a tree of 10 x 100 objects.
static void BM_TickAndRenderTree(benchmark::State& state)
{
    QelBase root;
    for (int i = 0; i < 10; ++i) {
        auto* layer = static_cast<QelBase*>(root.addChild(new QelBase));
        for (int j = 0; j < 100; ++j)
            layer->addChild(new QelBase);
    }
    for (auto _ : state) {
        root.tick(0.0, 0.01);
        root.render();
    }
}
BENCHMARK(BM_TickAndRenderTree);
