/*
 * Implements the sweeping arc on top of BulletElectricityArc. The sweep RPC reaches local_sweep,
 * which launches the arc and starts an eased angle from the start angle toward the end angle. Each
 * tick advances that angle and aims the arc before the base tick runs. Replication appends the
 * angle's state after the arc's.
 */
#include "player/BulletElectricityArcSweep.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletElectricityArcSweep::classRecord =
    registeredClassById<BulletElectricityArcSweep, BulletElectricityArc, gameclassid::BULLETELECTRICITYARCSWEEP>("BulletElectricityArcSweep");

struct RpcBulletElectricityArcSweepSweep
    : RemoteCall<gameclassid::BULLETELECTRICITYARCSWEEP_SWEEP, &BulletElectricityArcSweep::local_sweep,
                 RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletElectricityArcSweep::getClass() const { return &classRecord; }

BulletElectricityArcSweep::BulletElectricityArcSweep() = default;

BulletElectricityArcSweep::~BulletElectricityArcSweep() = default;

void BulletElectricityArcSweep::local_sweep(GameObject* newAnchor, Vector3 at, float startAngle, float endAngle,
                                            float newRate, float newFade)
{
    // Launching first sets anchor, heading and life; the angle setup then starts from the same
    // start angle.
    local_launch(newAnchor, at, startAngle, newRate, newFade);
    // Both the angle's speed and its target timing take the launch rate, the same rate that sets
    // the arc's life.
    sweepAngle.speed = newRate;
    sweepAngle.setValue(startAngle);
    sweepAngle.setTarget(endAngle, newRate);
}

void BulletElectricityArcSweep::tick(double time, double dt)
{
    sweepAngle.tick(time, dt);
    // Aiming before the base tick means AnchoredBeam::step and the skin see this frame's angle.
    aim(sweepAngle.value);
    BulletElectricityArc::tick(time, dt);
}

void BulletElectricityArcSweep::netCopy(Packet* packet)
{
    BulletElectricityArc::netCopy(packet);
    // The sweep's state follows the arc's, so both ends must copy in this order.
    sweepAngle.netCopy(packet);
}

void BulletElectricityArcSweep::rpc_local_sweep(GameObject* newAnchor, const Vector3& at, float startAngle,
                                                float endAngle, float newRate, float newFade)
{
    RpcBulletElectricityArcSweepSweep::send(this, newAnchor, at, startAngle, endAngle, newRate, newFade);
}
