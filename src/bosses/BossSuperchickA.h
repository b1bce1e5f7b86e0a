#pragma once
#include "bosses/BossSuperchick.h"

// The first boss of the campaign: a ring beam straight down after red warning
// lines, then wandering, and wherever the wander ends the beam again, an egg
// barrage (above the middle) or a charge and five bursts of bolts (at or
// below the middle).
class BossSuperchickA : public BossSuperchick {
public:
    enum State {
        STATE_ENTERING = 1,
        STATE_WANDERING = 2,
        STATE_WARNING = 3,
        STATE_RING_BEAM = 4,
        STATE_CHARGE = 5,
        STATE_BOLTS = 6,
        STATE_EGGS = 7,
    };
    enum FireKind { FIRE_WARNING = 0, FIRE_RING_BEAM = 1, FIRE_CHARGE = 2, FIRE_BOLTS = 3, FIRE_EGG = 4 };
    static constexpr int HIT_POINTS = 60000;
    static constexpr int POINTS = 25000;
    static constexpr float ENTRY_START = 1.5f;
    static constexpr int BOLT_BURSTS = 5;
    static constexpr int EGGS = 10;
    // The beam and arcs of other parts of the game, by registered name.
    static constexpr const char* RING_BEAM_CLASS = "BulletTaperRings";

    BossSuperchickA();
    ~BossSuperchickA() override;
    const RuntimeClassRecord* getClass() const override;

    // The family's tick, then the server's choice when a move has ended.
    void tick(double time, double dt) override;
    // The family's state, the state machine, then shotCount (compact int).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The family's set-up, the drop from above and state 1.
    void local_construct() override;
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();
    void rpc_local_fire(Vector3 at, int kind);

    // The state after a move that ended in that state at that height, from
    // the server's 15-bit generator; 0 when no choice is due.
    static int nextAfterMove(int state, float y, int draw15);

    static const RuntimeClassRecord classRecord;

    int32_t shotCount = 0;

private:
    // Server: the fire call with the boss's position.
    void fire(int kind);
    void showWarning(Vector3 at);
    void egg(Vector3 at);
};
