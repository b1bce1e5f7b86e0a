#pragma once
#include "bosses/BossCrab.h"

// The crab of campaign wave 20: four launch tentacles that throw chicks one
// after the other, then a Vorlen each, faster, in a cycle of 18 s.
class BossCrabA : public BossCrab {
public:
    enum State { STATE_SLOW_THROWS = 1, STATE_FAST_THROWS = 2 };
    static constexpr int HIT_POINTS = 50000;
    static constexpr int POINTS = 80000;
    static constexpr uint32_t RESISTED_KINDS = 0x80;
    static constexpr uint32_t WEAK_KINDS = 0x08;
    static constexpr int COINS = 10;
    // How far the figure of eight sways either side of the centre.
    static constexpr float SWAY = 50.0f;
    // The script's first state after the entrance begins.
    static constexpr double FIRST_STATE_DELAY = 2.0;
    static constexpr int TENTACLES = 4;

    BossCrabA();
    ~BossCrabA() override;
    const RuntimeClassRecord* getClass() const override;

    // The damage stage part, the script's state, then every tentacle.
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The body, the tentacles, the entrance and the script's first state.
    void local_construct() override;
    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;

private:
    static const TentacleRow ROWS[TENTACLES];
};
