#pragma once
#include "player/SatelliteArmed.h"

// The rocket satellite: a rack of three rockets, one launched per press and
// at most one every 3 s; the rack reloads visibly between launches.
class SatelliteRocket : public SatelliteArmed {
public:
    static constexpr int RACK = 3;
    static constexpr float RELOAD_SPEED = 0.33f;

    SatelliteRocket();
    const RuntimeClassRecord* getClass() const override;

    // Clients reload the rack.
    void tick(double time, double dt) override;
    // The Satellite part, then the rockets of the rack still loaded.
    void render() override;

    void local_fire(float x, float y, float z, float angle) override;

    // Whether the rack's rocket i (0 back, 1 middle, 2 front) is shown.
    bool isRocketShown(int i) const;

    static const RuntimeClassRecord classRecord;

    InterpolatedValue reload;
    Renderable rockets[RACK];

private:
    void placeRack();
};
