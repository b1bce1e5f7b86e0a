#pragma once
#include "enemies/Barrier.h"

// A barrier of three equal volumes.
class Barrier4 : public Barrier {
public:
    Barrier4();
    const RuntimeClassRecord* getClass() const override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
