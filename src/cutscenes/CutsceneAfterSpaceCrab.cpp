/*
 * Builds the page after the space crab once, in the constructor, and then drives it by time in
 * tickContents. Each tick plays the dialogue table, sets thrust at fixed moments, and calls
 * driftWreck and moveShips. Those two compute positions and headings from the absolute time t
 * inside fixed windows instead of adding steps, so each tick inside a window sets its values
 * afresh. Both ships keep to a low line, a quarter of the view height below centre. The companion
 * waits three half widths off to the left until it flies in.
 */
#include "cutscenes/CutsceneAfterSpaceCrab.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "effects/Sun.h"
#include "engine/Easing.h"
#include "menus/Starfield.h"
#include "render/ParticleSprites.h"
#include <cmath>
#include <numbers>

namespace {
// Maps 1-based line numbers onto text ids that follow each other from CUTSCENESPLITUP1: line(1) is
// that id and line(15) is 14 ids past it.
constexpr int line(int n) { return textid::CUTSCENESPLITUP1 + n - 1; }
constexpr float PI = std::numbers::pi_v<float>;
constexpr float HERO_HEADING = PI / 8.0f;

using D = DialogueScript;
constexpr D::Speaker H = D::HERO;
constexpr D::Speaker C = D::COMPANION;
// The times are in ascending order. In every entry, the start plus the value after the text id
// falls before the next start; for example, 6 + 2 = 8 is before 9.
constexpr DialogueScript::Line LINES[] = {
    {6.0, H, line(1), 2.0, false},   {9.0, H, line(2), 3.0, false},   {13.0, H, line(3), 4.0, false},
    {18.0, H, line(4), 3.0, false},  {22.0, C, line(5), 2.0, false}, {25.0, C, line(6), 3.0, false},
    {30.0, H, line(7), 2.0, false},  {33.0, C, line(8), 4.0, false}, {38.0, C, line(9), 3.0, false},
    {42.0, C, line(10), 4.0, false}, {47.0, C, line(11), 3.0, false}, {51.0, C, line(12), 3.0, false},
    {55.0, C, line(13), 2.0, false}, {59.0, C, line(14), 4.0, false}, {64.0, H, line(15), 2.0, false},
};
}

CutsceneAfterSpaceCrab::CutsceneAfterSpaceCrab()
{
    auto w = static_cast<float>(halfWidth());
    // For example, a half height of 301 gives low = 150.
    float low = std::trunc(static_cast<float>(halfHeight()) / 2.0f);
    pSceneLayer->addChild(new Starfield(false));
    pSceneLayer->addChild(new Sun(-w, low + 50.0f, 0.0f, 1.5f, 0xFFFFFFFF, "godcorona2:0", 2.0f, 0x80FF4000));
    pHero = new ShipModel360Classic;
    pHero->thrust.speed = 0.5f;
    pHero->thrust.setValue(0.25f);
    pHero->position = {0.0f, -low, 0.0f};
    pHero->heading = HERO_HEADING;
    pSceneLayer->addChild(pHero);
    pCompanion = new ShipModel360Rovuzid;
    pCompanion->thrust.setValue(0.5f);
    pCompanion->thrust.speed = 0.5f;
    pCompanion->position = {-3.0f * w, -low, 0.0f};
    pSceneLayer->addChild(pCompanion);
    crabWreck = new Renderable;
    crabWreck->setSkin(ParticleSprites::subImage("crabWreck", 0));
    crabWreck->position = {2.0f * w, 0.0f, 0.0f};
    crabWreck->updateVisual();
    addChild(crabWreck);
}

// It enters at the right edge and drifts up and to the left past the top,
// turning a radian a second and shrinking fast at first.
void CutsceneAfterSpaceCrab::driftWreck(double t)
{
    if (!isDuring(2.0, 62.0, t))
        return;
    auto w = static_cast<float>(halfWidth());
    auto h = static_cast<float>(halfHeight());
    // u runs from 0 at 2 s to 1 at 62 s.
    double u = (t - 2.0) / 60.0;
    crabWreck->position = eased({1.1f * w, 0.0f, 0.0f}, {-0.5f * w, 1.2f * h, 0.0f}, u, EASE_LINEAR);
    crabWreck->rotation.z = static_cast<float>(t);
    // The scale falls from 1.25 to 0.5 along 1-(1-u)². At u = 0.5 it is already 1.25 - 0.75·0.75 ≈
    // 0.69.
    crabWreck->setScale(1.25f - 0.75f * static_cast<float>(1.0 - (1.0 - u) * (1.0 - u)));
    crabWreck->updateVisual();
}

void CutsceneAfterSpaceCrab::moveShips(double t)
{
    auto w = static_cast<float>(halfWidth());
    float low = std::trunc(static_cast<float>(halfHeight()) / 2.0f);
    if (isDuring(9.0, 22.0, t))
        pCompanion->position = eased({-3.0f * w, -low, 0.0f}, {-0.5f * w, -low, 0.0f}, (t - 9.0) / 13.0, EASE_OUT);
    // The hero turns from π/8 to π in half a second. The factor 2 stretches 0.5 s to the whole
    // turn of 7π/8, so at 29.5 s the heading is π/8 + 7π/8 = π.
    if (isDuring(29.0, 29.5, t))
        pHero->heading = HERO_HEADING + (PI - HERO_HEADING) * 2.0f * static_cast<float>(t - 29.0);
    // The companion turns from 0 to π over one second, then moves left from 68 s.
    if (isDuring(67.0, 68.0, t))
        pCompanion->heading = PI * static_cast<float>(t - 67.0);
    if (isDuring(68.0, 73.0, t))
        pCompanion->position = eased({-0.5f * w, -low, 0.0f}, {-1.2f * w, -low, 0.0f}, (t - 68.0) / 5.0, EASE_IN);
    // The hero turns back from π to π/8 over 2 s, which leaves its nose pointing along the line
    // that away follows.
    if (isDuring(68.0, 70.0, t))
        pHero->heading = PI - (PI - HERO_HEADING) * static_cast<float>(t - 68.0) / 2.0f;
    // Along its nose, two half screens.
    Vector3 away{2.0f * w * std::cos(HERO_HEADING), -low + 2.0f * w * std::sin(HERO_HEADING), 0.0f};
    if (isDuring(70.0, 75.0, t))
        pHero->position = eased({0.0f, -low, 0.0f}, away, (t - 70.0) / 5.0, EASE_IN);
}

void CutsceneAfterSpaceCrab::tickContents(double t, double dt)
{
    driftWreck(t);
    DialogueScript::play(*this, LINES, t, dt);
    // The companion's thrust falls to a quarter just before it arrives, rises again when it leaves
    // at 68 s, and the hero goes to full thrust as it leaves at 70 s.
    if (isTime(20.0, t, dt))
        pCompanion->thrust.setTarget(0.25f, 0.0f);
    if (isTime(68.0, t, dt))
        pCompanion->thrust.setTarget(0.5f, 0.0f);
    if (isTime(70.0, t, dt))
        pHero->thrust.setTarget(1.0f, 0.0f);
    moveShips(t);
    // The ending starts at END_TIME with the value 2.0. When playEnding reports true, the music
    // fades to silence over 1 s.
    if (playEnding(END_TIME, 2.0, t, dt))
        fadeMusic(0.0f, 1.0);
    ContextCutscene::tickContents(t, dt);
}
