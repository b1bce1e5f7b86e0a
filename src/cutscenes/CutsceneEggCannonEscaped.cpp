/*
 * Plays the long meeting page by the clock alone. tickContents starts camera slides and thrust
 * changes at fixed seconds through isTime, hands the dialogue table to DialogueScript::play and
 * sounds a whistle at each turn. moveShips then sets positions and headings from the time inside
 * fixed windows. The dialogue table is built at compile time by makeLines, and the page closes
 * through playEnding at END_TIME before the base class ticks.
 */
#include "cutscenes/CutsceneEggCannonEscaped.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/ShipModel360Rovuzid.h"
#include "effects/Sun.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/Starfield.h"
#include "render/ParticleSprites.h"
#include "render/SoundStream.h"
#include <array>
#include <cmath>
#include <numbers>

namespace {
// Maps a 1-based line number to its text id: line(1) is CUTSCENEROVUZIDLEAVES1 and line(27) is 26
// ids after it.
constexpr int line(int n) { return textid::CUTSCENEROVUZIDLEAVES1 + n - 1; }
constexpr float PI = std::numbers::pi_v<float>;

using D = DialogueScript;
constexpr D::Speaker H = D::HERO;
constexpr D::Speaker C = D::COMPANION;
constexpr int RAPID_LINES = 13;
constexpr double RAPID_START = 94.35;

// The companion talks ever faster; from 94.35 s one line every half second.
constexpr auto makeLines()
{
    std::array<DialogueScript::Line, 39 + RAPID_LINES> lines{{
        {11.1, H, line(1), 3.0, false},    {17.1, C, line(2), 2.0, false},    {20.1, C, line(3), 3.0, false},
        {24.1, H, line(4), 3.0, false},    {28.1, H, line(5), 4.0, false},    {33.1, H, line(6), 3.0, false},
        {36.1, C, line(7), 4.0, false},    {41.1, C, line(8), 3.0, false},    {45.1, H, line(9), 3.0, false},
        {49.1, C, line(10), 3.0, false},   {53.1, C, line(11), 3.0, false},   {57.1, C, line(12), 3.0, false},
        {61.1, C, line(13), 3.0, false},   {65.1, C, line(14), 3.0, false},   {69.1, H, line(15), 1.0, false},
        {71.1, C, line(16), 3.0, false},   {75.1, C, line(17), 2.75, false},  {78.6, C, line(18), 2.5, false},
        {81.6, C, line(19), 2.0, false},   {84.1, C, line(20), 1.75, false},  {86.1, C, line(21), 1.75, false},
        {88.1, C, line(22), 1.5, false},   {89.85, C, line(23), 1.25, false}, {91.35, C, line(24), 1.0, false},
        {92.6, C, line(25), 0.75, false},  {93.6, C, line(26), 0.5, false},   {103.35, C, line(40), 3.0, false},
        {107.35, C, line(41), 4.0, false}, {112.35, C, line(42), 2.0, false}, {115.35, H, line(43), 2.0, false},
        {118.35, C, line(44), 2.0, false}, {121.35, C, line(45), 2.0, false}, {123.35, H, line(46), 1.0, false},
        {125.35, H, line(47), 2.0, false}, {128.35, C, line(48), 3.0, false}, {132.35, C, line(49), 3.0, false},
        {136.35, C, line(50), 3.0, false}, {148.35, H, line(51), 2.0, false}, {151.35, H, line(52), 2.0, false},
    }};
    for (int k = 0; k < RAPID_LINES; ++k)
        lines[static_cast<size_t>(39 + k)] = {RAPID_START + 0.5 * k, C, line(27 + k), 0.25, false};
    return lines;
}
constexpr auto LINES = makeLines();
}

CutsceneEggCannonEscaped::CutsceneEggCannonEscaped()
{
    pMusic = static_cast<SoundStream*>(qel->pResourceManager->find("musicTheme", true));
    auto w = static_cast<float>(halfWidth());
    auto h = static_cast<float>(halfHeight());
    // low is half the half-height with its fraction dropped, e.g. 270 for a half-height of 540.
    // The sun sits at y = low + 50 and the companion starts at y = -low.
    float low = std::trunc(h / 2.0f);
    pSceneLayer->addChild(new Starfield(false));
    pSceneLayer->addChild(new Sun(-w, low + 50.0f, 0.0f, 1.0f, 0xFFFFFFFF, "godcorona2:0", 1.5f, 0x80FF8000));
    auto* planet = new Renderable;
    planet->setSkin(ParticleSprites::subImage("planets", 0));
    planet->position = {0.8f * w, -0.6f * h, 0.0f};
    planet->updateVisual();
    pSceneLayer->addChild(planet);
    pHero = new ShipModel360Classic;
    pHero->thrust.speed = 0.5f;
    pHero->thrust.setValue(1.0f);
    pSceneLayer->addChild(pHero);
    pCompanion = new ShipModel360Rovuzid;
    pCompanion->thrust.setValue(0.5f);
    pCompanion->thrust.speed = 0.5f;
    pCompanion->position = {3.0f * w, -low, 0.0f};
    pCompanion->heading = PI;
    pSceneLayer->addChild(pCompanion);
    // The camera starts at -3 half-widths. The slide at 0.1 s brings it to 0 over 10 s, the same
    // window in which moveShips eases the hero from -5 half-widths to the origin.
    setCameraPosition(-3.0f * w, 0.0f);
}

void CutsceneEggCannonEscaped::moveShips(double t)
{
    auto w = static_cast<float>(halfWidth());
    if (isDuring(0.1, 10.1, t))
        pHero->position = eased({-5.0f * w, 0.0f, 0.0f}, {}, (t - 0.1) / 10.0, EASE_OUT);
    if (isDuring(11.1, 17.1, t))
        pCompanion->position = eased({3.0f * w, 0.0f, 0.0f}, {0.5f * w, 0.0f, 0.0f}, (t - 11.1) / 6.0, EASE_OUT);
    if (isDuring(121.35, 121.85, t))
        pCompanion->heading = PI * (1.0f - 2.0f * static_cast<float>(t - 121.35));
    if (isDuring(138.35, 141.35, t))
        pCompanion->position =
            eased({0.5f * w, 0.0f, 0.0f}, {1.5f * w, 0.0f, 0.0f}, (t - 138.35) / 3.0, EASE_IN);
    // The hero turns from 0 to PI over 143.35–144.35 s and back over 145.35–146.35 s. Between the
    // two turns, the heading stays where the last tick of the first window left it.
    if (isDuring(143.35, 144.35, t))
        pHero->heading = PI * static_cast<float>(t - 143.35);
    if (isDuring(145.35, 146.35, t))
        pHero->heading = PI * (1.0f - static_cast<float>(t - 145.35));
}

void CutsceneEggCannonEscaped::tickContents(double t, double dt)
{
    auto w = static_cast<float>(halfWidth());
    if (isTime(0.1, t, dt))
        addSlideCamera(0.0f, 0.0f, 10.0, EASE_OUT);
    if (isTime(8.1, t, dt))
        pHero->thrust.setTarget(0.25f, 0.0f);
    if (isTime(15.1, t, dt)) {
        pCompanion->thrust.setTarget(0.25f, 0.0f);
        addSlideCamera(0.25f * w, 0.0f, 2.0, EASE_IN_OUT);
    }
    DialogueScript::play(*this, LINES, t, dt);
    // Each whistle time is the start of one of the turns in moveShips.
    if (isTime(121.35, t, dt) || isTime(143.35, t, dt) || isTime(145.35, t, dt))
        playSound("whistle");
    if (isTime(136.35, t, dt))
        pCompanion->thrust.setTarget(0.5f, 0.0f);
    moveShips(t);
    // END_TIME, 156.35 s, falls three seconds after the last line ends at 151.35 + 2.
    playEnding(END_TIME, 2.0, t, dt);
    ContextCutscene::tickContents(t, dt);
}
