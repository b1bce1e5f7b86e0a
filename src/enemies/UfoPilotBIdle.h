#pragma once
#include "enemies/UfoPilotB.h"

// The chick's saucer without its weapon; its chick still bails out.
class UfoPilotBIdle : public UfoPilotB {
public:
    UfoPilotBIdle();
    ~UfoPilotBIdle() override;
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
