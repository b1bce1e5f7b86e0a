/*
 * Builds the galaxy picture as a child sprite. On each tick past nextGlintTime it adds a
 * GalaxyGlint child at a random point and schedules the next glint.
 */
#include "effects/Galaxy.h"
#include "effects/EffectTools.h"
#include "effects/GalaxyGlint.h"
#include "engine/Qel.h"
#include "render/ParticleSprites.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"

Galaxy::Galaxy()
{
    pPicture = new Renderable;
    pPicture->setSkin(ParticleSprites::subImage("galaxy", 0));
    addChild(pPicture);
}

void Galaxy::setPictureSize(float side)
{
    // The scale is the side divided by the skin's pixel width, so a 512-wide picture with side 256
    // gets scale 0.5.
    pPicture->setScale(side / pPicture->pSkin->width);
    pPicture->updateVisual();
}

void Galaxy::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    if (time <= nextGlintTime)
        return;
    if (nextGlintTime != 0.0) {
        float halfW = static_cast<float>(qel->pQelGraphics->logicalWidth) / 2.0f;
        float halfH = static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f;
        // With r() from 0 to 1, 6r − 3 runs from −3 to 3 half-widths, so x spans one and a half
        // screen widths on each side of the origin.
        float x = (6.0f * EffectTools::r() - 3.0f) * halfW;
        float y = (6.0f * EffectTools::r() - 3.0f) * halfH;
        addChild(new GalaxyGlint(x, y, 0.0f));
    }
    // The delay is 0.1 plus up to 0.4, so glints come 0.1 to 0.5 s apart.
    nextGlintTime = time + 0.1 + 0.4 * static_cast<double>(EffectTools::r());
}
