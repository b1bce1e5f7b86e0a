/*
 * Carries out the non-cue rows of a page's event table, acting on the scene passed in or on the
 * global audio and language. Beside that it holds the helpers the pages share: text lookup, eased
 * points, progress through a time window, starfield and home-sun layers, and pictures and heroes
 * that the caller must add to a layer itself. It also holds the shrink, tumble and half-turn poses
 * that pages apply to ships tick by tick.
 */
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "cutscenes/ShipModel360Classic.h"
#include "effects/Sun.h"
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "menus/Starfield.h"
#include "render/ParticleSprites.h"
#include "render/QelAudio.h"
#include "text/Language.h"
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Out of a hole the ship spins six times before it rests.
constexpr float SIX_TURNS = 12.0f * PI;
// Length of the half turn that turnAbout makes.
constexpr double TURN_TIME = 0.5;
constexpr float HOME_SUN_SCALE = 1.5f;
constexpr float HOME_CORONA_SCALE = 2.0f;
constexpr UColor HOME_CORONA_COLOUR = 0x80FF8000;
}

void CutsceneScript::fire(ContextCutscene& scene, const Event& event)
{
    switch (event.kind) {
    case CAPTION:
        // The text is looked up in the current language when the row fires, not when the table is
        // built.
        scene.showCaption(text(event.textId), event.duration);
        break;
    case HERO:
    case HERO_LEFT:
        // Both hero kinds go through one call, and the left kind only sets the mirror flag.
        scene.heroSays(text(event.textId), event.duration, event.kind == HERO_LEFT);
        break;
    case COMPANION:
    case COMPANION_LEFT:
        scene.companionSays(text(event.textId), event.duration, event.kind == COMPANION_LEFT);
        break;
    case SOUND:
        CutsceneSound::play(event.key);
        break;
    case RINGS:
        // The ring target is set on ContextCutscene through a static call, not on this scene
        // object.
        ContextCutscene::setRingTarget(1.0f);
        break;
    case FADE_MUSIC:
        // The music fades to volume 0, and the row's duration is used as the number of seconds.
        qel->pQelAudio->fadeMusic(0.0f, event.duration);
        break;
    case END:
        // END only raises bDone. Nothing else is stopped here.
        scene.bDone = true;
        break;
    case CUE:
        // run sends cues to onCue, so a cue that reaches fire does nothing.
        break;
    }
}

std::string CutsceneScript::text(int textId) { return qel->pLanguage->text(textId); }

Vector3 CutsceneScript::between(const Vector3& from, const Vector3& to, float u, int easing)
{
    Vector3 point;
    point.interpolate(from, to, u, easing);
    return point;
}

// There is no clamping: before t0 the result is negative and after the window it is above 1. For
// example, t = 3.1, t0 = 2.1 and length 2 give 0.5.
float CutsceneScript::progress(double t, double t0, double length) { return static_cast<float>((t - t0) / length); }

Starfield* CutsceneScript::addStarfield(QelBase& layer, int style)
{
    auto* stars = new Starfield(false);
    stars->setStyle(style);
    layer.addChild(stars);
    return stars;
}

void CutsceneScript::addHomeSun(QelBase& layer, float x, float y)
{
    layer.addChild(
        new Sun(x, y, 0.0f, HOME_SUN_SCALE, 0xFFFFFFFF, "godcorona2:0", HOME_CORONA_SCALE, HOME_CORONA_COLOUR));
}

Renderable* CutsceneScript::newPicture(const char* sheet, int index, const Vector3& at, float scale)
{
    auto* picture = new Renderable;
    // Only the x and y scales are set. updateVisual comes after every field so that the visual
    // picks them all up.
    picture->pSkin = ParticleSprites::subImage(sheet, index);
    picture->position = at;
    picture->scale.x = picture->scale.y = scale;
    picture->updateVisual();
    return picture;
}

ShipModel360Classic* CutsceneScript::newHero(const Vector3& at, float thrustValue, float thrustSpeed)
{
    auto* hero = new ShipModel360Classic;
    // A speed of 0 or less keeps the model's own thrust speed.
    if (thrustSpeed > 0.0f)
        hero->thrust.speed = thrustSpeed;
    hero->thrust.setValue(thrustValue);
    hero->position = at;
    hero->updateVisual();
    return hero;
}

// At u = 0.5 the size is 0.75 and at u = 1 it is 0, so the shrink speeds up towards the end.
float CutsceneScript::shrunk(double u) { return static_cast<float>(1.0 - u * u); }

void CutsceneScript::tumble(ShipModel360& ship, float u, const Vector3& from, const Vector3& to)
{
    // grown = 1 - (1-u)^2, so u = 0.5 gives 0.75. The heading 12π(grown - 1) starts at -12π, six
    // turns back, and reaches 0 as grown reaches 1. The spin slows because grown levels off.
    float grown = 1.0f - (1.0f - u) * (1.0f - u);
    ship.position = between(from, to, u, EASE_OUT);
    ship.setScale(grown);
    ship.heading = SIX_TURNS * (grown - 1.0f);
    ship.updateVisual();
}

void CutsceneScript::turnAbout(ShipModel360* ship, double t, double start, bool bBack)
{
    // With no ship, or outside the half-second window, the heading is left as the last tick inside
    // the window set it.
    if (!ship || !ContextCutscene::isDuring(start, start + TURN_TIME, t))
        return;
    float u = progress(t, start, TURN_TIME);
    // Without bBack the heading goes from 0 to π as u goes from 0 to 1; with bBack it goes from π
    // to 0. At u = 0.5 it is π/2 either way.
    ship->heading = PI * (bBack ? 1.0f - u : u);
}

void CutsceneScript::deleteHero(ContextCutscene& scene)
{
    // The pointer is set to null afterwards so that code testing pHero sees no hero.
    delete scene.pHero;
    scene.pHero = nullptr;
}

Vector3 CutsceneScript::screens(float x, float y, float z)
{
    // x is scaled by the half width, y by the half height, and z passes through. With halfWidth
    // 400, screens(-3, 0).x is -1200.
    return {x * static_cast<float>(ContextCutscene::halfWidth()), y * static_cast<float>(ContextCutscene::halfHeight()),
            z};
}
