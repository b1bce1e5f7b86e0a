/*
 * Moves a camera along its queued TimedCamera children each frame and adds a roll that dies away.
 * update blends the moves into a position and keeps the look target straight ahead at its own
 * depth. It then advances any shake and offsets eye and look-at by the renderer's texel alignment
 * when graphics exist.
 */
#include "render/MovingCamera.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"
#include "render/TimedCamera.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double SHAKE_FREQUENCY = 32.0;
}

MovingCamera::MovingCamera() : basePosition(position) {}

void MovingCamera::update(double time, double dt)
{
    Vector3 p = followMoves(time, dt);
    position = p;
    lookTarget = {p.x, p.y, lookTarget.z};
    updateShake(dt);
    // Unlike a plain camera's tick, not snapped to whole units.
    Vector3 a = qel && qel->pQelGraphics ? qel->pQelGraphics->texelAlignment : Vector3{};
    eye = {position.x + a.x, position.y + a.y, position.z};
    lookAt = {lookTarget.x + a.x, lookTarget.y + a.y, lookTarget.z};
}

// A move still waiting for its delay is passed over, but still counts as the
// one before the next move.
Vector3 MovingCamera::followMoves(double time, double dt)
{
    Vector3 p = basePosition;
    TimedCamera* previous = nullptr;
    for (BasicLink* link = firstChild; link; link = link->nextSibling) {
        auto* move = dynamic_cast<TimedCamera*>(link);
        if (!move)
            continue;
        if (move->delay > 0.0) {
            move->delay -= dt;
        } else {
            move->tick(time, dt);
            // Each running move blends from the position the earlier moves produced towards its
            // own target, by its progress and easing type.
            p.interpolate(p, move->position, move->progress, move->type);
            if (previous && move->progress >= 1.0f) {
                removeChild(previous);
                previous->destroy();
            }
        }
        previous = move;
    }
    return p;
}

void MovingCamera::updateShake(double dt)
{
    if (shakeTime >= shakeDuration)
        return;
    shakeTime = std::clamp(shakeTime + dt, 0.0, shakeDuration);
    // The swing shrinks linearly to zero: amplitude 0.1 and duration 0.5 start at cos 0 x 0.5 x
    // 0.1 = 0.05 and end at 0.
    rollAngle = static_cast<float>(std::cos(SHAKE_FREQUENCY * shakeTime) * (shakeDuration - shakeTime) * shakeAmplitude);
}

void MovingCamera::jumpTo(float x, float y, float z)
{
    lookTarget.x = x;
    lookTarget.y = y;
    position = basePosition = {x, y, z};
    // Destroys the queued moves from the last one back.
    while (lastChild)
        lastChild->destroy();
}

void MovingCamera::shake(double amplitude, double duration)
{
    shakeAmplitude = amplitude;
    shakeDuration = duration;
    shakeTime = 0.0;
}
