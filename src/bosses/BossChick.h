#pragma once
#include "bosses/ChickBoss.h"

// The smallest chick boss: no apron and no script of its own. It flies the
// paths its creator gives it; its fire timer runs, but only the coloured kind
// lays anything.
class BossChick : public ChickBoss {
public:
    static constexpr int HIT_POINTS = 25000;
    static constexpr int POINTS = 50000;

    BossChick();
    ~BossChick() override;
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
