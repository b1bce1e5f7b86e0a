#pragma once
#include "enemies/Enemy.h"
#include "player/SpaceshipModel.h"

class PlayerInfo;

// The player's wingman: a second ship that flies in with its player during
// the second planet, keeps station behind and beside the player's ship and
// fires bursts of streaks forward whenever its player has held fire. It has
// no collision volume, counts as no enemy and never holds up a wave; it uses
// the enemy's motion sequencer and state machine only.
class AlliedGunship : public Enemy {
public:
    enum { STATE_PLACING = 1, STATE_REPOSITIONING = 2, STATE_FIRING = 3 };
    // Waits far below the field this long before flying in.
    static constexpr double ENTRY_DELAY = 3.0;
    static constexpr double FLIGHT_TIME = 1.0;
    static constexpr double SHOT_INTERVAL = 0.095;
    static constexpr double BURST_PAUSE = 0.2;
    static constexpr float STATION_DISTANCE = 70.0f;
    static constexpr float STREAK_SPEED = 3000.0f;

    AlliedGunship();
    ~AlliedGunship() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The enemy's drawing, then the ship.
    void render() override;
    // The enemy part, the state, then burstShotsLeft (compact signed).
    void netCopy(Packet* packet) override;
    // The ship's look: the classic one when the player flies the alternative.
    void netPostReplicate() override;
    void local_onStateChange() override;

    virtual void local_enter(PlayerInfo* player);
    // A flight of FLIGHT_TIME from where the gunship is to the destination,
    // first swinging away from the ship and arriving heading forward.
    void local_flyTo(Vector3 shipAt, Vector3 destination);
    // Four streaks from the position in the direction.
    void local_fireBurst(Vector3 at, float direction);

    void rpc_local_enter(PlayerInfo* player);
    void rpc_local_flyTo(const Vector3& shipAt, const Vector3& destination);
    void rpc_local_fireBurst(const Vector3& at, float direction);

    // The game controller's maker: a gunship entered for the player.
    static QelBase* create(PlayerInfo* player);
    // Where a streak of the burst leaves, in the gunship's frame: pairs alternate
    // between a narrow and a wide spread from shot to shot.
    static Vector3 muzzleOffset(int streak, int parity);

    static const RuntimeClassRecord classRecord;

    SpaceshipModel model;
    int32_t burstShotsLeft = 0;
    float tilt = 0.0f;
    bool bWantsFire = false;

private:
    void enterPlacing();
    void enterRepositioning();
    void enterFiring();
    void fireLooks(const Vector3& at, float direction);
    void bank(double dt);
};
