#pragma once
#include "cutscenes/ContextCutscene.h"

class DroidEngine;

// The last page of the story: the music fades away; a supply droid glides
// into an empty starfield, blinks, flashes and beeps, and drifts off to the
// left while its beeping fades and moves to the right; then a swarm of
// droids, far ones small and grey, near ones large and white, streams past
// from the right.
class CutsceneDroid : public ContextCutscene {
public:
    enum Cue { AWAKE, HALF_BLINK, EYES_SHUT, FLASH, SWARM };
    static constexpr int SWARM_DROIDS = 75;

    CutsceneDroid();

    void tickContents(double t, double dt) override;

    DroidEngine* droid = nullptr;
    // The parent of the swarm, drawn over the lone droid.
    QelBase* droneGroup = nullptr;
    // Scene time after which the next beep may sound.
    double nextBeepTime = 0.0;

private:
    void onCue(int cue);
    void moveDroid(double t);
    void beep(double t);
    void addSwarm();
    void driftSwarm(double dt);
};
