/*
 * Drives a ship model whose tick runs in a fixed order. The thrust value eases, the heading is
 * wrapped, the ship view is chosen and placed, the flame is set behind it and ticked, and the
 * follower is carried. Subclasses choose the view and flame settings through the three virtual
 * calls. render draws only the flame and ship renderables, not the model's own skin.
 */
#include "cutscenes/ShipModel360.h"
#include "render/ParticleSprites.h"
#include "render/Texture.h"
#include <cmath>

namespace {
// The flame sits this far behind the centre, squashed vertically because the
// sheets show the ship from slightly above.
constexpr float FLAME_OFFSET = 16.0f;
constexpr float FLAME_OFFSET_Y_FACTOR = 0.75f;
}

ShipModel360::ShipModel360(const char* sheetName) : pFrames(ParticleSprites::texture(sheetName))
{
    thrust.setValue(1.0f);
    ship.setSkin(pFrames->skins.front().get());
}

ShipModel360::~ShipModel360() = default;

void ShipModel360::follow(Renderable* object)
{
    follower.set(object);
    // The stored offset is the object's absolute position at the time of the call, not its
    // difference from the ship, and each tick adds it to the ship's position.
    followOffset = object->position;
}

void ShipModel360::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    thrust.tick(time, dt);
    // Wrapping before placeShip gives viewFor the range it relies on, and the wrapped value is
    // stored back into heading.
    heading = InterpolatedValue::wrapAngle(heading);
    placeShip();
    placeExhaust(time, dt);
    carryFollower();
}

void ShipModel360::placeShip()
{
    View view = viewFor(heading, static_cast<int>(pFrames->skins.size()));
    ship.pSkin = pFrames->skins[static_cast<size_t>(view.frame)].get();
    ship.position = position;
    ship.rotation = rotation;
    ship.scale = scale;
    // A mirrored view is drawn by negating the x scale of the ship renderable.
    if (view.bMirrored)
        ship.scale.x = -ship.scale.x;
    ship.updateVisual();
}

void ShipModel360::placeExhaust(double time, double dt)
{
    float sy = scale.y;
    // The offset points back from the nose: at heading 0 with y scale 1 the flame sits 16 left; at
    // pi/2 it sits 12 below, squashed by 0.75.
    exhaust.position = position + Vector3{-FLAME_OFFSET * sy * std::cos(heading),
                                          -FLAME_OFFSET * sy * FLAME_OFFSET_Y_FACTOR * std::sin(heading), 0.0f};
    exhaust.rotation = {0.0f, 0.0f, heading + (flameTurnsWithRoll() ? rotation.z : 0.0f)};
    // Both the flame's length and its thrust scale with the model's y scale.
    exhaust.setThrust(flameLength() * sy, thrust.value * sy);
    exhaust.tick(time, dt);
}

void ShipModel360::carryFollower()
{
    auto* carried = static_cast<Renderable*>(follower.get());
    if (!carried)
        return;
    // The ship's x and y are truncated before the offset is added, so the follower moves in
    // whole-unit steps; with ship x 10.7 and offset 5 it sits at 15, while z is not truncated.
    carried->position = {std::trunc(position.x) + followOffset.x, std::trunc(position.y) + followOffset.y,
                         position.z + followOffset.z};
    carried->updateVisual();
}

void ShipModel360::render()
{
    exhaust.render();
    ship.render();
}
