#pragma once
#include "waves/Wave.h"

// Campaign wave 118, on a field 1.5 times larger, with a danger sign round
// the middle: three rings stand around the centre, each marked by a bent
// barrier; round each an astronaut circles on a wide orbit, and 48 Vorlens
// arrive one by one and every 4 s glide on to the next astronaut's carousel,
// so that each astronaut always has sixteen spinning round it.
class WaveThreeRingCircus : public Wave {
public:
    static constexpr float ZOOMED = 1.5f;
    static constexpr float DANGER_RADIUS = 250.0f;
    static constexpr int RINGS = 3;
    static constexpr int VORLENS = 48;
    static constexpr int PER_CAROUSEL = 16;

    WaveThreeRingCircus();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The base's title, the zoom, then the danger sign.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
