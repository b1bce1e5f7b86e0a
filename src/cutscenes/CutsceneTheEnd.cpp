/*
 * Shows the closing titles. The camera stays on a fixed middle point over a starfield, and S::run
 * fires three cues, each of which adds one element there. The presentation line runs from 2 s to 5
 * s and the title logo from 6 s to 16 s, each with its own fade times. At 18 s the credits begin
 * and run on until END_TIME.
 */
#include "cutscenes/CutsceneTheEnd.h"
#include "app/Global.h"
#include "cutscenes/CutsceneScript.h"
#include "cutscenes/CutsceneSound.h"
#include "menus/ContextCredits.h"
#include "menus/TitleLogo.h"
#include "render/TextLabel.h"
#include "text/TextIds.h"

namespace {
using S = CutsceneScript;
using C = CutsceneTheEnd;
// END_TIME leaves the credits 307 s after their cue.
constexpr S::Event SCRIPT[] = {
    S::cue(2.0, C::PRESENTED),
    S::cue(6.0, C::LOGO),
    S::cue(18.0, C::CREDITS),
    S::end(C::END_TIME),
};

constexpr float MIDDLE_X = 4.0f;
// Centred vertically as well as horizontally.
constexpr int ALIGN_CENTRE_Y = 0x10;
constexpr double PRESENTED_TIME = 3.0;
constexpr double PRESENTED_FADE = 0.5;
constexpr double LOGO_TIME = 10.0;
constexpr double LOGO_FADE = 1.0;
}

CutsceneTheEnd::CutsceneTheEnd()
{
    pMusic = CutsceneSound::music("musicTheme");
    S::addStarfield(*pSceneLayer, 0);
    setCameraPosition(S::screens(MIDDLE_X, 0.0f).x, 0.0f);
}

void CutsceneTheEnd::onCue(int cue)
{
    Vector3 middle = S::screens(MIDDLE_X, 0.0f);
    switch (cue) {
    case PRESENTED: {
        auto* line = new TextLabel(middle.x, middle.y, middle.z, S::text(textid::HALVORNPRESENTED), global->fontMedium,
                                   0xFFFFFFFF);
        // The |= keeps the label's existing alignment bits and adds vertical centring.
        line->alignment |= ALIGN_CENTRE_Y;
        line->bShadow = false;
        line->duration = PRESENTED_TIME;
        line->fadeInTime = line->fadeOutTime = PRESENTED_FADE;
        pSceneLayer->addChild(line);
        break;
    }
    case LOGO: {
        auto* logo = new TitleLogo;
        logo->position = middle;
        logo->fadeInTime = logo->fadeOutTime = LOGO_FADE;
        logo->duration = LOGO_TIME;
        logo->updateVisual();
        pSceneLayer->addChild(logo);
        break;
    }
    case CREDITS: {
        // The credits are added to the page itself and not to pSceneLayer; BLANK_LINES empty lines
        // separate them from the closing heading.
        auto* credits = new ContextCredits;
        credits->fillCredits();
        for (int i = 0; i < BLANK_LINES; ++i)
            credits->addLine("", "");
        credits->addHeading(S::text(textid::THEEND));
        addChild(credits);
        break;
    }
    default:
        break;
    }
}

void CutsceneTheEnd::tickContents(double t, double dt)
{
    S::run(*this, SCRIPT, t, dt, [this](int cue) { onCue(cue); });
    // This page derives from ContextCutscene directly, so it has no portal or tumbling of its own.
    ContextCutscene::tickContents(t, dt);
}

