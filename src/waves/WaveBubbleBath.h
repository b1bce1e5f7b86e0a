#pragma once
#include "waves/Wave.h"

// Campaign wave 57: a nested, spinning structure in soap bubbles. An
// astronaut in a big bubble sways above the field; eight Vorlens in bubbles
// of their own circle it, each with five chicks whirling round it the other
// way.
class WaveBubbleBath : public Wave {
public:
    static constexpr int SATELLITES = 8;
    static constexpr int CHICKS = 5;
    // The satellites circle 170 from the centre, the chicks 70 from their Vorlen.
    static constexpr float SATELLITE_RADIUS = 170.0f;
    static constexpr float CHICK_RADIUS = 70.0f;

    WaveBubbleBath();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
