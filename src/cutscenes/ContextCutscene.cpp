/*
 * Sets up a story page: a scene layer, then a caption layer holding one message area centred near
 * the bottom, 90% of the screen wide and kept when empty. Helpers queue or jump camera moves, post
 * captions and speech bubbles with their beeps, and reach text, sounds and music through the
 * engine. Subclasses time their scripts with isTime and isDuring and end with playEnding.
 */
#include "cutscenes/ContextCutscene.h"
#include "app/Global.h"
#include "cutscenes/ShipModel360.h"
#include "effects/MessageArea.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/SlideCamera.h"
#include "menus/RadialRingEffect.h"
#include "player/SpeechBubble.h"
#include "render/MovingCamera.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "text/Language.h"
#include <cmath>

ContextCutscene::ContextCutscene()
{
    pSceneLayer = new QelBase;
    addChild(pSceneLayer);
    pCaptionLayer = new Context;
    addChild(pCaptionLayer);
    // On a 720-high screen the caption's y is 10 − 360 = −350.
    pCaption = new MessageArea(global->fontLarge, 0.0f, CAPTION_RISE - static_cast<float>(halfHeight()), 0.0f, true,
                               MessageArea::ALIGN_CENTRE_X | MessageArea::ALIGN_BOTTOM);
    pCaption->width = CAPTION_WIDTH_SHARE * static_cast<float>(qel->pQelGraphics->logicalWidth);
    pCaption->bRemoveWhenEmpty = false;
    pCaptionLayer->addChild(pCaption);
}

ContextCutscene::~ContextCutscene() = default;

int ContextCutscene::halfWidth() { return qel->pQelGraphics->logicalWidth / 2; }

int ContextCutscene::halfHeight() { return qel->pQelGraphics->logicalHeight / 2; }

std::string ContextCutscene::text(int id) { return qel->pLanguage->text(id); }

void ContextCutscene::setRingTarget(float target)
{
    // With no manager or no ring effect this does nothing. The static_cast relies on the ring
    // effect being a RadialRingEffect.
    ContextManager* manager = global ? global->contextManager : nullptr;
    if (manager && manager->pRingEffect)
        static_cast<RadialRingEffect*>(manager->pRingEffect)->target = target;
}

void ContextCutscene::playSound(const char* name) { sound(name)->play(); }

Sound* ContextCutscene::sound(const char* name) { return static_cast<Sound*>(qel->pResourceManager->find(name, true)); }

void ContextCutscene::fadeMusic(float volume, double seconds) { qel->pQelAudio->fadeMusic(volume, seconds); }

Vector3 ContextCutscene::eased(const Vector3& from, const Vector3& to, double u, int easing)
{
    Vector3 p;
    p.interpolate(from, to, static_cast<float>(u), easing);
    return p;
}

MovingCamera* ContextCutscene::camera() const { return static_cast<MovingCamera*>(pCamera); }

void ContextCutscene::onEnter(bool)
{
    if (pMusic)
        qel->pQelAudio->playMusic(pMusic);
}

void ContextCutscene::addSlideCamera(float x, float y, double duration, int easing)
{
    // The slide keeps the camera's depth and is attached to the camera as a child.
    auto* move = new SlideCamera(x, y, camera()->position.z);
    move->duration = duration;
    move->type = easing;
    camera()->addChild(move);
}

void ContextCutscene::setCameraPosition(float x, float y) { camera()->jumpTo(x, y, camera()->position.z); }

void ContextCutscene::showCaption(const std::string& caption, double duration) { pCaption->addMessage(caption, duration); }

// Near an edge a bubble grows narrower (and taller) instead of leaving the
// screen on the side it extends to.
float ContextCutscene::bubbleWidth(float anchorX, bool bLeft) const
{
    // On a 1280-wide screen the limit starts at 426. Anchored at 300 extending right with the
    // visible right edge at 640, 300 + 426 > 635, so the limit shrinks to 635 − 300 = 335.
    float limit = std::trunc(static_cast<float>(qel->pQelGraphics->logicalWidth) / 3.0f);
    FloatRect view = pCamera->getVisibleRect(0.0f);
    if (!bLeft && anchorX + limit > view.x1 - BUBBLE_MARGIN)
        limit = view.x1 - BUBBLE_MARGIN - anchorX;
    if (bLeft && anchorX - limit < view.x0 + BUBBLE_MARGIN)
        limit = anchorX - (view.x0 + BUBBLE_MARGIN);
    return limit;
}

void ContextCutscene::showSpeechBubble(ShipModel360* speaker, const std::string& words, double duration, bool bLeft)
{
    if (!speaker)
        return;
    auto* bubble = new SpeechBubble(0, speaker == pCompanion);
    // The width limit is measured from the bubble's anchor 20 units to the chosen side of the
    // speaker. The scale of −1 mirrors the bubble to the left.
    float offsetX = bLeft ? -BUBBLE_OFFSET : BUBBLE_OFFSET;
    bubble->position = {offsetX, BUBBLE_OFFSET, 0.0f};
    if (bLeft)
        bubble->scale = {-1.0f, 1.0f, 1.0f};
    bubble->setText(words, duration, bubbleWidth(speaker->position.x + offsetX, bLeft));
    pSceneLayer->addChild(bubble);
    speaker->follow(bubble);
}

void ContextCutscene::heroSays(const std::string& words, double duration, bool bLeft)
{
    if (!pHero)
        return;
    showSpeechBubble(pHero, words, duration, bLeft);
    playSound("speechBeep");
}

void ContextCutscene::companionSays(const std::string& words, double duration, bool bLeft)
{
    if (!pCompanion)
        return;
    showSpeechBubble(pCompanion, words, duration, bLeft);
    playSound("speechBeep2");
}

void ContextCutscene::showStandingBubble(float x, float y, const std::string& words, double duration, bool bCompanion)
{
    auto* bubble = new SpeechBubble(0, bCompanion);
    bubble->position = {x, y, 0.0f};
    bubble->scale = {-1.0f, 1.0f, 1.0f};
    bubble->setText(words, duration, 0.0f);
    pSceneLayer->addChild(bubble);
    playSound(bCompanion ? "speechBeep2" : "speechBeep");
}

bool ContextCutscene::playEnding(double endTime, double ringLead, double t, double dt)
{
    // With endTime 12 and ringLead 2, the rings close in the tick crossing 10 and bDone rises in
    // the tick crossing 12. A tick of zero dt triggers neither.
    bool bClosing = isTime(endTime - ringLead, t, dt);
    if (bClosing)
        setRingTarget(1.0f);
    if (isTime(endTime, t, dt))
        bDone = true;
    return bClosing;
}
