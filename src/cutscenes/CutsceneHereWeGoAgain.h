#pragma once
#include "cutscenes/ContextCutsceneGalaxy.h"
#include "game/BezierPath.h"

// The third page of the opening: over the galaxy map the hero's ship, spinning,
// flies a winding route backwards from the home system to the far side of the
// map, where the star map's route begins; two captions comment and the theme
// fades out at the end.
class CutsceneHereWeGoAgain : public ContextCutsceneGalaxy {
public:
    static constexpr int ROUTE_POINTS = 26;
    static constexpr double END_TIME = 22.0;

    CutsceneHereWeGoAgain();

    void tickContents(double time, double dt) override;

    // The ship's place, heading and size at t; the events do not move it.
    void placeShip(double t);

    BezierPath route;
};
