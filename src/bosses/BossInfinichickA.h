#pragma once
#include "bosses/BossInfinichick.h"

// One of the pair of infinichicks: it drops in on its side, circles an oval
// half a lap behind the other, fires one spiral of big bolt pairs and then
// wanders, charges and fires bursts of green bolts for ever.
class BossInfinichickA : public BossInfinichick {
public:
    enum State { STATE_ENTERING = 1, STATE_SPIRAL = 2, STATE_WANDERING = 3, STATE_CHARGE = 4, STATE_BOLTS = 5 };
    enum FireKind { FIRE_CHARGE = 0, FIRE_GREEN_BOLTS = 1, FIRE_BOLT_PAIR = 2 };
    static constexpr int POINTS = 40000;
    static constexpr int SPIRAL_PAIRS = 16;
    static constexpr int BOLT_BURSTS = 5;

    BossInfinichickA();
    ~BossInfinichickA() override;
    const RuntimeClassRecord* getClass() const override;

    // The family's tick, then the server's next state when a move has ended.
    void tick(double time, double dt) override;
    // The family's state, the state machine, shotCount (compact int),
    // aimAngle (4 raw bytes) and side (compact int).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    void local_fire(Vector3 at, int kind) override;
    // The family's set-up, the side (0 left, 1 right) and state 1.
    virtual void local_construct(int newSide);
    using BossInfinichick::local_construct;
    virtual void local_setAimAngle(float angle);

    void rpc_local_construct(int newSide);
    void rpc_local_fire(Vector3 at, int kind);

    // The aim of the spiral's pair after that many pairs, for the side.
    static float spiralAim(int pairs, int side);

    static const RuntimeClassRecord classRecord;

    int32_t shotCount = 0;
    float aimAngle = 0.0f;
    int32_t side = -1;

private:
    void fire(int kind);
    void enterAndCircle();
};
