#pragma once
#include "cutscenes/ContextCutsceneGalaxy.h"

// The first page of the opening: two captions set the scene in the home
// galaxy and a bubble points at the home system on the map, while the theme
// starts that the next pages keep. The camera rests at the map's left side.
class CutsceneIntro : public ContextCutsceneGalaxy {
public:
    static constexpr double END_TIME = 16.5;

    CutsceneIntro();

    void tickContents(double time, double dt) override;

private:
    void showMapBubble();
};
