#pragma once
#include "bosses/BossCrab.h"

// The crab of campaign wave 50: four laser tentacles that aim, fire short
// bursts and sweep the field with long beams, in a cycle of 19 s.
class BossCrabB : public BossCrab {
public:
    // The upper pair is T0 and T1, the lower pair T2 and T3.
    enum State {
        STATE_AIM = 1,
        STATE_UPPER_BEAMS = 2,
        STATE_LOWER_BEAMS = 3,
        STATE_RAISE = 4,
        STATE_SWEEP_RIGHT = 5,
        STATE_SWEEP_LEFT = 6,
        STATE_CROSS = 7,
        STATE_CROSSED_LOWER_BEAMS = 8,
        STATE_CROSSED_UPPER_BEAMS = 9,
    };
    static const Variant VARIANT;

    BossCrabB() : BossCrab(VARIANT) {}
    const RuntimeClassRecord* getClass() const override;

    // The damage stage part, the script's state, then every tentacle.
    void netCopy(Packet* packet) override { copyVariant(packet); }
    void local_onStateChange() override;
    // The body, the tentacles, the entrance and the script's first state.
    void local_construct() override { build(VARIANT); }
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
};
