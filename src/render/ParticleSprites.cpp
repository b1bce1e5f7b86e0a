/*
 * Looks up particle textures and numbered sub-images by name in the engine's resource manager,
 * casting what find returns to the requested type.
 */
#include "render/ParticleSprites.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "render/Skin.h"
#include "render/Texture.h"

Texture* ParticleSprites::texture(const std::string& name)
{
    return static_cast<Texture*>(qel->pResourceManager->find(name, true));
}

Skin* ParticleSprites::subImage(const std::string& name, int index)
{
    return static_cast<Skin*>(qel->pResourceManager->find(formatString("%s:%d", name.c_str(), index), true));
}
