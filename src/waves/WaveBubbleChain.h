#pragma once
#include "waves/Wave.h"

// A spare formation the campaign does not use: four saucer pilots, four
// Vorlens and four chicks wandering the field, each tied to the one before it
// by a bubble that bursts when either of the two is destroyed.
class WaveBubbleChain : public Wave {
public:
    static constexpr int LINKS = 12;

    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
