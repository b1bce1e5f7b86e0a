#pragma once
#include "cutscenes/ContextCutscene.h"

class ProgressBar;
class Renderable;

// The last page of the opening: the hero watches from afar while the egg
// cannon, among two clouds of Vorlen puppets, fires one giant egg at a dark
// sphere, which cracks and explodes; after the captions the hero speaks, the
// puppets rush at the ship and the cannon drifts away as the plucking swells.
// It dips, restores and at last fades out the music of the foreign galaxy.
class CutsceneEggCannonTest : public ContextCutscene {
public:
    static constexpr double END_TIME = 35.25;
    static constexpr double RUSH_START = 25.25;

    CutsceneEggCannonTest();

    void tickContents(double time, double dt) override;

    QelBase* puppetGroupA = nullptr;
    QelBase* puppetGroupB = nullptr;
    Renderable* cannonBack = nullptr;
    Renderable* cannonFront = nullptr;
    // Deleted when it explodes.
    Renderable* deathStar = nullptr;
    // The fired egg, from the shot on.
    ProgressBar* egg = nullptr;
    // The sphere's cracked look, revealed as the egg hits.
    ProgressBar* deathStarOverlay = nullptr;
    double pluckTimer = 0.0;
    double pluckInterval = 0.1;

    // Where the egg leaves the cannon.
    Vector3 muzzle() const;

private:
    void fire();
    void addMuzzleFlash(QelBase* after);
    void flyEgg(double t, double dt);
    void explode();
    void rush(double t, double dt);
};
