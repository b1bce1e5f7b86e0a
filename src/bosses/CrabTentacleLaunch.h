#pragma once
#include "bosses/CrabTentacle.h"

class CrabSegmentLaunch;

// A crab tentacle that ends in a claw and throws what it holds. A throwing
// cycle of n shots swings the chain back (state 2), loads and aims the claw
// while it strikes forward (state 3), n times over, 1 / swingSpeed seconds
// each, then rests (state 1). The layouts give the three poses.
class CrabTentacleLaunch : public CrabTentacle {
public:
    enum State { STATE_REST = 1, STATE_THROW = 2, STATE_LOAD = 3 };
    enum Pose { POSE_REST = 1, POSE_WIND_BACK = 2, POSE_STRIKE = 3 };
    static constexpr float TIP_SIZE = 0.75f;
    static constexpr float SMALL_TIP_SIZE = 0.5625f;
    static constexpr const char* SWISH_SOUND = "swish";

    // Target angles of the first three links in one pose.
    struct Angles {
        float a1, a2, a3;
    };
    // The swish's pitch above normal: none at speed 0.5, an octave from 1.0 on.
    static float swishPitch(float speed);

    CrabTentacleLaunch();
    ~CrabTentacleLaunch() override;
    const RuntimeClassRecord* getClass() const override;

    // The enemy, the state machine, swingSpeed (16-bit float), shotsLeft and
    // cargoType (compact ints).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The plain links, the claw, then the rest pose at once.
    void local_construct(Vector3 at, float angle, int chain) override;
    // The chain's swing to a pose; nothing here, the layouts give the angles.
    virtual void setPose(int pose) {}
    // Starts a throwing cycle after delay: shots throws of that cargo at that speed.
    void local_setState(float speed, double delay, int shots, int cargo);

    void rpc_local_construct(Vector3 at, float angle, int chain);
    void rpc_local_setState(float speed, double delay, int shots, int cargo);

    // The claw, or null (with a logged line) when the tentacle has no links
    // or its last one is no claw.
    CrabSegmentLaunch* getLaunchSegment() const;

    static const RuntimeClassRecord classRecord;

    float swingSpeed = 1.0f;
    int32_t shotsLeft = 0;
    int32_t cargoType = 0;

protected:
    // The layouts' setPose: the chain swings to that pose of the three (1-3).
    void swingTo(const Angles (&poses)[3], int pose);

private:
    void playSwish();
};
