#pragma once
#include "cutscenes/ContextCutscene.h"
#include "engine/Renderable.h"

// The first page of the ending: the wrecked egg cannon trembles in three ever
// longer shocks, throws sparks and bursts in a sweep of explosions from left
// to right; it is gone, the victory music starts, and the hero's small ship
// sets off to the right.
class CutsceneEggCannonDestroyed : public ContextCutscene {
public:
    enum Cue { SHOCK1, SHOCK2, SHOCK3, SPARKS, BLAST, CANNON_GONE, VICTORY_MUSIC, HERO_LEAVES };

    CutsceneEggCannonDestroyed();

    void tickContents(double t, double dt) override;

    // The cannon's offset from its rest in a shock that started at start and
    // lasts length seconds, with the multiplier of its phase: within one unit,
    // dying away over the shock.
    static Vector3 shakeOffset(double t, double start, double length, int multiplier);

    Renderable* cannonBack = nullptr;
    Renderable* cannonFront = nullptr;
    // Seconds since the last explosion burst, and between bursts.
    double spawnTimer = 0.05;
    double spawnInterval = 0.05;
    // Where both layers of the cannon rest.
    Vector3 cannonCentre;

private:
    void onCue(int cue);
    void shakeCannon(double t);
    void throwSparks();
    void sweepExplosions(double t, double dt);
    void explodeAt(const Vector3& at);
    float cannonWidth() const;
};
