#pragma once
#include "bosses/ChickBoss.h"

// The aproned chick with the green apron, bigger than the boss chick and
// smaller than the superchick. Its variants give it its points and fights.
class BossInfinichick : public ChickBoss {
public:
    static constexpr int HIT_POINTS = 70000;

    BossInfinichick();
    ~BossInfinichick() override;
    const RuntimeClassRecord* getClass() const override;

    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;

protected:
    explicit BossInfinichick(int pointsValue);
};
