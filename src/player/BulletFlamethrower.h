#pragma once
#include "player/Bullet.h"
#include "render/InterpolatedVector.h"

// The flamethrower satellite's flame puff: it grows along a fixed stretch in
// front of the satellite for half a second and burns, in pulses, every enemy
// within its radius, the harder the younger it is; it also snuffs out the
// enemy bullets it touches. It draws nothing itself: the satellite's smoke is
// the visible flame.
class BulletFlamethrower : public Bullet {
public:
    static constexpr float REACH = 400.0f;
    static constexpr float RADIUS_START = 16.0f;
    static constexpr double PULSE_INTERVAL = 0.045;
    static constexpr int DAMAGE_YOUNG = 700;
    static constexpr int DAMAGE_FALL = 600;

    BulletFlamethrower();
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The GameObject part, then the path.
    void netCopy(Packet* packet) override;

    virtual void local_launch(PlayerInfo* owner, float x, float y, float z, float angle);
    void local_setDamage(int value) { damage = value; }

    // The flame's progress along its stretch, 0..1.
    float progress() const;
    // Its radius at the progress.
    static float radiusAt(float p) { return RADIUS_START + RADIUS_START * p; }
    // Its pulse damage at the progress.
    static int damageAt(float p) { return static_cast<int>(DAMAGE_YOUNG - DAMAGE_FALL * p); }

    void rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle);
    void rpc_local_setDamage(int value);

    static const RuntimeClassRecord classRecord;

    InterpolatedVector path;
    double pulseTimer = 0.0;
    double pulseInterval = PULSE_INTERVAL;

private:
    void serverStep(float radius, double dt);
    void pulse(float radius, int amount);
    void snuffEnemyBullets(float radius);
    void showDebugCircle(float radius);
};
