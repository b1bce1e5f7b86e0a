#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 20, the end of the second planet: the giant robotic space crab
// drops in and throws chicks and Vorlens at the player.
class WaveBossCrabA : public WaveBoss {
public:
    WaveBossCrabA();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    // The ship's line, then the crab.
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

};
