#pragma once
#include "player/SatelliteArmed.h"

// The microgun satellite: a multi-barrel gun that spins up for 0.75 s, then
// fires fast streaks from its barrels in turn while the control is held, and
// spins down when it stops.
class SatelliteMicrogun : public SatelliteArmed {
public:
    enum Spin { SPIN_IDLE, SPIN_UP, SPIN_FIRING, SPIN_DOWN };
    static constexpr float SPIN_FAST = 0.025f;
    static constexpr float SPIN_SLOW = 0.1f;

    SatelliteMicrogun();
    const RuntimeClassRecord* getClass() const override;

    // Clients turn the barrels and fade the muzzle flash.
    void tick(double time, double dt) override;
    // The muzzle flash while lit, then the armed satellite.
    void render() override;
    // The armed part, then the barrel counter.
    void netCopy(Packet* packet) override;

    void local_fire(float x, float y, float z, float angle) override;
    void local_engage() override;
    void local_disengage() override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The side offset of the barrel that fires the shot of that count:
    // -4, 0, 4, 0 in turn.
    static float barrelOffset(int count);

    static const RuntimeClassRecord classRecord;

    int32_t shotCounter = 0;
    int32_t spinState = SPIN_IDLE;
    InterpolatedValue frameInterval;
    double frameTimer = 0.0;
    int32_t frame = 0;
    InterpolatedValue flashStrength;
    Renderable muzzleFlash;
    // Where the flash sits in the satellite's frame.
    Vector3 flashOffset;
    SoundLoop spinLoop;

private:
    void turnBarrels(double time, double dt);
    void showFlash(float barrel);
    void throwSparks(const Vector3& muzzle);
};
