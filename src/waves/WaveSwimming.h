#pragma once
#include "waves/Wave.h"

// Campaign wave 13: sixteen schools of two to five Vorlens swim across the
// field one school at a time, even schools from the left and odd ones from the
// right, wagging like fish along a straight line between two random heights.
// A timed group lets the schools go 1 to 3 s apart; in a school the fish follow
// each other half a second apart and leave the game at the far side.
class WaveSwimming : public Wave {
public:
    static constexpr int SCHOOLS = 16;
    static constexpr int MIN_FISH = 2;
    static constexpr int FISH_SPREAD = 4;
    static constexpr double SCHOOL_GAP_MIN = 1.0;
    static constexpr double SCHOOL_GAP_MAX = 3.0;
    static constexpr double FISH_GAP = 0.5;
    // A crossing in 10 s; the sway's amplitude and frequency (a wag in 2 s).
    static constexpr float SWIM_RATE = 0.1f;
    static constexpr float SWAY_AMPLITUDE = 10.0f;
    static constexpr double SWAY_FREQUENCY = 3.14159265358979;
    static constexpr float SWAY_TURN = 0.25f;
    // The lines start and end a tenth of a half width beyond the side edges.
    static constexpr float SIDE_REACH = 1.1f;
    // Heights are drawn over 1.4 half heights from 0.5 below the middle.
    static constexpr float HEIGHT_RANGE = 1.4f;
    static constexpr float LOWEST = -0.5f;

    WaveSwimming();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // +1 for a school that swims left to right, -1 for the other way.
    static float direction(int school) { return school % 2 == 0 ? 1.0f : -1.0f; }
    // The body frame of fish j of school s.
    static int bodyFrame(int school, int fish) { return 3 * school + fish; }
};
