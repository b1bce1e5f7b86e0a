#pragma once
#include "player/Sidekick.h"
#include <memory>

class AnimatedSprite;
class RingQuad;

// The glowing ring that protects a ship for a while: it pulses, bursts
// outward in its last moments and vanishes. While it is attached the ship
// takes no damage and skips its crash tests.
class ShieldSidekick : public Sidekick {
public:
    // The burst at the end lasts pi / 8 seconds.
    static constexpr double BURST_TIME = 0.39269908169872414;

    ShieldSidekick();
    ~ShieldSidekick() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The ring, then at High detail the glow.
    void render() override;
    // The GameObject part, then remaining (double as a 16-bit float).
    void netCopy(Packet* packet) override;
    // The ring in the player's picture, half transparent; the glow in the
    // player's colour.
    void netPostReplicate() override;

    virtual void local_construct(PlayerInfo* owner, double duration);

    // The ring's outer radius at the time left: pulsing while the shield
    // holds, bursting outward in its last moments.
    static float ringRadius(double remaining);
    // The shield's alpha at the time left: half while it holds, then fading
    // from opaque to nothing during the burst.
    static int alphaAt(double remaining);

    void rpc_local_construct(PlayerInfo* owner, double duration);

    static const RuntimeClassRecord classRecord;

    double remaining = 0.0;
    std::unique_ptr<AnimatedSprite> glow;
    RingQuad* ring = nullptr;

private:
    void clientLook(double time, double dt);
};
