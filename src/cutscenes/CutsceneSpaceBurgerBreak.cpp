/*
 * Drives a long page by absolute time. Each tick moves the ships inside fixed time windows, fires
 * one-shot actions when isTime reports a moment reached, plays the dialogue table and then the
 * ending. The hero cruises right for 45 s while the camera slides along. The companion comes out
 * of a portal that opens at 67.5 s, and from 150.5 s both ships fly to that portal and shrink into
 * it. The portal's hum runs on sceneChannel, which onExit and the destructor stop. pHero,
 * pCompanion and pPortal are tested for null because they are created and removed mid-page.
 */
#include "cutscenes/CutsceneSpaceBurgerBreak.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "cutscenes/SpaceBurger.h"
#include "effects/Portal.h"
#include "effects/Sun.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "game/GameObject.h"
#include "menus/Starfield.h"
#include "render/MovingCamera.h"
#include "render/ParticleSprites.h"
#include "render/Sound.h"
#include <cmath>
#include <numbers>

namespace {
// Maps 1-based line numbers to consecutive text ids: line(1) is CUTSCENEINTRO2X1 and line(13) is
// 12 ids after it.
constexpr int line(int n) { return textid::CUTSCENEINTRO2X1 + n - 1; }
constexpr float PI = std::numbers::pi_v<float>;

using D = DialogueScript;
// The hero's bubbles open to his left, the companion's to its right.
constexpr DialogueScript::Line LINES[] = {
    {1.1, D::CAPTION, line(1), 3.0, false},     {5.1, D::CAPTION, line(2), 4.0, false},
    {10.1, D::CAPTION, line(3), 4.0, false},    {21.1, D::CAPTION, line(4), 4.0, false},
    {29.0, D::CAPTION, line(5), 3.0, false},    {37.0, D::CAPTION, line(6), 5.0, false},
    {45.0, D::HERO, line(7), 4.0, true},        {49.0, D::HERO, line(8), 3.0, true},
    {52.0, D::HERO, line(9), 3.0, true},        {55.0, D::HERO, line(10), 2.0, true},
    {57.0, D::HERO, line(11), 1.75, true},      {58.75, D::HERO, line(12), 1.5, true},
    {58.75, D::CAPTION, line(13), 5.0, false},  {60.25, D::HERO, line(14), 1.25, true},
    {80.5, D::COMPANION, line(15), 1.0, false}, {82.5, D::HERO, line(16), 1.0, true},
    {84.5, D::HERO, line(17), 1.0, true},       {86.5, D::COMPANION, line(18), 3.0, false},
    {90.5, D::COMPANION, line(19), 3.0, false}, {94.5, D::COMPANION, line(20), 3.0, false},
    {98.5, D::COMPANION, line(21), 3.0, false}, {102.5, D::COMPANION, line(22), 3.0, false},
    {106.5, D::COMPANION, line(23), 3.0, false}, {110.5, D::HERO, line(24), 3.0, true},
    {114.5, D::HERO, line(25), 4.0, true},      {119.5, D::HERO, line(26), 3.0, true},
    {123.5, D::HERO, line(27), 3.0, true},      {127.5, D::COMPANION, line(28), 1.0, false},
    {129.5, D::HERO, line(29), 3.0, true},      {133.5, D::COMPANION, line(30), 3.0, false},
    {137.5, D::HERO, line(31), 3.0, true},      {141.5, D::HERO, line(32), 3.0, true},
    {145.5, D::HERO, line(33), 3.0, true},
};

// The hero goes on talking while the camera leaves him: one beep a second,
// each half as loud as the one before.
constexpr double FADING_BEEP_START = 62.5;
// Five entries put the beeps at 62.5 s through 66.5 s, one second before the portal opens.
constexpr float FADING_BEEP_VOLUME[] = {0.75f, 0.5f, 0.25f, 0.125f, 0.0625f};

constexpr UColor PORTAL_COLOUR = 0xFF8000FF;
// Both ships shrink and spin twice into the portal over two seconds.
void shrinkIntoPortal(ShipModel360* ship, double u)
{
    // shrink = (1-u)^2, so u = 0.5 gives 0.25. The heading 4π(1 - shrink) runs from 0 to 4π, two
    // turns, and turns fastest at the start.
    auto shrink = static_cast<float>((1.0 - u) * (1.0 - u));
    ship->setScale(shrink);
    ship->heading = 4.0f * PI * (1.0f - shrink);
}
}

CutsceneSpaceBurgerBreak::CutsceneSpaceBurgerBreak() : sceneChannel(sound("plasmaMiss"))
{
    auto w = static_cast<float>(halfWidth());
    auto h = static_cast<float>(halfHeight());
    float zCam = camera()->position.z;
    // k scales the half height out to a plane 100 units behind z = 0. With zCam = 500, k is 1.2,
    // so the Earth has to sit 1.2 times lower to line up with the bottom edge.
    float k = (zCam + 100.0f) / zCam;
    pSceneLayer->addChild(new Starfield(false));
    pSceneLayer->addChild(new Sun(0.0f, 0.0f, 0.0f, 1.5f, 0xFFFFFFFF, "godcorona2:0", 2.0f, 0x80FF8000));
    pHero = new ShipModel360Classic;
    pHero->thrust.speed = 0.5f;
    pSceneLayer->addChild(pHero);
    auto* earth = new Renderable;
    earth->setSkin(ParticleSprites::subImage("earth", 0));
    // The Earth sits 4 units below that edge at depth -100.
    earth->position = {0.0f, -h * k - 4.0f, -100.0f};
    earth->updateVisual();
    pSceneLayer->addChild(earth);
    auto* burger = new SpaceBurger;
    burger->position = {2.25f * w, 0.0f, 0.0f};
    pSceneLayer->addChild(burger);
    // The camera starts two half widths left of the sun at the origin. The burger waits 2.25 half
    // widths right.
    setCameraPosition(-2.0f * w, 0.0f);
}

CutsceneSpaceBurgerBreak::~CutsceneSpaceBurgerBreak()
{
    // The hum is stopped only while both qel and its audio object exist.
    if (qel && qel->pQelAudio)
        sceneChannel.stop();
}

void CutsceneSpaceBurgerBreak::onExit(bool bFinished)
{
    ContextCutscene::onExit(bFinished);
    // The base exit runs first, and then the hum stops whether or not the page finished.
    sceneChannel.stop();
}

void CutsceneSpaceBurgerBreak::moveShips(double t)
{
    auto w = static_cast<float>(halfWidth());
    // Where the first cruise ends on the low line, 75 units short of two half widths. The flight
    // to the portal starts from here.
    const Vector3 cruiseEnd{2.0f * w - 75.0f, -50.0f, 0.0f};
    // From 45 s to 152.5 s no window moves the hero, so he stays where the last cruise tick left
    // him.
    if (pHero && t > 0.0 && t < 45.0)
        pHero->position = eased({0.0f, -50.0f, 0.0f}, cruiseEnd, (t - 0.1) / 45.0, EASE_OUT_SINE);
    // The hero starts for the portal two seconds after the companion and shrinks from 159.5 s to
    // 161.5 s; the companion shrinks from 157.5 s to 159.5 s.
    if (pHero && isDuring(152.5, 159.5, t))
        pHero->position = eased(cruiseEnd, {4.5f * w, 0.0f, 0.0f}, (t - 152.5) / 7.0, EASE_IN_SINE);
    if (pHero && isDuring(159.5, 161.5, t))
        shrinkIntoPortal(pHero, (t - 159.5) / 2.0);
    if (!pCompanion)
        return;
    if (isDuring(70.5, 75.5, t)) {
        double u = (t - 70.5) / 5.0;
        // The companion comes from the portal at 4.5 half widths to 3.5 half widths over 5 s.
        pCompanion->position = eased({4.5f * w, 0.0f, 0.0f}, {3.5f * w, 0.0f, 0.0f}, u, EASE_OUT);
        auto grow = static_cast<float>(1.0 - (1.0 - u) * (1.0 - u));
        pCompanion->setScale(grow);
        // The heading 21π·grow - 20π runs from -20π to π, ten and a half turns that slow as grow
        // levels off.
        pCompanion->heading = 21.0f * PI * grow - 20.0f * PI;
    }
    // Then the companion eases in to 2.75 half widths, where it stays for the long talk.
    if (isDuring(75.5, 80.5, t))
        pCompanion->position = eased({3.5f * w, 0.0f, 0.0f}, {2.75f * w, 0.0f, 0.0f}, (t - 75.5) / 5.0, EASE_IN_OUT);
    // In the second from 149.5 s the heading falls from π to 0, through interpolateClamped in mode
    // 5, before the companion heads back to the portal.
    if (isDuring(149.5, 150.5, t))
        pCompanion->heading =
            PI * (1.0f - InterpolatedValue::interpolateClamped(5, 0.0f, 1.0f, static_cast<float>(t - 149.5)));
    if (isDuring(150.5, 157.5, t))
        pCompanion->position = eased({2.75f * w, 0.0f, 0.0f}, {4.5f * w, 0.0f, 0.0f}, (t - 150.5) / 7.0, EASE_IN_SINE);
    if (isDuring(157.5, 159.5, t))
        shrinkIntoPortal(pCompanion, (t - 157.5) / 2.0);
}

void CutsceneSpaceBurgerBreak::openPortal()
{
    auto w = static_cast<float>(halfWidth());
    // The portal stands at 4.5 half widths, where both ships come and go. It is inserted ahead of
    // the hero in the layer's child list.
    pPortal = new Portal(4.5f * w, 0.0f, 0.0f, 2.0f, PORTAL_COLOUR, false);
    pSceneLayer->insertChildBefore(pPortal, pHero);
    // The appear sound plays at half the half width, truncated, so w = 400 gives x = 200.
    clientPlaySoundAt(sound("portalAppear"), std::trunc(w / 2.0f), 0.0f, 0.0f, 0.0f, 0.0f);
    sceneChannel.setFrequency(0.5f, 0.0);
    // The volume is zeroed before play so that the hum starts silent at half frequency and rises
    // to full over 3 s.
    sceneChannel.setVolume(0.0f, 0.0);
    sceneChannel.setVolume(1.0f, 3.0);
    sceneChannel.play();
}

void CutsceneSpaceBurgerBreak::departure()
{
    if (pCompanion)
        pCompanion->thrust.setTarget(0.5f, 0.0f);
    // The camera follows the ships to the portal over 5 s.
    addSlideCamera(4.5f * static_cast<float>(halfWidth()), 0.0f, 5.0, EASE_IN_OUT);
    // The hum was panned right and lowered to 0.1 at 75.5 s. Here it is recentred and brought back
    // to full over 10 s.
    sceneChannel.setPan(0.0f, 10.0);
    sceneChannel.setVolume(1.0f, 10.0);
    if (pHero)
        pHero->thrust.setTarget(1.0f, 0.0f);
}

void CutsceneSpaceBurgerBreak::fadingBeeps(double t, double dt)
{
    // Beep i falls due at 62.5 + i seconds. Each beep plays on its own local channel at its volume
    // from the table.
    for (size_t i = 0; i < std::size(FADING_BEEP_VOLUME); ++i) {
        if (!isTime(FADING_BEEP_START + static_cast<double>(i), t, dt))
            continue;
        SoundChannel beep(sound("speechBeep"));
        beep.setVolume(FADING_BEEP_VOLUME[i], 0.0);
        beep.play();
    }
}

void CutsceneSpaceBurgerBreak::tickContents(double t, double dt)
{
    auto w = static_cast<float>(halfWidth());
    moveShips(t);
    // This 45 s linear slide matches the hero's 45 s cruise.
    if (isTime(0.1, t, dt))
        addSlideCamera(2.0f * w, 0.0f, 45.0, EASE_LINEAR);
    // The t < 45 test keeps this lowering of thrust inside the cruise window.
    if (isTime(40.0, t, dt) && pHero && t < 45.0)
        pHero->thrust.setTarget(0.25f, 0.0f);
    if (isTime(55.0, t, dt))
        addSlideCamera(4.0f * w, 0.0f, 10.0, EASE_IN_OUT);
    // A single beep at 61.5 s, ahead of the five fading ones.
    if (isTime(61.5, t, dt))
        playSound("speechBeep");
    fadingBeeps(t, dt);
    if (isTime(67.5, t, dt))
        openPortal();
    if (isTime(70.5, t, dt)) {
        pCompanion = new ShipModel360Rovuzid;
        pCompanion->thrust.speed = 2.0f;
        pCompanion->thrust.setValue(0.25f);
        pSceneLayer->addChild(pCompanion);
        // moveShips already ran this tick before the companion existed. Running it again gives the
        // new ship its start position, scale 0 and heading at once, instead of its default values
        // until the next tick.
        moveShips(t);
    }
    if (isTime(75.5, t, dt)) {
        // The companion slows as the camera pulls back to 2.25 half widths. The hum pans fully
        // right and drops to 0.1 over 5 s.
        pCompanion->thrust.setTarget(0.5f, 0.0f);
        addSlideCamera(2.25f * w, 0.0f, 5.0, EASE_IN_OUT);
        sceneChannel.setPan(1.0f, 2.0);
        sceneChannel.setVolume(0.1f, 5.0);
    }
    if (isTime(80.5, t, dt) && pCompanion)
        pCompanion->thrust.setTarget(0.25f, 0.0f);
    DialogueScript::play(*this, LINES, t, dt);
    if (isTime(150.5, t, dt))
        departure();
    // By 159.5 s the companion has finished shrinking. It is removed, and the null pointer makes
    // moveShips return early from then on.
    if (isTime(159.5, t, dt)) {
        if (pHero)
            pHero->thrust.setTarget(0.25f, 0.0f);
        if (pCompanion)
            pCompanion->remove();
        pCompanion = nullptr;
    }
    // At 161.5 s the hero's shrink is done: he is removed, the portal starts closing and the hum
    // fades out over a second.
    if (isTime(161.5, t, dt)) {
        if (pHero)
            pHero->remove();
        pHero = nullptr;
        if (pPortal)
            pPortal->setState(Portal::STATE_CLOSING);
        clientPlaySoundAt(sound("portalDisappear"), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        sceneChannel.setVolume(0.0f, 1.0);
    }
    // The ending gets END_TIME, 165.5 s, which is 4 s after the portal starts closing.
    playEnding(END_TIME, 2.0, t, dt);
    ContextCutscene::tickContents(t, dt);
}
