#pragma once
#include "cutscenes/ContextCutscenePassage.h"

class SupernovaPlanet;

// The last page of the eighth planet transition: a portal opens under a red
// sky and the hero tumbles out; nearby an old star flares in ever faster
// bursts of light that shake the view while the hero and the captions talk it
// over, and at last the star explodes in rings of fire.
class CutsceneSupernova : public ContextCutscenePassage {
public:
    enum Cue { OPEN, EMERGE, CLOSE, FIRST_RUMBLE, TO_STAR, TO_SHIP, EXPLODE };

    CutsceneSupernova();

    void tickContents(double t, double dt) override;

    // One flare of the star: a shaft of light of that size (none at 0), the
    // view shaking, the time to the next flare, and its blast.
    void burst(float shardSize, double shakeAmplitude, double shakeTime, double nextInterval, float volume,
               float frequency);

    SupernovaPlanet* pStar = nullptr;
    // Seconds since the last flare, and until the next one.
    double burstTimer = 0.0;
    double burstInterval = 1.0;

private:
    void onCue(int cue);
    void flare(double t, double dt);
    void explode();
};
