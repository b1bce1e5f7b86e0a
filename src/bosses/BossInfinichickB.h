#pragma once
#include "bosses/BossInfinichick.h"

// An infinichick of the splitting group: after the group's path it fires
// four volleys of four bolts and wanders, for ever. Its group splits it into
// two coloured boss chicks when it dies.
class BossInfinichickB : public BossInfinichick {
public:
    enum State { STATE_WAITING = 0, STATE_WANDERING = 1, STATE_VOLLEY = 2 };
    static constexpr int POINTS = 100000;
    static constexpr int VOLLEYS = 4;

    BossInfinichickB();
    ~BossInfinichickB() override;
    const RuntimeClassRecord* getClass() const override;

    // The family's tick, then the server's first volley when a move has ended.
    void tick(double time, double dt) override;
    // The family's state, the state machine, then shotCount (compact int).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // Four bolts; the kind is not looked at.
    void local_fire(Vector3 at, int kind) override;

    static const RuntimeClassRecord classRecord;

    int32_t shotCount = 0;
};
