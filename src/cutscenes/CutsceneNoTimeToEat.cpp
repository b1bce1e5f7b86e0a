/*
 * Plays a timed scene at a burger in space. The constructor builds a starfield, a red sun, two
 * halos at zero size, the burger and the hero's ship, and parks the camera four half-widths left.
 * Each tick slides the camera in, lowers the thrust and plays twelve lines. It also dips and
 * restores the music and flashes the halos with a hallelujah between 18.1 and 22.6 s. moveHero
 * flies the hero in and later out, and playEnding closes the page.
 */
#include "cutscenes/CutsceneNoTimeToEat.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/SpaceBurger.h"
#include "effects/Sun.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/AnimatedSprite.h"
#include "menus/Starfield.h"
#include "render/SoundStream.h"

namespace {
// Maps the nth line, counted from 1, onto consecutive ids starting at CUTSCENESPACEBURGER1.
constexpr int line(int n) { return textid::CUTSCENESPACEBURGER1 + n - 1; }

using D = DialogueScript;
constexpr D::Speaker H = D::HERO;
// The hero's bubbles open to his left.
constexpr DialogueScript::Line LINES[] = {
    {10.1, H, line(1), 2.0, true},          {13.1, H, line(2), 4.0, true},
    {18.1, H, line(3), 2.0, true},          {21.1, D::CAPTION, line(4), 2.0, false},
    {24.1, H, line(5), 2.0, true},          {26.1, D::CAPTION, line(6), 3.0, false},
    {30.1, D::CAPTION, line(7), 3.0, false}, {34.1, H, line(8), 3.0, true},
    {38.1, D::CAPTION, line(9), 5.0, false}, {44.1, H, line(10), 3.0, true},
    {48.1, D::CAPTION, line(11), 3.0, false}, {49.1, H, line(12), 3.0, true},
};

constexpr double HALO_ON = 18.1;
constexpr double HALO_OFF = 22.1;
constexpr double FLY_ON = 49.1;

// Each halo starts at zero scale, so it stays unseen until setHalos grows it.
AnimatedSprite* addHalo(QelBase* layer, UColor colour)
{
    auto* halo = new AnimatedSprite("godcorona2:0", 0.0f, 1.0);
    halo->color = colour;
    halo->setScale(0.0f);
    layer->addChild(halo);
    return halo;
}
}

CutsceneNoTimeToEat::CutsceneNoTimeToEat()
{
    auto w = static_cast<float>(halfWidth());
    auto h = static_cast<float>(halfHeight());
    pSceneLayer->addChild(new Starfield(false));
    // The sun sits three half-widths left and one half-height up, with a red corona twice its
    // size.
    pSceneLayer->addChild(new Sun(-3.0f * w, h, 0.0f, 1.0f, 0xFFFF0000, "godcorona2:0", 2.0f, 0xFF800000));
    haloOrange = addHalo(pSceneLayer, 0xFFFF8000);
    haloYellow = addHalo(pSceneLayer, 0xFFFFFF00);
    pSceneLayer->addChild(new SpaceBurger);
    pHero = new ShipModel360Classic;
    pHero->thrust.speed = 0.5f;
    pSceneLayer->addChild(pHero);
    setCameraPosition(-4.0f * w, 0.0f);
}

void CutsceneNoTimeToEat::setHalos(float size)
{
    haloOrange->setScale(2.5f * size);
    haloYellow->setScale(1.5f * size);
}

void CutsceneNoTimeToEat::moveHero(double t)
{
    auto w = static_cast<float>(halfWidth());
    const Vector3 rest{-0.5f * w, -50.0f, 0.0f};
    // From 0.1 to 10.1 s the ship eases out from five half-widths left to its rest point. From
    // FLY_ON it eases in towards the lower right for 6 s. Outside these windows its position is
    // left alone.
    if (isDuring(0.1, 10.1, t))
        pHero->position = eased({-5.0f * w, 0.0f, 0.0f}, rest, (t - 0.1) / 10.0, EASE_OUT);
    // Past the burger and out at the lower right.
    if (t > FLY_ON && t < FLY_ON + 6.0)
        pHero->position = eased(rest, {1.5f * w, -static_cast<float>(halfHeight()), 0.0f}, (t - FLY_ON) / 6.0, EASE_IN);
}

void CutsceneNoTimeToEat::tickContents(double t, double dt)
{
    if (isTime(0.1, t, dt))
        addSlideCamera(-0.25f * static_cast<float>(halfWidth()), 0.0f, 10.0, EASE_OUT);
    if (isTime(8.1, t, dt))
        pHero->thrust.setTarget(0.25f, 0.0f);
    DialogueScript::play(*this, LINES, t, dt);
    // The music dips to 0.01 over 2 s as the dialogue starts and returns to full over 5 s at 26.1
    // s.
    if (isTime(10.1, t, dt))
        fadeMusic(0.01f, 2.0);
    if (isTime(HALO_ON, t, dt))
        static_cast<SoundStream*>(qel->pResourceManager->find("soundHallelujah", true))->playIfInactive();
    // The halos grow over half a second. At 18.35 s the size is 0.5, giving an orange scale of
    // 1.25 and a yellow scale of 0.75.
    if (t > HALO_ON && t < HALO_ON + 0.5)
        setHalos(static_cast<float>(2.0 * (t - HALO_ON)));
    // The shrink mirrors the growth: the size is 1 - 2(t - 22.1), which falls to 0 at 22.6 s.
    if (t > HALO_OFF && t < HALO_OFF + 0.5)
        setHalos(static_cast<float>(1.0 - 2.0 * (t - HALO_OFF)));
    if (isTime(26.1, t, dt))
        fadeMusic(1.0f, 5.0);
    // Full thrust starts together with moveHero's flight out from FLY_ON.
    if (isTime(FLY_ON, t, dt))
        pHero->thrust.setTarget(1.0f, 0.0f);
    moveHero(t);
    // playEnding is handed END_TIME and 2.0; its result is not used here.
    playEnding(END_TIME, 2.0, t, dt);
    ContextCutscene::tickContents(t, dt);
}
