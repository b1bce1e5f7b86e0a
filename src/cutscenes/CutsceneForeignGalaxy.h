#pragma once
#include "cutscenes/ContextCutscene.h"
#include "render/SoundChannel.h"

// The fourth page of the opening: the camera sweeps across a strange galaxy
// with two suns, a dark sphere and a planet in the foreground, past two clouds
// of Vorlen puppets round the egg cannon, while two captions set the scene;
// at the end a portal opens in the middle of the picture and hums.
class CutsceneForeignGalaxy : public ContextCutscene {
public:
    static constexpr double END_TIME = 31.1;

    CutsceneForeignGalaxy();
    // A page dropped while it shows leaves no sound of its own playing.
    ~CutsceneForeignGalaxy() override;

    void tickContents(double time, double dt) override;
    // Also silences the portal's hum.
    void onExit(bool bFinished) override;

    // The portal's hum, silent until the portal opens.
    SoundChannel sceneChannel;

private:
    void openPortal();
};
