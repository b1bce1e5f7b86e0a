/*
 * Shows the supernova planet as a wobbling 8 × 8 mesh over an orange corona child, and adds light
 * shards as further children on request. Each tick the mesh ripples from the current time before
 * the children tick. Rendering draws the children first, so the corona and shards sit under the
 * planet.
 */
#include "effects/SupernovaPlanet.h"
#include "effects/EffectTools.h"
#include "effects/LightShard.h"
#include "menus/AnimatedSprite.h"
#include "render/WobbleSkin.h"
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Cells per side of the wobble mesh.
constexpr int GRID = 8;
}

SupernovaPlanet::SupernovaPlanet(float x, float y, float z)
    : wobbleSkin(new WobbleSkin(EffectTools::sprite("supernovaPlanet:0"), GRID, GRID))
{
    // The planet owns the WobbleSkin it built. The same pointer is kept in wobbleSkin so tick can
    // drive it.
    bOwnsSkin = true;
    pSkin = wobbleSkin;
    position = {x, y, z};
    updateVisual();
    auto* corona = new AnimatedSprite("godcorona2:0", 0.0f, 4.0);
    corona->scale.x = corona->scale.y = 2.0f;
    corona->color = 0xFFFF4000;
    corona->setPosition(x, y, z);
    addChild(corona);
}

SupernovaPlanet::~SupernovaPlanet() = default;

void SupernovaPlanet::tick(double time, double dt)
{
    // The ripple is a function of 4 × time, so it restarts from the same shape for the same time
    // value.
    wobbleSkin->wobble(4.0 * time, 2.0f, 4.0f * PI, 2.0f * PI);
    QelBase::tick(time, dt);
}

void SupernovaPlanet::render()
{
    QelBase::render();
    Renderable::render();
}

void SupernovaPlanet::spawnLightShard(float shardScale)
{
    // The shard is made at the origin and then moved onto the planet's current position. Its
    // rotation is a full-turn multiple of r(), and it is tinted orange.
    auto* shard = new LightShard(0.0f, 0.0f, 0.0f, shardScale, 1.0);
    shard->color = 0xFFFF8000;
    shard->rotation.z = 2.0f * PI * EffectTools::r();
    shard->setPosition(position.x, position.y, position.z);
    addChild(shard);
}
