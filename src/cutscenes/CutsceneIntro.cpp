/*
 * Plays a timed opening over the galaxy map, with the theme as music and the camera two
 * half-widths left. Each tick shows two captions and, at 9.5 s, a bubble with a pop. It sets the
 * ring target at 14.5 s and marks the page done at END_TIME.
 */
#include "cutscenes/CutsceneIntro.h"
#include "text/TextIds.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "player/SpeechBubble.h"
#include "render/SoundStream.h"

namespace {
constexpr double CAPTION_TIME = 3.0;
constexpr double BUBBLE_TIME = 6.0;
constexpr int TAIL_SIDE = 1;
}

CutsceneIntro::CutsceneIntro()
{
    pMusic = static_cast<SoundStream*>(qel->pResourceManager->find("musicTheme", true));
    setCameraPosition(static_cast<float>(-2 * halfWidth()), 0.0f);
}

// The home system lies 138 units right of the view's left edge and 143 above
// its bottom edge.
void CutsceneIntro::showMapBubble()
{
    int w = halfWidth();
    int h = halfHeight();
    auto* bubble = new SpeechBubble(TAIL_SIDE, false);
    // With w = 400 and h = 300, the bubble sits at x = 3(51 - 400) - 15 = -1062 and y = 141 - 300
    // + 2 = -157.
    bubble->position = {static_cast<float>(3 * (51 - w) - 15), static_cast<float>((141 - h) + 2), 0.0f};
    bubble->setText(text(textid::SOLARSYSTEM), BUBBLE_TIME, 0.0f);
    pSceneLayer->addChild(bubble);
    playSound("pop");
}

void CutsceneIntro::tickContents(double t, double dt)
{
    if (isTime(4.5, t, dt))
        showCaption(text(textid::CUTSCENEINTRO1X1), CAPTION_TIME);
    if (isTime(8.5, t, dt))
        showCaption(text(textid::CUTSCENEINTRO1X2), CAPTION_TIME);
    if (isTime(9.5, t, dt))
        showMapBubble();
    if (isTime(14.5, t, dt))
        setRingTarget(1.0f);
    if (isTime(END_TIME, t, dt))
        bDone = true;
    ContextCutsceneGalaxy::tickContents(t, dt);
}
