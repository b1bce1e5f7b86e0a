#pragma once
#include "waves/Wave.h"

// Campaign waves 31, 32, 34, 35, 37 and 38: a belt of floating feathers with
// three bombs among them drifts through the field from a random direction,
// faster in each later variant. The title changes with the wave's place in
// the planet.
class WaveFeatherBelt : public Wave {
public:
    static constexpr double RELEASE_INTERVAL = 0.2;
    // Every tenth item from the tenth on is a bomb.
    static constexpr int BOMB_EVERY = 10;

    WaveFeatherBelt();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    static bool isBomb(int item) { return item > 0 && item % BOMB_EVERY == 0; }

private:
    // The header, title and subtitle of the wave at that place in the planet.
    void setTitleTexts(int waveInPlanet);
};
