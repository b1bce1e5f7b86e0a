/*
 * Static helpers shared by the effects. They give random values, the Detail check, and sheet and
 * sprite lookups. Some lookups report a fatal error when a picture is missing and others return
 * null. They also replace the alpha byte and walk up the parent chain to the nearest context.
 */
#include "effects/EffectTools.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/ResourceManager.h"
#include "render/ParticleFlight.h"
#include "render/ParticleSprites.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include <algorithm>

float EffectTools::r() { return ParticleFlight::random(); }

// The low bit of qelRand picks the sign.
float EffectTools::randomSign() { return (qelRand() & 1) ? 1.0f : -1.0f; }

bool EffectTools::isHighDetail() { return global && global->settings.detailLevel >= 1; }

Texture* EffectTools::sheet(const std::string& name) { return ParticleSprites::texture(name); }

int EffectTools::frameCount(const std::string& name) { return static_cast<int>(sheet(name)->skins.size()); }

Quad* EffectTools::frame(const std::string& name, int index)
{
    Texture* texture = sheet(name);
    int last = static_cast<int>(texture->skins.size()) - 1;
    // An empty sheet gives last = -1, so no frame is taken and the error is reported. Otherwise
    // the index is clamped: index 7 on a five-frame sheet gives frame 4, and -2 gives frame 0.
    auto* quad = last < 0 ? nullptr : dynamic_cast<Quad*>(texture->skins[size_t(std::clamp(index, 0, last))].get());
    if (!quad)
        fatalError("EffectTools::frame", "Sheet '" + name + "' has no such picture.");
    return quad;
}

Quad* EffectTools::sprite(const std::string& name)
{
    auto* quad = dynamic_cast<Quad*>(qel->pResourceManager->find(name, true));
    if (!quad)
        fatalError("EffectTools::sprite", "Resource '" + name + "' is not a single picture.");
    return quad;
}

std::vector<Quad*> EffectTools::findFrames(const std::string& name)
{
    std::vector<Quad*> frames;
    // Asks for name:0, name:1 and so on, stopping at the first name not found, so a gap in the
    // numbering hides every frame after it.
    while (Quad* quad = findSprite(name + ":" + std::to_string(frames.size())))
        frames.push_back(quad);
    return frames;
}

Quad* EffectTools::findSprite(const std::string& name)
{
    return dynamic_cast<Quad*>(qel->pResourceManager->find(name, false));
}

UColor EffectTools::withAlpha(UColor colour, int alpha)
{
    // Keeps the RGB bits and writes the clamped alpha into the top byte: alpha 300 becomes 255 and
    // -5 becomes 0.
    return (colour & 0x00FFFFFFu) | (static_cast<UColor>(std::clamp(alpha, 0, 255)) << 24);
}

Context* EffectTools::findContext(QelBase* object)
{
    // The walk starts with the object itself, so a context passed in is returned as it is.
    for (QelBase* o = object; o; o = o->getParentObject())
        if (o->getClass()->isKindOf(&Context::classRecord))
            return static_cast<Context*>(o);
    return nullptr;
}
