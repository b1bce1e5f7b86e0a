#pragma once
#include "bosses/BossEggCannon.h"

// The egg cannon's fly-by before the mother hen: it glides in from the right,
// hovers for 3 s and glides out again, then leaves play. It has no hit points,
// so it cannot be hurt and pays nothing.
class BossEggCannonA : public BossEggCannon {
public:
    static constexpr float HOVER_SECONDS = 3.0f;

    BossEggCannonA();
    const RuntimeClassRecord* getClass() const override;

    // The body, then in, hover, out and away.
    void local_construct() override;
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;
};
