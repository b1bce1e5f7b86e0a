/*
 * Measures the CPU cost of one server frame in which 1,000 objects move under script control.
 * MotionWave installs its role as the network's THEROLE, registers a closed PathTrack, then for
 * each index registers a GameObject and a MotionSequencer that plays an entry segment followed by
 * a hold segment. Each frame advances time, ticks the track and then every sequencer, and discards
 * the packet data the frame queued. The destructor unregisters every object and clears THEROLE
 * before the role is freed. The benchmark runs two seconds of frames before timing starts.
 */
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "game/GameObject.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionFollowTrack.h"
#include "game/motion/MotionLinear.h"
#include "game/motion/MotionLissajous.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionSpin.h"
#include "game/motion/MotionTrackEased.h"
#include "game/motion/MotionVelocity.h"
#include "game/PathTrack.h"
#include "net/QelNetwork.h"
#include "BenchEngine.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Sets the number of movers, the items counted per frame and the spacing of the track riders'
// start positions.
constexpr int SEQUENCERS = 1000;
// One step of a 60 Hz frame, about 16.7 ms.
constexpr double FRAME = 1.0 / 60.0;

// An engine on null devices and a server role, the frame of a wave in which a
// thousand objects move by script: each sequencer plays an entry move (path,
// line or eased track ride) into an endless one (figure, velocity, spin or
// track), looping.
class MotionWave {
public:
    MotionWave()
    {
        // The role must exist and be installed as THEROLE before buildTrack and addMover register
        // objects and issue their calls.
        role = std::make_unique<NetRole>("KRT", 4.0, "", 0, true, 0.05);
        qel->pQelNetwork->THEROLE = role.get();
        buildTrack();
        for (int i = 0; i < SEQUENCERS; ++i)
            addMover(i);
        // Discards the packet data queued during setup, so the first frame starts with an empty
        // outgoing packet.
        role->outgoingPacket.clear();
    }
    // Everything leaves the role before it goes: a sequencer is outside the
    // tree and owns its segments.
    ~MotionWave()
    {
        // Cleared before role.reset(), so the network never holds a pointer to the freed role.
        qel->pQelNetwork->THEROLE = nullptr;
        for (MotionSequencer* sequencer : sequencers) {
            // The playing segment and each child are unregistered before their sequencer; release
            // ignores null and any object without a valid UID.
            release(sequencer->pCurrent.get());
            for (BasicLink* c = sequencer->firstChild; c; c = c->nextSibling)
                release(static_cast<QelBase*>(c));
            release(sequencer);
            delete sequencer;
        }
        for (QelBase* object : movers) {
            release(object);
            delete object;
        }
        release(track);
        // The track goes last, after every segment and sequencer that was set up with it.
        delete track;
        role.reset();
    }
    void frame()
    {
        // Time accumulates, so after the 120 warm-up frames it stands at 2.0 s.
        time += FRAME;
        // The track is ticked before the sequencers whose segments were given it.
        track->tick(time, FRAME);
        for (MotionSequencer* sequencer : sequencers)
            sequencer->tick(time, FRAME);
        // The calls of the transitions would leave with the network tick.
        role->outgoingPacket.clear();
    }

private:
    void release(QelBase* object)
    {
        // Skips null and objects without a valid UID, so unregistering is conditional.
        if (object && object->isValidUID())
            role->unregisterObject(object);
    }
    void buildTrack()
    {
        track = new PathTrack;
        role->registerObject(track, 0);
        // Three points with tangents, closed into a loop that the eased rides and followers use.
        track->rpc_local_setup(0, 0.1f, 0);
        track->rpc_local_addPoint({-300, -100, 0}, {150, 0, 0});
        track->rpc_local_addPoint({300, -100, 0}, {0, 150, 0});
        track->rpc_local_addPoint({0, 200, 0}, {-150, 0, 0});
        track->rpc_local_close();
    }
    // Each segment is registered with the role before any of its calls is made.
    template <class Kind> Kind* segment()
    {
        auto* kind = new Kind;
        role->registerObject(kind, 0);
        return kind;
    }
    MotionSegment* entry(int i)
    {
        // Spreads starts over 40 columns 15 apart, from -300 to 285; for example, i = 7 gives x =
        // -195.
        float x = static_cast<float>(i % 40) * 15 - 300;
        // The entry kind cycles with i % 3 and the hold kind with i % 4; because 3 and 4 share no
        // factor, all 12 pairs appear once in every 12 indices.
        switch (i % 3) {
        case 0: {
            auto* path = segment<MotionBezier>();
            path->rpc_local_addPoint({x, 300, 0}, {0, -200, 0});
            path->rpc_local_addPoint({-x, 0, 0}, {200, 0, 0});
            path->rpc_local_setSpeed(0.5f, true);
            path->rpc_local_setEasing(5);
            return path;
        }
        case 1: {
            auto* line = segment<MotionLinear>();
            line->rpc_local_setTarget(150, false, {-x, 100, 0});
            return line;
        }
        default: {
            auto* ride = segment<MotionTrackEased>();
            ride->rpc_local_setTrack(track, 0, 0.5f, 6, 0.5f);
            return ride;
        }
        }
    }
    MotionSegment* hold(int i)
    {
        switch (i % 4) {
        case 0: {
            auto* figure = segment<MotionLissajous>();
            figure->rpc_local_configure(80, 0.5f, 0.25f, 0);
            return figure;
        }
        case 1: {
            auto* flight = segment<MotionVelocity>();
            flight->rpc_local_setVelocity({30, -20, 0}, false);
            flight->rpc_local_setDuration(3);
            return flight;
        }
        case 2: {
            auto* spin = segment<MotionSpin>();
            spin->rpc_local_setSpinRate(2);
            spin->rpc_local_setDuration(2);
            return spin;
        }
        default: {
            auto* rider = segment<MotionFollowTrack>();
            // Staggers riders along the track by index; for example, i = 250 starts at 0.25.
            rider->rpc_local_setTrack(track, static_cast<float>(i) / SEQUENCERS);
            rider->rpc_local_setDuration(4);
            return rider;
        }
        }
    }
    void addMover(int i)
    {
        auto* mover = new GameObject;
        role->registerObject(mover, 0);
        auto* sequencer = new MotionSequencer;
        role->registerObject(sequencer, 0);
        sequencer->rpc_local_setTarget(mover);
        // Heading modes cycle through 0 to 5 by index.
        sequencer->rpc_local_setHeadingMode(i % 6);
        sequencer->rpc_local_setRepeat(2);
        // Every mover starts at the same point, (0, 400, 0).
        sequencer->rpc_local_placeAt({0, 400, 0}, 0, nullptr);
        MotionSegment* first = entry(i);
        // Only the entry segment gets a blend-in.
        first->rpc_local_setBlendIn(3, 2);
        // Order matters: the entry segment is appended before the hold segment, so it plays first.
        sequencer->rpc_local_append(first);
        sequencer->rpc_local_append(hold(i));
        movers.push_back(mover);
        sequencers.push_back(sequencer);
    }

    BenchEngine engine{"krt-bench-motion"};
    std::unique_ptr<NetRole> role;
    PathTrack* track = nullptr;
    std::vector<GameObject*> movers;
    std::vector<MotionSequencer*> sequencers;
    double time = 0.0;
};

}

// One frame of 1,000 sequencers of mixed kinds on the server (transitions
// included); items are sequencer ticks, so the time per item is the CPU per
// object per frame.
static void BM_MotionSequencersFrame(benchmark::State& state)
{
    MotionWave wave;
    // Runs 120 frames, or two seconds, before measuring, so timing begins with motion and
    // transitions under way.
    for (int i = 0; i < 120; ++i)
        wave.frame();
    for (auto _ : state)
        wave.frame();
    // Counts 1,000 items per frame, so the per-item time is the cost of one sequencer tick.
    state.SetItemsProcessed(state.iterations() * SEQUENCERS);
}
BENCHMARK(BM_MotionSequencersFrame)->Unit(benchmark::kMicrosecond);
