#pragma once
#include "bosses/BossCrab.h"

// The crab of campaign wave 20: four launch tentacles that throw chicks one
// after the other, then a Vorlen each, faster, in a cycle of 18 s.
class BossCrabA : public BossCrab {
public:
    enum State { STATE_SLOW_THROWS = 1, STATE_FAST_THROWS = 2 };
    static const Variant VARIANT;

    BossCrabA() : BossCrab(VARIANT) {}
    const RuntimeClassRecord* getClass() const override;

    // The damage stage part, the script's state, then every tentacle.
    void netCopy(Packet* packet) override { copyVariant(packet); }
    void local_onStateChange() override;
    // The body, the tentacles, the entrance and the script's first state.
    void local_construct() override { build(VARIANT); }
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
};
