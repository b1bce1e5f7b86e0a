/*
 * Creates a texture under an owner and registers the texture and each of its skins in the resource
 * manager by name and index.
 */
#include "support/RegisteredTexture.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/Skin.h"
#include "render/Texture.h"

Texture* addRegisteredTexture(QelBase& owner, const std::string& name, const std::string& file, int flags)
{
    auto* texture = new Texture(file, flags);
    owner.addChild(texture);
    qel->pResourceManager->addResource(name, texture);
    // A texture with three skins adds the names name:0, name:1 and name:2.
    for (size_t i = 0; i < texture->skins.size(); ++i)
        qel->pResourceManager->addResource(name + ":" + std::to_string(i), texture->skins[i].get());
    return texture;
}
