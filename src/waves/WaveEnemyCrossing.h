#pragma once
#include "waves/Wave.h"

// Campaign wave 28: fifteen trains, each a saucer pilot at the head of a line
// of chicks, cross the screen one every three seconds on stepped paths, the
// trains running alternately from right to left and from left to right.
class WaveEnemyCrossing : public Wave {
public:
    static constexpr int TRAINS = 15;
    static constexpr const char* PILOT_CLASS = "UfoPilotC";

    WaveEnemyCrossing();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
