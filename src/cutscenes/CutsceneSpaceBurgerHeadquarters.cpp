/*
 * Builds a page with a starfield of style CYAN_SKY, a distant sun and a field of seven burgers,
 * and then drives it from a script table. The table's cues open a portal, bring out the hero, pan
 * the camera, and stage a droid and a line of food bubbles. onCue handles the cues, and moveDroid
 * moves the droid inside fixed windows. Between 112.1 s and 142.1 s, streamFood slides the bubbles
 * left and pops each one that crosses x = 0. The bubbles live in foodGroup, which is added to the
 * layer before the burgers, and the droid is inserted ahead of that group.
 */
#include "cutscenes/CutsceneSpaceBurgerHeadquarters.h"
#include "cutscenes/BubbledFood.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/DroidEngine.h"
#include "cutscenes/SpaceBurger.h"
#include "effects/EffectTools.h"
#include "effects/Sun.h"
#include "engine/BasicLink.h"
#include "engine/Easing.h"
#include "render/ParticleSprites.h"
#include "text/TextIds.h"
#include <cmath>
#include <numbers>

namespace {
using S = CutsceneScript;
using C = CutsceneSpaceBurgerHeadquarters;
constexpr S::Event SCRIPT[] = {
    S::cue(1.1, C::OPEN),
    S::cue(3.1, C::EMERGE),
    S::cue(6.1, C::CLOSE),
    S::heroLeft(8.1, textid::CUTSCENEBURGERHQ1, 3.0),
    S::heroLeft(12.1, textid::CUTSCENEBURGERHQ2, 3.0),
    S::cue(16.1, C::TO_BURGERS),
    S::cue(20.1, C::TO_HERO),
    S::heroLeft(23.1, textid::CUTSCENEBURGERHQ3, 3.0),
    S::caption(27.1, textid::CUTSCENEBURGERHQ4, 4.0),
    S::caption(32.1, textid::CUTSCENEBURGERHQ5, 4.0),
    S::caption(37.1, textid::CUTSCENEBURGERHQ6, 4.0),
    S::heroLeft(42.1, textid::CUTSCENEBURGERHQ7, 3.0),
    S::heroLeft(46.1, textid::CUTSCENEBURGERHQ8, 4.0),
    S::heroLeft(51.1, textid::CUTSCENEBURGERHQ9, 4.0),
    S::heroLeft(56.1, textid::CUTSCENEBURGERHQ10, 4.0),
    S::heroLeft(61.1, textid::CUTSCENEBURGERHQ11, 2.0),
    S::caption(64.1, textid::CUTSCENEBURGERHQ12, 2.0),
    S::caption(67.1, textid::CUTSCENEBURGERHQ13, 4.0),
    S::caption(73.1, textid::CUTSCENEBURGERHQ14, 4.0),
    S::heroLeft(78.1, textid::CUTSCENEBURGERHQ15, 2.0),
    S::caption(81.1, textid::CUTSCENEBURGERHQ16, 4.0),
    S::caption(86.1, textid::CUTSCENEBURGERHQ17, 4.0),
    S::caption(91.1, textid::CUTSCENEBURGERHQ18, 4.0),
    S::caption(96.1, textid::CUTSCENEBURGERHQ19, 4.0),
    S::caption(103.1, textid::CUTSCENEBURGERHQ20, 3.0),
    S::cue(107.1, C::DROID_ARRIVES),
    S::cue(112.1, C::FOOD_LINE),
    S::cue(115.1, C::DROID_RISES),
    S::cue(120.1, C::TO_MIDDLE),
    S::cue(125.1, C::DROID_LEAVES),
    S::caption(127.1, textid::CUTSCENEBURGERHQ21, 3.0),
    S::rings(131.1),
    S::fadeMusic(131.1, 1.0),
    S::end(133.1),
};

constexpr float PI = std::numbers::pi_v<float>;
constexpr int CYAN_SKY = 3;
constexpr UColor PORTAL_COLOUR = 0xFF0080FF;
// Positions are in half widths. The portal stands three half widths left of centre, where the
// camera starts.
constexpr float PORTAL_X = -3.0f;
// The hero's tumble ends here, on LOW_LINE.
constexpr float REST_X = -0.5f;
// The hero rests, the droid comes in and the food streams on this line.
constexpr float LOW_LINE = -50.0f;
constexpr float HERO_VIEW_X = -0.25f;
constexpr float SUN_SCALE = 2.0f;
constexpr float CORONA_SCALE = 4.0f;
constexpr UColor CORONA_COLOUR = 0xFF00FF00;

// The field of signs, in half screens; the fifth stands half the half height
// up in whole units.
struct Burger {
    float x, y;
    float roll;
    float scale;
    UColor colour;
};
constexpr UColor UNCHANGED = 0xFFFFFFFF;
constexpr Burger BURGERS[] = {
    {0.0f, 0.0f, 0.0f, 1.0f, UNCHANGED},
    {2.0f, -0.5f, -PI / 32.0f, 1.0f, UNCHANGED},
    {3.5f, -1.0f, PI / 64.0f, 1.5f, UNCHANGED},
    {2.75f, -0.25f, PI / 32.0f, 0.65f, 0xFFDDDDDD},
    {2.5f, 0.5f, PI / 16.0f, 0.75f, 0xFFDDDDDD},
    {1.75f, 0.75f, -PI / 32.0f, 0.5f, 0xFFBBBBBB},
    {3.0f, 1.0f, PI / 64.0f, 0.4f, 0xFF808080},
};
constexpr int HALF_UP_BURGER = 4;

// The droid comes in from outside the view, stops and, risen, leaves again (half screens).
constexpr float DROID_OUTSIDE = 1.6f;
constexpr float DROID_STOP = 0.5f;
// Counted in whole units, not half screens.
constexpr float DROID_HIGH = 50.0f;
// Bubbles 50 apart moving at 150 units a second cross the middle one every third of a second.
constexpr float FOOD_SPACING = 50.0f;
constexpr float FOOD_SPEED = 150.0f;
}

CutsceneSpaceBurgerHeadquarters::CutsceneSpaceBurgerHeadquarters() : ContextCutscenePassage("plasmaMiss")
{
    S::addStarfield(*pSceneLayer, CYAN_SKY);
    // The sun stands five half widths left, beyond the portal.
    Vector3 sun = S::screens(-5.0f, 0.0f);
    pSceneLayer->addChild(
        new Sun(sun.x, sun.y, 0.0f, SUN_SCALE, 0xFFFFFFFF, "godcorona1:0", CORONA_SCALE, CORONA_COLOUR));
    // foodGroup is added before the burgers, so the bubbles come ahead of them in the layer's
    // child order.
    foodGroup = new QelBase;
    pSceneLayer->addChild(foodGroup);
    addBurgers();
    setCameraPosition(S::screens(PORTAL_X, 0.0f).x, 0.0f);
}

void CutsceneSpaceBurgerHeadquarters::addBurgers()
{
    for (size_t i = 0; i < std::size(BURGERS); ++i) {
        const Burger& row = BURGERS[i];
        auto* burger = new SpaceBurger;
        burger->position = S::screens(row.x, row.y);
        // Here y is half the half height, truncated. With halfHeight 301 this gives 150, where
        // screens(row.x, 0.5) would give 150.5.
        if (i == HALF_UP_BURGER)
            burger->position.y = std::trunc(static_cast<float>(halfHeight()) / 2.0f);
        // updateVisual runs after the position and again after the roll, scale and colour are set.
        burger->updateVisual();
        burger->rotation.z = row.roll;
        burger->scale.x = burger->scale.y = row.scale;
        burger->color = row.colour;
        burger->updateVisual();
        pSceneLayer->addChild(burger);
    }
}

void CutsceneSpaceBurgerHeadquarters::onCue(int cue)
{
    switch (cue) {
    case OPEN:
        openPortalBehind(S::screens(PORTAL_X, 0.0f).x, PORTAL_COLOUR);
        break;
    case EMERGE:
        heroEmerges(S::screens(HERO_VIEW_X, 0.0f).x);
        break;
    case CLOSE:
        // The portal closes around a point one half width left of centre.
        closePortal(S::screens(-1.0f, 0.0f));
        break;
    case TO_BURGERS:
        addSlideCamera(S::screens(2.5f, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case TO_HERO:
        addSlideCamera(S::screens(HERO_VIEW_X, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case DROID_ARRIVES:
        addSlideCamera(S::screens(DROID_STOP, 0.0f).x, 0.0f, 3.0, EASE_IN_OUT);
        // The droid starts at four half widths, off to the right. moveDroid only takes over at
        // 110.1 s.
        droid = new DroidEngine;
        pSceneLayer->insertChildBefore(droid, foodGroup);
        droid->basePosition = S::screens(4.0f, 0.0f);
        break;
    case FOOD_LINE:
        // Each bubble starts at DROID_OUTSIDE plus 50 units per index. With halfWidth 400 that
        // gives x = 640, 690, 740 and so on.
        for (int i = 0; i < FOOD_BUBBLES; ++i) {
            auto* food = new BubbledFood;
            food->basePosition = {S::screens(DROID_OUTSIDE, 0.0f).x + FOOD_SPACING * static_cast<float>(i), LOW_LINE,
                                  0.0f};
            foodGroup->addChild(food);
        }
        break;
    case DROID_RISES:
        // At DROID_RISES and DROID_LEAVES only the skin changes; the movement is in moveDroid.
        droid->setSkin(ParticleSprites::subImage("droidCutscene", 1));
        break;
    case TO_MIDDLE:
        addSlideCamera(0.0f, 0.0f, 3.0, EASE_IN_OUT);
        break;
    case DROID_LEAVES:
        droid->setSkin(ParticleSprites::subImage("droidCutscene", 2));
        break;
    default:
        break;
    }
}

void CutsceneSpaceBurgerHeadquarters::moveDroid(double t)
{
    // There is no droid before DROID_ARRIVES.
    if (!droid)
        return;
    float outside = S::screens(DROID_OUTSIDE, 0.0f).x;
    float stop = S::screens(DROID_STOP, 0.0f).x;
    // Three windows: in along LOW_LINE over 5 s, up to DROID_HIGH over 3 s, then out at that
    // height over 5 s. Between the windows the droid holds its last position.
    if (isDuring(110.1, 115.1, t))
        droid->basePosition = S::between({outside, LOW_LINE, 0.0f}, {stop, LOW_LINE, 0.0f}, S::progress(t, 110.1, 5.0),
                                         EASE_OUT);
    if (isDuring(115.1, 118.1, t))
        droid->basePosition = S::between({stop, LOW_LINE, 0.0f}, {stop, DROID_HIGH, 0.0f}, S::progress(t, 115.1, 3.0),
                                         EASE_IN_OUT);
    if (isDuring(125.1, 130.1, t))
        droid->basePosition = S::between({stop, DROID_HIGH, 0.0f}, {outside, DROID_HIGH, 0.0f},
                                         S::progress(t, 125.1, 5.0), EASE_IN);
}

// The bubbles travel left in their line and pop one after another as they
// pass the middle; a popped bubble is deleted by its parent's next tick.
void CutsceneSpaceBurgerHeadquarters::streamFood(double dt)
{
    // Each tick moves every bubble left by 150·dt, so at dt = 1/60 that is 2.5 units.
    for (BasicLinkIterator it(foodGroup, 0); !it.bDone; it.next()) {
        auto* food = static_cast<BubbledFood*>(it.current);
        food->basePosition.x -= FOOD_SPEED * static_cast<float>(dt);
        // A bubble still at or right of the middle keeps going.
        if (food->basePosition.x >= 0.0f)
            continue;
        food->remove();
        // The pitch factor is 1 plus half a random value from EffectTools::r, drawn fresh for each
        // pop.
        CutsceneSound::playAtFrequency("bubblePop", 1.0f + 0.5f * EffectTools::r());
    }
}

void CutsceneSpaceBurgerHeadquarters::tickContents(double t, double dt)
{
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    // tumbleOut is given the portal point and the rest point at REST_X on LOW_LINE on every tick.
    tumbleOut(t, S::screens(PORTAL_X, 0.0f), {S::screens(REST_X, 0.0f).x, LOW_LINE, 0.0f});
    moveDroid(t);
    // The bubbles move only from their creation at 112.1 s until 142.1 s.
    if (isDuring(112.1, 142.1, t))
        streamFood(dt);
    ContextCutscenePassage::tickContents(t, dt);
}

