#pragma once
#include "cutscenes/ContextCutscene.h"
#include "render/SoundChannel.h"

class Renderable;

// The story page after the fifth planet: the hero arrives alone at the black
// hole of the galactic core and looks about, the camera finds a planet-sized
// egg city, and a swarm of Vorlen puppets pours out of it towards the ship
// until the page closes.
class CutsceneGalacticCore : public ContextCutscene {
public:
    static constexpr double END_TIME = 61.1;
    static constexpr double SWARM_START = 46.1;

    CutsceneGalacticCore();
    // A page dropped while it shows leaves no sound of its own playing.
    ~CutsceneGalacticCore() override;

    void tickContents(double time, double dt) override;
    // Also silences the rumble.
    void onExit(bool bFinished) override;

    // Under the scene itself, after the egg city: every puppet of the swarm.
    QelBase* pPuppetGroup = nullptr;
    Renderable* pEggCity = nullptr;
    // The city's resting place; it bobs about it.
    Vector3 cityBase;
    double spawnTimer = 0.0;
    double spawnInterval = 0.1;
    SoundChannel sceneChannel;

private:
    void moveHero(double t);
    void spawnBurst(double t);
    void flySwarm(double dt);
};
