#pragma once
#include "waves/Wave.h"

// Campaign wave 42: like a lawn sprinkler, 64 Vorlens are sprayed across the
// field from its edge, one every 0.4 s, the spray swinging wider from side to
// side while the starfield's scroll direction follows it.
class WaveBulletSpray : public Wave {
public:
    static constexpr int VORLENS = 64;
    static constexpr double RELEASE_INTERVAL = 0.4;
    // The whole spray, one Vorlen per release.
    static constexpr double SPRAY_SECONDS = VORLENS * RELEASE_INTERVAL;

    WaveBulletSpray();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // On the server: every half second of wave time the scroll direction
    // turns, over 2 s, towards where the spray points then.
    void tick(double time, double dt) override;
    void local_createWave() override;
    void rpc_local_createWave();

    // The spray's direction at that fraction of the whole spray.
    static float sprayAngle(double fraction);

    double sprayTimer = 0.0;
    double sprayInterval = 0.5;
    double sprayTime = 0.0;
};
