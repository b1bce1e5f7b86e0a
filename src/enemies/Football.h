#pragma once
#include "effects/ChildGroup.h"
#include "enemies/Enemy.h"

// A ball that a ring of kickers passes round: it waits at its holder, flies
// to the next kicker of its queue, rests and flies on. It soaks up the shots
// that strike it and leaves with a puff once its holder is gone or fewer than
// two kickers are left.
class Football : public Enemy {
public:
    enum State { STATE_NEW = 0, STATE_PLACED = 1, STATE_PASSING = 2, STATE_LANDED = 3, STATE_PAUSING = 4 };
    static constexpr float VOLUME_RADIUS = 15.0f;
    // The spin of a pass is this times the cosine of its direction, clockwise
    // for a pass to the right.
    static constexpr float SPIN_SPEED = 8.0f;

    Football();
    // The kicker queue goes with its member.
    ~Football() override;
    const RuntimeClassRecord* getClass() const override;

    // The ball follows its motion and spins; the server removes it once the
    // pass game is over.
    void tick(double time, double dt) override;
    // The Enemy state, the state machine, the kicker queue, the three times
    // (16-bit doubles) and holdOffset (x and y, 16-bit floats).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The ball leaves: on clients a puff of smoke and a pop.
    void local_onWaveCleared() override;
    virtual void local_construct(double newFirstPassDelay, double newPauseBetweenPasses, double newPassTime, float x,
                                 float y, float z);
    // Queues the kicker; the first one takes the ball.
    void local_addKicker(Enemy* kicker);
    // The ball glides from where it is to its place at the kicker.
    void local_passTo(Enemy* kicker);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(double newFirstPassDelay, double newPauseBetweenPasses, double newPassTime, float x,
                             float y, float z);
    void rpc_local_addKicker(Enemy* kicker);
    void rpc_local_passTo(Enemy* kicker);

    // The kicker holding the ball: the first of the queue while it lives.
    Enemy* getHolder() const;
    // Whether the pass game is over: no live holder, or at most one live kicker.
    bool isGameOver() const;
    int countLiveKickers() const;
    // The spin of a pass from one point to another.
    static float passSpin(const Vector3& from, const Vector3& to);

    static const RuntimeClassRecord classRecord;

    ChildGroup kickers;
    double firstPassDelay = 0.0;
    double pauseBetweenPasses = 0.0;
    double passTime = 0.0;
    Vector3 holdOffset;
    float spin = 0.0f;

protected:
    // The position only: the ball keeps its own spin.
    void followMotion() override;

private:
    // The holder goes to the end of the queue; the next live kicker gets the ball.
    void passOn();
};
