/*
 * Adds a sideways oscillation to a Bezier flight. After MotionBezier::update sets the path
 * position and heading, the phase advances by frequency × dt, and the object is pushed across its
 * heading by cos(phase) × amplitude. Its heading is also turned toward a quarter turn by the
 * fraction turn. local_configure sets speed and sway in one remote call, and netCopy sends the
 * sway state.
 */
#include "game/motion/MotionBezierSway.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include <cmath>

const RuntimeClassRecord MotionBezierSway::classRecord =
    registeredClassById<MotionBezierSway, MotionBezier, gameclassid::MOTIONBEZIERSWAY>("MotionBezierSway");

struct RpcMotionBezierSwayConfigure : RemoteCall<gameclassid::MOTIONBEZIERSWAY_CONFIGURE, &MotionBezierSway::local_configure, RPC::RPC_LOCAL> {};

namespace {
constexpr float HALF_PI = 1.5707964f;
}

MotionBezierSway::MotionBezierSway() = default;

MotionBezierSway::~MotionBezierSway() = default;

const RuntimeClassRecord* MotionBezierSway::getClass() const { return &classRecord; }

void MotionBezierSway::update(double time, double dt)
{
    MotionBezier::update(time, dt);
    // frequency is in radians per second: with frequency 2 and dt 0.5 the phase grows by 1 radian.
    phase += static_cast<float>(frequency * dt);
    float swing = std::cos(phase);
    // A quarter turn left of the heading: with heading 0 (along +x), swing 1 and amplitude 10, the
    // object moves 10 units along +y.
    float across = localAngle + HALF_PI;
    localPosition = localPosition + Vector3{std::cos(across), std::sin(across), 0.0f} * (swing * amplitude);
    // turn 0 keeps the path heading; with turn 1 and swing 1 the heading swings a full quarter
    // turn.
    localAngle = lerpAngle(localAngle, localAngle + swing * HALF_PI, turn);
}

void MotionBezierSway::netCopy(Packet* packet)
{
    MotionBezier::netCopy(packet);
    packet->doFloat16(amplitude);
    packet->doDouble16(frequency);
    packet->doFloat16(turn);
    packet->doFloat16(phase);
}

void MotionBezierSway::local_configure(float newSpeed, bool bPerSecondFraction, float newAmplitude,
                                       float newFrequency, float newPhase, float newTurn)
{
    // The speed goes through MotionTimed's setter with the same per-second-fraction flag as
    // elsewhere.
    local_setSpeed(newSpeed, bPerSecondFraction);
    amplitude = newAmplitude;
    frequency = newFrequency;
    phase = newPhase;
    turn = newTurn;
}

void MotionBezierSway::rpc_local_configure(float newSpeed, bool bPerSecondFraction, float newAmplitude,
                                           float newFrequency, float newPhase, float newTurn)
{
    RpcMotionBezierSwayConfigure::send(this, newSpeed, bPerSecondFraction, newAmplitude, newFrequency, newPhase,
                                       newTurn);
}
