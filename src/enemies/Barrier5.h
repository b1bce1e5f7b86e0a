#pragma once
#include "enemies/Barrier.h"

// A heavy barrier with large volumes.
class Barrier5 : public Barrier {
public:
    Barrier5();
    const RuntimeClassRecord* getClass() const override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
