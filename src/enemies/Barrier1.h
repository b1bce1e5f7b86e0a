#pragma once
#include "enemies/Barrier.h"

// The lightest barrier: three small volumes in a row.
class Barrier1 : public Barrier {
public:
    Barrier1();
    const RuntimeClassRecord* getClass() const override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
