#pragma once
#include "support/EngineFixture.h"

// An engine for network tests: the class array built, the C generator seeded,
// and the engine clock moved by hand.
class NetFixture : public EngineFixture {
protected:
    void SetUp() override;
    // One frame of dt seconds on the engine clock (Qel::getTime, Qel::getDelta).
    void advance(double dt);
    // Local connections through the emulated queue, or real loopback sockets.
    void setEmulation(bool bOn);
};
