#pragma once
#include "waves/Wave.h"

// Campaign wave 9, the first safe box: the box glides to the centre and
// waits; once it is broken the wave waits until every released satellite
// has docked, then eight Vorlens come down as targets for the satellites.
// The script runs as the wave's states, each with its hints.
class WaveSafeBoxFirst : public Wave {
public:
    enum {
        STATE_CREATED = 0,
        STATE_BOX = 1,
        STATE_SATELLITES = 2,
        STATE_DOCKED = 3,
        STATE_TARGETS = 4,
        STATE_RUNNING = 5,
    };
    static constexpr int TARGETS = 8;
    static constexpr double TARGET_DELAY = 2.0;

    WaveSafeBoxFirst();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // The state machine; on the server, the box's end and the satellites'
    // docking move the script on.
    void tick(double time, double dt) override;
    // The wave, then the state number (compact signed) and the time in it
    // (16-bit float).
    void netCopy(Packet* packet) override;
    // Only once the targets are out and none is left.
    bool isComplete() override;
    void local_onStateChange() override;
    void local_createWave() override;

    void rpc_local_onStateChange();
    void rpc_local_createWave();

    // The body frame of target i, spread from 0 to 44.
    static int targetFrame(int i);

private:
    void showBox();
    void sendTargets();
};
