#pragma once
#include "waves/Wave.h"

// Campaign wave 5: 128 chicks come in one after another from every side, the
// point where they appear running twice round the border counter-clockwise
// from the top, while the scroll direction turns at the same pace, so the
// ship seems to fly a slow circle through the swarm. Each chick flies
// straight across and is removed once it has left the field.
class WaveOnslaught360 : public Wave {
public:
    static constexpr int CHICKS = 128;
    static constexpr double SCROLL_INTERVAL = 0.5;
    // Two full turns in the 25.6 s that the launcher takes for all chicks.
    static constexpr double TURN_SECONDS = 25.6;

    WaveOnslaught360();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // On the server: every half second the controller turns the scroll
    // direction to where the wave has come by then.
    void tick(double time, double dt) override;
    void local_createWave() override;
    void rpc_local_createWave();

    // The scroll direction after that many seconds of the wave.
    static float scrollAngleAt(double seconds);

    double scrollTimer = 0.0;
    double scrollInterval = SCROLL_INTERVAL;
    double elapsed = 0.0;
};
