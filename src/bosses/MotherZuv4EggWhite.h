#pragma once
#include "bosses/BossMotherZuv4.h"

// The egg white the egg cannon fires: a quivering jelly blob four times its
// picture's size, coated in 102 loose one-point chips, that crosses the whole
// field from right to left and leaves.
class MotherZuv4EggWhite : public BossMotherZuv4 {
public:
    static constexpr float WHITE_SCALE = 4.0f;
    static constexpr int CHIP_HIT_POINTS = 10;
    static constexpr float SPEED = 300.0f;

    MotherZuv4EggWhite();
    const RuntimeClassRecord* getClass() const override;

    // The group's tick, then on clients the quiver.
    void tick(double time, double dt) override;
    // The crossing and the coat of chips.
    void local_construct() override;
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
};
