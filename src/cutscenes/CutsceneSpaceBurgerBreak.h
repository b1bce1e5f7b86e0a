#pragma once
#include "cutscenes/ContextCutscene.h"
#include "render/SoundChannel.h"

class Portal;

// The second page of the opening: the camera drifts past the Earth and the
// sun to the zuzuv ozodar while the captions look back on the last invasion;
// the hero cruises to the burger and chats, a portal opens, the companion
// comes through it, and after a long talk both ships leave through the portal,
// which closes behind them. The theme of the first page plays on.
class CutsceneSpaceBurgerBreak : public ContextCutscene {
public:
    static constexpr double END_TIME = 165.5;

    CutsceneSpaceBurgerBreak();
    // A page dropped while it shows leaves no sound of its own playing.
    ~CutsceneSpaceBurgerBreak() override;

    void tickContents(double time, double dt) override;
    // Also silences the portal's hum.
    void onExit(bool bFinished) override;

    Portal* pPortal = nullptr;
    // The portal's hum.
    SoundChannel sceneChannel;

private:
    void moveShips(double t);
    void openPortal();
    void departure();
    void fadingBeeps(double t, double dt);
};
