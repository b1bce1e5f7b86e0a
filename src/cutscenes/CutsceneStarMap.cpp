/*
 * Builds the campaign's galaxy-map page and flies the hero's ship along it. The constructor turns
 * the ROUTE table into a Bezier path, fills planetDistance, sets travel to run from the planet
 * just left to the next one, and adds the ladder, the markers, the ship and the names. Each tick
 * moves travel only in state 1, grows the ladder up to the ship and places, turns and throttles
 * the ship. onStateChange then goes from the flight to the rings and then to the end.
 */
#include "cutscenes/CutsceneStarMap.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "cutscenes/ShipModel360Classic.h"
#include "effects/Ladder.h"
#include "render/ParticleSprites.h"
#include "render/TextLabel.h"
#include <algorithm>
#include <cmath>

namespace {
// The route was drawn on a map 3.125 times smaller: point A with the handle B.
constexpr float MAP_SCALE = 3.125f;
// A route point A and its handle B, both in map units; addRoute passes the handle as an offset
// from A, so {128, 43, 101, 9} gives a handle of (-27, -34) before scaling.
struct RoutePoint {
    float ax, ay, bx, by;
};
// The array size is fixed by ROUTE_POINTS: more entries fail to compile, and fewer would leave
// zeroed points at the end.
constexpr RoutePoint ROUTE[CutsceneStarMap::ROUTE_POINTS] = {
    {128, 43, 101, 9},     {87, -69, 107, -86},  {185, -18, 220, 19},  {126, -3, 36, -82},
    {-10, 1, 29, 71},      {115, 83, 161, 83},   {251, 69, 298, 102},  {309, -25, 269, -66},
    {233, -25, 277, 49},   {349, 34, 321, -39},  {340, -75, 308, -97}, {267, 3, 231, 7},
    {158, -67, 103, -115}, {39, -28, 55, 21},    {54, 59, 36, 84},     {-67, 60, -111, 30},
    {-171, 28, -210, 33},  {-265, 5, -218, -47}, {-303, -17, -292, -47}, {-335, -50, -349, -65},
};
// Where planets 0 to 10 lie along the route; the last, home, is at its end.
constexpr float PLANET_DISTANCE[CutsceneStarMap::PLANETS - 1] = {0,    198,  458,  729,  1108, 1207,
                                                                  1862, 4340, 5916, 6664, 7440};

constexpr UColor MAP_GOLD = 0xFFFFCC00;
constexpr float SHIP_SCALE = 0.75f;
constexpr float NAME_RISE = 10.0f;
// Centred horizontally, the text standing above its position.
constexpr int NAME_ALIGNMENT = 0x24;
// Passed to addSlideCamera for the flight.
constexpr int CAMERA_EASING = 6;
constexpr int THRUST_EASING = 8;
// With THRUST_EASING, thrust goes from this value at the start of the flight to THRUST_FULL when
// travel.progress reaches 1.
constexpr float THRUST_AT_REST = 0.25f;
constexpr float THRUST_FULL = 1.0f;
// A tumbling ship's heading grows by this much per second of page time and ignores the route.
constexpr float TUMBLE_RATE = 8.0f;
// Counted from the flight's start: 4 s at rest, then 10 s to the rings and 2 s more to the end,
// which gives the 16 s the page lasts.
constexpr double RING_STATE_DELAY = 10.0;
constexpr double END_STATE_DELAY = 2.0;
}

// Clamping to 0..10 keeps planet + 1 a valid index; a planetLeft of 15 becomes 10, and the ship
// flies from 7440 to the end of the route.
CutsceneStarMap::CutsceneStarMap(int planetLeft, bool bTumbling, SoundStream* music)
    : bTumble(bTumbling), planet(std::clamp(planetLeft, 0, PLANETS - 2))
{
    pMusic = music;
    addRoute();
    travel.setValue(planetDistance[static_cast<size_t>(planet)]);
    travel.setTarget(planetDistance[static_cast<size_t>(planet + 1)], 0.0f);
    // The camera starts over the ship, with the same clamping the flight's slide uses.
    setCameraPosition(cameraXAt(planetDistance[static_cast<size_t>(planet)]), 0.0f);
    pLadder = new Ladder;
    pLadder->bSkipVisibility = true;
    pSceneLayer->addChild(pLadder);
    addMarkers();
    auto* ship = new ShipModel360Classic;
    ship->setScale(SHIP_SCALE);
    pSceneLayer->addChild(ship);
    pHero = ship;
    addNames();
    setState(1, FLIGHT_START);
}

void CutsceneStarMap::addRoute()
{
    for (const RoutePoint& p : ROUTE)
        route.addPoint(Vector3{p.ax, p.ay, 0.0f} * MAP_SCALE,
                       Vector3{p.bx - p.ax, p.by - p.ay, 0.0f} * MAP_SCALE);
    // Index 11 is the route's own total length, so home always sits at the route's end, whatever
    // the scaled curve measures.
    std::copy(std::begin(PLANET_DISTANCE), std::end(PLANET_DISTANCE), planetDistance.begin());
    planetDistance[PLANETS - 1] = route.totalLength;
}

// The planets reached so far, the destination and the end of the route.
void CutsceneStarMap::addMarkers()
{
    for (int i = 0; i < PLANETS; ++i) {
        // For planet 3, markers go at planets 0 to 4 and at 11; the planets further on stay
        // unmarked.
        if (i > planet + 1 && i != PLANETS - 1)
            continue;
        auto* marker = new Renderable;
        marker->pSkin = ParticleSprites::subImage("mapMarker", 0);
        marker->color = MAP_GOLD;
        marker->position = route.evaluate(planetDistance[static_cast<size_t>(i)]);
        marker->updateVisual();
        pSceneLayer->addChild(marker);
    }
}

// The names of the planets left behind, and the home system at the end.
void CutsceneStarMap::addNames()
{
    // Unlike the markers and the ship, each label is added to the page itself and not to
    // pSceneLayer, at the route position cut to whole units and raised by NAME_RISE.
    auto addName = [this](int textId, float distance) {
        Vector3 p = route.evaluate(distance);
        auto* label = new TextLabel(std::trunc(p.x), std::trunc(p.y) + NAME_RISE, p.z, text(textId),
                                    global->fontSmallOutline, MAP_GOLD);
        label->bShadow = false;
        label->alignment = NAME_ALIGNMENT;
        addChild(label);
    };
    // The names run from planet 0 up to the one just left; the destination gets a marker but no
    // name.
    for (int i = 0; i <= planet; ++i)
        addName(textid::PLANETNAME0 + i, planetDistance[static_cast<size_t>(i)]);
    addName(textid::SOLARSYSTEM, planetDistance[PLANETS - 1]);
}

float CutsceneStarMap::cameraXAt(float distance) const
{
    // With halfWidth() at 400 the limit is 800, so a route x of 1000 puts the camera at 800.
    auto limit = static_cast<float>(2 * halfWidth());
    return std::trunc(std::clamp(route.evaluate(distance).x, -limit, limit));
}

void CutsceneStarMap::onStateChange()
{
    switch (state) {
    case 1:
        // The camera reaches the destination's x over FLIGHT_TIME.
        addSlideCamera(cameraXAt(travel.target), 0.0f, FLIGHT_TIME, CAMERA_EASING);
        setState(2, RING_STATE_DELAY);
        break;
    case 2:
        setRingTarget(1.0f);
        setState(3, END_STATE_DELAY);
        break;
    case 3:
        bDone = true;
        break;
    default:
        break;
    }
}

void CutsceneStarMap::tickContents(double time, double dt)
{
    // travel moves only in state 1, so the ship rests at the planet for FLIGHT_START seconds and
    // stays at the destination once the rings begin.
    if (state == 1)
        travel.tick(time, dt);
    // The ladder is rebuilt every tick up to the ship's current distance.
    pLadder->buildAlongPath(&route, travel.value);
    float routeHeading = 0.0f;
    pHero->position = route.evaluate(travel.value, &routeHeading);
    pHero->heading = bTumble ? TUMBLE_RATE * static_cast<float>(time) : routeHeading;
    pHero->thrust.setValue(InterpolatedValue::interpolateClamped(THRUST_EASING, THRUST_AT_REST, THRUST_FULL,
                                                                 travel.progress));
    // The base tick runs last, after the ship has been placed for this tick.
    ContextCutsceneGalaxy::tickContents(time, dt);
}
