#pragma once
#include "engine/Vector3.h"
#include "waves/WaveBoss.h"

// Campaign wave 80, the end of the eighth planet: the apple core glides in
// from the right, hidden behind eight rings of barrier blocks that circle it
// in turn one way and the other, on a field twice as large that scrolls
// sideways. The barriers leave once the core is destroyed; shooting them all
// earns the clean sweep.
class WaveBossAppleCore : public WaveBoss {
public:
    static constexpr float ZOOMED = 2.0f;
    static constexpr int RINGS = 8;
    static constexpr int RING_POINTS = 8;
    static constexpr const char* BOSS_CLASS = "BossAppleCore";

    // One ring of barriers: its radius and the arc it spans, from a0 to a1.
    struct Ring {
        float radius;
        float from;
        float to;
        float arcLength() const { return (to - from) * radius; }
    };

    WaveBossAppleCore();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // Ring i (0 outermost, 7 innermost) on a field of that width.
    static Ring ringOf(int i, float fieldWidth);
    // How many barriers ring i holds at that zoom.
    static int barriersOn(const Ring& ring, float zoom);
    // The barrier kind of barrier k of a ring, by its registered code name.
    static const char* barrierClass(int k);

protected:
    Look look() const override;
};
