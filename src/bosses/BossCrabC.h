#pragma once
#include "bosses/BossCrab.h"

// The king of crabs, campaign wave 90: two pairs of launch tentacles that
// hurl volleys of Vorlens and chicks, and a pair of lasers that cross their
// beams and sweep the field, in a cycle of 42 s.
class BossCrabC : public BossCrab {
public:
    // T0 to T3 throw, T4 and T5 fire.
    enum State {
        STATE_READY = 1,
        STATE_VORLEN_VOLLEY = 2,
        STATE_CROSS_OUT = 3,
        STATE_CROSS_BEAMS = 4,
        STATE_MIXED_VOLLEY = 5,
        STATE_CROSS_BACK = 6,
        STATE_CROSS_BACK_BEAMS = 7,
        STATE_FAST_VOLLEY = 8,
        STATE_RAISE = 9,
        STATE_SWEEP = 10,
    };
    static const Variant VARIANT;

    BossCrabC() : BossCrab(VARIANT) {}
    const RuntimeClassRecord* getClass() const override;

    // The damage stage part, the script's state, then every tentacle.
    void netCopy(Packet* packet) override { copyVariant(packet); }
    void local_onStateChange() override;
    // The body, the tentacles, the entrance and the script's first state.
    void local_construct() override { build(VARIANT); }
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
};
