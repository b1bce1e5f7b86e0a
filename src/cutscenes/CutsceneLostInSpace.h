#pragma once
#include "cutscenes/ContextCutscene.h"

// The last page of the ninth planet transition: the hero tumbles out into an
// uncharted region beside a strange planet, wonders where it is, and a swarm
// of Vorlen puppets rises from the planet towards the ship, growing as they
// near, while their plucks grow louder. The music fades out at the end.
class CutsceneLostInSpace : public ContextCutscene {
public:
    enum Cue { CAMERA_TO_PLANET, CAMERA_TO_SHIP };
    static constexpr int PUPPETS_PER_BURST = 2;

    CutsceneLostInSpace();

    void tickContents(double t, double dt) override;

    QelBase* pPuppetGroup = nullptr;
    // Seconds since the last burst of puppets, and between bursts.
    double spawnTimer = 0.0;
    double spawnInterval = 0.1;

private:
    void onCue(int cue);
    void spawnPuppets(double t, double dt);
    void flyPuppets(double dt);
};
