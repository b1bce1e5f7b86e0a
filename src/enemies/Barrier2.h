#pragma once
#include "enemies/Barrier.h"

// A tougher barrier with a larger middle volume.
class Barrier2 : public Barrier {
public:
    Barrier2();
    const RuntimeClassRecord* getClass() const override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
