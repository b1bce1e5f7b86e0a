/*
 * Moves an orbiting sidekick around its owner's ship on every role each tick and keeps the angle
 * in [0, 2π). netCopy copies the orbit values. On the server, tick periodically resends the angle
 * to clients and checks crashes.
 */
#include "player/OrbitingSidekick.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/ServerScope.h"
#include "game/PlayerInfo.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
}

void OrbitingSidekick::tick(double time, double dt)
{
    Sidekick::tick(time, dt);
    orbit(dt);
    NetRole* role = theRole();
    if (!role || !role->isServer()) {
        animate(dt);
        return;
    }
    ServerScope server;
    // This fires only on network-tick frames whose count is a multiple of ANGLE_RESEND_TICKS.
    if (role->bNetTick && role->netTickCount % ANGLE_RESEND_TICKS == 0)
        rpc_client_setAngle(angle);
    checkCrashCollisions();
}

void OrbitingSidekick::netCopy(Packet* packet)
{
    Sidekick::netCopy(packet);
    packet->doFloat16(angularSpeed);
    packet->doFloat16(angle);
    packet->doFloat16(angleOffset);
    packet->doFloat16(radius);
}

float OrbitingSidekick::advanceAngle(float angle, float angularSpeed, double dt)
{
    // Example: angle 6.0, speed 1 and dt 0.5 give 6.5 mod 2π ≈ 0.217. fmod keeps a negative sign,
    // which the next step corrects.
    float next = std::fmod(angle + angularSpeed * static_cast<float>(dt), TWO_PI);
    if (next < 0.0f)
        next += TWO_PI;
    // Adding 2π to a tiny negative value can round to exactly 2π; that result is folded to 0.
    return next >= TWO_PI ? 0.0f : next;
}

void OrbitingSidekick::orbit(double dt)
{
    angle = advanceAngle(angle, angularSpeed, dt);
    float a = angle + angleOffset;
    auto* player = static_cast<PlayerInfo*>(playerOwner.get());
    auto* ship = player ? static_cast<Renderable*>(player->ship.get()) : nullptr;
    Vector3 centre = ship ? ship->position : position;
    setPosition(centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, centre.z);
    rotation.z = a + facing();
    updateVisual();
}
