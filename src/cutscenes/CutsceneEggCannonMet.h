#pragma once
#include "cutscenes/ContextCutscene.h"
#include "engine/Renderable.h"

// The story page of the twelfth planet transition: back in the home solar
// system, beside the sun and the home planet, the hero arrives just ahead of
// the egg cannon, which creeps towards the planet; the hero orders it to
// stop, the egg cannon's own music starts, and the captions mock the attempt.
class CutsceneEggCannonMet : public ContextCutscene {
public:
    enum Cue { CAMERA_IN, SLOW_DOWN, CAMERA_TO_CANNON, CANNON_MUSIC };

    CutsceneEggCannonMet();

    void tickContents(double t, double dt) override;

    Renderable* pCannon = nullptr;
    // The cannon's second picture, over the first at the same place.
    Renderable* pCannonOverlay = nullptr;

private:
    void onCue(int cue);
    void moveCannon(double t);
    void moveHero(double t);
};
