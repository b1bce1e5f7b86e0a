/*
 * Gives the pages where the hero passes through a portal or a black hole their shared steps,
 * around one looping channel that is found by sound name at construction. A page going in calls
 * setUpDive once to build its set and then calls diveIntoHole on each tick. A page coming out
 * calls openPortalBehind, then heroEmerges, then tumbleOut on each tick. pHero and pPortal carry
 * the state between these steps, so diveIntoHole and tumbleOut do nothing until a hero exists, and
 * closePortal only changes a portal that has been made. The channel is stopped both when the page
 * is left and when it is deleted.
 */
#include "cutscenes/ContextCutscenePassage.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360Classic.h"
#include "effects/Portal.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "render/QelAudio.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float PORTAL_SCALE = 2.0f;
constexpr float HUM_FREQUENCY = 0.5f;
constexpr double HUM_SWELL_FROM_RIGHT = 2.0;
constexpr double HUM_SWELL = 1.0;
constexpr double HUM_FADE = 1.0;
constexpr double HUM_PAN_LEFT = 2.0;
constexpr float EMERGING_THRUST = 0.25f;
constexpr float DIVING_THRUST_SPEED = 0.5f;
constexpr double CAMERA_TO_HOLE = 8.0;
constexpr double CAMERA_TO_REST = 3.0;
// Six turns, clockwise and ever faster, into the hole.
constexpr float SIX_TURNS = 12.0f * std::numbers::pi_v<float>;
}

// The channel is looked up once here, and every later change of volume, pan or frequency goes to
// this same channel.
ContextCutscenePassage::ContextCutscenePassage(const char* channelSound)
    : sceneChannel(CutsceneSound::find(channelSound))
{
}

// A page deleted while it is the current one, with its whole stack when the
// game ends, has not been left: its looping sound must not outlive it.
ContextCutscenePassage::~ContextCutscenePassage()
{
    // Stops the channel only while the engine and its audio still exist.
    if (qel && qel->pQelAudio)
        sceneChannel.stop();
}

void ContextCutscenePassage::onExit(bool bFinished)
{
    // The base class does its leaving first, so the hum falls silent whether the page was finished
    // or left early.
    ContextCutscene::onExit(bFinished);
    sceneChannel.stop();
}

Portal* ContextCutscenePassage::newPortal(float x, UColor colour, bool bFlip)
{
    return new Portal(x, 0.0f, 0.0f, PORTAL_SCALE, colour, bFlip);
}

void ContextCutscenePassage::setUpDive(int starfieldStyle, Renderable* hole, float heroThrust)
{
    CutsceneScript::addStarfield(*pSceneLayer, starfieldStyle);
    pSceneLayer->addChild(hole);
    pHero = CutsceneScript::newHero(CutsceneScript::screens(-4.0f, 0.0f), heroThrust, DIVING_THRUST_SPEED);
    pSceneLayer->addChild(pHero);
    // The glide to the hole takes 8 s, which matches the end of the flight at FLIGHT_START +
    // FLIGHT_TIME = 8.1 s.
    addSlideCamera(CutsceneScript::screens(HOLE_X, 0.0f).x, 0.0f, CAMERA_TO_HOLE, EASE_IN_OUT);
}

void ContextCutscenePassage::diveIntoHole(double t)
{
    if (!pHero)
        return;
    // The two windows overlap from 6.1 s to 8.1 s, so the hero is still crossing in a straight
    // line while it shrinks and turns. After 8.1 s it stays at HOLE_X.
    if (isDuring(FLIGHT_START, FLIGHT_START + FLIGHT_TIME, t)) {
        float u = CutsceneScript::progress(t, FLIGHT_START, FLIGHT_TIME);
        pHero->position = CutsceneScript::between(CutsceneScript::screens(-1.0f, 0.0f),
                                                  CutsceneScript::screens(HOLE_X, 0.0f), u, EASE_LINEAR);
        pHero->updateVisual();
    }
    if (isDuring(DIVE_START, DIVE_START + DIVE_TIME, t)) {
        // The heading is -12π·u², so the turning speeds up steadily. At u = 0.5 the hero has made
        // 1.5 turns, and at u = 1 it has made all six, clockwise because of the minus sign.
        double u = (t - DIVE_START) / DIVE_TIME;
        pHero->setScale(CutsceneScript::shrunk(u));
        pHero->heading = -SIX_TURNS * static_cast<float>(u * u);
    }
}

void ContextCutscenePassage::humFromRight()
{
    sceneChannel.setFrequency(HUM_FREQUENCY, 0.0);
    // The pan and volume are first set with no glide time, so the swell always starts from full
    // right and silence. They then glide to the centre and to full volume over 2 s.
    sceneChannel.setPan(1.0f, 0.0);
    sceneChannel.setPan(0.0f, HUM_SWELL_FROM_RIGHT);
    sceneChannel.setVolume(0.0f, 0.0);
    sceneChannel.setVolume(1.0f, HUM_SWELL_FROM_RIGHT);
    sceneChannel.play();
}

void ContextCutscenePassage::closePortal(const Vector3& soundAt)
{
    // The portal is only touched if one was made, but the sound and the fade happen either way.
    if (pPortal)
        pPortal->setState(2);
    CutsceneSound::playAt("portalDisappear", soundAt);
    // Only the volume fades here. The channel keeps playing, silent, until onExit or the
    // destructor stops it.
    sceneChannel.setVolume(0.0f, HUM_FADE);
}

void ContextCutscenePassage::openPortalBehind(float x, UColor colour)
{
    pPortal = newPortal(x, colour, true);
    pSceneLayer->addChild(pPortal);
    // The appearing sound is placed a quarter of the view width right of centre, cut to whole
    // units. For example, a half width of 401 gives x = 200.
    CutsceneSound::playAt("portalAppear", {std::trunc(static_cast<float>(halfWidth()) / 2.0f), 0.0f, 0.0f});
    sceneChannel.setFrequency(HUM_FREQUENCY, 0.0);
    sceneChannel.setVolume(0.0f, 0.0);
    sceneChannel.setVolume(1.0f, HUM_SWELL);
    sceneChannel.play();
}

void ContextCutscenePassage::heroEmerges(float cameraX)
{
    // Replaces any earlier pHero with a new hero placed by the empty braces.
    pHero = CutsceneScript::newHero({}, EMERGING_THRUST);
    pSceneLayer->addChild(pHero);
    // The pan glides from its current value to full left over 2 s.
    sceneChannel.setPan(-1.0f, HUM_PAN_LEFT);
    CutsceneSound::play("skid");
    addSlideCamera(cameraX, 0.0f, CAMERA_TO_REST, EASE_IN_OUT);
}

void ContextCutscenePassage::tumbleOut(double t, const Vector3& from, const Vector3& to)
{
    // The progress runs from 0 at 3.1 s to 1 at 6.1 s. Before the hero exists nothing moves.
    if (pHero && isDuring(TUMBLE_START, TUMBLE_START + TUMBLE_TIME, t))
        CutsceneScript::tumble(*pHero, CutsceneScript::progress(t, TUMBLE_START, TUMBLE_TIME), from, to);
}

