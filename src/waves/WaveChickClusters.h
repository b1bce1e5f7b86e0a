#pragma once
#include "waves/Wave.h"

// A spare formation the campaign does not use: twelve clusters of eight
// chicks released one after another, pairing off to mirrored places on a
// line above the centre and weaving there.
class WaveChickClusters : public Wave {
public:
    static constexpr int CLUSTERS = 12;
    static constexpr int CHICKS = 8;

    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
