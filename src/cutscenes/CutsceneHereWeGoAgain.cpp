/*
 * Flies the hero's ship along a Bezier route over the galaxy map. The constructor turns ROUTE into
 * points with handles, scaled up by MAP_SCALE, and sets up a small, low-thrust ship. Each tick
 * placeShip sets the ship's place, spin and size from t alone. Two captions then play, the camera
 * slides at 6 s, and the music fades when playEnding returns true.
 */
#include "cutscenes/CutsceneHereWeGoAgain.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "engine/Easing.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Drawn on a map 3.125 times smaller: point A with the handle B.
constexpr float MAP_SCALE = 3.125f;
// ax, ay is a point of the route and bx, by is its handle, in map units.
struct RoutePoint {
    float ax, ay, bx, by;
};
constexpr RoutePoint ROUTE[CutsceneHereWeGoAgain::ROUTE_POINTS] = {
    {128, 44, 92, 0},       {8, -70, -24, -71},     {-13, 19, 1, 56},       {63, 64, 84, 51},
    {29, -11, 6, -28},      {-60, -32, -97, -10},   {-94, 52, -78, 82},     {-20, 68, -16, 51},
    {-68, 27, -102, 26},    {-156, 75, -178, 91},   {-219, 60, -208, 33},   {-150, 56, -198, 86},
    {-241, -17, -285, -23}, {-249, 50, -191, 58},   {-209, -21, -239, -32}, {-266, -43, -289, -12},
    {-356, 10, -370, 70},   {-310, 32, -349, -3},   {-267, 63, -218, 31},   {-318, -8, -328, 26},
    {-245, 13, -204, 2},    {-185, 18, -156, -3},   {-174, -57, -202, -24}, {-260, -68, -279, -25},
    {-306, -83, -267, -85}, {-335, -50, -367, -90},
};

constexpr double FLIGHT_START = 3.0;
constexpr double FLIGHT_TIME = 10.0;
constexpr float SPIN_RATE = 4.0f;
constexpr float SMALLEST = 0.25f;

using D = DialogueScript;
constexpr DialogueScript::Line LINES[] = {
    {6.0, D::CAPTION, textid::CUTSCENEINTRO3X1, 4.0, false},
    {14.0, D::CAPTION, textid::CUTSCENEINTRO3X2, 5.0, false},
};
}

CutsceneHereWeGoAgain::CutsceneHereWeGoAgain()
{
    // Handles are stored relative to their point and scaled with it. The first entry becomes the
    // point (400, 137.5) with the handle (-112.5, -137.5).
    for (const RoutePoint& p : ROUTE)
        route.addPoint(Vector3{p.ax, p.ay, 0.0f} * MAP_SCALE, Vector3{p.bx - p.ax, p.by - p.ay, 0.0f} * MAP_SCALE);
    auto w = static_cast<float>(halfWidth());
    pHero = new ShipModel360Classic;
    pHero->heading = std::numbers::pi_v<float>;
    pHero->position = {0.5f * w, 70.0f, 0.0f};
    pHero->thrust.setValue(0.25f);
    pHero->setScale(0.75f);
    pSceneLayer->addChild(pHero);
    setCameraPosition(-2.0f * w, 0.0f);
}

// The flight runs the route backwards, from the home system to its start,
// a quarter size at both ends and full size halfway.
void CutsceneHereWeGoAgain::placeShip(double t)
{
    // u runs from 0 to 1 between 3 and 13 s and holds at 0 or 1 outside that window.
    float u = std::clamp(static_cast<float>((t - FLIGHT_START) / FLIGHT_TIME), 0.0f, 1.0f);
    float s = InterpolatedValue::interpolateClamped(5, 0.0f, 1.0f, u);
    // The heading keeps turning at 4 per second for the whole page, before and after the flight
    // too.
    pHero->heading = SPIN_RATE * static_cast<float>(t);
    // The scale is 0.25 when s is 0 or 1, and 1 at s = 0.5, where sin(πs) peaks.
    pHero->setScale(SMALLEST + (1.0f - SMALLEST) * std::sin(std::numbers::pi_v<float> * s));
    // Using 1 - s sends the ship from the route's last point at s = 0 back to its first point at s
    // = 1.
    pHero->position = route.evaluateFraction(1.0f - s);
}

void CutsceneHereWeGoAgain::tickContents(double t, double dt)
{
    placeShip(t);
    DialogueScript::play(*this, LINES, t, dt);
    // The camera eases from two half-widths left to one right over 7 s, starting with the first
    // caption.
    if (isTime(6.0, t, dt))
        addSlideCamera(static_cast<float>(halfWidth()), 0.0f, 7.0, EASE_IN_OUT);
    if (playEnding(END_TIME, 2.0, t, dt))
        fadeMusic(0.0f, 1.0);
    ContextCutsceneGalaxy::tickContents(t, dt);
}
