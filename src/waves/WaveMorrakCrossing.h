#pragma once
#include "waves/Wave.h"

class NetRandom;

// Campaign waves 63, 66 and 69: twelve chains of Morraks, one every 3 s,
// cross the field sideways on stepped paths: in from beyond one side edge,
// a smooth step up or down at a random turning point, out beyond the other
// side. From the second variant on the chains come from both sides in turn.
class WaveMorrakCrossing : public Wave {
public:
    static constexpr int CHAINS = 12;
    static constexpr double CHAIN_INTERVAL = 3.0;
    static constexpr double MORRAK_INTERVAL = 0.5;
    // Every Morrak crosses in 8 s.
    static constexpr float CROSSING_RATE = 0.125f;

    // One chain's draws: its length, the turning point across the field and
    // its entry and exit heights, in world units.
    struct Chain {
        int length;
        float turnX;
        float entryY;
        float exitY;
    };

    WaveMorrakCrossing();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // From the second variant the subtitle, then the base's title.
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // The sprite variant of chain i.
    static int spriteVariant(int chain);
    // The side chain i comes from: -1 from the right, +1 from the left.
    static int direction(int waveVariant, int chain);
    // The next chain from the shared generator, in the wave's order of draws;
    // the exit is drawn again while it lies too close to the entry.
    static Chain drawChain(NetRandom& random, int waveVariant, float hw, float hh);
};
