/*
 * Plays the arrival at the galactic core. The constructor builds a starfield, an EnergyPull core,
 * the hero's ship far left and the egg city, and opens with a 10 s camera slide. Each tick bobs
 * the city about cityBase, fades the rumble in and out, and moves the hero with moveHero. It also
 * plays nine lines and slides the camera twice. From SWARM_START to END_TIME it spawns puppet
 * bursts into pPuppetGroup and flies every visible puppet towards the hero. The rumble lives in
 * sceneChannel, and both onExit and the destructor stop it.
 */
#include "cutscenes/CutsceneGalacticCore.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ForeignGalaxyProps.h"
#include "cutscenes/ShipModel360Classic.h"
#include "cutscenes/VorlenPuppet.h"
#include "effects/EffectTools.h"
#include "effects/EnergyPull.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/Starfield.h"
#include "render/ParticleSprites.h"
#include "render/Skin.h"
#include "render/SoundStream.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Maps the scene's nth line, counted from 1, onto consecutive text ids: line(1) is
// CUTSCENEEGGCITY1 and line(9) is eight past it.
constexpr int line(int n) { return textid::CUTSCENEEGGCITY1 + n - 1; }
constexpr float PI = std::numbers::pi_v<float>;

using D = DialogueScript;
constexpr D::Speaker H = D::HERO;
constexpr DialogueScript::Line LINES[] = {
    {13.1, H, line(1), 2.0, true},          {16.1, H, line(2), 2.0, true},
    {20.1, H, line(3), 2.0, false},         {23.1, D::CAPTION, line(4), 2.0, false},
    {29.1, H, line(5), 3.0, false},         {33.1, H, line(6), 2.0, false},
    {38.1, D::CAPTION, line(7), 3.0, false}, {42.1, D::CAPTION, line(8), 3.0, false},
    {55.1, D::CAPTION, line(9), 3.0, false},
};
constexpr int PUPPETS_PER_BURST = 3;
}

CutsceneGalacticCore::CutsceneGalacticCore() : sceneChannel(sound("rumble"))
{
    pMusic = static_cast<SoundStream*>(qel->pResourceManager->find("musicTheme", true));
    auto w = static_cast<float>(halfWidth());
    auto h = static_cast<float>(halfHeight());
    pSceneLayer->addChild(new Starfield(false));
    // The black core that stands for the black hole.
    pSceneLayer->addChild(new EnergyPull(0.0f, h, 0.0f, 1.0, 6.0f, 10.0, 2));
    pHero = new ShipModel360Classic;
    pHero->thrust.speed = 0.5f;
    pHero->thrust.setValue(1.0f);
    pHero->position = {-5.0f * w, 0.0f, 0.0f};
    pHero->updateVisual();
    pSceneLayer->addChild(pHero);
    pEggCity = new Renderable;
    pEggCity->setSkin(ParticleSprites::subImage("bossEggCity", 0));
    pEggCity->rotation.z = PI / 8.0f;
    pEggCity->setScale(0.5f);
    // The city and the puppet group go on the cutscene itself rather than pSceneLayer, the group
    // after the city.
    addChild(pEggCity);
    // cityBase starts eight half-widths right; tickContents rewrites its x between 34.1 and 37.1
    // s.
    cityBase = {8.0f * w, 0.5f * h, 0.0f};
    pPuppetGroup = new QelBase;
    addChild(pPuppetGroup);
    // Opens on empty space and drifts back past the black hole.
    setCameraPosition(4.0f * w, 0.0f);
    // The camera starts four half-widths right and eases out to three left over 10 s.
    addSlideCamera(-3.0f * w, 0.0f, 10.0, EASE_OUT);
}

CutsceneGalacticCore::~CutsceneGalacticCore()
{
    if (qel && qel->pQelAudio)
        sceneChannel.stop();
}

void CutsceneGalacticCore::onExit(bool bFinished)
{
    ContextCutscene::onExit(bFinished);
    sceneChannel.stop();
}

void CutsceneGalacticCore::moveHero(double t)
{
    auto w = static_cast<float>(halfWidth());
    if (isDuring(10.1, 25.1, t)) {
        // From 10.1 to 25.1 s the ship eases out from -4.1 to 4 half-widths with progress (t -
        // 10.1) / 15. For example, at 17.6 s the progress is 0.5.
        pHero->position = eased({-4.1f * w, 0.0f, 0.0f}, {4.0f * w, 0.0f, 0.0f}, (t - 10.1) / 15.0, EASE_OUT);
        pHero->updateVisual();
    }
    if (isDuring(26.1, 26.6, t))
        pHero->heading = 2.0f * PI * static_cast<float>(t - 26.1);
    if (isDuring(27.1, 27.6, t))
        pHero->heading = PI - 2.0f * PI * static_cast<float>(t - 27.1);
}

// Three puppets at one point inside the inner three quarters of the city.
void CutsceneGalacticCore::spawnBurst(double t)
{
    // For r() between 0 and 1, kx and ky lie in [-0.75, 0.75]. The point is cityBase plus these
    // fractions of the city's scaled half-width and half-height, along cos and sin of a random
    // angle.
    float angle = 2.0f * PI * EffectTools::r();
    float ky = 1.5f * EffectTools::r() - 0.75f;
    float kx = 1.5f * EffectTools::r() - 0.75f;
    float halfX = 0.5f * pEggCity->pSkin->width * pEggCity->scale.x;
    float halfY = 0.5f * pEggCity->pSkin->height * pEggCity->scale.y;
    Vector3 at{cityBase.x + kx * halfX * std::cos(angle), cityBase.y + ky * halfY * std::sin(angle), cityBase.z};
    // Loudness rises linearly from 0 at SWARM_START to 1 at 61.1 s, which is END_TIME; at 53.6 s
    // it is 0.5.
    auto loudness = static_cast<float>((t - SWARM_START) / 15.0);
    for (int i = 0; i < PUPPETS_PER_BURST; ++i) {
        auto* puppet = new VorlenPuppet(at.x, at.y, at.z);
        // Speed is progress per second. For r() from 0 to 1 it ranges from 0.75/15 to 1/15, so
        // progress takes 20 down to 15 s to reach 1.
        puppet->speed = (0.75 + 0.25 * static_cast<double>(EffectTools::r())) / 15.0;
        // The tilt is within π/8 either way.
        puppet->rotation.z = PI / 4.0f * EffectTools::r() - PI / 8.0f;
        puppet->updateVisual();
        // Newer puppets are drawn behind older ones.
        pPuppetGroup->addChildFirst(puppet);
        ForeignGalaxyProps::playPluck(loudness);
    }
}

// Each puppet grows from nothing as it accelerates towards the ship.
void CutsceneGalacticCore::flySwarm(double dt)
{
    // Removed and hidden children are skipped. The cast relies on the group holding VorlenPuppets,
    // as spawnBurst adds them.
    for (BasicLink* c = pPuppetGroup->firstChild; c; c = c->nextSibling) {
        if (c->bRemoved || c->bHidden)
            continue;
        auto* puppet = static_cast<VorlenPuppet*>(c);
        // Progress stops at 1, so a puppet that has arrived stays at the ship, at full scale.
        puppet->progress = std::min(puppet->progress + static_cast<float>(puppet->speed * dt), 1.0f);
        // Scale is progress squared: 0.25 at halfway, so growth speeds up near the ship.
        puppet->scale.x = puppet->scale.y = puppet->progress * puppet->progress;
        // The target is the hero's position on this tick, so puppets follow the moving ship.
        puppet->basePosition.interpolate(puppet->homePosition, pHero->position, puppet->progress, EASE_IN);
    }
}

void CutsceneGalacticCore::tickContents(double t, double dt)
{
    auto w = static_cast<float>(halfWidth());
    // The city bobs 4 units up and down around cityBase, with a period of 2π seconds.
    pEggCity->position = cityBase + Vector3{0.0f, 4.0f * std::cos(static_cast<float>(t)), 0.0f};
    pEggCity->updateVisual();
    if (isTime(0.1, t, dt)) {
        // The volume is zeroed first, so the 5 s ramp to 1 starts from silence.
        sceneChannel.setVolume(0.0f, 0.0);
        sceneChannel.setVolume(1.0f, 5.0);
        sceneChannel.play();
    }
    moveHero(t);
    if (isTime(10.1, t, dt))
        addSlideCamera(4.0f * w, 0.0f, 12.0, EASE_IN_OUT);
    DialogueScript::play(*this, LINES, t, dt);
    // At the hero's first line the rumble fades to silence over 5 s.
    if (isTime(13.1, t, dt))
        sceneChannel.setVolume(0.0f, 5.0);
    // Thrust drops to a quarter at the first caption.
    if (isTime(23.1, t, dt))
        pHero->thrust.setTarget(0.25f, 0.0f);
    if (isTime(26.1, t, dt) || isTime(27.1, t, dt))
        playSound("whistle");
    if (isTime(34.1, t, dt))
        addSlideCamera(4.5f * w, 0.0f, 3.0, EASE_IN_OUT);
    if (isDuring(34.1, 37.1, t)) {
        auto u = static_cast<float>((t - 34.1) / 3.0);
        float e = 1.0f - (1.0f - u) * (1.0f - u);
        // Over 34.1 to 37.1 s the city's x moves from 5.5 to 5 half-widths with the ease-out e = 1
        // - (1 - u)². At u = 0.5, e = 0.75, which gives 5.125 half-widths. Meanwhile the camera
        // slides to 4.5.
        cityBase.x = 5.5f * w + (5.0f * w - 5.5f * w) * e;
    }
    if (isDuring(SWARM_START, END_TIME, t)) {
        spawnTimer += dt;
        // The timer resets to 0 instead of subtracting the interval. This allows at most one burst
        // per tick, and any surplus time is dropped.
        if (spawnTimer >= spawnInterval) {
            spawnTimer = 0.0;
            spawnBurst(t);
        }
        // Puppets move only inside the swarm window, so after END_TIME they hold still.
        flySwarm(dt);
    }
    playEnding(END_TIME, 2.0, t, dt);
    ContextCutscene::tickContents(t, dt);
}
