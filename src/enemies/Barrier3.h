#pragma once
#include "enemies/Barrier.h"

// The toughest of the plain rows of three.
class Barrier3 : public Barrier {
public:
    Barrier3();
    const RuntimeClassRecord* getClass() const override;

    using Barrier::rpc_local_construct;
    // Sends this kind's own construct call.
    void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                             float newAngleOffset) override;

    static const RuntimeClassRecord classRecord;
};
