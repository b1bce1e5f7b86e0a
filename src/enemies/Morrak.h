#pragma once
#include "enemies/Enemy.h"
#include <vector>

class Skin;

// The blocky alien of the Morrak waves: a two-frame sprite that flips once a
// second, drawn on a grid of 10 units so that it moves in visible steps, and
// dropping single shots straight down.
class Morrak : public Enemy {
public:
    static constexpr int VARIANTS = 7;
    static constexpr float GRID = 10.0f;
    static constexpr float VOLUME_RADIUS = 20.0f;
    static constexpr float SHOT_DROP = 20.0f;
    static constexpr float SHOT_SPEED = 100.0f;

    Morrak();
    ~Morrak() override;
    const RuntimeClassRecord* getClass() const override;

    // The frame of the second, then the enemy.
    void tick(double time, double dt) override;
    // The path's position snapped to the grid; the rotation stays.
    void followMotion() override;
    // The enemy's state, then variant (compact signed); a variant no picture
    // pair has fails the packet.
    void netCopy(Packet* packet) override;
    // The volumes join the enemy side; the points by the wave.
    void netPostReplicate() override;
    // One shot falling from just below the point.
    void local_fire(Vector3 at, int kind) override;
    // Clients: a burst of squares and the blast.
    void local_destroy(GameObject* killer) override;
    // On every machine: the enemy, the variant, hit points by the wave and one volume.
    virtual void local_setup(int newVariant);

    void rpc_local_setup(int newVariant);

    static bool isKnownVariant(int value) { return value >= 0 && value < VARIANTS; }
    // The frame of the variant shown at that time: the pair's first in even
    // whole seconds, its second in odd ones.
    static int frameAt(int variant, double time);
    static int hitPointsFor(int waveInPlanet);
    static int pointsFor(int waveInPlanet);

    static const RuntimeClassRecord classRecord;

    std::vector<Skin*> frames;
    int32_t variant = 0;
};
