#pragma once
#include "enemies/Barrier.h"

// A single armoured block that always drops a power-up.
class Barrier6 : public Barrier {
public:
    Barrier6();
    const RuntimeClassRecord* getClass() const override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
