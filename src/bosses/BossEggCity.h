#pragma once
#include "enemies/groups/EnemyGroup.h"

// The boss of the sixth planet: a huge egg-shaped city that drifts in from
// the left and wanders about the left of the field. Its cycle: six volleys of
// five chicks that swoop across the screen, a rest, then either five aimed
// huge bolts or, every fourth cycle, a fan of eight warning beams followed a
// second later by eight electric lasers along the same lines. It is a group
// only for the group's motion: the chicks are its children, drawn behind it,
// not members.
class BossEggCity : public EnemyGroup {
public:
    enum State { STATE_CHICKS = 1, STATE_WARNING = 2, STATE_LASERS = 3, STATE_BOLTS = 4 };
    enum FireKind { FIRE_CHICKS = 0, FIRE_WARNING = 1, FIRE_LASERS = 2, FIRE_BOLT = 3 };
    static constexpr int HIT_POINTS = 200000;
    static constexpr int POINTS = 150000;
    static constexpr int CHICK_VOLLEYS = 6;
    static constexpr int CHICKS_PER_VOLLEY = 5;
    static constexpr int BOLTS = 5;
    static constexpr int BEAMS = 8;
    static constexpr int GIFTS = 5;
    // Every fourth cycle ends with the lasers.
    static constexpr int LASER_CYCLE = 4;
    // Far more cycles than a fight lasts.
    static constexpr int MAX_CYCLE_COUNT = 1 << 20;
    static constexpr double ENTRY_SECONDS = 4.0;

    BossEggCity();
    ~BossEggCity() override;
    const RuntimeClassRecord* getClass() const override;

    // The enemy's state, the state machine, the volley and cycle counters
    // (compact ints) and the fan offset (4 raw bytes).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The enemy, hit points, scale, the drift in from the left and the wander,
    // the two volumes, and the first volley after the entry.
    void local_construct() override;
    // Clients: a spark on High detail, and the thud of a hit that did not kill.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // The enemy's death, every enemy bullet cleared, the server's gifts and
    // the clients' blast.
    void local_destroy(GameObject* killer) override;
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();
    void rpc_local_fire(Vector3 at, int kind);

    // The direction of beam i (0-7) of the fan.
    static float beamAngle(int beam, float fanOffset);
    // The state after the last chick volley of that cycle (counted from 1).
    static int stateAfterCycle(int cycle);

    static const RuntimeClassRecord classRecord;

    int32_t volleyCount = 0;
    int32_t cycleCount = 0;
    float fanOffset = 0.0f;
    Vector3 beamOrigin;

private:
    // Server: the fire call at that point.
    void fire(int kind, Vector3 at);
    // The state again after the pause while fewer than the limit are done,
    // else the counter back to 0.
    bool repeat(int limit, double pause);
    void launchChicks(Vector3 at);
    void showWarning(Vector3 at);
    void launchLasers(Vector3 at);
    void fireBolt(Vector3 at);
    void dropGifts();
};
