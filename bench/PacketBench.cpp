#include "engine/Packet.h"
#include "engine/QelBase.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// A typical game object's copy state: its children block and state machine,
// position, heading, a few counters and flags.
class TypicalObject : public QelBase {
public:
    void netCopy(Packet* p) override
    {
        QelBase::netCopy(p);
        serializeState(p);
        p->doVector16(position);
        p->doFloat16(heading);
        p->doInt(hitPoints);
        p->doUInt(points);
        p->doUInt(frame);
        p->doBool(bInvulnerable);
        p->doBool(bFiring);
        p->doBool(bEssential);
    }

    Vector3 position;
    float heading = 0.0f;
    int hitPoints = 0;
    int points = 0;
    int frame = 0;
    bool bInvulnerable = false;
    bool bFiring = false;
    bool bEssential = false;
};

std::vector<std::unique_ptr<TypicalObject>> makeObjects(int count)
{
    std::vector<std::unique_ptr<TypicalObject>> objects;
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<TypicalObject>();
        o->objectUID = i + 2;
        o->state = i % 5;
        o->timeInState = 0.25 * i;
        o->position = {i * 1.5f - 400.0f, 300.0f - i, 0.0f};
        o->heading = 0.01f * i;
        o->hitPoints = 100 + i;
        o->points = 250;
        o->frame = i % 40;
        o->bInvulnerable = i % 2 == 0;
        o->bFiring = i % 3 == 0;
        o->bEssential = i % 7 == 0;
        objects.push_back(std::move(o));
    }
    return objects;
}

// The copy command: its 2-bit code, the object's id, then its state.
void copyCommand(Packet& p, QelBase& object)
{
    uint8_t code = 2;
    p.doBit(0, code);
    p.doBit(1, code);
    p.doUInt(object.objectUID);
    object.netCopy(&p);
}

}

// Writes the copy commands of 1,000 objects and reads them back into a second set.
static void BM_CopyState1000Objects(benchmark::State& state)
{
    auto sent = makeObjects(1000);
    auto received = makeObjects(1000);
    Packet packet(Packet::PACKET_NETWORK, -1);
    for (auto _ : state) {
        packet.clear();
        for (auto& o : sent)
            copyCommand(packet, *o);
        packet.rewindToRead();
        for (auto& o : received)
            copyCommand(packet, *o);
        if (packet.hasError() || packet.remaining() != 0)
            state.SkipWithError("the copy state did not read back");
        benchmark::DoNotOptimize(received.data());
    }
    state.counters["bytes"] = packet.getLength();
}
BENCHMARK(BM_CopyState1000Objects)->Unit(benchmark::kMicrosecond);
