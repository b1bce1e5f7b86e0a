/*
 * A map picture scaled uniformly, with a pushpin added as a child renderable. placePushpin turns a
 * direction into yaw and pitch, then into a point on the scaled map relative to the map's
 * position. Both pictures are looked up without being required, so a missing one leaves a null
 * skin.
 */
#include "menus/WorldMap.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/Skin.h"

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2.0f * PI;

// dynamic_cast gives null when the found resource is not a Skin.
Skin* picture(const std::string& name) { return dynamic_cast<Skin*>(qel->pResourceManager->find(name, false)); }
}

WorldMap::WorldMap(float x, float y, float z, float mapScale, int pushpinFrame)
{
    bHasInvXform = true;
    setSkin(picture("worldmap:0"));
    setPosition(x, y, z);
    setScaleXYZ(mapScale, mapScale, 1.0f);
    pPushpin = new Renderable;
    pPushpin->setSkin(picture("pushpin:" + std::to_string(pushpinFrame)));
    pPushpin->setPosition(x, y, z);
    addChild(pPushpin);
}

WorldMap::~WorldMap() = default;

float WorldMap::mapWidth() const { return pSkin ? pSkin->width : 0.0f; }

float WorldMap::mapHeight() const { return pSkin ? pSkin->height : 0.0f; }

void WorldMap::render()
{
    // The map's own picture is drawn first, then its children, which include the pushpin.
    Renderable::render();
    QelBase::render();
}

void WorldMap::placePushpin(float x, float y, float z)
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    yawPitchFromVector(x, y, z, &yaw, &pitch);
    float w = mapWidth();
    float h = mapHeight();
    // Yaw -π maps to the left edge and +π to the right edge; pitch -π/2 maps to the bottom. With w
    // 400, yaw π/2 gives u 100.
    float u = -w / 2.0f + w * (yaw + PI) / TWO_PI;
    float v = -h / 2.0f + h * (pitch + PI / 2.0f) / PI;
    // The offsets are multiplied by the map's scale and added to the map's position. At scale 0.5,
    // u 100 puts the pin 50 right of the map's centre.
    pPushpin->setPosition(position.x + scale.x * u, position.y + scale.y * v, position.z);
}
