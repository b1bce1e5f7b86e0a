#include "engine/Packet.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The copy state of a typical game object: its id, state machine, position,
// heading, a few counters and flags.
struct TypicalObject {
    int objectUID = 0;
    int state = 0;
    float timeInState = 0.0f;
    Vector3 position;
    float heading = 0.0f;
    int hitPoints = 0;
    int points = 0;
    int frame = 0;
    bool bInvulnerable = false;
    bool bFiring = false;
    bool bEssential = false;

    void netCopy(Packet& p)
    {
        uint8_t code = 2;
        p.doBit(0, code);
        p.doBit(1, code);
        p.doUInt(objectUID);
        p.doInt(state);
        p.doFloat16(timeInState);
        p.doVector16(position);
        p.doFloat16(heading);
        p.doInt(hitPoints);
        p.doUInt(points);
        p.doUInt(frame);
        p.doBool(bInvulnerable);
        p.doBool(bFiring);
        p.doBool(bEssential);
    }
};

std::vector<TypicalObject> makeObjects(int count)
{
    std::vector<TypicalObject> objects(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& o = objects[static_cast<size_t>(i)];
        o = {i + 2, i % 5, 0.25f * i, {i * 1.5f - 400.0f, 300.0f - i, 0.0f}, 0.01f * i, 100 + i, 250, i % 40,
             i % 2 == 0, i % 3 == 0, i % 7 == 0};
    }
    return objects;
}

}

// Writes the copy state of 1,000 objects and reads it back into a second set.
static void BM_CopyState1000Objects(benchmark::State& state)
{
    auto sent = makeObjects(1000);
    auto received = makeObjects(1000);
    Packet packet(Packet::PACKET_NETWORK, -1);
    for (auto _ : state) {
        packet.clear();
        for (auto& o : sent)
            o.netCopy(packet);
        packet.rewindToRead();
        for (auto& o : received)
            o.netCopy(packet);
        if (packet.hasError() || packet.remaining() != 0)
            state.SkipWithError("packet did not read back");
        benchmark::DoNotOptimize(received.data());
    }
    state.counters["bytes"] = packet.getLength();
}
BENCHMARK(BM_CopyState1000Objects)->Unit(benchmark::kMicrosecond);
