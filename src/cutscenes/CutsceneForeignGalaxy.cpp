/*
 * Builds and plays a fixed scene. The constructor layers a starfield, suns, a sphere, a foreground
 * planet and the cannon between two clouds, then parks the camera two half-widths left. Each tick
 * starts a 20 s camera slide at 0.1 s, plays two captions, opens the portal at 25.1 s, and fades
 * the portal's hum once playEnding returns true. The hum lives in sceneChannel, and both onExit
 * and the destructor stop it.
 */
#include "cutscenes/CutsceneForeignGalaxy.h"
#include "text/TextIds.h"
#include "cutscenes/DialogueScript.h"
#include "cutscenes/ForeignGalaxyProps.h"
#include "effects/Portal.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/GameObject.h"
#include "menus/Starfield.h"
#include "render/MovingCamera.h"
#include "render/ParticleSprites.h"
#include "render/SoundStream.h"

namespace {
using D = DialogueScript;
constexpr DialogueScript::Line LINES[] = {
    {1.1, D::CAPTION, textid::CUTSCENEINTRO4X1, 3.0, false},
    {17.1, D::CAPTION, textid::CUTSCENEINTRO4X2, 4.0, false},
};
}

CutsceneForeignGalaxy::CutsceneForeignGalaxy() : sceneChannel(sound("plasmaMiss"))
{
    pMusic = static_cast<SoundStream*>(qel->pResourceManager->find("musicEggCannon", true));
    auto w = static_cast<float>(halfWidth());
    auto h = static_cast<float>(halfHeight());
    auto* stars = new Starfield(false);
    stars->setScale(0.5f);
    pSceneLayer->addChild(stars);
    ForeignGalaxyProps::addSuns(pSceneLayer, h);
    auto* sphere = new Renderable;
    sphere->setSkin(ParticleSprites::subImage("deathstar", 0));
    sphere->position = {w, 0.0f, 0.0f};
    sphere->updateVisual();
    pSceneLayer->addChild(sphere);
    // Nearer the eye, at about its natural size.
    float zCam = camera()->position.z;
    // k is the planet's distance from the camera, zCam + 100, over the camera's distance to z = 0.
    // With zCam = 500, k = 1.2: the planet is scaled by 1.2, its x offset is divided by 1.2 and
    // its y offset is multiplied by 1.2.
    float k = (zCam + 100.0f) / zCam;
    auto* planet = new Renderable;
    planet->setSkin(ParticleSprites::subImage("planets", 1));
    planet->position = {-1.15f * w / k, -0.75f * h * k, -100.0f};
    // The negative x scale mirrors the planet sprite.
    planet->scale = {-k, k, k};
    planet->updateVisual();
    pSceneLayer->addChild(planet);
    float x0 = 4.5f * w;
    ForeignGalaxyProps::addCloud(pSceneLayer, ForeignGalaxyProps::upperCloud(x0), false);
    Renderable* front = nullptr;
    ForeignGalaxyProps::addCannon(pSceneLayer, "eggCannonCutscene", x0, &front);
    ForeignGalaxyProps::addCloud(pSceneLayer, ForeignGalaxyProps::lowerCloud(x0), false);
    setCameraPosition(-2.0f * w, 0.0f);
}

CutsceneForeignGalaxy::~CutsceneForeignGalaxy()
{
    // Stopping goes through the audio system, so it is skipped when qel or its audio is already
    // gone.
    if (qel && qel->pQelAudio)
        sceneChannel.stop();
}

void CutsceneForeignGalaxy::onExit(bool bFinished)
{
    ContextCutscene::onExit(bFinished);
    sceneChannel.stop();
}

void CutsceneForeignGalaxy::openPortal()
{
    auto w = static_cast<float>(halfWidth());
    pSceneLayer->addChild(new Portal(4.0f * w - 50.0f, 0.0f, 0.0f, 0.5f, 0xFF8000FF, true));
    clientPlaySoundAt(sound("portalAppear"), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // The hum plays at half frequency. Its volume is set to zero at once, so the fade to 0.5 over
    // 3 s starts from silence.
    sceneChannel.setFrequency(0.5f, 0.0);
    sceneChannel.setVolume(0.0f, 0.0);
    sceneChannel.setVolume(0.5f, 3.0);
    sceneChannel.play();
}

void CutsceneForeignGalaxy::tickContents(double t, double dt)
{
    // The camera travels from two half-widths left to four right in 20 s, reaching the portal's
    // side by about 20.1 s, before the portal opens.
    if (isTime(0.1, t, dt))
        addSlideCamera(4.0f * static_cast<float>(halfWidth()), 0.0f, 20.0, EASE_IN_OUT);
    DialogueScript::play(*this, LINES, t, dt);
    if (isTime(25.1, t, dt))
        openPortal();
    // The hum fades over 1 s on the tick that playEnding reports true.
    if (playEnding(END_TIME, 1.0, t, dt))
        sceneChannel.setVolume(0.0f, 1.0);
    ContextCutscene::tickContents(t, dt);
}
