#include "effects/Galaxy.h"
#include "effects/EffectTools.h"
#include "effects/GalaxyGlint.h"
#include "engine/Qel.h"
#include "render/ParticleSprites.h"
#include "render/QelGraphics.h"

Galaxy::Galaxy()
{
    auto* picture = new Renderable;
    picture->setSkin(ParticleSprites::subImage("galaxy", 0));
    addChild(picture);
}

Galaxy::~Galaxy() = default;

// The first tick only schedules the first glint.
void Galaxy::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    if (time <= nextGlintTime)
        return;
    if (nextGlintTime != 0.0) {
        auto halfW = static_cast<float>(qel->pQelGraphics->logicalWidth) / 2;
        auto halfH = static_cast<float>(qel->pQelGraphics->logicalHeight) / 2;
        addChild(new GalaxyGlint((6.0f * EffectTools::r() - 3.0f) * halfW, (6.0f * EffectTools::r() - 3.0f) * halfH,
                                 0.0f));
    }
    nextGlintTime = time + 0.1 + 0.4 * EffectTools::r();
}
