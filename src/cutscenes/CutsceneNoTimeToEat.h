#pragma once
#include "cutscenes/ContextCutscene.h"

class AnimatedSprite;

// The story page after the fourth planet: the hero flies up to a giant zuzuv
// ozodar under a red sun; the music dips, a choir sounds and the burger lights
// up with a halo, and the hero has to fly on without eating. The star map's
// music is dipped and restored and left playing.
class CutsceneNoTimeToEat : public ContextCutscene {
public:
    static constexpr double END_TIME = 57.1;

    CutsceneNoTimeToEat();

    void tickContents(double time, double dt) override;

    // Hidden (scale 0) until the choir sounds.
    AnimatedSprite* haloOrange = nullptr;
    AnimatedSprite* haloYellow = nullptr;

private:
    void moveHero(double t);
    void setHalos(float size);
};
