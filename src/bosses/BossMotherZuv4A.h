#pragma once
#include "bosses/BossMotherZuv4.h"

// The mother hen of wave 30: twice the size of its picture, it sweeps in from
// the right and then wanders the right half of the field for ever, its core
// inside and 102 chips of 500 hit points around it.
class BossMotherZuv4A : public BossMotherZuv4 {
public:
    static constexpr float HEN_SCALE = 2.0f;
    static constexpr int CHIP_HIT_POINTS = 500;
    // The entry takes 4 s (a quarter of the path a second); then it wanders
    // at 100 units per second.
    static constexpr float ENTRY_SPEED = 0.25f;
    static constexpr float WANDER_SPEED = 100.0f;

    BossMotherZuv4A();
    const RuntimeClassRecord* getClass() const override;

    // The flight, the core, then the chips.
    void local_construct() override;
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
};
