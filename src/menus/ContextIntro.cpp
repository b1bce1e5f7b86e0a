/*
 * Plays the intro as a timed script. A table pairs times with member functions, and each event
 * fires in the tick whose step crosses its time. The events show the maker's line and the logo,
 * start a credits crawl reused as the story roll and set the rings' target. Timed children remove
 * themselves, and the intro ends once the time passes DURATION.
 */
#include "menus/ContextIntro.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/ContextCredits.h"
#include "menus/RadialRingEffect.h"
#include "menus/TitleLogo.h"
#include "render/TextLabel.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <string>

namespace {
// Stops the build if the numbering of the intro text ids changes.
static_assert(textid::INTRO71 == 714);
constexpr int BLANK = -1;

// The story roll under its heading, a blank line between paragraphs.
constexpr int STORY[] = {
    BLANK, textid::INTRO21, textid::INTRO22,
    BLANK, textid::INTRO33, textid::INTRO34, textid::INTRO35, textid::INTRO36,
    BLANK, textid::INTRO41, textid::INTRO42, textid::INTRO43, textid::INTRO44,
    BLANK, textid::INTRO51, textid::INTRO52, textid::INTRO53, textid::INTRO54, textid::INTRO55, textid::INTRO56,
    BLANK, textid::INTRO61, textid::INTRO62, textid::INTRO63, textid::INTRO64, textid::INTRO65,
    BLANK, textid::INTRO71,
};

struct ScriptEvent {
    double time;
    void (ContextIntro::*action)();
};

// Centred both ways.
constexpr int ALIGN_CENTRE_BOTH = 0x15;

RadialRingEffect* ringEffect()
{
    ContextManager* stack = global ? global->contextManager : nullptr;
    // Null when there is no global object or stack, or when the stack's ring effect is of another
    // type.
    return stack ? dynamic_cast<RadialRingEffect*>(stack->pRingEffect) : nullptr;
}

// BLANK gives empty text, which addLine lays out as a blank line.
std::string text(int id) { return id == BLANK ? "" : qel->pLanguage->text(id); }

// Something shown for a while, fading in and out over the same time; it
// removes itself when its time is over.
template <class Timed> void addTimed(Context& intro, Timed* shown, double duration, double fadeTime)
{
    shown->duration = duration;
    shown->fadeInTime = shown->fadeOutTime = fadeTime;
    intro.addChild(shown);
}
}

ContextIntro::ContextIntro() = default;

ContextIntro::~ContextIntro() = default;

void ContextIntro::onEnter(bool)
{
    if (RadialRingEffect* rings = ringEffect())
        rings->level = rings->target = 1.0f;
}

// Each event fires once, in the tick that reaches its time.
void ContextIntro::tickContents(double t, double dt)
{
    static constexpr ScriptEvent SCRIPT[] = {
        {2.0, &ContextIntro::showPresents},
        {6.0, &ContextIntro::showLogo},
        {15.0, &ContextIntro::startStoryRoll},
        {88.0, &ContextIntro::closeRings},
    };
    for (const ScriptEvent& e : SCRIPT)
        if (t >= e.time && t - dt < e.time)
            (this->*e.action)();
    if (t > DURATION)
        bDone = true;
    QelBase::tick(t, dt);
}

void ContextIntro::showPresents()
{
    auto* label = new TextLabel(0.0f, 0.0f, 0.0f, text(textid::HALVORNPRESENTS), global->fontMedium, 0xFFFFFFFF);
    label->alignment = ALIGN_CENTRE_BOTH;
    label->bShadow = false;
    addTimed(*this, label, 3.0, 0.5);
}

void ContextIntro::showLogo() { addTimed(*this, new TitleLogo, 10.0, 1.0); }

void ContextIntro::startStoryRoll()
{
    // Lines go in before the crawl is attached, since it expects all of them before its first
    // tick.
    auto* roll = new ContextCredits;
    roll->addHeading(text(textid::INTRO11));
    for (int id : STORY)
        roll->addLine(text(id), "");
    addChild(roll);
}

void ContextIntro::closeRings()
{
    if (RadialRingEffect* rings = ringEffect())
        rings->target = 1.0f;
}
