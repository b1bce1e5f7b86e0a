#pragma once
#include "bosses/BossSuperchick.h"

// The superchick of the splitting group: crosses of four sweeping electric
// arcs, each announced by orange warning lines, with wanders between them.
// Its group splits it into two infinichicks when it dies.
class BossSuperchickB : public BossSuperchick {
public:
    enum State { STATE_ENTERING = 1, STATE_AIMING = 2, STATE_SWEEPING = 3, STATE_WANDERING = 4 };
    enum FireKind { FIRE_WARNING_CROSS = -1, FIRE_ARCS = 0 };
    static constexpr int HIT_POINTS = 125000;
    static constexpr int POINTS = 200000;
    static constexpr float ENTRY_START = 1.0f;
    static constexpr const char* ARC_CLASS = "BulletElectricityArcSweepBeam2b";

    BossSuperchickB();
    ~BossSuperchickB() override;
    const RuntimeClassRecord* getClass() const override;

    // The family's tick, then the server's next cross when a move has ended.
    void tick(double time, double dt) override;
    // The family's state, the state machine, then aimAngle (16-bit float).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;

    float aimAngle = 0.0f;

private:
    void fire(int kind);
};
