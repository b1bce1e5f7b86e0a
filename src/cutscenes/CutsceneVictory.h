#pragma once
#include "cutscenes/ContextCutscene.h"
#include "engine/Renderable.h"

// The second page of the ending: to the victory music the hero's ship sails
// home past the sun and the Earth, rocking gently, while captions praise the
// victory; it comes to rest at a space-burger sign, turns about and back, and
// the hero starts ordering food. The camera drifts away while the hero's voice
// trails off and the last captions close the story. It ends without rings.
class CutsceneVictory : public ContextCutscene {
public:
    enum Cue { CAMERA_ALONG, CAMERA_AWAY };

    CutsceneVictory();

    void tickContents(double t, double dt) override;

    Renderable* earth = nullptr;

private:
    void onCue(int cue);
    void sail(double t, double dt);
    void moveEarth(double t);
    void trailOff(double t, double dt);
};
