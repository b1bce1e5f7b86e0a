/*
 * Plays the reunion page on fixed times. The constructor places two suns, the hero, and the
 * companion three half widths off to the left. Each tick plays the LINES table, applies thrust
 * changes and sounds at set moments, and then moveShips sets positions and headings from the
 * absolute time. The two last lines, line(33) and line(34), appear after both ships have left, as
 * standing bubbles at one fixed place near the right edge. The ending starts at END_TIME and the
 * music fades out.
 */
#include "cutscenes/CutsceneCompanionReunion.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "effects/Sun.h"
#include "engine/Easing.h"
#include "menus/Starfield.h"
#include <cmath>
#include <numbers>

namespace {
// Maps 1-based line numbers onto text ids that follow each other from CUTSCENEWINGMAN1. line(33)
// and line(34) are used outside the table, in tickContents.
constexpr int line(int n) { return textid::CUTSCENEWINGMAN1 + n - 1; }
constexpr float PI = std::numbers::pi_v<float>;

using D = DialogueScript;
// The hero's bubbles open to his right, the companion's to its left.
constexpr D::Speaker H = D::HERO;
constexpr D::Speaker C = D::COMPANION;
// The times are in ascending order. The last entry starts at 128 s, one second before the hero
// turns to leave.
constexpr DialogueScript::Line LINES[] = {
    {2.0, H, line(1), 3.0, false},    {7.0, C, line(2), 2.0, true},     {9.0, H, line(3), 2.0, false},
    {12.0, H, line(4), 2.0, false},   {15.0, H, line(5), 3.0, false},   {19.0, C, line(6), 3.0, true},
    {23.0, C, line(7), 3.0, true},    {27.0, C, line(8), 4.0, true},    {32.0, H, line(9), 2.0, false},
    {35.0, C, line(10), 4.0, true},   {40.0, H, line(11), 2.0, false},  {43.0, C, line(12), 4.0, true},
    {48.0, H, line(13), 4.0, false},  {53.0, H, line(14), 4.0, false},  {58.0, H, line(15), 3.0, false},
    {62.0, C, line(16), 3.0, true},   {66.0, C, line(17), 4.0, true},   {71.0, H, line(18), 4.0, false},
    {76.0, H, line(19), 4.0, false},  {80.0, C, line(20), 3.0, true},   {84.0, C, line(21), 3.0, true},
    {88.0, C, line(22), 4.0, true},   {93.0, C, line(23), 3.0, true},   {97.0, C, line(24), 3.0, true},
    {101.0, H, line(25), 1.0, false}, {103.0, H, line(26), 2.0, false}, {106.0, C, line(27), 2.0, true},
    {109.0, C, line(28), 4.0, true},  {114.0, C, line(29), 5.0, true},  {120.0, C, line(30), 3.0, true},
    {124.0, C, line(31), 3.0, true},  {128.0, C, line(32), 1.0, true},
};
}

CutsceneCompanionReunion::CutsceneCompanionReunion()
{
    auto w = static_cast<float>(halfWidth());
    // For example, a half height of 301 gives top = 150. Both suns sit above it, near the right
    // edge.
    float top = std::trunc(static_cast<float>(halfHeight()) / 2.0f);
    pSceneLayer->addChild(new Starfield(false));
    pSceneLayer->addChild(new Sun(w - 250.0f, top + 100.0f, 0.0f, 1.0f, 0xFFFFFFFF, "godcorona1:0", 1.5f, 0x80FF4000));
    pSceneLayer->addChild(new Sun(w - 110.0f, top + 50.0f, 0.0f, 1.5f, 0xFFFFFFFF, "godcorona1:0", 2.0f, 0x80FF4000));
    pHero = new ShipModel360Classic;
    pHero->thrust.speed = 0.5f;
    pHero->thrust.setValue(0.25f);
    pSceneLayer->addChild(pHero);
    pCompanion = new ShipModel360Rovuzid;
    pCompanion->thrust.setValue(0.5f);
    pCompanion->thrust.speed = 0.5f;
    pCompanion->position = {-3.0f * w, 0.0f, 0.0f};
    pSceneLayer->addChild(pCompanion);
}

void CutsceneCompanionReunion::moveShips(double t)
{
    auto w = static_cast<float>(halfWidth());
    // The companion eases in from -3 to -0.5 half widths between 2 s and 7 s, so it is in place
    // for its first line at 7 s. Its thrust drops at 5 s as it slows.
    if (isDuring(2.0, 7.0, t))
        pCompanion->position = eased({-3.0f * w, 0.0f, 0.0f}, {-0.5f * w, 0.0f, 0.0f}, (t - 2.0) / 5.0, EASE_OUT);
    // The factor 2 makes the half second from 9 s to 9.5 s cover the whole turn from 0 to π, so
    // the hero faces the companion. The whistle plays as the turn starts.
    if (isDuring(9.0, 9.5, t))
        pHero->heading = PI * 2.0f * static_cast<float>(t - 9.0);
    // 130 - t makes the heading fall from π back to 0 between 129 s and 130 s, just before the
    // hero flies off to the right.
    if (isDuring(129.0, 130.0, t))
        pHero->heading = PI * static_cast<float>(130.0 - t);
    if (isDuring(130.0, 133.0, t))
        pHero->position = eased({}, {2.5f * w, 0.0f, 0.0f}, (t - 130.0) / 3.0, EASE_IN);
    // The companion starts one second after the hero and also ends 2.5 half widths to the right,
    // past the edge.
    if (isDuring(131.0, 134.0, t))
        pCompanion->position = eased({-0.5f * w, 0.0f, 0.0f}, {2.5f * w, 0.0f, 0.0f}, (t - 131.0) / 3.0, EASE_IN);
}

void CutsceneCompanionReunion::tickContents(double t, double dt)
{
    DialogueScript::play(*this, LINES, t, dt);
    if (isTime(5.0, t, dt))
        pCompanion->thrust.setTarget(0.25f, 0.0f);
    if (isTime(9.0, t, dt)) {
        playSound("whistle");
        playSound("droppingsSound");
    }
    if (isTime(12.0, t, dt))
        addSlideCamera(-0.25f * static_cast<float>(halfWidth()), 0.0f, 5.0, EASE_IN_OUT);
    if (isTime(130.0, t, dt))
        pHero->thrust.setTarget(1.0f, 0.0f);
    if (isTime(131.0, t, dt))
        pCompanion->thrust.setTarget(0.5f, 0.0f);
    moveShips(t);
    if (isTime(134.0, t, dt))
        showStandingBubble(0.75f * static_cast<float>(halfWidth()) - 20.0f, 70.0f, text(line(33)), 2.0, false);
    if (isTime(137.0, t, dt))
        showStandingBubble(0.75f * static_cast<float>(halfWidth()) - 20.0f, 70.0f, text(line(34)), 2.0, true);
    // The ending starts at 142 s, and the music fades to silence over 1 s.
    if (playEnding(END_TIME, 2.0, t, dt))
        fadeMusic(0.0f, 1.0);
    ContextCutscene::tickContents(t, dt);
}
