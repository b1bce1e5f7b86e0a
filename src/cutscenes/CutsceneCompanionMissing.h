#pragma once
#include "cutscenes/ContextCutscene.h"
#include "render/SoundChannel.h"

class Portal;
class Renderable;

// The fifth page of the opening: the hero shoots out of a portal, spinning and
// skidding to a halt, calls for the companion three times without an answer,
// and flees to the left when the huge egg cannon beside him starts to tremble
// and charge. The music of the previous page plays on.
class CutsceneCompanionMissing : public ContextCutscene {
public:
    static constexpr double END_TIME = 28.1;

    CutsceneCompanionMissing();
    // A page dropped while it shows leaves no sound of its own playing.
    ~CutsceneCompanionMissing() override;

    void tickContents(double time, double dt) override;
    // Also silences the portal's hum and the cannon's rumble.
    void onExit(bool bFinished) override;

    Portal* pPortal = nullptr;
    // The portal's hum.
    SoundChannel sceneChannel;
    // The cannon charging.
    SoundChannel rumble;
    Renderable* cannonBack = nullptr;
    Renderable* cannonFront = nullptr;

private:
    void heroArrives();
    void moveHero(double t);
    void heroCalls(int textId, double duration);
    void chargeCannon();
    void tremble(double t);
};
