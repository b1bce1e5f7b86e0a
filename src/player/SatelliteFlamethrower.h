#pragma once
#include "player/SatelliteArmed.h"

// The flamethrower satellite: after a short warm-up it blows flame puffs that
// sway a little from shot to shot, with a roaring loop and billowing smoke
// while it fires.
class SatelliteFlamethrower : public SatelliteArmed {
public:
    static constexpr double FLAME_FRAME_TIME = 0.025;
    static constexpr float SWAY = 0.05f;

    SatelliteFlamethrower();
    const RuntimeClassRecord* getClass() const override;

    // Clients animate the nozzle and the smoke while firing.
    void tick(double time, double dt) override;
    // The armed part, then the shot counter.
    void netCopy(Packet* packet) override;

    void local_fire(float x, float y, float z, float angle) override;
    void local_engage() override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The direction of the flame of that count.
    static float flameDirection(float angle, int count);

    static const RuntimeClassRecord classRecord;

    int32_t shotCounter = 0;
    bool bFlaming = false;
    double frameTimer = 0.0;
    double smokeTimer = 0.0;
    int32_t frame = 0;

private:
    void billow(double dt);
};
