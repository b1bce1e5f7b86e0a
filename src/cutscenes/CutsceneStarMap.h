#pragma once
#include "cutscenes/ContextCutsceneGalaxy.h"
#include "game/BezierPath.h"
#include "render/InterpolatedValue.h"
#include <array>

class Ladder;

// The route of the campaign on the galaxy map: the hero's ship rests at the
// planet just left, then flies along the winding route to the next one,
// leaving a ladder behind it, while the camera follows; the planets reached so
// far, the destination and the home system are marked. The page lasts 16 s.
class CutsceneStarMap : public ContextCutsceneGalaxy {
public:
    static constexpr int PLANETS = 12;
    static constexpr int ROUTE_POINTS = 20;
    static constexpr double FLIGHT_START = 4.0;
    static constexpr double FLIGHT_TIME = 8.0;

    // planet is the one just left (0..10); music may be null to keep what plays.
    CutsceneStarMap(int planet, bool bTumble, SoundStream* music);

    void tickContents(double time, double dt) override;
    // 1 the flight, 2 the closing rings, 3 the end.
    void onStateChange() override;

    // Where the camera looks along the route: the route's x there, kept within
    // two half screens of the centre, in whole units.
    float cameraXAt(float distance) const;

    BezierPath route;
    std::array<float, PLANETS> planetDistance{};
    Ladder* pLadder = nullptr;
    // The ship's distance along the route.
    InterpolatedValue travel{5, 1.0f / 8.0f, true, false};
    bool bTumble = false;
    int planet = 0;

private:
    void addRoute();
    void addMarkers();
    void addNames();
};
