#pragma once
#include "bosses/BossCrab.h"

// The crab of campaign wave 50: four laser tentacles that aim, fire short
// bursts and sweep the field with long beams, in a cycle of 19 s.
class BossCrabB : public BossCrab {
public:
    // The upper pair is T0 and T1, the lower pair T2 and T3.
    enum State {
        STATE_AIM = 1,
        STATE_UPPER_BEAMS = 2,
        STATE_LOWER_BEAMS = 3,
        STATE_RAISE = 4,
        STATE_SWEEP_RIGHT = 5,
        STATE_SWEEP_LEFT = 6,
        STATE_CROSS = 7,
        STATE_CROSSED_LOWER_BEAMS = 8,
        STATE_CROSSED_UPPER_BEAMS = 9,
    };
    static constexpr int HIT_POINTS = 175000;
    static constexpr int POINTS = 100000;
    static constexpr uint32_t RESISTED_KINDS = 0x02;
    static constexpr uint32_t WEAK_KINDS = 0x08;
    static constexpr int COINS = 20;
    // How far the figure of eight sways either side of the centre.
    static constexpr float SWAY = 50.0f;
    // The script's first state after the entrance begins.
    static constexpr double FIRST_STATE_DELAY = 1.0;
    static constexpr int TENTACLES = 4;

    BossCrabB();
    ~BossCrabB() override;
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
