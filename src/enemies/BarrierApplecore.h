#pragma once
#include "enemies/Barrier.h"

// An apple core among the barriers: it fires a bolt straight down the field every 3 to 7 s.
class BarrierApplecore : public Barrier {
public:
    BarrierApplecore();
    const RuntimeClassRecord* getClass() const override;

    // A red bolt along angle pi, whatever the barrier's rotation.
    void local_fire(Vector3 at, int kind) override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
